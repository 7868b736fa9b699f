#include "dialogs/TXTFORM.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/Shared.h"
#include "platform/Printers.h"
#include "runtime/Convert.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "runtime/TextFile.h"
#include "sheet/ProjectFile.h"

namespace {

constexpr float DialogWidth = 9765, DialogHeight = 5355;
constexpr int SpineTextLimit = 60;
constexpr const char* NoText = "ZIRKA";
constexpr const char* LineBreak = "\r\n";

std::string ExpandTabs(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t')
            out += "        ";
        else
            out += c;
    }
    return out;
}

bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Sets a control the way the design or the load does, which is not the user's choice: its click
// handler does not run.
template <class Change>
void Quietly(rt::Control& control, Change change)
{
    auto click = std::exchange(control.Click, nullptr);
    change();
    control.Click = std::move(click);
}

// The text box's background once its text takes the colour `text`: moved off the text's own
// colour, so the text stays readable.
int32_t PreviewBackground(int32_t text, int32_t back)
{
    if (back != text)
        return back;
    if (text == 0)
        return 0xFFFFFF;
    if (text == 0xFFFFFF)
        return 0;
    // A colour number past white is no colour: the background stays as it is.
    const int64_t lighter = static_cast<int64_t>(text) + 255;
    return text < 0 || lighter > 0xFFFFFF ? back : static_cast<int32_t>(lighter);
}

void ShowFailure(const std::string& text)
{
    rt::MsgBox(text, rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
}

} // namespace

TXTFORM::TXTFORM() : rt::Form("TXTFORM")
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    Lft.Click = [this] { Lft_Click(); };
    Cntr.Click = [this] { Cntr_Click(); };
    Rgt.Click = [this] { Rgt_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Check1.Click = [this] { Check1_Click(); };
    Option1.Click = [this] { Option1_Click(); };
    Option2.GotFocus = [this] { Option2_GotFocus(); };
    Option2.Click = [this] { Option2_Click(); };
    Option2.DblClick = [this] { Option2_DblClick(); };
    TXTFILE.Click = [this] { TXTFILE_Click(); };
    Fopen.Click = [this] { Fopen_Click(); };
    Fsave.Click = [this] { Fsave_Click(); };
}

void TXTFORM::Design()
{
    FontDialog1 = rt::CommonDialog{};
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
    Frame5.Move(120, 1680, 1575, 1305);
    Frame5.Caption("Background");
    Option1.Move(180, 270, 1305, 255);
    Option1.Caption("Transparent");
    Option2.Move(180, 570, 1305, 255);
    Option2.Caption("Colors");
    Check1.Move(180, 960, 1245, 195);
    Check1.Caption("Border");
    Command4.Move(150, 3510, 1545, 345);
    Command4.Caption("Fonts");
    Frame1.Move(120, 180, 1575, 3135);
    Drive1.Move(120, 240, 1305, 315);
    Dir1.Move(120, 720, 1335, 1215);
    File1.Move(1710, 1290, 120, 1065);
    File1.Visible(false);   // only its entries are read
    Option3.Move(120, 2010, 1245, 255);
    Option3.Caption("Directories");
    Option4.Move(120, 2280, 1245, 255);
    Option4.Caption("Files");
    FILESIZE.Move(120, 2550, 1245, 195);
    FILESIZE.Caption("File size");
    DATETIME.Move(120, 2850, 1245, 195);
    DATETIME.Caption("Date/Time");
    Command2.Move(7890, 3990, 1755, 345);
    Command2.Caption("Cancel");
    Command2.Cancel(true);
    Command1.Move(7890, 4350, 1755, 345);
    Command1.Caption("OK");
    // The design selections.
    Quietly(Lft, [this] { Lft.Value(true); });
    Quietly(Option1, [this] { Option1.Value(true); });
    Quietly(Option4, [this] { Option4.Value(true); });
}

