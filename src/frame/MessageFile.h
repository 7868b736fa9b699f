// The message file Default.msg: every text the user sees, read once at start-up into the shared
// message tables (G.Messages, G.SheetKindNames, G.ToolTips, G.StretchCaptions, G.SplineCaptions)
// and straight into the captions of the main window's menus and pop-ups.
//
// The tables are read by name: each name below carries its number in its table (Messages(35) is
// Msg::SaveChanges), with the use the wording must fit. data/Default.msg.md is made from these
// lists (scripts/message-doc.py); a test checks that the two agree.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/Records.h"

// Number of items the file holds, in a fixed order.
constexpr int MessageFileItems = 185;

// Messages(n): item 94 + n of the file for n up to 76, item 99 + n from 77 on.
enum class Msg : int {
    Ok = 1,                     // OK buttons: field dialog, text dialog, new-project dialog (new-project
                                // tab), preferences dialog and its browse frame, CD-label destination dialog,
                                // print-selection dialog
    Cancel = 2,                 // Cancel buttons: field dialog, text dialog, picture selector, preferences
                                // dialog and its browse frame, CD-label destination dialog
    PrintSelectionCaption = 3,  // caption of the print-selection dialog
    FieldDialogCaption = 4,     // caption of the field dialog
    FourDigits = 5,             // field dialog digit choices: 4 digits
    ThreeDigits = 6,            // 3 digits
    TwoDigits = 7,              // 2 digits
    OneDigit = 8,               // 1 digit
    NumberOnSpine = 9,          // field dialog check box: the numeric field's value is added to the spine
                                // text
    FontButton = 10,            // the font button of the text dialog and of the field dialog
    SimpleCoverHint = 11,       // new-project dialog, hint line under the pointer: simple cover
    DoubleCoverHint = 12,       // the same: double cover
    CdRomLabelHint = 13,        // the same: CD-ROM label (check box)
    PaperJacketHint = 14,       // the same: paper jacket
    InsideCoverHint = 15,       // the same: inside cover (check box)
    NewProjectCaption = 16,     // caption of the new-project dialog
    AlignmentFrame = 17,        // Alignment frame of the text and field dialogs
    ColouredBackground = 18,    // the coloured-background choice of the text and field dialogs; the picture
                                // selector's Color button
    CentreAlignment = 19,       // Center alignment choice of the text and field dialogs
    TransparentBackground = 20, // Transparent background choice of the text and field dialogs
    Border = 21,                // Border check box of the text and field dialogs
    BackgroundFrame = 22,       // Background frame of the text and field dialogs
    FileMenu = 23,              // File menu of the text and field dialogs
    FileOpen = 24,              // File > Open of the text and field dialogs; first part of the message
                                // `FileOpen` path `CannotBeUsed` when a picture file cannot be loaded onto a
                                // sheet
    FileSave = 25,              // File > Save of the text and field dialogs
    TextFileFilter = 26,        // file-type filter of the text and field dialogs' Open and Save
                                // ("Name|pattern|..." form)
    NoCdLabelDestination = 27,  // message: OK in the CD-label destination dialog with no destination to
                                // choose, nothing printed
    ProgramTitle = 28,          // title of: project-file reading errors, picture load failure, picture editor
                                // failure, narrow screen, step value out of range, CD-label destination not
                                // chosen, audio disc cannot be opened, settings file not written
    CannotBeUsed = 29,          // end of the messages `FileOpen` path `CannotBeUsed` (picture cannot be
                                // loaded) and `PictureEditor` `CannotBeUsed` (picture editor cannot be
                                // started)
    PictureEditor = 30,         // preferences dialog: the picture editor row; first part of `PictureEditor`
                                // `CannotBeUsed`
    NoListFileTitle = 31,       // title of `NoListFile`
    CopiesDifferFromValues = 32,  // print warning: copies differ from the number of values of the last
                                  // character field, followed by " ( copies/ values)"
    SaveChangesTitle = 33,      // title of the save-changes question and of `CopiesDifferFromValues`
    CaptureToolTitle = 34,      // title of the capture tool's window, which the program waits on
    SaveChanges = 35,           // save-changes question (New, Open, Quit) when the project has a file name
    SaveNewProject = 36,        // save-changes question when it has none
    ScreenTooNarrow = 37,       // start-up warning: the screen is too narrow
    WholeNumber = 38,           // field dialog: a key refused in the number box (title `WholeNumberTitle`);
                                // step box out of range, followed by " (1-999)" (title `ProgramTitle`)
    ShowToolPanel = 39,         // caption of the Tools pop-up's tool-panel entry after it hid the panel
    HideToolPanel = 40,         // the same after it showed the panel
    WholeNumberTitle = 41,      // title of the refused-key message (`WholeNumber`)
    NoListFile = 42,            // field dialog OK for a character field without a value-list file (title
                                // `NoListFileTitle`)
    TextDialogCaption = 43,     // caption of the text dialog
    TextOptions = 44,           // Options panel of the text dialog
    PictureSelectorCaption = 45,  // caption of the picture selector
    SelectPicture = 46,         // Select button of the picture selector
    CdLabelCaption = 47,        // caption of the CD-label destination dialog
    CdLabelDescription = 48,    // its description frame
    KeepBackground = 49,        // its keep-background check box
    Browse = 50,                // Browse button of the preferences dialog
    ProjectsFolder = 53,        // preferences dialog: projects folder row
    BackgroundsFolder = 54,     // preferences dialog: backgrounds folder row
    PicturesFolder = 55,        // preferences dialog: pictures folder row
    PreferencesHeading = 56,    // preferences dialog: heading
    AudioDiscUnreadable = 77,   // disc scanner: the audio disc cannot be opened, Retry or Cancel (title
                                // `ProgramTitle`)
    RecordDisc = 78,            // text dialog OK after an audio-disc listing: record the disc in the CD
                                // Player title file? (title `RecordDiscTitle`)
    RecordDiscTitle = 79,       // title of `RecordDisc`
    ScanDrive = 80,             // Scan drive menu of the text dialog
    FileSize = 81,              // scan panel: File size check box
    DateTime = 82,              // scan panel: Date/Time check box (the track length for an audio disc)
    DiscTitle = 83,             // input box: the disc's title
    DiscArtist = 84,            // input box: the disc's artist
    NewProjectTab = 85,         // new-project dialog: the new-project tab
    OpenProjectTab = 86,        // new-project dialog: the open-project tab
};
constexpr int MessageCount = 86;

