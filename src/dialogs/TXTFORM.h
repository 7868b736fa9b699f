// The text dialog: a text typed, loaded from a text file or saved to one, and how it looks. It
// edits a text object (FolderTextMode false: object mode) or the spine text (FolderTextMode true:
// spine mode). Modal; it exchanges its data through the shared state, as its callers use it:
//
//  1. Set the input: FolderTextMode; TextBuffer, the text to show ("ZIRKA": none); for a text
//     object CurIndex and EditedLayer (below); for the spine text FolderText and the spine font
//     settings, which hold the current format.
//  2. Touching any control or property builds the dialog, and its load reads the input as it then
//     stands. A caller may then preset controls: FontDialog1's font and colour, Textinput's font
//     and colour, Option1 (Transparent) or Option2 (Colors), Check1 (Border), one of the alignment
//     options. A preset of an option or of the check box has the effect of a click; Colors opens
//     its colour window only while TextInsertActive is true (the load clears it, and a caller that
//     creates a new object sets it after the load).
//  3. Show(rt::vbModal).
//  4. Read DialogAccepted (true after OK), TextBuffer (after OK the text with each tab made eight
//     blanks; after Cancel FolderText) and TextAlignment (0 left, 1 right, 2 centre; set only by
//     the alignment options and kept from one dialog to the next, and the load shows it).
//
// Format choices take effect the moment they are made: Fonts writes the font fields and ForeColor
// of the edited record (spine mode: the spine font settings but the back colour), Transparent and
// Colors its BackStyle, Colors its BackColor (spine mode: FolderBackColor), Border its BorderStyle.
// Cancel keeps them; a font or colour window that is itself cancelled changes nothing. OK stores
// TextAlignment in the record's Alignment, or after a disc scan (ScanFontFlag) the font name
// "Fixedsys" instead; in spine mode OK stores nothing in a record. Closing the window is a Cancel.
// OK refuses, with a message, a text the project file cannot hold: a line longer than the project
// reader takes, or, for the spine text, any line break.
//
// The disc scanner: Scan drive shows the scan panel Frame1 in the place of the format panels and
// every change in it lists the chosen folder's files or sub-folders into the text box, with their
// size and date columns as FILESIZE and DATETIME are ticked (DiscListing.h). The drive list offers
// the optical drives too; one holding an audio disc lists its tracks "Track01.cda"... with their
// lengths from the CD audio device (Mci). After such a listing OK closes the device and offers to
// record the disc in the CD Player title file G.CdPlayerIni: the artist, the title and one line of
// the text per track, under the disc id of VolumeSerial (CdPlayerFile.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioDisc.h"
#include "runtime/CommonDialog.h"
#include "runtime/Controls.h"
#include "runtime/Form.h"
#include "runtime/Menu.h"

struct TextRec;

class TXTFORM : public rt::Form {
public:
    TXTFORM();

    // Records the audio disc last listed in the CD Player title file (after OK's question).
    void UpdateIniFile();
    // Lists the chosen folder (or audio disc) into the text box as the scan panel stands.
    void Scandisk();
    // The alignment options' handlers: Left 0, Right 1, Center 2 into TextAlignment.
    void Cntr_Click();
    void Lft_Click();
    void Rgt_Click();

    // Sends a command to the CD audio device; a failure shows the device's error text when
    // showError is true. True when the command succeeded.
    bool SendMCIString(const std::string& command, bool showError);
    // VolumeSerial: the serial of the audio disc in the chosen drive, empty when none can be read.
    void Findlabel();

    // The layer of the text object being edited. Object mode reads and writes record CurIndex of
    // that layer's table (ObjRecs or ObjInRecs) in every handler, and no other record, whatever
    // EditLayer and CurTextLayer hold. Not reset by the dialog: a caller sets it every time, before
    // it first touches the dialog (the load reads the record's text colour). An insertion names
    // its own layer (INSTXT Sheet, TXTINS Pictext); an edit names the layer of the text captured
    // at the press that selected it.
    enum class Layer { Sheet, Pictext };
    Layer EditedLayer = Layer::Sheet;

    rt::Frame Frame2{*this};
    rt::TextBox Textinput{*this, Frame2};
    rt::Frame SSPanel2{*this};           // Options
    rt::Frame Frame4{*this, SSPanel2};   // Alignment
    rt::OptionButton Lft{*this, Frame4};
    rt::OptionButton Cntr{*this, Frame4};
    rt::OptionButton Rgt{*this, Frame4};
    rt::Frame Frame5{*this, SSPanel2};   // Background
    rt::OptionButton Option1{*this, Frame5};   // Transparent
    rt::OptionButton Option2{*this, Frame5};   // Colors
    rt::CheckBox Check1{*this, Frame5};        // Border
    rt::CommandButton Command4{*this, SSPanel2};   // Fonts
    // The disc scanner's panel, in the place of Frame4 and Frame5 while a scan is wanted.
    rt::Frame Frame1{*this, SSPanel2};
    rt::DriveListBox Drive1{*this, Frame1};
    rt::DirListBox Dir1{*this, Frame1};
    rt::FileListBox File1{*this, Frame1};
    rt::OptionButton Option3{*this, Frame1};   // Directories
    rt::OptionButton Option4{*this, Frame1};   // Files
    rt::CheckBox FILESIZE{*this, Frame1};
    rt::CheckBox DATETIME{*this, Frame1};
    rt::CommandButton Command2{*this};   // Cancel
    rt::CommandButton Command1{*this};   // OK

    rt::Menu TXTFILE{*this, "TXTFILE", "&File"};
    rt::Menu Fopen{TXTFILE, "Fopen", "&Open"};
    rt::Menu Fsave{TXTFILE, "Fsave", "&Save"};
    rt::Menu SCANCD{*this, "SCANCD", "Scan drive"};

    // The font, colour, open and save windows. What one of them is set to stays for the others
    // until the dialog unloads: the next load starts from a fresh one.
    rt::CommonDialog FontDialog1;

    // The CD audio device of the media commands, for the drive chosen in Drive1.
    plat::MediaControl Mci;
    int32_t MciResult = 0;        // what the last command sent by SendMCIString returned
    std::string MciErrorText;     // the error text SendMCIString last showed

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Check1_Click();
    void Option1_Click();
    void Option2_GotFocus();
    void Option2_Click();
    void Option2_DblClick();
    void TXTFILE_Click();
    void Fopen_Click();
    void Fsave_Click();
    void SCANCD_Click();
    void Drive1_Change();
    void Dir1_Change();
    void Option3_Click();
    void Option4_Click();
    void FILESIZE_Click();
    void DATETIME_Click();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    TextRec* EditedRecord();
    void PickBackColor();
    void PickSpineBackColor();
    void RecordAudioDisc();
    bool IsDiscDrive(const std::string& drive) const;
    void AbandonScan();
    bool MeasureTrack(int& position, int& count, std::vector<std::string>& lengths);

    bool answered_ = false;
    std::vector<std::string> discDrives_;   // the optical drives offered in Drive1
};
