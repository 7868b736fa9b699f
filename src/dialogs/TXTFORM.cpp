/*
 * Runs a modal text dialog that edits either one text object's record or the spine text, as
 * G.FolderTextMode says, and that can fill its text box from a file or from a listing of a drive.
 * Form_Load takes the input from G; the format handlers then write straight into the record found
 * by EditedRecord or into the G.Folder fields, while the text itself goes back through
 * G.TextBuffer on OK. The scan panel's handlers all end in Scandisk, which rebuilds the listing
 * from Drive1, Dir1 and File1 and talks to the CD audio device when the files are audio tracks.
 * Such a scan leaves G.NumTracks and G.VolumeSerial behind, and OK needs them if the user records
 * the disc.
 */
#include "dialogs/TXTFORM.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/Shared.h"
#include "dialogs/CdPlayerFile.h"
#include "dialogs/DialogParts.h"
#include "dialogs/DiscListing.h"
#include "platform/AudioDisc.h"
#include "platform/Paths.h"
#include "platform/Printers.h"
#include "runtime/Convert.h"
#include "runtime/FileInfo.h"
#include "runtime/InputBox.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "runtime/Strings.h"
#include "runtime/TextFile.h"
#include "sheet/ProjectFile.h"

using DialogParts::Quietly;
using DialogParts::ShowFailure;

namespace {

// Handed to CentreOnScreen; larger than the client size set in Design (9675 by 4740), so change
// the two pairs together.
constexpr float DialogWidth = 9765, DialogHeight = 5355;
constexpr int SpineTextLimit = 60;
// A text equal to this marker is not put into the text box, which then keeps what it has.
constexpr const char* NoText = "ZIRKA";
constexpr const char* LineBreak = "\r\n";

// Each tab becomes eight blanks whatever its column, so "a", tab, "b" gives ten characters, not a
// jump to the next tab stop.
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

// Gives the -1 or 0 form of the scan flags in G; a box in any state but checked counts as 0.
int16_t Ticked(rt::CheckBox& box) { return box.Value() == rt::vbChecked ? -1 : 0; }

// The number a device reply starts with, read from its first two characters ("12:00:00:00", "3").
int ReplyNumber(const std::string& reply)
{
    // Two characters are enough because an audio CD has at most 99 tracks; "12:00:00:00" gives 12.
    return static_cast<int>(rt::Val(rt::Left(reply, 2)));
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
    // Option2 needs both events: GotFocus sets the flag that lets the Click after it open the
    // colour window.
    Option2.GotFocus = [this] { Option2_GotFocus(); };
    Option2.Click = [this] { Option2_Click(); };
    Option2.DblClick = [this] { Option2_DblClick(); };
    TXTFILE.Click = [this] { TXTFILE_Click(); };
    Fopen.Click = [this] { Fopen_Click(); };
    Fsave.Click = [this] { Fsave_Click(); };
    SCANCD.Click = [this] { SCANCD_Click(); };
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
    Option3.Click = [this] { Option3_Click(); };
    Option4.Click = [this] { Option4_Click(); };
    FILESIZE.Click = [this] { FILESIZE_Click(); };
    DATETIME.Click = [this] { DATETIME_Click(); };
}

void TXTFORM::Design()
{
    // Starts afresh, so that the test for an empty FontName in Command4_Click does not meet a font
    // left by the previous dialog.
    FontDialog1 = rt::CommonDialog{};
    ClientSize(9675, 4740);
    // Form_Load replaces the captions set here with texts from G, except those of Option3 and
    // Option4, which keep the words given below.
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
    // Lies over the area of Frame4 and Frame5, so these two and Frame1 must not be visible
    // together; SCANCD_Click and TXTFILE_Click switch between them.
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
    // Makes the Escape key act as a click on this button.
    Command2.Cancel(true);
    Command1.Move(7890, 4350, 1755, 345);
    Command1.Caption("OK");
    // The design selections.
    Quietly(Lft, [this] { Lft.Value(true); });
    // The handlers must not run for these selections: Option1_Click would write BackStyle 0 into
    // the edited record, and Option4_Click would start a scan.
    Quietly(Option1, [this] { Option1.Value(true); });
    Quietly(Option4, [this] { Option4.Value(true); });
    // The drive of the current folder, where the folder and file lists start.
    Quietly(Drive1.Change, [this] { Drive1.Drive(Dir1.Path()); });
}

void TXTFORM::Form_Load()
{
    answered_ = false;
    // Until SCANCD_Click fills the list again, IsDiscDrive is false for every drive and each is
    // handled as an ordinary one.
    discDrives_.clear();
    Frame1.Visible(false);
    // Left set from an earlier scan, this would make OK store the font name "Fixedsys" instead of
    // the alignment.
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
        // In spine mode the text comes from FolderText, whatever the caller left in TextBuffer.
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
        // Only the spine text gets a limit here, 60 characters; a text object's length is checked
        // per line on OK.
        Textinput.MaxLength(SpineTextLimit);
        rt::Screen().MousePointer(rt::vbDefault);
    }
    DialogParts::CentreOnScreen(*this, DialogWidth, DialogHeight);
    if (G.TextBuffer != NoText)
        Textinput.Text(G.TextBuffer);
    // The options are passed in the order of their TextAlignment values, Lft 0, Rgt 1, Cntr 2, and
    // not in their order on screen.
    DialogParts::ShowAlignment(Lft, Rgt, Cntr);
}

