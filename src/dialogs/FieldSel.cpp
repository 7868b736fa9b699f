/*
 * Edits the field that G.CurIndex names, either a character field with its list of values or a
 * numeric field, as G.FieldKind says. Form_Load fills the controls from the record, and the
 * handlers look the record up again through Record, CharRecord or NumRecord. Font, background,
 * border, digits and spine choices go into the record as they are made, while the alignment waits
 * in G.TextAlignment for OK. The answer goes back through G.DialogAccepted and G.TextBuffer, which
 * OK fills and Cancel or the close box clears.
 */
#include "dialogs/FieldSel.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "dialogs/DialogParts.h"
#include "dialogs/ValueList.h"
#include "frame/MDIForm1.h"
#include "platform/Printers.h"
#include "runtime/Convert.h"
#include "runtime/MsgBox.h"
#include "sheet/PictFold.h"

using DialogParts::Quietly;
using DialogParts::ShowFailure;

namespace {

// Outer size in twips, used for centring; Design sets the client area inside it to 6795 by 3960.
constexpr float DialogWidth = 6885, DialogHeight = 4710;
constexpr int NumberBoxLimit = 4;
constexpr int32_t White = 0xFFFFFF;

bool AllDigits(const std::string& text)
{
    // An empty text passes too, so a caller that needs a number must test for empty itself, as
    // Digits_Click does.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// Connects the handlers once. Design and Form_Load wrap a change in Quietly where running them
// would alter the record or the shared state.
FieldSel::FieldSel() : rt::Form("FieldSel")
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Option5.Click = [this] { Option5_Click(); };
    Option6.Click = [this] { Option6_Click(); };
    Check2.Click = [this] { Check2_Click(); };
    Lft.Click = [this] { Lft_Click(); };
    Rgt.Click = [this] { Rgt_Click(); };
    Cntr.Click = [this] { Cntr_Click(); };
    Check1.Click = [this] { Check1_Click(); };
    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    Option3.Click = [this] { Option3_Click(); };
    Option4.Click = [this] { Option4_Click(); };
    Text1.KeyDown = [this](int16_t& code, int16_t shift) { Text1_KeyDown(code, shift); };
    Text1.KeyPress = [this](int16_t& ascii) { Text1_KeyPress(ascii); };
    Text1.Edited = [this] { Text1_Edited(); };
    Fopen.Click = [this] { Fopen_Click(); };
    Fsave.Click = [this] { Fsave_Click(); };
}

void FieldSel::Design()
{
    // A new window object, so that no font, colour or file name from an earlier use carries over.
    FontDialog1 = rt::CommonDialog{};
    ClientSize(6795, 3960);
    Caption("Field selector");
    Frame1.Move(120, 60, 4095, 3135);
    Frame1.Caption("Characters field");
    Text2.MultiLine(true);
    Text2.Move(120, 270, 3855, 2745);
    // The same place as Frame1: Form_Load shows one of the two and hides the other.
    Frame2.Move(120, 60, 4095, 3135);
    Frame2.Caption("Numeric field ");
    Option1.Move(240, 330, 1695, 255);
    Option1.Caption("1 digit");
    Option2.Move(240, 690, 1695, 255);
    Option2.Caption("2 digits");
    Option3.Move(240, 1050, 1695, 255);
    Option3.Caption("3 digits");
    Option4.Move(240, 1410, 1695, 255);
    Option4.Caption("4 digits");
    Text1.Move(2160, 330, 1335, 375);
    Text1.MaxLength(NumberBoxLimit);
    // This stays on show when the record has no number yet.
    Text1.Text("1");
    Check1.Move(240, 1890, 3615, 255);
    Check1.Caption("Add value on folder");
    Frame3.Move(4335, 60, 2295, 1215);
    Frame3.Caption("Alignment");
    Lft.Move(180, 270, 1935, 255);
    Lft.Caption("Left");
    Cntr.Move(180, 570, 1935, 255);
    Cntr.Caption("Center");
    Rgt.Move(180, 870, 1935, 255);
    Rgt.Caption("Right");
    Frame4.Move(4335, 1335, 2295, 1215);
    Frame4.Caption("Background");
    Option5.Move(180, 270, 1935, 255);
    Option5.Caption("Transparent");
    Option6.Move(180, 570, 1935, 255);
    Option6.Caption("Colors");
    Check2.Move(180, 870, 1935, 255);
    Check2.Caption("Border");
    Frame0.Move(120, 3255, 6510, 615);
    Command1.Move(120, 180, 1935, 375);
    Command1.Caption("Fonts");
    Command3.Move(2287, 180, 1935, 375);
    Command3.Caption("OK");
    Command2.Move(4455, 180, 1935, 375);
    Command2.Caption("Cancel");
    // The design selections.
    Quietly(Option1, [this] { Option1.Value(true); });
    // Run normally, this click would set G.TextAlignment to 0 before Form_Load shows the alignment
    // it holds.
    Quietly(Lft, [this] { Lft.Value(true); });
    // Run normally, this click would set the current record's BackStyle to 0.
    Quietly(Option5, [this] { Option5.Value(true); });
}

void FieldSel::Form_Load()
{
    // These three belong to one showing of the dialog and must not survive into the next.
    answered_ = false;
    commandKey_ = false;
    unreadList_.clear();
    // The message tables' texts replace the captions given in Design.
    Rgt.Caption(G.ToolTips[Tip::Right]);
    Lft.Caption(G.ToolTips[Tip::Left]);
    Frame2.Caption(G.ToolTips[Tip::NumericField]);
    Frame1.Caption(G.ToolTips[Tip::CharacterField]);
    Command3.Caption(G.Messages[Msg::Ok]);
    Command2.Caption(G.Messages[Msg::Cancel]);
    Caption(G.Messages[Msg::FieldDialogCaption]);
    Option4.Caption(G.Messages[Msg::FourDigits]);
    Option3.Caption(G.Messages[Msg::ThreeDigits]);
    Option2.Caption(G.Messages[Msg::TwoDigits]);
    Option1.Caption(G.Messages[Msg::OneDigit]);
    Check1.Caption(G.Messages[Msg::NumberOnSpine]);
    Command1.Caption(G.Messages[Msg::FontButton]);
    Frame3.Caption(G.Messages[Msg::AlignmentFrame]);
    Option6.Caption(G.Messages[Msg::ColouredBackground]);
    Cntr.Caption(G.Messages[Msg::CentreAlignment]);
    Option5.Caption(G.Messages[Msg::TransparentBackground]);
    Check2.Caption(G.Messages[Msg::Border]);
    Frame4.Caption(G.Messages[Msg::BackgroundFrame]);
    Mfile.Caption(G.Messages[Msg::FileMenu]);
    Fopen.Caption(G.Messages[Msg::FileOpen]);
    Fsave.Caption(G.Messages[Msg::FileSave]);
    FontDialog1.Filter = G.Messages[Msg::TextFileFilter];

    // The file menu opens and saves lists of values, so it is enabled for the character layout
    // alone.
    if (CharacterLayout()) {
        Frame2.Visible(false);
        Frame1.Visible(true);
        Mfile.Enabled(true);
        if (const CharFieldRec* r = CharRecord()) {
            if (!r->ListFile.empty())
                lire_File();
            ShowFormat(*r);
            // White text gets a black box, any other colour a white one.
            Text2.BackColor(r->ForeColor == White ? 0 : White);
        }
    } else {
        Frame1.Visible(false);
        Frame2.Visible(true);
        Mfile.Enabled(false);
        // One numeric field at most ends the spine text; a deleted field no longer does.
        for (int i = 1, n = G.NumFieldCount; i <= n; ++i)
            if (const NumFieldRec* other = G.NumFieldRecs.Find(i);
                i != G.CurIndex && other && other->OnFolder == 1 && other->Value != 0)
                Check1.Enabled(false);
        const NumFieldRec* r = NumRecord();
        // A Value of 0 means the field holds no number: the design's "1 digit" and "1" then stay,
        // and the record's format is not shown.
        if (r && r->Value != 0) {
            rt::OptionButton* digits[] = {nullptr, &Option1, &Option2, &Option3, &Option4};
            if (r->Digits >= 1 && r->Digits <= 4) {
                rt::OptionButton* shown = digits[r->Digits];
                // Run normally, the click would go through Digits_Click, which rewrites the record
                // from the box before the box has the field's number.
                Quietly(*shown, [shown] { shown->Value(true); });
            } else {
                // With no option selected, SelectedDigits gives 0 and OK keeps the record's digit
                // count.
                Quietly(Option1, [this] { Option1.Value(false); });
            }
            // The field's own number, which OK keeps unless the user types another. A number
            // longer than the box's four characters is shown whole rather than cut.
            const std::string number = r->Digits >= 1 && r->Digits <= 4 ? FormatFieldNumber(r->Value, r->Digits)
                                                                         : std::to_string(r->Value);
            // The limit is set before the text, so that 12345 finds room for 5 characters; shorter
            // numbers keep the limit of 4.
            Text1.MaxLength(std::max<int32_t>(NumberBoxLimit, static_cast<int32_t>(number.size())));
            Text1.Text(number);
            if (r->OnFolder == 1)
                Quietly(Check1, [this] { Check1.Value(rt::vbChecked); });
            ShowFormat(*r);
            Text1.BackColor(r->ForeColor == White ? 0 : White);
        }
    }

    DialogParts::CentreOnScreen(*this, DialogWidth, DialogHeight);
    // The alignment shown comes from G.TextAlignment, not from the record, so it has to be set
    // before the dialog loads.
    DialogParts::ShowAlignment(Lft, Rgt, Cntr);
}

// Any kind other than 1 gets the numeric layout, but OK stores a number only for kind 2.
bool FieldSel::CharacterLayout() const { return G.FieldKind == 1; }

// Element 0 of a table is never used. Each layout writes only its own table: the other table's
// record with the same index belongs to another field.
CharFieldRec* FieldSel::CharRecord()
{
    // Null in the numeric layout and for an index below 1, so callers must test the result.
    return CharacterLayout() && G.CurIndex >= 1 ? G.CharFieldRecs.Find(G.CurIndex) : nullptr;
}

NumFieldRec* FieldSel::NumRecord()
{
    // The opposite layout test from CharRecord: at most one of the two gives a record.
    return !CharacterLayout() && G.CurIndex >= 1 ? G.NumFieldRecs.Find(G.CurIndex) : nullptr;
}

TextFormat* FieldSel::Record()
{
    // Two returns instead of one ?: expression, because the two record pointers are unrelated
    // types and convert only to their shared base.
    if (CharacterLayout())
        return CharRecord();
    return NumRecord();
}

rt::TextBox& FieldSel::Preview() { return CharacterLayout() ? Text2 : Text1; }

void FieldSel::ShowFormat(const TextFormat& rec)
{
    rt::TextBox& box = Preview();
    // A new record has no font yet: the box keeps its own.
    if (!rec.FontName.empty())
        box.FontName(rec.FontName);
    // A size of 0 is likewise treated as not set.
    if (rec.FontSize > 0)
        box.FontSize(rec.FontSize);
    box.FontBold(rec.FontBold != 0);
    box.FontItalic(rec.FontItalic != 0);
    box.FontStrikethru(rec.FontStrikethru != 0);
    box.FontUnderline(rec.FontUnderline != 0);
    box.ForeColor(rec.ForeColor);
    FontDialog1.Color = rec.ForeColor;
}

// Loads the record's list into the box and makes its file the one OK writes to. A list that fails
// to load is remembered in unreadList_, so that OK does not replace it with the empty box.
void FieldSel::lire_File()
{
    CharFieldRec* r = CharRecord();
    if (!r)
        return;
    G.CurFieldFile = r->ListFile;
    std::string text;
    if (!ReadListInto(r->ListFile, text))
        unreadList_ = r->ListFile;
    Text2.Text(text);
}

// The values of a list, each followed by CR LF. A list that does not exist yet has none; one that
// exists but cannot be read is reported, and gives false.
bool FieldSel::ReadListInto(const std::string& path, std::string& text)
{
    text.clear();
    std::error_code ec;
    // The overload with an error code returns false on trouble instead of throwing.
    if (path.empty() || !std::filesystem::exists(path, ec))
        return true;
    std::string why;
    const bool read = ValueList::ForEachValue(path, [&](const std::string& v) {
        text += v;
        text += "\r\n";
        return true;
    }, &why);
    if (read)
        return true;
    // Values gathered before the failure are dropped, so no caller shows part of a list as if it
    // were whole.
    text.clear();
    ShowFailure("The list file cannot be read: " + why);
    return false;
}

// Writes what the box holds now. On failure the message has already been shown, so callers simply
// return.
bool FieldSel::WriteListTo(const std::string& path)
{
    std::string why;
    if (ValueList::WriteList(path, Text2.Text(), &why))
        return true;
    ShowFailure("The list was not saved: " + why);
    return false;
}

void FieldSel::Command1_Click()
{
    TextFormat* rec = Record();
    // cdlCFEffects adds strikeout, underline and colour to the window, which are copied to the box
    // and the record below. cdlCFForceFontExist refuses a font name that is not installed.
    FontDialog1.Flags = rt::cdlCFBoth | rt::cdlCFEffects | rt::cdlCFApply | rt::cdlCFForceFontExist;
    // Nothing has been chosen in this window yet, so it needs a starting font; accepted unchanged,
    // 11.75 is stored as 12.
    if (FontDialog1.FontName.empty()) {
        FontDialog1.FontName = "Arial";
        FontDialog1.FontSize = 11.75f;
    }
    // Option6_Click uses the same window object for the background, so Color may still hold that
    // choice.
    if (rec)
        FontDialog1.Color = rec->ForeColor;
    if (!FontDialog1.ShowFont(plat::Printers().FontNames()))
        return;

    rt::TextBox& box = Preview();
    DialogParts::ShowFont(FontDialog1, box);
    if (rec)
        DialogParts::StoreFont(FontDialog1, *rec);
    // The box's background moves off the text's colour, so the text stays readable.
    const int32_t c = FontDialog1.Color;
    // The list box gets plain black or white. The number box keeps its background unless it
    // clashes: red text 0x0000FF on the same red gives 0x0001FE, while black text gets white and
    // white text gets black.
    if (CharacterLayout())
        box.BackColor(c == White ? 0 : White);
    else
        box.BackColor(c == 0 ? White : c == White ? 0 : DialogParts::PreviewBackground(c, box.BackColor()));
}

void FieldSel::Option5_Click()
{
    // BackColor is left alone, so a later choice of Option6 starts from the earlier colour.
    if (TextFormat* rec = Record())
        rec->BackStyle = 0;
}

void FieldSel::Option6_Click()
{
    TextFormat* rec = Record();
    // Stored before the colour window opens, so it stays 1 even when that window is cancelled.
    if (rec)
        rec->BackStyle = 1;
    // A caller's preset, before the dialog is shown, only says the field has a back colour.
    if (!InModalLoop())
        return;
    // Color may still hold the text's colour from the font window, and cdlCCRGBInit below makes it
    // the colour the window starts from.
    if (rec)
        FontDialog1.Color = rec->BackColor;
    FontDialog1.Flags = rt::cdlCCRGBInit | rt::cdlCCFullOpen;
    if (!FontDialog1.ShowColor())
        return;
    Preview().BackColor(FontDialog1.Color);
    if (rec)
        rec->BackColor = FontDialog1.Color;
}

void FieldSel::Check2_Click()
{
    // Any state but unchecked counts as a border.
    if (TextFormat* rec = Record())
        rec->BorderStyle = Check2.Value() == rt::vbUnchecked ? 0 : 1;
}

// The three alignment clicks change only the shared value; Command3_Click copies it into the
// record.
void FieldSel::Lft_Click() { G.TextAlignment = 0; }
void FieldSel::Rgt_Click() { G.TextAlignment = 1; }
void FieldSel::Cntr_Click() { G.TextAlignment = 2; }

void FieldSel::Check1_Click()
{
    // Stored at once, but the spine is redrawn only when OK finds OnFolder at 1.
    if (NumFieldRec* rec = NumRecord())
        rec->OnFolder = Check1.Value() == rt::vbUnchecked ? 0 : 1;
}

void FieldSel::Option1_Click() { Digits_Click(1); }
void FieldSel::Option2_Click() { Digits_Click(2); }
void FieldSel::Option3_Click() { Digits_Click(3); }
void FieldSel::Option4_Click() { Digits_Click(4); }

// The box shows its number with the digits chosen; the record takes both. A box without a number,
// or holding 0, leaves the record's number as it is.
void FieldSel::Digits_Click(int16_t digits)
{
    const std::string text = Text1.Text();
    if (!text.empty() && AllDigits(text)) {
        // A number beyond 16 bits, such as 40000, gives no value and stays in the box as typed.
        if (const std::optional<int16_t> n = rt::CInt(rt::Val(text)))
            Text1.Text(FormatFieldNumber(*n, digits));
    }
    NumFieldRec* rec = NumRecord();
    if (!rec)
        return;
    rec->Digits = digits;
    // Uses the text read before the box was rewritten, so changing the digits cannot change the
    // number itself.
    if (const std::optional<int16_t> n = FieldNumberOf(text))
        rec->Value = *n;
}

int16_t FieldSel::SelectedDigits()
{
    // Position i stands for i + 1 digits, which leaves 0 free to mean that none is selected.
    rt::OptionButton* digits[] = {&Option1, &Option2, &Option3, &Option4};
    for (int16_t i = 0; i < 4; ++i)
        if (digits[i]->Value())
            return static_cast<int16_t>(i + 1);
    return 0;
}

void FieldSel::Text1_KeyDown(int16_t& KeyCode, int16_t Shift)
{
    // KeyDown comes before KeyPress for the same key, so Text1_KeyPress can rely on this flag.
    commandKey_ = (Shift & (rt::vbCtrlMask | rt::vbAltMask)) != 0;
    if (commandKey_)
        return;
    // Delete and the arrows type no character: KeyPress never sees them.
    constexpr int16_t vbKeyLeft = 37, vbKeyDown = 40, vbKeyDelete = 46;
    // Codes 37 to 40 are the four arrows, so the range takes in Up and Right as well.
    if (KeyCode == vbKeyDelete || (KeyCode >= vbKeyLeft && KeyCode <= vbKeyDown)) {
        // Setting the code to 0 cancels the key.
        KeyCode = 0;
        RefuseNumberKey();
    }
}

void FieldSel::Text1_KeyPress(int16_t& KeyAscii)
{
    // Ctrl+V and the like carry a control character; what they put in the box is judged as it
    // arrives (Text1_Edited).
    if (commandKey_)
        return;
    constexpr int16_t vbKeyBack = 8, vbKeyTab = 9;
    // Backspace and Tab arrive as characters 8 and 9; without this test they would be refused like
    // letters.
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == vbKeyBack || KeyAscii == vbKeyTab)
        return;
    KeyAscii = 0;
    RefuseNumberKey();
}

