#include "dialogs/TXTFORM.h"

#include "app/Shared.h"
#include "runtime/Screen.h"
#include "runtime/Strings.h"

namespace {

constexpr float DialogWidth = 9765, DialogHeight = 5355;
constexpr int SpineTextLimit = 60;

std::string ExpandTabs(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\t')
            out += "        ";
        else
            out += c;
    }
    return out;
}

} // namespace

TXTFORM::TXTFORM() : rt::Form("TXTFORM")
{
    Lft.Click = [this] { Lft_Click(); };
    Cntr.Click = [this] { Cntr_Click(); };
    Rgt.Click = [this] { Rgt_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    // The multi-line box has no length limit of its own: the spine text is kept short here.
    Textinput.Change = [this] {
        if (G.FolderTextMode == 0)
            return;
        const std::string text = Textinput.Text();
        if (rt::Len(text) > SpineTextLimit) {
            Textinput.Text(rt::Left(text, SpineTextLimit));
            Textinput.SelStart(SpineTextLimit);
        }
    };
}

void TXTFORM::Design()
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    ClientSize(9675, 4740);
    Caption("Enter your text");
    Frame2.Move(60, 30, 7755, 4665);
    Textinput.MultiLine(true);
    Textinput.Move(90, 120, 7605, 4485);
    Textinput.FontName("Fixedsys");
    Textinput.FontSize(9);
    SSPanel2.Move(7860, 0, 1815, 3975);
    SSPanel2.Caption("Options");
    Frame4.Move(120, 360, 1575, 1275);
    Frame4.Caption("Alignment");
    Lft.Move(180, 270, 1245, 195);
    Lft.Caption("Left");
    Cntr.Move(180, 570, 1245, 225);
    Cntr.Caption("Center");
    Rgt.Move(180, 930, 1245, 195);
    Rgt.Caption("Right");
    Command2.Move(7890, 3990, 1755, 345);
    Command2.Caption("Cancel");
    Command2.Cancel(true);
    Command1.Move(7890, 4350, 1755, 345);
    Command1.Caption("OK");
    // The design selection; selecting it here must not count as the user's choice of alignment.
    auto click = Lft.Click;
    Lft.Click = nullptr;
    Lft.Value(true);
    Lft.Click = click;
}

void TXTFORM::Form_Load()
{
    answered_ = false;
    G.ScanFontFlag = 0;
    G.TextInsertActive = 0;
    Rgt.Caption(G.ToolTips[Tip::Right]);
    Lft.Caption(G.ToolTips[Tip::Left]);
    Command1.Caption(G.Messages[Msg::Ok]);
    Command2.Caption(G.Messages[Msg::Cancel]);
    Frame4.Caption(G.Messages[Msg::AlignmentFrame]);
    Cntr.Caption(G.Messages[Msg::CentreAlignment]);
    Caption(G.Messages[Msg::TextDialogCaption]);
    SSPanel2.Caption(G.Messages[Msg::TextOptions]);

    if (G.FolderTextMode == 0) {
        const auto& table = G.EditLayer == 1 ? G.ObjRecs : G.ObjInRecs;
        if (const TextRec* rec = table.Find(G.CurIndex))
            Textinput.ForeColor(rec->ForeColor);
        Textinput.BackColor(0xFFFFFF);
    } else {
        rt::Screen().MousePointer(rt::vbHourglass);
        G.TextBuffer = G.FolderText;
        SSPanel2.Visible(true);
        Textinput.BackColor(G.FolderBackColor);
        Textinput.FontName(G.FolderFontName);
        Textinput.FontSize(static_cast<float>(G.FolderFontSize));
        Textinput.FontBold(G.FolderBold != 0);
        Textinput.ForeColor(G.FolderForeColor);
        Textinput.FontUnderline(G.FolderUnderline != 0);
        Textinput.FontItalic(G.FolderItalic != 0);
        Textinput.FontStrikethru(G.FolderStrikethru != 0);
        if (G.TextBuffer != "ZIRKA")
            Textinput.Text(G.TextBuffer);
        rt::Screen().MousePointer(rt::vbDefault);
    }
    Height(DialogHeight);
    Width(DialogWidth);
    Move(static_cast<float>((rt::Screen().Width() - DialogWidth) / 2),
         static_cast<float>((rt::Screen().Height() - DialogHeight) / 2));
    if (G.TextBuffer != "ZIRKA")
        Textinput.Text(G.TextBuffer);
}

void TXTFORM::Lft_Click() { G.TextAlignment = 0; }
void TXTFORM::Rgt_Click() { G.TextAlignment = 1; }
void TXTFORM::Cntr_Click() { G.TextAlignment = 2; }

void TXTFORM::Command1_Click()
{
    G.TextBuffer = ExpandTabs(Textinput.Text());
    G.DialogAccepted = -1;
    if (G.FolderTextMode == 0) {
        auto& table = G.EditLayer == 1 ? G.ObjRecs : G.ObjInRecs;
        if (TextRec* rec = table.Find(G.CurIndex))
            rec->Alignment = G.TextAlignment;
    }
    answered_ = true;
    Unload();
}

void TXTFORM::Command2_Click()
{
    G.DialogAccepted = 0;
    G.TextBuffer = G.FolderText;
    answered_ = true;
    Unload();
}

// Closing the window any other way is a Cancel: the caller would otherwise take whatever
// TextBuffer last held as the new text.
void TXTFORM::Form_QueryUnload(int16_t&, int16_t UnloadMode)
{
    if (answered_ || UnloadMode != rt::vbFormControlMenu)
        return;
    G.DialogAccepted = 0;
    G.TextBuffer = G.FolderText;
}