// SheetKindNames(n): items 5 to 9 of the file are the five names; the five endings are made from
// them (the last three characters and "]"), as a maximised sheet leaves them on the main window's
// caption.
enum class SheetKindName : int {
    SimpleCover = 1,            // simple cover
    DoubleCover = 2,            // double cover
    PaperJacket = 3,            // paper jacket
    CdRomLabel = 4,             // CD-ROM label
    InsideCover = 5,            // inside cover
    SimpleCoverEnding = 6,      // the ending of `SimpleCover`
    DoubleCoverEnding = 7,      // the ending of `DoubleCover`
    PaperJacketEnding = 8,      // the ending of `PaperJacket`
    CdRomLabelEnding = 9,       // the ending of `CdRomLabel`
    InsideCoverEnding = 10,     // the ending of `InsideCover`
};
constexpr int SheetKindNameCount = 10;

// The name of a sheet kind's windows; for anything that is not a sheet kind, entry 0, which is
// always empty.
constexpr SheetKindName SheetKindNameOf(int kind) { return static_cast<SheetKindName>(SheetKindNameIndex(kind)); }

// ToolTips(n): item 68 + n of the file, the tip of a tool button.
enum class Tip : int {
    NewProject = 1,             // `newprj`: new project
    OpenProject = 2,            // `openprj`: open project
    SaveProject = 3,            // `Saveprj`: save project
    AddSheet = 4,               // `AddSheet`: add a sheet
    RemoveSheet = 5,            // `removesheet`: remove the active sheet
    Copy = 6,                   // `copyobj`: copy
    Cut = 7,                    // `Cutobj`: cut
    Paste = 8,                  // `Pasteobj`: paste
    BringToFront = 9,           // `BTF`: bring to front
    SendToBack = 10,            // `CHGOrder`: send to back
    Print = 11,                 // `SSCommand1`: print (its pop-up)
    NewBackground = 12,         // `SSCommand14`: new background
    InsertText = 13,            // `SSCommand12`: insert text
    SpineText = 14,             // `SSCommand15`: spine text
    Layer = 15,                 // `SSCommand2`: layer toggle
    InsertPicture = 16,         // `SSCommand13`: insert picture
    Up = 17,                    // `SSCommand4`: nudge up
    Left = 18,                  // `SSCommand7`: nudge left; also the Left alignment choice of the text and
                                // field dialogs
    Right = 19,                 // `SSCommand6`: nudge right; also the Right alignment choice of the text and
                                // field dialogs
    Down = 20,                  // `SSCommand5`: nudge down
    TileHorizontally = 21,      // `SSCommand9`: tile horizontally
    TileVertically = 22,        // `SSCommand10`: tile vertically
    Cascade = 23,               // `SSCommand8`: cascade
    Help = 24,                  // `SSCommand11`: help
    NumericField = 25,          // `FDN`: insert a numeric field; also the numeric frame of the field dialog
    CharacterField = 26,        // `FDA`: insert a character field; also the character frame of the field
                                // dialog
};
constexpr int TipCount = 26;

