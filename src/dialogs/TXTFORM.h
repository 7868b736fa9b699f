// The text dialog. For now its spine-text use: the caller sets FolderTextMode true and TextBuffer
// "ZIRKA" and shows it modally; the dialog offers FolderText (at most 60 characters) in the spine
// font and colours. OK: TextBuffer the typed text with each tab made 8 blanks, DialogAccepted
// true. Cancel, or closing the window: DialogAccepted false, TextBuffer FolderText. Either way the
// dialog unloads. Fonts, colours, files and the disc scanner come with the rest of the dialog.
#pragma once
#include <cstdint>

#include "runtime/Controls.h"
#include "runtime/Form.h"

class TXTFORM : public rt::Form {
public:
    TXTFORM();

    rt::Frame Frame2{*this};
    rt::TextBox Textinput{*this, Frame2};
    rt::Frame SSPanel2{*this};
    rt::Frame Frame4{*this, SSPanel2};   // Alignment
    rt::OptionButton Lft{*this, Frame4};
    rt::OptionButton Cntr{*this, Frame4};
    rt::OptionButton Rgt{*this, Frame4};
    rt::CommandButton Command2{*this};   // Cancel
    rt::CommandButton Command1{*this};   // OK

    void Cntr_Click();
    void Lft_Click();
    void Rgt_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;

private:
    bool answered_ = false;
};
