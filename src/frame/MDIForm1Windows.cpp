// The sheet windows brought forward and arranged: the sheet switches of the Tools pop-up, which
// maximise the sheet of one kind, and the Windows menu's and tool panel's cascade and tilings,
// which first give every sheet its normal size. Sheets are walked in the order they were built;
// giving one the focus makes it the active sheet, with its command states.
#include "app/Shared.h"
#include "frame/Commands.h"
#include "frame/MDIForm1.h"
#include "runtime/MDIForm.h"
#include "sheet/PictFold.h"

// --- switching ---

void MDIForm1::SwitchToSheet(int kind, rt::Menu& own, bool listForm)
{
    // The list form minimises every sheet first; the walk form minimises each sheet it passes,
    // and those after the one found keep their state.
    if (listForm)
        for (PictFold* sheet : PictFold::OpenSheets())
            sheet->WindowState(rt::vbMinimized);
    for (PictFold* sheet : PictFold::OpenSheets()) {
        sheet->SetFocus();
        if (sheet->Kind() == kind) {
            sheet->WindowState(rt::vbMaximized);
            own.Enabled(false);
            break;
        }
        if (!listForm)
            sheet->WindowState(rt::vbMinimized);
    }
}

void MDIForm1::FMSimple_Click()
{
    SwitchToSheet(SimpleCover, FMSimple, true);
    for (rt::Menu* entry : {&FMDouble, &FMInside, &FMCDROM})
        entry->Enabled(true);
}

void MDIForm1::FMDouble_Click()
{
    SwitchToSheet(DoubleCover, FMDouble, true);
    // The double cover comes back on its sheet layer, shown and with its commands, as the layer
    // button leaves it: its Pictext box must not cover the sheet while new texts go beneath it.
    EditSheetLayer();
    commands::Sheets().Choisir(*this);
    for (rt::Menu* entry : {&FMInside, &FMCDROM, &FMSimple})
        entry->Enabled(true);
}

void MDIForm1::FMInside_Click()
{
    SwitchToSheet(InsideCover, FMInside, true);
    for (rt::Menu* entry : {&FMDouble, &FMCDROM, &FMSimple})
        entry->Enabled(true);
}

void MDIForm1::FMCDROM_Click()
{
    SwitchToSheet(CdRomLabel, FMCDROM, false);
    for (rt::Menu* entry : {&FMDouble, &FMInside, &FMSimple})
        entry->Enabled(true);
}

// --- arranging ---

void MDIForm1::Active_Windows()
{
    // Restoring a minimised window makes it the active one: the sheet being worked on stays so.
    PictFold* active = PictFold::ActiveSheet(*this);
    for (PictFold* sheet : PictFold::OpenSheets())
        sheet->WindowState(rt::vbNormal);
    if (active && PictFold::ActiveSheet(*this) != active)
        active->SetFocus();
}

void MDIForm1::WCasc_Click()
{
    Active_Windows();
    Arrange(rt::vbCascade);
}

void MDIForm1::WtileH_Click()
{
    Active_Windows();
    Arrange(rt::vbTileHorizontal);
}

void MDIForm1::WTILEV_Click()
{
    Active_Windows();
    Arrange(rt::vbTileVertical);
}

void MDIForm1::SSCommand8_Click()
{
    Active_Windows();
    SSPanel1.Refresh();
    Arrange(rt::vbCascade);
}

void MDIForm1::SSCommand9_Click()
{
    Active_Windows();
    SSPanel1.Refresh();
    Arrange(rt::vbTileHorizontal);
}

void MDIForm1::SSCommand10_Click()
{
    Active_Windows();
    SSPanel1.Refresh();
    Arrange(rt::vbTileVertical);
}