// The handlers look the record up afresh each time and keep no pointer. They treat nullptr as
// nothing to store, which lets Check1_Click and Option1_Click do without a test for spine mode.
TextRec* TXTFORM::EditedRecord()
{
    // The spine text has no record; element 0 of a table is never used.
    if (G.FolderTextMode != 0 || G.CurIndex < 1)
        return nullptr;
    return (EditedLayer == Layer::Pictext ? G.ObjInRecs : G.ObjRecs).Find(G.CurIndex);
}

// Unlike the other format choices, the alignment stays in G until Command1_Click copies it into
// the record.
void TXTFORM::Lft_Click() { G.TextAlignment = 0; }
void TXTFORM::Rgt_Click() { G.TextAlignment = 1; }
void TXTFORM::Cntr_Click() { G.TextAlignment = 2; }

// Both checks come before any shared state is changed, so a refused text leaves the dialog open
// and everything as it was.
void TXTFORM::Command1_Click()
{
    // The size check must see the expanded text, since that is what gets stored: a line of 1000
    // tabs grows to 8000 characters.
    const std::string typed = Textinput.Text();
    // Accepted, such a text would make every later save of the project fail.
    if (!TextFitsProjectFile(ExpandTabs(typed))) {
        ShowFailure("This text holds a line longer than " + std::to_string(rt::MaxReadLength / 1024) +
               " KiB, which the project file cannot store. Break the line into shorter ones.");
        return;
    }
    // The text box is multi-line in both modes, so a break can get into the spine text too.
    if (G.FolderTextMode != 0 && HoldsLineBreak(typed)) {
        ShowFailure("The spine text is one line, which the project file stores as such. Remove its line breaks.");
        return;
    }
    G.TextBuffer = typed;
    // Has to stand between the two assignments: UpdateIniFile takes its track lines from
    // G.TextBuffer, where the tabs must still be present.
    RecordAudioDisc();
    G.TextBuffer = ExpandTabs(G.TextBuffer);
    G.DialogAccepted = -1;
    if (TextRec* rec = EditedRecord()) {
        if (G.ScanFontFlag != 0)
            rec->FontName = "Fixedsys";
        else
            rec->Alignment = G.TextAlignment;
    }
    // Set before Unload, so that Form_QueryUnload does not turn the answer into a Cancel.
    answered_ = true;
    Unload();
}

// After a listing of an audio disc: the device closed, and the disc recorded in the CD Player
// title file if the user wants it, from the text before its tabs are expanded.
void TXTFORM::RecordAudioDisc()
{
    // The first two names in the file list decide; for any other listing OK asks nothing and sends
    // nothing to the device.
    if (!IsAudioDiscListing({File1.List(0), File1.List(1)}))
        return;
    SendMCIString("close all", true);
    // The second button is the default, so pressing Enter at once means No and leaves the title
    // file alone.
    if (rt::MsgBox(G.Messages[Msg::RecordDisc], rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton2,
                   G.Messages[Msg::RecordDiscTitle]) == rt::vbYes)
        UpdateIniFile();
}