void TXTFORM::Form_Load()
{
    answered_ = false;
    Frame1.Visible(false);
    G.ScanFontFlag = 0;
    G.TextInsertActive = 0;
    Rgt.Caption(G.ToolTips[Tip::Right]);
    Lft.Caption(G.ToolTips[Tip::Left]);
    Command1.Caption(G.Messages[Msg::Ok]);
    Command2.Caption(G.Messages[Msg::Cancel]);
    Command4.Caption(G.Messages[Msg::FontButton]);
    Frame4.Caption(G.Messages[Msg::AlignmentFrame]);
    Option2.Caption(G.Messages[Msg::ColouredBackground]);
    Cntr.Caption(G.Messages[Msg::CentreAlignment]);
    Option1.Caption(G.Messages[Msg::TransparentBackground]);
    Check1.Caption(G.Messages[Msg::Border]);
    Frame5.Caption(G.Messages[Msg::BackgroundFrame]);
    TXTFILE.Caption(G.Messages[Msg::FileMenu]);
    Fopen.Caption(G.Messages[Msg::FileOpen]);
    Fsave.Caption(G.Messages[Msg::FileSave]);
    FontDialog1.Filter = G.Messages[Msg::TextFileFilter];
    Caption(G.Messages[Msg::TextDialogCaption]);
    SSPanel2.Caption(G.Messages[Msg::TextOptions]);
    SCANCD.Caption(G.Messages[Msg::ScanDrive]);
    FILESIZE.Caption(G.Messages[Msg::FileSize]);
    DATETIME.Caption(G.Messages[Msg::DateTime]);

    if (G.FolderTextMode == 0) {
        if (const TextRec* rec = EditedRecord())
            Textinput.ForeColor(rec->ForeColor);
        Textinput.BackColor(0xFFFFFF);
    } else {
        rt::Screen().MousePointer(rt::vbHourglass);
        G.TextBuffer = G.FolderText;
        SSPanel2.Visible(true);
        Option1.Visible(false);
        Check1.Visible(false);
        TXTFILE.Visible(false);
        SCANCD.Visible(false);
        Textinput.BackColor(G.FolderBackColor);
        Textinput.FontName(G.FolderFontName);
        Textinput.FontSize(static_cast<float>(G.FolderFontSize));
        Textinput.FontBold(G.FolderBold != 0);
        Textinput.ForeColor(G.FolderForeColor);
        Textinput.FontUnderline(G.FolderUnderline != 0);
        Textinput.FontItalic(G.FolderItalic != 0);
        Textinput.FontStrikethru(G.FolderStrikethru != 0);
        if (G.TextBuffer != NoText)
            Textinput.Text(G.TextBuffer);
        Textinput.MaxLength(SpineTextLimit);
        rt::Screen().MousePointer(rt::vbDefault);
    }
    Height(DialogHeight);
    Width(DialogWidth);
    Move(static_cast<float>((rt::Screen().Width() - DialogWidth) / 2),
         static_cast<float>((rt::Screen().Height() - DialogHeight) / 2));
    if (G.TextBuffer != NoText)
        Textinput.Text(G.TextBuffer);

    // The alignment OK will store is the one shown, not the design's Left.
    rt::OptionButton* shown = G.TextAlignment == 0 ? &Lft : G.TextAlignment == 1 ? &Rgt : G.TextAlignment == 2 ? &Cntr : nullptr;
    if (shown)
        Quietly(*shown, [shown] { shown->Value(true); });
    else
        Lft.Value(false);
}

TextRec* TXTFORM::EditedRecord()
{
    // The spine text has no record; element 0 of a table is never used.
    if (G.FolderTextMode != 0 || G.CurIndex < 1)
        return nullptr;
    return (EditedLayer == Layer::Pictext ? G.ObjInRecs : G.ObjRecs).Find(G.CurIndex);
}

void TXTFORM::Lft_Click() { G.TextAlignment = 0; }
void TXTFORM::Rgt_Click() { G.TextAlignment = 1; }
void TXTFORM::Cntr_Click() { G.TextAlignment = 2; }

