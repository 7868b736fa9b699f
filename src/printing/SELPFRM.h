// The print-selection dialog of Print Selected: one box per kind the project can print, ticked for
// the project's sheets and disabled for the others; OK hands the ticked kinds to the print
// command as PrintMask (print bits: 1 double cover or paper jacket, 2 CD-ROM label, 4 simple
// cover, 8 inside cover) and unloads the dialog. Closed any other way it chooses nothing: the
// caller prints only when Accepted() after the show.
//
// The sheet construction loads the dialog hidden (it clears a new sheet's box), so the ticks are
// not set at load but once per showing, before the first paint, from SavedPrintMask; a repaint
// keeps what the user changed.
#pragma once
#include <cstdint>

#include "runtime/Controls.h"
#include "runtime/Form.h"

class SELPFRM : public rt::Form {
public:
    SELPFRM();

    // Enables OK while at least one box is ticked.
    void Nocheck();
    // Whether the last showing was answered with OK.
    bool Accepted() const { return accepted_; }

    rt::CheckBox Check2{*this};   // simple cover, print bit 4
    rt::CheckBox Check1{*this};   // double cover or paper jacket, print bit 1
    rt::CheckBox Check3{*this};   // inside cover, print bit 8
    rt::CheckBox Check4{*this};   // CD-ROM label, print bit 2
    rt::CommandButton Command1{*this};   // OK

    // Event handlers, also called as procedures.
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Command1_Click();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Paint() override;
    void Form_Resize() override;

private:
    // Ticks and enables the boxes of the project's kinds, unticks and disables the others.
    void TickProjectKinds();

    bool ticksPending_ = true;   // this load has not been shown and painted yet
    bool accepted_ = false;
};
