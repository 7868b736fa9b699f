// The print entries of the Files menu and of the print button's pop-up: the current sheet, the
// whole project, or the kinds chosen in the print-selection dialog.
#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "printing/SELPFRM.h"

namespace {

// Prints only what the dialog's OK chose: closed any other way it leaves PrintMask as it was.
void PrintChosenKinds(MDIForm1& m)
{
    SELPFRM& selection = rt::Default<SELPFRM>();
    selection.Show(rt::vbModal);
    if (selection.Accepted() && G.PrintMask > 0)
        m.PrintSelected();
}

} // namespace

void MDIForm1::imprime_Click() { curprt(); }
void MDIForm1::MPCS_Click() { curprt(); }
void MDIForm1::IMPPRJ_Click() { PrintProj(); }
void MDIForm1::MPPRJ_Click() { PrintProj(); }
void MDIForm1::PRNSELECT_Click() { PrintChosenKinds(*this); }
void MDIForm1::MFPrnSelect_Click() { PrintChosenKinds(*this); }

void MDIForm1::SSCommand1_MouseDown(int16_t, int16_t, float, float)
{
    G.PrintButtonDown = 1;
}

void MDIForm1::SSCommand1_Click()
{
    // The pop-up for a press of the button itself, while there is a printer to print on.
    if (G.PrinterAvailable == 1 && G.PrintButtonDown == 1)
        PopupMenu(MPRINT);
    G.PrintButtonDown = 0;
}