void TXTFORM::Command1_Click()
{
    const std::string typed = Textinput.Text();
    // Accepted, such a text would make every later save of the project fail.
    if (!TextFitsProjectFile(ExpandTabs(typed))) {
        ShowFailure("This text holds a line longer than " + std::to_string(rt::MaxReadLength / 1024) +
               " KiB, which the project file cannot store. Break the line into shorter ones.");
        return;
    }
    if (G.FolderTextMode != 0 && HoldsLineBreak(typed)) {
        ShowFailure("The spine text is one line, which the project file stores as such. Remove its line breaks.");
        return;
    }
    G.TextBuffer = typed;
    RecordAudioDisc();
    G.TextBuffer = ExpandTabs(G.TextBuffer);
    G.DialogAccepted = -1;
    if (TextRec* rec = EditedRecord()) {
        if (G.ScanFontFlag != 0)
            rec->FontName = "Fixedsys";
        else
            rec->Alignment = G.TextAlignment;
    }
    answered_ = true;
    Unload();
}

// After a listing of an audio disc the disc scanner offers here to record the disc in the CD
// Player title file, from the text before its tabs are expanded. No listing is gathered yet.
void TXTFORM::RecordAudioDisc() {}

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

void TXTFORM::Command4_Click()
{
    const bool spine = G.FolderTextMode != 0;
    FontDialog1.Flags = rt::cdlCFBoth | rt::cdlCFEffects | rt::cdlCFApply | rt::cdlCFLimitSize | rt::cdlCFForceFontExist;
    if (FontDialog1.FontName.empty()) {
        FontDialog1.FontName = "Arial";
        FontDialog1.FontSize = 11.75f;
    }
    FontDialog1.Min = 8;
    if (!spine) {
        if (const TextRec* rec = EditedRecord())
            FontDialog1.Color = rec->ForeColor;
        FontDialog1.Max = 72;
    } else {
        FontDialog1.Max = 14;
        FontDialog1.FontSize = static_cast<float>(G.FolderFontSize);
        FontDialog1.FontName = G.FolderFontName;
        FontDialog1.Color = G.FolderForeColor;
        FontDialog1.FontUnderline = G.FolderUnderline != 0;
        FontDialog1.FontItalic = G.FolderItalic != 0;
        FontDialog1.FontBold = G.FolderBold != 0;
        FontDialog1.FontStrikethru = G.FolderStrikethru != 0;
    }
    if (!FontDialog1.ShowFont(plat::Printers().FontNames()))
        return;

    const std::optional<int16_t> size = rt::CInt(FontDialog1.FontSize);
    if (spine) {
        G.FolderForeColor = FontDialog1.Color;
        G.FolderFontName = FontDialog1.FontName;
        G.FolderUnderline = FontDialog1.FontUnderline ? 255 : 0;
        G.FolderItalic = FontDialog1.FontItalic ? 255 : 0;
        G.FolderStrikethru = FontDialog1.FontStrikethru ? 255 : 0;
        G.FolderBold = FontDialog1.FontBold ? -1 : 0;
        if (size)
            G.FolderFontSize = *size;
    } else if (TextRec* rec = EditedRecord()) {
        rec->FontName = FontDialog1.FontName;
        if (size)
            rec->FontSize = *size;
        rec->FontBold = FontDialog1.FontBold ? -1 : 0;
        rec->FontItalic = FontDialog1.FontItalic ? -1 : 0;
        rec->FontStrikethru = FontDialog1.FontStrikethru ? -1 : 0;
        rec->FontUnderline = FontDialog1.FontUnderline ? -1 : 0;
        rec->ForeColor = FontDialog1.Color;
    }
    Textinput.FontName(FontDialog1.FontName);
    Textinput.FontSize(FontDialog1.FontSize);
    Textinput.FontBold(FontDialog1.FontBold);
    Textinput.FontItalic(FontDialog1.FontItalic);
    Textinput.FontStrikethru(FontDialog1.FontStrikethru);
    Textinput.FontUnderline(FontDialog1.FontUnderline);
    Textinput.ForeColor(FontDialog1.Color);
    Textinput.BackColor(PreviewBackground(FontDialog1.Color, Textinput.BackColor()));
}

