// The Preferences dialog: the picture editor program and the pictures, backgrounds and projects
// folders. Shown modally by Files > Preferences; each showing is a fresh load.
//
// The four boxes only show the paths: a click into one chooses its row for the browse frame, and
// nothing typed is read. A path changes only through the browse frame's OK, at once in the shared
// variable (Cancel keeps it); OK of the dialog writes the settings file and closes, also when the
// file cannot be written (the message has said so, the values stay in memory). Closing the window
// is a Cancel. With no settings file yet the dialog offers no Cancel button: OK makes the file.
#pragma once
#include <cstdint>

#include "runtime/Controls.h"
#include "runtime/Form.h"

class Preferences : public rt::Form {
public:
    Preferences();

    rt::Label Label1{*this};   // heading
    rt::Label Label2{*this};   // editor
    rt::Label Label3{*this};   // pictures
    rt::Label Label4{*this};   // backgrounds
    rt::Label Label5{*this};   // projects
    rt::TextBox Text1{*this};  // PicEditorPath
    rt::TextBox Text2{*this};  // PicturesPath
    rt::TextBox Text3{*this};  // BackgroundPath
    rt::TextBox Text4{*this};  // ProjectPath
    rt::CommandButton Bbrowse{*this};
    rt::CommandButton BCancel{*this};
    rt::CommandButton BOK{*this};
    // The browse frame, over the rows while it is shown.
    rt::Frame Frame1{*this};
    rt::DriveListBox Drive1{*this, Frame1};
    rt::DirListBox Dir1{*this, Frame1};
    rt::FileListBox File1{*this, Frame1};   // the programs of the folder, for the editor row
    rt::CommandButton CsCmdbtn2{*this, Frame1};   // OK
    rt::CommandButton Cscmdbtn1{*this, Frame1};   // Cancel

    // Event handlers, also called as procedures.
    void Text1_Click();
    void Text2_Click();
    void Text3_Click();
    void Text4_Click();
    void Bbrowse_Click();
    void Drive1_Change();
    void Dir1_Change();
    void CsCmdbtn2_Click();
    void Cscmdbtn1_Click();
    void BOK_Click();
    void BCancel_Click();

protected:
    void Design() override;
    void Form_Load() override;

private:
    void ChooseRow(int16_t row);
    void ShowMainFace();

    bool cancelOffered_ = true;   // a settings file existed when this showing loaded
};