// Pasted, dropped or composed text: only digits.
void FieldSel::Text1_Edited()
{
    // An empty box passes, so the clearing in RefuseNumberKey cannot lead to a second message.
    if (!AllDigits(Text1.Text()))
        RefuseNumberKey();
}

void FieldSel::RefuseNumberKey()
{
    rt::MsgBox(G.Messages[Msg::WholeNumber], rt::vbInformation, G.Messages[Msg::WholeNumberTitle]);
    // The whole number goes, not just the refused key: after "12" and a letter the box is empty.
    Text1.Text("");
}

void FieldSel::Fopen_Click()
{
    // The window object also serves fonts and colours, and flags left from those would mean
    // something else to a file dialog.
    FontDialog1.Flags = 0;
    if (!FontDialog1.ShowOpen())
        return;
    const std::string path = FontDialog1.FileName;
    G.TextFileBuffer.clear();
    std::string text;
    // A damaged list changes nothing: the box and the field keep what they had.
    if (!ReadListInto(path, text))
        return;
    // The list has been read, so the box, the record and the current file now change together and
    // OK will write to the file just opened.
    G.TextFileBuffer = std::move(text);
    Text2.Text(G.TextFileBuffer);
    if (CharFieldRec* rec = CharRecord())
        rec->ListFile = path;
    G.CurFieldFile = path;
}

