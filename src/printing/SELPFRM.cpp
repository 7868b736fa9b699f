#include "printing/SELPFRM.h"

#include "app/Shared.h"
#include "runtime/Screen.h"

SELPFRM::SELPFRM() : rt::Form("SELPFRM") {}

void SELPFRM::Design()
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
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
    Command1.Caption(G.Messages[Msg::Ok]);
    Caption(G.Messages[Msg::PrintSelectionCaption]);
    Check2.Caption(G.SheetKindNames[SheetKindName::SimpleCover]);
    Check1.Caption(G.SheetKindNames[SheetKindName::DoubleCover]);
    Check3.Caption(G.SheetKindNames[SheetKindName::InsideCover]);
    Check4.Caption(G.SheetKindNames[SheetKindName::CdRomLabel]);
    G.DialogLeft = static_cast<int16_t>(rt::Screen().Width() - 5550);
    G.DialogTop = 600;
    Move(G.DialogLeft, G.DialogTop);
    Width(4050);
    Height(2235);
    WindowState(rt::vbNormal);
}
