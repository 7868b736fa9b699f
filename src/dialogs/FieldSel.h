// The field dialog: defines a character field (its values from a value-list file, dialogs/ValueList)
// or a numeric field (a number shown with one to four digits, which may end the spine text), and
// how it looks. Modal; it exchanges its data through the shared state:
//
//  1. Set the input: FieldKind (1 character layout and CharFieldRecs, anything else the numeric
//     layout and NumFieldRecs), CurIndex (the record every handler addresses; the record holds the
//     field's settings), CurFieldFile (the list file OK writes; the load takes the record's
//     ListFile instead when it names one).
//  2. Touching any control or property builds the dialog, and its load reads the record as it then
//     stands: the list, the font and colour of the preview box, the digits and number of a numeric
//     field (its Value, formatted by its Digits), the spine box (off while another live numeric
//     field is on the spine) and the alignment TextAlignment holds. None of that writes anything.
//     A caller may then preset controls; a preset of an option or a check box has the effect of a
//     click, but Colors set from code opens no colour window.
//  3. Show(rt::vbModal).
//  4. Read DialogAccepted (true after OK), TextBuffer (after OK the list of a character field, the
//     number text of a numeric field or, for a field on the spine, FolderText; after Cancel empty),
//     NumText (after OK the number text; empty after Cancel), CurFieldFile, TextAlignment.
//
// Format choices are written into the record the moment they are made (Fonts, Transparent,
// Colors, Border, the spine box, a digit option, File > Open and Save); Cancel keeps them, and a
// font or colour window that is itself cancelled changes nothing. OK writes the list to
// CurFieldFile (a character field) or stores the digit option and the box's number (a numeric
// field, never 0) and redraws the spine when the field is on it; then it stores the alignment.
// A list that cannot be written is reported and the dialog stays open with the old file whole; a
// list the load could not read is never written over by OK. Closing the window is a Cancel.
#pragma once
#include <cstdint>
#include <string>

#include "runtime/CommonDialog.h"
#include "runtime/Controls.h"
#include "runtime/Form.h"
#include "runtime/Menu.h"

struct CharFieldRec;
struct NumFieldRec;
struct TextFormat;

class FieldSel : public rt::Form {
public:
    FieldSel();

    // Fills the list box from the record's ListFile, which becomes CurFieldFile: each value and
    // CR LF. A list that exists but cannot be read is reported and leaves the box empty.
    void lire_File();

    rt::Frame Frame1{*this};               // Characters field
    rt::TextBox Text2{*this, Frame1};      // the value list
    rt::Frame Frame2{*this};               // Numeric field
    rt::OptionButton Option1{*this, Frame2};   // 1 digit
    rt::OptionButton Option2{*this, Frame2};   // 2 digits
    rt::OptionButton Option3{*this, Frame2};   // 3 digits
    rt::OptionButton Option4{*this, Frame2};   // 4 digits
    rt::CheckBox Check1{*this, Frame2};        // on the spine
    rt::TextBox Text1{*this, Frame2};          // the number, at most 4 characters
    rt::Frame Frame3{*this};               // Alignment
    rt::OptionButton Lft{*this, Frame3};
    rt::OptionButton Cntr{*this, Frame3};
    rt::OptionButton Rgt{*this, Frame3};
    rt::Frame Frame4{*this};               // Background
    rt::CheckBox Check2{*this, Frame4};        // Border
    rt::OptionButton Option5{*this, Frame4};   // Transparent
    rt::OptionButton Option6{*this, Frame4};   // Colors
    rt::Frame Frame0{*this};
    rt::CommandButton Command1{*this, Frame0};   // Fonts
    rt::CommandButton Command3{*this, Frame0};   // OK
    rt::CommandButton Command2{*this, Frame0};   // Cancel

    rt::Menu Mfile{*this, "Mfile", "&File"};
    rt::Menu Fopen{Mfile, "Fopen", "&Open"};
    rt::Menu Fsave{Mfile, "Fsave", "&Save"};

    // The font, colour, open and save windows. What one of them is set to stays for the others
    // until the dialog unloads: the next load starts from a fresh one.
    rt::CommonDialog FontDialog1;

    void Command1_Click();
    void Option5_Click();
    void Option6_Click();
    void Check2_Click();
    void Lft_Click();
    void Rgt_Click();
    void Cntr_Click();
    void Check1_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    // The number box takes digits (main keyboard or keypad) and Backspace; any other character,
    // Delete and the arrows are refused with a message, which empties the box. Keys held with Ctrl
    // or Alt are commands (paste, undo...) and a modifier alone is no key: both pass, and a paste is
    // judged by what it puts in the box.
    void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Text1_KeyPress(int16_t& KeyAscii);
    void Text1_Edited();
    void Fopen_Click();
    void Fsave_Click();
    void Command3_Click();
    void Command2_Click();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    bool CharacterLayout() const;
    CharFieldRec* CharRecord();
    NumFieldRec* NumRecord();
    TextFormat* Record();           // the record of the layout shown
    rt::TextBox& Preview();         // Text2 or Text1
    void ShowFormat(const TextFormat& rec);
    void Digits_Click(int16_t digits);
    int16_t SelectedDigits();
    void RefuseNumberKey();
    bool ReadListInto(const std::string& path, std::string& text);
    bool WriteListTo(const std::string& path);
    void RefreshSpine();
    void Cancelled();

    bool answered_ = false;
    bool commandKey_ = false;       // the key going down is held with Ctrl or Alt
    std::string unreadList_;        // the list file the load could not read
};