void FieldSel::Fsave_Click()
{
    FontDialog1.DefaultExt = ".txt";
    // The overwrite prompt makes the user agree to replacing an existing file, so no further
    // question follows.
    FontDialog1.Flags = rt::cdlOFNOverwritePrompt | rt::cdlOFNPathMustExist | rt::cdlOFNNoReadOnlyReturn |
                        rt::cdlOFNNoDereferenceLinks | rt::cdlOFNLongNames;
    if (!FontDialog1.ShowSave())
        return;
    const std::string path = FontDialog1.FileName;
    // The record and G.CurFieldFile take the new path only after the write has succeeded.
    if (!WriteListTo(path))
        return;
    // Saved over on the user's own choice, the unreadable list is gone.
    if (path == unreadList_)
        unreadList_.clear();
    if (CharFieldRec* rec = CharRecord())
        rec->ListFile = path;
    G.CurFieldFile = path;
}

// Stores the field and closes the dialog. For a character field, a missing file name, a list that
// could not be read or a failed write returns early instead, with the dialog still open and the
// text still in the box.
void FieldSel::Command3_Click()
{
    if (G.FieldKind == 1) {
        if (G.CurFieldFile.empty()) {
            rt::MsgBox(G.Messages[Msg::NoListFile], rt::vbInformation, G.Messages[Msg::NoListFileTitle]);
            return;
        }
        if (G.CurFieldFile == unreadList_) {
            ShowFailure("The list file could not be read when this dialog opened, so it is kept as it is:\n" +
                        unreadList_ + "\nSave the list to another file with File > Save, or Cancel.");
            return;
        }
        // Written before TextBuffer and the record's alignment change, so a failure leaves both as
        // they were.
        if (!WriteListTo(G.CurFieldFile))
            return;
        G.TextBuffer = Text2.Text();
        if (CharFieldRec* rec = CharRecord())
            rec->Alignment = G.TextAlignment;
    } else if (G.FieldKind == 2) {
        const std::string number = Text1.Text();
        NumFieldRec* rec = NumRecord();
        // The digits shown and the number typed are the field's, before the spine shows them.
        if (rec) {
            // A result of 0 means no option is selected, and the record keeps its digit count.
            if (const int16_t digits = SelectedDigits())
                rec->Digits = digits;
            if (const std::optional<int16_t> n = FieldNumberOf(number))
                rec->Value = *n;
        }
        G.TextBuffer = number;
        // Set before RefreshSpine, which builds the caption from it: FolderText "Jazz" and "07"
        // give "Jazz 07".
        G.NumText = number;
        if (rec) {
            rec->Alignment = G.TextAlignment;
            if (rec->OnFolder == 1)
                RefreshSpine();
        }
    }
    G.DialogAccepted = -1;
    // Set before Unload, so that Form_QueryUnload leaves the stored answer alone.
    answered_ = true;
    Unload();
}

