// The main window's command states for the active sheet: which insert commands its kind and the
// layer being edited offer, recomputed when the sheet is activated, given the focus, resized or
// clicked; and the sheet's Tools pop-up, opened by a press outside the surface.
#include "app/PrintCommands.h"
#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "runtime/MDIForm.h"
#include "sheet/PictFold.h"

namespace {

MDIForm1& Main() { return TheMDIForm1(); }

} // namespace

bool PictFold::IsActiveSheet()
{
    return built_ && rt::ActiveChildOf(Main()) == this;
}

void PictFold::boutons()
{
    MDIForm1& m = Main();
    m.Txtfold.Enabled(false);
    switch (Kind()) {
    case DoubleCover:
    case PaperJacket: {
        const bool sheetLayer = G.LayerToggleState != 0;
        m.SSCommand14.Enabled(sheetLayer);
        m.SSCommand15.Enabled(false);
        m.Txtfold.Enabled(false);
        m.SSCommand13.Enabled(sheetLayer);
        // The paper jacket's layer button stays usable on its sheet layer too: another sheet
        // built after it may have disabled it, and its text layer would be out of reach.
        if (Kind() == PaperJacket)
            m.SSCommand2.Enabled(true);
        G.EditLayer = sheetLayer ? 1 : 2;
        break;
    }
    default: {
        // One layer; the inside cover also has its spine.
        const bool spine = Kind() == InsideCover;
        m.SSCommand14.Enabled(true);
        m.SSCommand15.Enabled(spine);
        m.Txtfold.Enabled(spine);
        m.SSCommand13.Enabled(true);
        m.SSCommand2.Enabled(false);
        break;
    }
    }
}

void PictFold::winres()
{
    MDIForm1& m = Main();
    switch (Kind()) {
    case InsideCover:
        m.Txtfold.Enabled(true);
        m.SSCommand2.Enabled(false);
        G.EditLayer = 1;
        break;
    case DoubleCover:
        m.SSCommand2.Enabled(true);
        break;
    case SimpleCover:
    // The CD-ROM label has one layer too: left as the sheet active before it had it, new texts
    // would go into its hidden Pictext box.
    case CdRomLabel:
        m.Txtfold.Enabled(false);
        G.EditLayer = 1;
        break;
    default:
        break;
    }
    boutons();
}

// The active sheet follows the printers, and closing it takes Remove, New or Open again.
void PictFold::Form_Activate()
{
    if (!built_)
        return;
    EnablePrintCommands();
    G.BlockSheetClose = -1;
    winres();
}

void PictFold::Form_GotFocus()
{
    if (!built_)
        return;
    G.BlockSheetClose = -1;
    winres();
}

// Only the active sheet sets the states: tiling or cascading resizes every sheet, and the last one
// resized is not the one being worked on.
void PictFold::Form_Resize()
{
    if (!IsActiveSheet())
        return;
    MDIForm1& m = Main();
    winres();
    if (G.EditLayer == 1) {
        G.LayerToggleState = 1;
        for (auto* b : {&m.FDN, &m.FDA, &m.SSCommand14, &m.SSCommand13})
            b->Enabled(true);
        for (rt::Menu* e : {&m.Backpic, &m.InsertPic, &m.MneuField, &m.Txtfold})
            e->Enabled(true);
        m.SSCommand15.Enabled(false);
    } else {
        G.LayerToggleState = 0;
        for (auto* b : {&m.FDN, &m.FDA, &m.SSCommand14})
            b->Enabled(false);
        for (rt::Menu* e : {&m.Backpic, &m.InsertPic, &m.MneuField, &m.Txtfold})
            e->Enabled(false);
        G.EditLayer = 0;
    }
    if (G.SheetKindCode == PaperJacket) {
        m.PRNSELECT.Enabled(false);
        m.MFPrnSelect.Enabled(false);
    }
}

// The click after the Tools pop-up: the pop-up's command may have made another sheet active.
void PictFold::Form_Click()
{
    if (IsActiveSheet())
        boutons();
}

void PictFold::Form_MouseDown(int16_t, int16_t, float, float)
{
    if (!built_)
        return;
    MDIForm1& m = Main();
    // While the preview entry shows, the entries keep the states of the pop-up before.
    if (!m.PREVIEW.Visible()) {
        const int kind = Kind();
        const bool known = kind == SimpleCover || kind == DoubleCover || kind == InsideCover || kind == CdRomLabel;
        m.FMSimple.Enabled(known && kind != SimpleCover);
        m.FMDouble.Enabled(known && kind != DoubleCover);
        m.FMInside.Enabled(known && kind != InsideCover);
        m.FMCDROM.Enabled(known && kind != CdRomLabel);
        m.FMSP.Visible(kind == InsideCover);
    }
    m.PREVIEW.Visible(Kind() == CdRomLabel);
    PopupMenu(m.Toolsmenu);
}
