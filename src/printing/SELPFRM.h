// The print-selection dialog. For now its four check boxes, which the sheet construction clears,
// its OK button and its load (captions, and its place at the right edge of the screen); ticking
// by the project's sheets and OK's print mask come with the rest of the dialog.
#pragma once
#include "runtime/Controls.h"
#include "runtime/Form.h"

class SELPFRM : public rt::Form {
public:
    SELPFRM();

    rt::CheckBox Check2{*this};   // simple cover, print bit 4
    rt::CheckBox Check1{*this};   // double cover, print bit 1
    rt::CheckBox Check3{*this};   // inside cover, print bit 8
    rt::CheckBox Check4{*this};   // CD-ROM label, print bit 2
    rt::CommandButton Command1{*this};   // OK

protected:
    void Design() override;
    void Form_Load() override;
};