void FieldSel::RefreshSpine()
{
    G.InsertKind = 1;
    UpdateFolderTexts();
    // Read after UpdateFolderTexts, which turns an empty FolderText into a blank, so TextBuffer is
    // not empty here. It replaces the number that Command3_Click put there.
    G.TextBuffer = G.FolderText;
    MDIForm1* main = rt::LoadedDefault<MDIForm1>();
    // With no main window loaded, the texts are still updated but there is nothing to redraw.
    if (!main)
        return;
    PictFold& sheets = rt::Default<PictFold>();
    sheets.InstFold(*main);
    sheets.UpdatePic(*main);
    sheets.UpdatePic1(*main);
}

void FieldSel::Command2_Click()
{
    Cancelled();
    answered_ = true;
    Unload();
}

// Shared by the Cancel button and the close box. It resets only the values in G; the record is not
// touched here.
void FieldSel::Cancelled()
{
    G.DialogAccepted = 0;
    G.TextBuffer.clear();
    G.NumText.clear();
}

// Closing the window any other way is a Cancel: the caller would otherwise take whatever
// TextBuffer and NumText last held as the field's value.
void FieldSel::Form_QueryUnload(int16_t&, int16_t UnloadMode)
{
    // vbFormControlMenu means the close box or the system menu. After OK or Cancel, answered_
    // keeps the result from being cleared.
    if (answered_ || UnloadMode != rt::vbFormControlMenu)
        return;
    Cancelled();
}