void TXTFORM::Check1_Click()
{
    if (TextRec* rec = EditedRecord())
        rec->BorderStyle = Check1.Value() == rt::vbUnchecked ? 0 : 1;
}

void TXTFORM::Option1_Click()
{
    if (TextRec* rec = EditedRecord())
        rec->BackStyle = 0;
}

void TXTFORM::Option2_GotFocus() { G.TextInsertActive = -1; }

void TXTFORM::Option2_Click()
{
    if (G.FolderTextMode != 0) {
        if (G.TextInsertActive != 0)
            PickSpineBackColor();
        return;
    }
    if (TextRec* rec = EditedRecord())
        rec->BackStyle = 1;
    if (G.TextInsertActive != 0)
        PickBackColor();
}

void TXTFORM::Option2_DblClick()
{
    if (G.FolderTextMode != 0)
        PickSpineBackColor();
    else
        PickBackColor();
}

void TXTFORM::PickBackColor()
{
    if (const TextRec* rec = EditedRecord())
        FontDialog1.Color = rec->BackColor;
    FontDialog1.Flags = rt::cdlCCRGBInit | rt::cdlCCFullOpen;
    if (!FontDialog1.ShowColor())
        return;
    Textinput.BackColor(FontDialog1.Color);
    if (TextRec* rec = EditedRecord())
        rec->BackColor = FontDialog1.Color;
}

void TXTFORM::PickSpineBackColor()
{
    FontDialog1.Color = G.FolderBackColor;
    FontDialog1.Flags = rt::cdlCCRGBInit | rt::cdlCCFullOpen;
    if (!FontDialog1.ShowColor())
        return;
    G.FolderBackColor = FontDialog1.Color;
    Textinput.BackColor(FontDialog1.Color);
}

void TXTFORM::TXTFILE_Click()
{
    Frame4.Visible(true);
    Frame5.Visible(true);
    Frame1.Visible(false);
}

void TXTFORM::Fopen_Click()
{
    FontDialog1.Flags = 0;
    if (!FontDialog1.ShowOpen())
        return;
    G.TextFileBuffer.clear();
    const std::string& path = FontDialog1.FileName;
    rt::TextFileReader in;
    std::string error;
    if (!in.Open(path, &error)) {
        ShowFailure("The text file cannot be read: " + error + "\n" + path);
        return;
    }
    std::string text, line;
    while (in.LineInput(line)) {
        text += line;
        text += LineBreak;
    }
    if (in.LastError() != rt::TextFileReader::Error::PastEnd && in.LastError() != rt::TextFileReader::Error::None) {
        ShowFailure("The text file cannot be read: " + in.ErrorText() + "\n" + path);
        return;
    }
    // A file the dialog saved: the whole text between two quotes, then a line break.
    if (text.size() >= 4 && text.front() == '"' && text.compare(text.size() - 3, 3, "\"\r\n") == 0)
        text = text.substr(1, text.size() - 4);
    G.TextFileBuffer = std::move(text);
    Textinput.Text(G.TextFileBuffer);
}

void TXTFORM::Fsave_Click()
{
    FontDialog1.DefaultExt = ".txt";
    FontDialog1.Flags = rt::cdlOFNOverwritePrompt | rt::cdlOFNPathMustExist | rt::cdlOFNNoReadOnlyReturn |
                        rt::cdlOFNNoDereferenceLinks | rt::cdlOFNLongNames;
    if (!FontDialog1.ShowSave())
        return;
    rt::TextFileWriter out(FontDialog1.FileName);
    out.Print("\"");
    out.Print(Textinput.Text());
    out.PrintLine("\"");
    std::string error;
    if (!out.Commit(&error))
        ShowFailure("The text was not saved: " + error + "\n" + out.Path());
}
