/*
 * Lets the user narrow the project's printable kinds before a print. Loading resets the state and
 * sets captions and position; the first visible paint then copies SavedPrintMask into the boxes,
 * and each click afterwards recomputes whether OK is enabled. OK turns the ticks back into
 * G.PrintMask, which PictFold::imprime reads to decide whether a sheet's kind is printed.
 */
#include "printing/SELPFRM.h"

#include "app/Shared.h"
#include "runtime/Screen.h"
#include "sheet/Records.h"

SELPFRM::SELPFRM() : rt::Form("SELPFRM")
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    Check1.Click = [this] { Check1_Click(); };
    Check2.Click = [this] { Check2_Click(); };
    Check3.Click = [this] { Check3_Click(); };
    Check4.Click = [this] { Check4_Click(); };
    Command1.Click = [this] { Command1_Click(); };
}

void SELPFRM::Design()
{
    ClientSize(3930, 1830);
    Check2.Move(1020, 150, 1905, 225);
    Check1.Move(1020, 480, 1905, 225);
    Check3.Move(1020, 810, 1905, 225);
    Check4.Move(1020, 1110, 1905, 225);
    Command1.Move(1380, 1440, 1185, 315);
    Command1.Caption("OK");
    Command1.Default(true);
}

void SELPFRM::Form_Load()
{
    // Both flags start afresh with each load, so an OK from an earlier showing does not count for
    // this one.
    ticksPending_ = true;
    accepted_ = false;
    Command1.Caption(G.Messages[Msg::Ok]);
    Caption(G.Messages[Msg::PrintSelectionCaption]);
    Check2.Caption(G.SheetKindNames[SheetKindName::SimpleCover]);
    Check1.Caption(G.SheetKindNames[SheetKindName::DoubleCover]);
    Check3.Caption(G.SheetKindNames[SheetKindName::InsideCover]);
    Check4.Caption(G.SheetKindNames[SheetKindName::CdRomLabel]);
    // With the width of 4050 set below, this leaves 1500 units between the dialog and the right
    // edge of the screen.
    G.DialogLeft = static_cast<int16_t>(rt::Screen().Width() - 5550);
    G.DialogTop = 600;
    Move(G.DialogLeft, G.DialogTop);
    Width(4050);
    Height(2235);
    WindowState(rt::vbNormal);
}

void SELPFRM::Form_Paint()
{
    // Every showing ends in an unload (OK, or the close button), so the first paint while shown
    // after a load is the first paint of a showing.
    if (!ticksPending_ || !Visible())
        return;
    // Cleared before the boxes are touched, so a repaint caused by ticking them does not tick them
    // again.
    ticksPending_ = false;
    accepted_ = false;
    TickProjectKinds();
}

void SELPFRM::TickProjectKinds()
{
    const int16_t mask = G.SavedPrintMask;
    // The paper jacket takes the double cover's box: the double-cover step prints either.
    const bool jacket = (mask & PrintPaperJacket) != 0;
    Check1.Caption(G.SheetKindNames[jacket ? SheetKindName::PaperJacket : SheetKindName::DoubleCover]);
    struct Box {
        rt::CheckBox& box;
        int16_t bits;
    };
    const Box boxes[] = {
        {Check2, PrintSimpleCover},
        {Check1, static_cast<int16_t>(PrintDoubleCover | PrintPaperJacket)},
        {Check3, PrintInsideCover},
        {Check4, PrintCdRomLabel},
    };
    // With a saved mask of 6 (4 + 2), the simple cover and CD-ROM label are ticked and enabled;
    // the other two are unticked and disabled.
    for (const Box& b : boxes) {
        const bool has = (mask & b.bits) != 0;
        b.box.Value(has ? rt::vbChecked : rt::vbUnchecked);
        b.box.Enabled(has);
    }
}

void SELPFRM::Nocheck()
{
    const bool any = Check1.Value() != 0 || Check2.Value() != 0 || Check3.Value() != 0 || Check4.Value() != 0;
    Command1.Enabled(any);
}

void SELPFRM::Check1_Click() { Nocheck(); }
void SELPFRM::Check2_Click() { Nocheck(); }
void SELPFRM::Check3_Click() { Nocheck(); }
void SELPFRM::Check4_Click() { Nocheck(); }

void SELPFRM::Command1_Click()
{
    // Each bit is added at most once, so the sum equals a bitwise or: simple and inside cover give
    // 4 + 8 = 12. The shared box adds the double cover's bit even when it is captioned as the
    // jacket.
    int16_t mask = 0;
    if (Check1.Value() != 0)
        mask = static_cast<int16_t>(mask + PrintDoubleCover);
    if (Check2.Value() != 0)
        mask = static_cast<int16_t>(mask + PrintSimpleCover);
    if (Check3.Value() != 0)
        mask = static_cast<int16_t>(mask + PrintInsideCover);
    if (Check4.Value() != 0)
        mask = static_cast<int16_t>(mask + PrintCdRomLabel);
    G.PrintMask = mask;
    // Stays set after the unload, until the next load or first paint clears it, so the caller must
    // read Accepted() before then.
    accepted_ = true;
    Unload();
}

void SELPFRM::Form_Resize()
{
    // The test keeps a resize caused by this very call from setting the state again.
    if (WindowState() != rt::vbNormal)
        WindowState(rt::vbNormal);
}