// StretchCaptions(n): items 67 and 68, the picture pop-up's display-mode entry `PicView`.
enum class StretchCaption : int {
    Stretch = 1,                // while the picture keeps its proportions: choosing it stretches the picture
    KeepProportions = 2,        // while it is stretched
};

// SplineCaptions(n): items 171 and 172, the spine entry `FMSP` of the sheet Tools pop-up.
enum class SplineCaption : int {
    Hide = 1,                   // while the spine strips are shown
    Show = 2,                   // while they are hidden
};

// A table of the file's texts, numbered from 1 as the file's lists are: read by name. (A bare
// number still reads it, for code that has not been given the names yet.)
template <class Name, size_t Last>
struct TextTable : std::array<std::string, Last + 1> {
    using std::array<std::string, Last + 1>::operator[];
    std::string& operator[](Name n) { return (*this)[static_cast<size_t>(n)]; }
    const std::string& operator[](Name n) const { return (*this)[static_cast<size_t>(n)]; }
};

// Where the texts go that are not tables: the main window (menu and pop-up entries, tool buttons),
// the picture selector's Scanner button and the splash window's progress line.
struct MessageSink {
    virtual ~MessageSink() = default;
    // A caption of the main window's menu entry named `entryName` ("MFile", "EditObj", "FMSP"...),
    // or, for "PICSELECT.Scanner", of the picture selector's Scanner button.
    virtual void SetCaption(std::string_view entryName, const std::string& text) = 0;
    // Splash text n (1 to 4). Text 1 arrives first and is meant to be shown at once.
    virtual void SplashText(int /*n*/, const std::string& /*text*/) {}
    // The tool tip of the main window's tool button `buttonName` ("newprj", "SSCommand14"...).
    virtual void SetToolTip(std::string_view /*buttonName*/, const std::string& /*text*/) {}
};

// The path of the message file in the program folder.
std::string MessageFilePath(const std::string& programFolder);

// Reads the message file at `path` and delivers every item as it is read. A missing file or one
// with fewer items than 185 still fills everything: what was not read becomes an empty text (the
// kind endings "]" alone), and one line on standard error names the file. Returns the number of
// items read.
int ReadMessageFile(const std::string& path, MessageSink& sink);

// Which tool button takes which tip: G.ToolTips(Tip) goes to Button.
struct ToolTipSlot {
    ::Tip Tip;
    std::string_view Button;
};
const std::vector<ToolTipSlot>& ToolTipSlots();

// Gives every tool button of ToolTipSlots() its tip from G.ToolTips; the loader calls it after the
// fonts list has been refreshed.
void ApplyToolTips(MessageSink& sink);
