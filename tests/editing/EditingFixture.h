// What the editing tests share: the sheet fixture with its window on the screen, pop-ups answered
// with nothing, presses through the window system, and the main window's object commands as the
// tests read them.
#pragma once
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sheet/SheetFixture.h"
#include "support/FakePopup.h"

namespace editing_test {

using namespace sheet_test;

// A press and its release on the element's middle, as the user makes it.
inline void Press(rt::Control& c)
{
    WindowPress(c.Widget());
    WindowRelease(c.Widget());
}

// The place of a child in its container's stacking order, back to front; -1 when not there.
inline int StackPlace(const rt::Container& container, const rt::Control* child)
{
    const std::vector<rt::Control*>& order = container.StackOrder();
    const auto at = std::find(order.begin(), order.end(), child);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

// The main window's object commands that the clipboard turns on and off, each -1 or 0.
struct EditStates {
    int16_t Medit, copyobj, Cutobj, Pasteobj, BTF, CHGOrder;
    bool operator==(const EditStates&) const = default;
};
inline EditStates EditStatesOf(MDIForm1& m)
{
    return {m.Medit.Enabled(), m.copyobj.Enabled(), m.Cutobj.Enabled(), m.Pasteobj.Enabled(), m.BTF.Enabled(),
            m.CHGOrder.Enabled()};
}
inline void PrintTo(const EditStates& s, std::ostream* os)
{
    *os << "Medit " << s.Medit << " copyobj " << s.copyobj << " Cutobj " << s.Cutobj << " Pasteobj " << s.Pasteobj
        << " BTF " << s.BTF << " CHGOrder " << s.CHGOrder;
}
constexpr EditStates AllOff{0, 0, 0, 0, 0, 0};

class EditingTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        MakeRoom();
        G.Messages[Msg::ProgramTitle] = "Kestrova messages";
    }

    // The procedures are called on the default instance with the main window, as its commands do.
    PictFold& Procs() { return rt::Default<PictFold>(); }

    FakePopupGuard popups_;
};

} // namespace editing_test
