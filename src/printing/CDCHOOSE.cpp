/*
 * Fills a list from the destinations file at load, copies the picked entry's offsets into the
 * shared state G, and leaves the answer in G.CdChooseResult before unloading. Row i of List1
 * stands for destinations_[i], so both must be filled in the same order. Form_Load and the
 * handlers communicate with the caller through G alone.
 */
#include "printing/CDCHOOSE.h"

#include <string>

#include "app/Shared.h"
#include "platform/Paths.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"

CDCHOOSE::CDCHOOSE() : rt::Form("CDCHOOSE")
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    List1.Click = [this] { List1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void CDCHOOSE::Design()
{
    ClientSize(4770, 2130);
    List1.Move(120, 120, 2175, 1215);
    Frame1.Move(2415, 60, 2235, 1275);
    Label1.Move(120, 300, 1995, 855);
    Label1.WordWrap(true);
    SSCheck1.Move(120, 1440, 4530, 255);
    Command1.Move(1020, 1725, 1185, 330);
    // Form_Load replaces both button captions with texts from G.Messages.
    Command1.Caption("OK");
    Command1.Default(true);
    Command2.Move(2565, 1725, 1185, 330);
    Command2.Caption("Cancel");
    Command2.Cancel(true);
}

void CDCHOOSE::Form_Load()
{
    Caption(G.Messages[Msg::CdLabelCaption]);
    Frame1.Caption(G.Messages[Msg::CdLabelDescription]);
    SSCheck1.Caption(G.Messages[Msg::KeepBackground]);
    Command1.Caption(G.Messages[Msg::Ok]);
    Command2.Caption(G.Messages[Msg::Cancel]);
    rt::Screen().MousePointer(rt::vbDefault);
    // Stays 0 unless a button or the close box answers.
    G.CdChooseResult = 0;
    SSCheck1.Value(rt::vbUnchecked);

    // What was read before a damage is offered all the same; the message says what is missing.
    const std::string path = CdDestinationsFilePath(plat::ProgramFolder());
    CdDestinationsRead read = ReadCdDestinations(path);
    // Only the vector is moved out; read.error and read.errorLine are still needed below.
    destinations_ = std::move(read.destinations);
    List1.Clear();
    for (const CdDestination& d : destinations_)
        List1.AddItem(d.name);
    if (!read.error.empty()) {
        std::string text = path + "\n\n" + read.error;
        if (read.errorLine > 0)
            text += " (line " + std::to_string(read.errorLine) + ")";
        rt::MsgBox(text, rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
    }
    if (List1.ListCount() > 0)
        List1.ListIndex(0);

    // Form1 places itself by the same DialogLeft and DialogTop, so a change here moves that dialog
    // too. A screen width of 15360 gives 8810, which leaves 1660 to the right of this 4890 wide
    // form.
    G.DialogLeft = static_cast<int16_t>(rt::Screen().Width() - 6550);
    G.DialogTop = 600;
    Width(4890);
    Height(2610);
    Move(G.DialogLeft, G.DialogTop);
}

bool CDCHOOSE::TakeChosenOffsets()
{
    const int i = List1.ListIndex();
    // The index is checked against destinations_, not the list, because that vector is what gets
    // indexed.
    if (i < 0 || i >= static_cast<int>(destinations_.size()))
        return false;
    const CdDestination& d = destinations_[static_cast<size_t>(i)];
    // Each offset is taken by itself: with "12.5" and "abc" CdOffsetX becomes 12, CdOffsetY keeps
    // its value, and the result is still true.
    if (d.x)
        G.CdOffsetX = *d.x;
    if (d.y)
        G.CdOffsetY = *d.y;
    return true;
}

void CDCHOOSE::List1_Click()
{
    const int i = List1.ListIndex();
    if (i >= 0 && i < static_cast<int>(destinations_.size()))
        Label1.Caption(destinations_[static_cast<size_t>(i)].description);
    // The offsets follow the selection at once, before OK; Cancel does not put the earlier ones
    // back.
    TakeChosenOffsets();
}

void CDCHOOSE::Command1_Click()
{
    // With no destination chosen there is no place to print the label at: neither OK nor Cancel,
    // which the caller reports.
    G.CdChooseResult = TakeChosenOffsets() ? 1 : 0;
    G.CdKeepBackground = SSCheck1.Value() == rt::vbChecked ? 1 : 0;
    Unload();
}

void CDCHOOSE::Command2_Click()
{
    // Set before Unload, since Form_QueryUnload overwrites it only for vbFormControlMenu.
    G.CdChooseResult = 2;
    Unload();
}

void CDCHOOSE::Form_QueryUnload(int16_t&, int16_t UnloadMode)
{
    // The close button is Cancel.
    if (UnloadMode == rt::vbFormControlMenu)
        G.CdChooseResult = 2;
    // Cancel is left untouched, so the form does go away, unlike Form1, which only hides.
    List1.Clear();
}

void CDCHOOSE::Form_Unload(int16_t&)
{
    List1.Clear();
    destinations_.clear();
}