// TextBuffer gets FolderText in object mode as well, so a caller has to look at DialogAccepted
// before it uses the text.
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
    // vbFormControlMenu means the user closed the window from its own menu or close button; other
    // unloads leave the answer alone. The Cancel argument is unnamed and untouched, so closing is
    // not refused.
    if (answered_ || UnloadMode != rt::vbFormControlMenu)
        return;
    G.DialogAccepted = 0;
    G.TextBuffer = G.FolderText;
}

void TXTFORM::Command4_Click()
{
    const bool spine = G.FolderTextMode != 0;
    // cdlCFLimitSize is what makes Min and Max below count, and cdlCFForceFontExist rejects a
    // typed font name that is not installed.
    FontDialog1.Flags = rt::cdlCFBoth | rt::cdlCFEffects | rt::cdlCFApply | rt::cdlCFLimitSize | rt::cdlCFForceFontExist;
    // The default applies only while no font has been preset or chosen; a font picked earlier in
    // this dialog is offered again.
    if (FontDialog1.FontName.empty()) {
        FontDialog1.FontName = "Arial";
        FontDialog1.FontSize = 11.75f;
    }
    FontDialog1.Min = 8;
    if (!spine) {
        // Loaded on each call because the colour pickers share FontDialog1 and leave a background
        // colour in Color. The font name and size are not read from the record here.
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

    if (spine) {
        G.FolderForeColor = FontDialog1.Color;
        G.FolderFontName = FontDialog1.FontName;
        // Form_Load and this method read these settings back only as zero or not zero, so 255 and
        // -1 both mean on.
        G.FolderUnderline = FontDialog1.FontUnderline ? 255 : 0;
        G.FolderItalic = FontDialog1.FontItalic ? 255 : 0;
        G.FolderStrikethru = FontDialog1.FontStrikethru ? 255 : 0;
        G.FolderBold = FontDialog1.FontBold ? -1 : 0;
        // The setting holds whole numbers only; a size that does not convert leaves the old one in
        // place.
        if (const std::optional<int16_t> size = rt::CInt(FontDialog1.FontSize))
            G.FolderFontSize = *size;
    } else if (TextRec* rec = EditedRecord()) {
        DialogParts::StoreFont(FontDialog1, *rec);
    }
    DialogParts::ShowFont(FontDialog1, Textinput);
    // Adjusts the text box to the new text colour; this line stores no background in the record or
    // in G.
    Textinput.BackColor(DialogParts::PreviewBackground(FontDialog1.Color, Textinput.BackColor()));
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

// The user's click gives the option the focus first, so Option2_Click finds the flag set and opens
// the colour window; a preset from code gives no focus and opens none. Within this class only
// Form_Load clears the flag.
void TXTFORM::Option2_GotFocus() { G.TextInsertActive = -1; }

void TXTFORM::Option2_Click()
{
    // The spine text has no BackStyle, so here only the colour can change.
    if (G.FolderTextMode != 0) {
        if (G.TextInsertActive != 0)
            PickSpineBackColor();
        return;
    }
    // Stored before the colour window opens, so cancelling that window still leaves the coloured
    // background chosen.
    if (TextRec* rec = EditedRecord())
        rec->BackStyle = 1;
    if (G.TextInsertActive != 0)
        PickBackColor();
}

// Opens the colour window whatever TextInsertActive holds, which lets the user change the colour
// while Option2 is already selected.
void TXTFORM::Option2_DblClick()
{
    if (G.FolderTextMode != 0)
        PickSpineBackColor();
    else
        PickBackColor();
}

void TXTFORM::PickBackColor()
{
    // cdlCCRGBInit makes the window start at this colour; with no record it starts at whatever
    // FontDialog1 held last.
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

// Undoes only the panel switch of SCANCD_Click: ScanFontFlag and the Fixedsys font of the text box
// stay as the scan set them.
void TXTFORM::TXTFILE_Click()
{
    Frame4.Visible(true);
    Frame5.Visible(true);
    Frame1.Visible(false);
}

void TXTFORM::Fopen_Click()
{
    // The font and colour windows use the same Flags property, and their bits would mean something
    // else to the open window.
    FontDialog1.Flags = 0;
    if (!FontDialog1.ShowOpen())
        return;
    // Cleared only once a file is chosen: after a failed read this buffer is empty, while the text
    // box keeps its text.
    G.TextFileBuffer.clear();
    const std::string& path = FontDialog1.FileName;
    rt::TextFileReader in;
    std::string error;
    if (!in.Open(path, &error)) {
        ShowFailure("The text file cannot be read: " + error + "\n" + path);
        return;
    }
    std::string text, line;
    // Every line gets a CR LF, whatever ended it in the file, the last one included: a file
    // holding just "a" becomes "a" plus a break.
    while (in.LineInput(line)) {
        text += line;
        text += LineBreak;
    }
    // PastEnd and None are the normal ways for the loop to end; after any other error the part
    // already read is dropped.
    if (in.LastError() != rt::TextFileReader::Error::PastEnd && in.LastError() != rt::TextFileReader::Error::None) {
        ShowFailure("The text file cannot be read: " + in.ErrorText() + "\n" + path);
        return;
    }
    // A file the dialog saved: the whole text between two quotes, then a line break.
    if (text.size() >= 4 && text.front() == '"' && text.compare(text.size() - 3, 3, "\"\r\n") == 0)
        text = text.substr(1, text.size() - 4);
    // The quotes of a saved file are gone by now: a saved ab was read as six characters, two
    // quotes, the letters and CR LF, and substr(1, 2) kept the letters.
    G.TextFileBuffer = std::move(text);
    Textinput.Text(G.TextFileBuffer);
}

// Quotes inside the text are written as they are, not doubled; Fopen_Click strips only the outer
// pair, so the text comes back unchanged inside.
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
    // The writes above are not checked one by one; a failure is reported here, at Commit.
    if (!out.Commit(&error))
        ShowFailure("The text was not saved: " + error + "\n" + out.Path());
}

// ---- the disc scanner ----

void TXTFORM::SCANCD_Click()
{
    Frame4.Visible(false);
    Frame5.Visible(false);
    Frame1.Visible(true);
    // Each column is listed exactly when its box is ticked.
    G.ScanSizeFlag = Ticked(FILESIZE);
    G.ScanDateFlag = Ticked(DATETIME);
    G.ScanFontFlag = -1;
    // The listing's columns line up only in a font of fixed width.
    Textinput.FontName("Fixedsys");
    // Asked only now: looking for drives touches every optical drive there is.
    discDrives_ = plat::OpticalDrives();
    // The box must offer the same names as discDrives_ holds, because IsDiscDrive compares them as
    // text.
    Drive1.DiscDrives(discDrives_);
    // The lists show their folder as it now stands; no scan runs until something is chosen.
    Dir1.Refresh();
    File1.Refresh();
}

// Compares the whole text, case included. For the folder passed by Dir1_Change it is therefore
// true only when the path is exactly the name of an offered drive, and false for any folder below
// it.
bool TXTFORM::IsDiscDrive(const std::string& drive) const
{
    return std::find(discDrives_.begin(), discDrives_.end(), drive) != discDrives_.end();
}

void TXTFORM::Drive1_Change()
{
    // A drive that cannot be read leaves the folder list where it was.
    const std::string drive = Drive1.Drive();
    if (IsDiscDrive(drive))
        Dir1.DiscDrive(drive);
    else
        Dir1.Path(drive);
    // Called here as well, so that the listing is rebuilt even when the folder list stayed where
    // it was and raised no Change.
    Scandisk();
}

void TXTFORM::Dir1_Change()
{
    // File1 must be switched to the new folder before Scandisk runs, since the scan takes its file
    // names from there.
    const std::string folder = Dir1.Path();
    if (IsDiscDrive(folder))
        File1.DiscDrive(folder, plat::AudioTrackFiles(folder));
    else
        File1.Path(folder);
    Scandisk();
}

void TXTFORM::Option3_Click()
{
    // A directory entry has no size: Scandisk gives it 0, and DirectoriesListing takes no size
    // flag.
    FILESIZE.Enabled(false);
    Scandisk();
}

void TXTFORM::Option4_Click()
{
    FILESIZE.Enabled(true);
    Scandisk();
}

void TXTFORM::FILESIZE_Click()
{
    G.ScanSizeFlag = Ticked(FILESIZE);
    Scandisk();
}

void TXTFORM::DATETIME_Click()
{
    G.ScanDateFlag = Ticked(DATETIME);
    Scandisk();
}

void TXTFORM::Scandisk()
{
    rt::Screen().MousePointer(rt::vbHourglass);
    // Emptied before the first device command, so a scan given up half way shows no listing of the
    // previous folder.
    Textinput.Text("");
    G.LineBreak = "\r\n";
    const std::string folder = Dir1.Path();

    std::vector<std::string> files;
    for (int i = 0; i < File1.ListCount(); ++i)
        files.push_back(File1.List(i));
    const bool audio = IsAudioDiscListing(files);
    if (audio) {
        // Reads the serial while the disc is being listed; UpdateIniFile uses it after OK without
        // going back to the drive.
        Findlabel();
        // Through Option4_Click this can enter Scandisk again. The inner call finds Option4
        // already selected and goes no deeper, and the outer one then replaces its listing.
        Option4.Value(true);   // when Directories was selected, its handler lists the tracks once first
        Option3.Enabled(false);
        Option4.Enabled(false);
        // Counts the listed track files, not the device's own reply, and is the number
        // UpdateIniFile tests and records.
        G.NumTracks = static_cast<int16_t>(files.size());
        Mci.Drive(Drive1.Drive());
        // Each failure brings two messages: the device's error text from SendMCIString, then the
        // question here. Retry sends the command again without a limit; any other answer ends the
        // scan.
        while (!SendMCIString("open cdaudio alias cd wait shareable", true)) {
            if (rt::MsgBox(G.Messages[Msg::AudioDiscUnreadable], rt::vbRetryCancel | rt::vbInformation,
                           G.Messages[Msg::ProgramTitle]) != rt::vbRetry) {
                AbandonScan();
                return;
            }
        }
        // In this format a position reads track:minute:second:frame. MeasureTrack depends on it
        // twice: "play cd from 5" means track 5, and the first number of a position reply is the
        // track.
        SendMCIString("set cd time format tmsf wait", true);
    } else {
        Option3.Enabled(true);
        Option4.Enabled(true);
    }

    const bool withSize = G.ScanSizeFlag != 0, withDate = G.ScanDateFlag != 0;
    std::string listing;
    if (Option4.Value() != 0) {
        if (audio) {
            // Kept outside the loop because MeasureTrack moves on from the values its previous
            // call left here.
            int position = 0, count = 0;   // the track last measured, the disc's track count
            std::vector<std::string> lengths;
            for (const std::string& name : files) {
                std::optional<std::string> length;
                // For audio tracks the date column shows the playing time; without it the device
                // is not asked to play anything.
                if (withDate) {
                    if (!MeasureTrack(position, count, lengths)) {
                        AbandonScan();
                        return;
                    }
                    length = G.TrackLength;
                }
                listing += TrackLine(name, plat::AudioTrackFileBytes, withSize, length) + G.LineBreak;
            }
        } else {
            // A file whose length cannot be read is listed with 0 bytes rather than left out.
            std::vector<ScanEntry> entries;
            for (const std::string& name : files) {
                const std::string path = plat::JoinPath(folder, name);
                entries.push_back(ScanEntry{path, rt::FileLen(path).value_or(0), rt::FileDateTime(path), false});
            }
            listing = FilesListing(std::move(entries), withSize, withDate);
        }
    } else if (Option3.Value() != 0) {
        std::vector<ScanEntry> entries;
        // The entries of Dir1 are used as paths as they stand, unlike the names of File1, which
        // need the folder put in front.
        for (int i = 0; i < Dir1.ListCount(); ++i) {
            const std::string path = Dir1.List(i);
            entries.push_back(ScanEntry{path, 0, rt::FileDateTime(path), true});
        }
        listing = DirectoriesListing(std::move(entries), Drive1.Drive(), withDate);
    }

    if (audio) {
        // Sent straight through Mci, so MciResult is not changed, and the reply is not used.
        Mci.SendString("status cd length wait");
        SendMCIString("seek cd to 1", true);
        SendMCIString("close all", false);
    }
    Textinput.Text(listing);
    rt::Screen().MousePointer(rt::vbDefault);
}

// Walks the disc to the next track and measures it: each track is played from its start in turn,
// and the one the device then reports as current is the one measured. False when the device
// reports a single track, which ends the scan.
bool TXTFORM::MeasureTrack(int& position, int& count, std::vector<std::string>& lengths)
{
    SendMCIString("seek cd to 1", true);
    // On a disc of 12 tracks the first call has position 0 and count 0, so it only seeks and the
    // device reports track 1. The second finds 1 below 12 and plays from 2, and the twelfth plays
    // from 12.
    if (position < count)
        SendMCIString("play cd from " + std::to_string(position + 1), true);
    else
        SendMCIString("seek cd to 1", true);
    std::string reply;
    Mci.SendString("status cd media present", &reply);
    Mci.SendString("status cd number of tracks wait", &reply);
    count = ReplyNumber(reply);
    if (count == 1)
        return false;
    // One slot more than there are tracks, so that the track number is the index and slot 0 stays
    // empty. A count of 0 gives a single empty slot, and the loop below does not run.
    lengths.assign(size_t(count > 0 ? count : 0) + 1, std::string());
    for (int k = 1; k <= count; ++k)
        Mci.SendString("status cd length track " + std::to_string(k), &lengths[size_t(k)]);
    Mci.SendString("status cd position", &reply);
    // With a reply of "03:00:01:20" this is 3, and a length of "04:25:30" is cut to "04:25",
    // minutes and seconds.
    position = ReplyNumber(reply);
    // A position outside the tracks measured keeps the length measured before.
    if (position >= 1 && position <= count)
        G.TrackLength = rt::Left(lengths[size_t(position)], 5);
    return true;
}

// The scan ends with nothing listed: the device closed, the text box left empty.
void TXTFORM::AbandonScan()
{
    // Also runs after an open that failed, so an error from closing is not shown.
    SendMCIString("close all", false);
    rt::Screen().MousePointer(rt::vbDefault);
}

bool TXTFORM::SendMCIString(const std::string& command, bool showError)
{
    // The reply buffer and the window to notify are dropped: the device answers at once.
    MciResult = Mci.SendString(command);
    // MciErrorText changes only when a message is shown, so after a silent failure it can be older
    // than MciResult.
    if (showError && MciResult != plat::MciOk) {
        MciErrorText = plat::MediaControl::ErrorText(MciResult);
        rt::MsgBox(MciErrorText, rt::vbOKOnly);
    }
    return MciResult == plat::MciOk;
}

// The old system gave an audio disc a serial made from its table of contents; it is read here
// straight from the drive. Emptied first, so a disc that cannot be read is never recorded under
// the serial of the one before.
void TXTFORM::Findlabel()
{
    G.VolumeSerial.clear();
    // A disc whose contents table cannot be read, or one that is not an audio disc, leaves the
    // serial empty.
    const std::optional<plat::DiscToc> toc = plat::ReadDiscToc(Drive1.Drive());
    if (toc && plat::IsAudioDisc(*toc))
        G.VolumeSerial = plat::VolumeSerialText(plat::AudioVolumeSerial(*toc));
}

void TXTFORM::UpdateIniFile()
{
    G.VolumeSerial = rt::Trim(G.VolumeSerial);
    const std::string id = CdPlayerFile::DiscId(G.VolumeSerial);
    // With fewer than two tracks nothing is asked and nothing is written.
    if (G.NumTracks < 2)
        return;
    const std::string artist = rt::InputBox(G.Messages[Msg::DiscArtist]);
    const std::string title = rt::InputBox(G.Messages[Msg::DiscTitle]);
    // The track lines come from G.TextBuffer, so this must run before Command1_Click expands the
    // tabs.
    const std::string section = CdPlayerFile::Section(id, artist, title, G.NumTracks, G.TextBuffer);
    std::string error;
    if (!CdPlayerFile::AppendSection(G.CdPlayerIni, section, &error))
        rt::MsgBox("The disc was not recorded in the CD Player title file: " + error + "\n" + G.CdPlayerIni,
                   rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
}
