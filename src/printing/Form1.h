// The printer and copies dialog every print command shows first. The caller sets DialogLeft and
// DialogTop, shows it modally and reads CopyCount when the show returns: 0 means Cancel (or a copy
// count that is no usable number), anything else the copies asked for. The printer chosen in the
// box becomes the program's printer at once; the system's default printer is never changed.
//
// The dialog is loaded on its first show and afterwards only hidden, never unloaded: it keeps its
// printer choice and the text of the copies box from one print to the next. Its close button
// answers as Cancel.
#pragma once
#include <cstdint>

#include "runtime/Controls.h"
#include "runtime/Form.h"

class Form1 : public rt::Form {
public:
    Form1();

    // Kept as the procedure the dialog's printer choice calls: the system's default printer is not
    // the program's to change, so it does nothing (the program's own printer is set by
    // Combo1_Click).
    void ChangePrinter();

    rt::Frame Frame1{*this};              // "Printer "
    rt::ComboBox Combo1{*this, Frame1};   // the installed printers
    rt::Frame Frame2{*this};              // "Copies"
    rt::TextBox Text1{*this, Frame2};     // the number of copies
    rt::CommandButton Command1{*this};    // OK
    rt::CommandButton Command2{*this};    // Cancel

    // Event handlers, also called as procedures.
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Resize() override;

private:
    bool filling_ = false;   // the load selects the current printer's entry: no choice of the user's
};
