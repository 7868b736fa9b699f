// The CD-label destination dialog, shown before every CD label is printed: the destinations of
// the program folder's CDRTYPE.TXT in a list, the chosen one's description, and whether the
// label's background picture is printed. It unloads itself when answered, so every show reads the
// file afresh. Results, in the shared state:
//   - OK: CdChooseResult 1, CdOffsetX and CdOffsetY the chosen destination's millimetres (an
//     offset that is no number keeps its last value), CdKeepBackground 1 when the box is ticked;
//   - OK with no destination to choose (an empty or unreadable file): CdChooseResult 0, which the
//     caller reports as a label not printed;
//   - Cancel or the close button: CdChooseResult 2.
#pragma once
#include <cstdint>
#include <vector>

#include "printing/CdDestinations.h"
#include "runtime/Controls.h"
#include "runtime/Form.h"

class CDCHOOSE : public rt::Form {
public:
    CDCHOOSE();

    rt::ListBox List1{*this};               // the destinations' names
    rt::Frame Frame1{*this};                // the description
    rt::Label Label1{*this, Frame1};
    rt::CheckBox SSCheck1{*this};           // keep the background
    rt::CommandButton Command1{*this};      // OK
    rt::CommandButton Command2{*this};      // Cancel

    // Event handlers, also called as procedures.
    void List1_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;

private:
    // The chosen entry's offsets into CdOffsetX and CdOffsetY; false when no entry is chosen.
    bool TakeChosenOffsets();

    std::vector<CdDestination> destinations_;   // the list's entries, in the same order
};
