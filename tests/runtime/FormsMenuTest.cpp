// Menus and pop-ups: an entry is usable only while every menu above it is enabled, shortcuts
// included; a pop-up's chosen entry runs before PopupMenu returns, through the scripted chooser
// and through a real QMenu.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ControlArray.h"
#include "runtime/Controls.h"
#include "runtime/Form.h"
#include "runtime/Menu.h"
#include "support/FakePopup.h"
#include "support/Modal.h"

namespace {

// A single form holds a bar menu with a nested submenu, a second menu used as a pop-up, an array
// of labels and a log of the commands that ran. The tests operate it by key, by mouse and by
// direct calls, then compare the log with the entries that should have been reachable. Because the
// click handlers and the code after PopupMenu write to the same log, its order shows which came
// first. Choices come from the scripted chooser while a FakePopupGuard is in scope, and otherwise
// from events sent to a real QMenu.
struct Main : rt::Form {
    Main() : rt::Form("Main")
    {
        ClipCopy.Click = [this] { ran.push_back("ClipCopy"); };
        Deep.Click = [this] { ran.push_back("Deep"); };
        EditObj.Click = [this] { ran.push_back("EditObj"); };
        DelOBJ.Click = [this] {
            ran.push_back("DelOBJ");
            // In tests that load no element 1 there is nothing to remove, and the result is
            // ignored.
            OBJ.Unload(1);   // a pop-up command may remove the very object that opened it
        };
        OBJ.MouseDown = [this](int16_t, int16_t, int16_t, float, float) {
            PopupMenu(PoPlace);
            // Runs after the label may have been unloaded, so it touches only the form and nothing
            // of the pressed element.
            ran.push_back("after popup");
        };
    }
    // A parent menu has to be declared before its entries, because their constructors take it. The
    // order of declaration is also the order of the entries in the menu.
    rt::Menu Medit{*this, "Medit", "&Edit"};
    rt::Menu ClipCopy{Medit, "ClipCopy", "&Copy"};
    rt::Menu Minsert{Medit, "Minsert", "&Insert"};
    rt::Menu Deep{Minsert, "Deep", "&Deep"};
    rt::Menu PoPlace{*this, "PoPlace", "Action"};
    rt::Menu EditObj{PoPlace, "EditObj", "Edit"};
    // A caption of "-" makes this entry a separator.
    rt::Menu sep{PoPlace, "sep", "-"};
    rt::Menu DelOBJ{PoPlace, "DelOBJ", "Delete"};
    rt::ControlArray<rt::Label> OBJ{*this};
    std::vector<std::string> ran;

    void Design() override
    {
        ClientSize(6000, 4000);
        ClipCopy.Shortcut("Ctrl+Ins");
        Deep.Shortcut("Shift+F2");
        PoPlace.Visible(false);
        PoPlace.HelpContextID(260);
    }
};

class FormsMenus : public ::testing::Test {
protected:
    void TearDown() override { rt::ResetForms(); }
    Main& Shown()
    {
        Main& m = rt::Default<Main>();
        m.Show();
        m.Window()->activateWindow();
        // Shortcuts act only in the active window, so being exposed is not enough. This is an
        // EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m.Window()));
        return m;
    }
};

TEST_F(FormsMenus, DesignStateAndAddressingByName)
{
    Main& m = rt::Default<Main>();
    // The lookup reaches nested entries: Deep lies two levels below the form. An unknown name
    // gives null.
    EXPECT_EQ(m.MenuByName("Deep"), &m.Deep);
    EXPECT_EQ(m.MenuByName("nothing"), nullptr);
    EXPECT_EQ(m.Medit.Find("Deep"), &m.Deep);
    EXPECT_EQ(m.ClipCopy.Caption(), "&Copy");
    EXPECT_EQ(m.ClipCopy.Shortcut(), "Ctrl+Ins");
    EXPECT_EQ(m.PoPlace.Visible(), 0);
    EXPECT_EQ(m.PoPlace.HelpContextID(), 260);
    EXPECT_TRUE(m.sep.IsSeparator());

    // The hidden pop-up never shows in the bar; the shortcut shows beside its entry.
    QMenuBar* bar = m.Window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    std::vector<std::pair<QString, bool>> top;
    // The pop-up menu does have an action in the bar, but an invisible one, so visibility is
    // collected together with the text.
    for (QAction* a : bar->actions())
        top.emplace_back(a->text(), a->isVisible());
    EXPECT_EQ(top, (std::vector<std::pair<QString, bool>>{{"&Edit", true}, {"Action", false}}));
    // Qt draws whatever follows a tab in the shortcut column, so the entry's own text ends there.
    EXPECT_TRUE(bar->actions()[0]->menu()->actions()[0]->text().startsWith("&Copy\t"));

    m.ClipCopy.Checked(true);
    EXPECT_EQ(m.ClipCopy.Checked(), -1);
    ASSERT_TRUE(m.ClipCopy.Choose());   // choosing a checked entry does not clear the mark
    EXPECT_EQ(m.ClipCopy.Checked(), -1);
}

TEST_F(FormsMenus, ShortcutWorksOnlyWhileEveryMenuAboveIsEnabled)
{
    Main& m = Shown();
    // ClipCopy depends on the Edit menu alone, Deep on all three flags: with true, false, true the
    // copy runs and Deep does not.
    struct Case {
        const char* name;
        bool medit, minsert, deep;
        bool copyRuns, deepRuns;
    };
    const Case cases[] = {
        {"all enabled", true, true, true, true, true},
        {"Edit menu disabled", false, true, true, false, false},
        {"submenu disabled", true, false, true, true, false},
        {"entry disabled", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three flags are set in every case, so nothing carries over from the case before.
        m.Medit.Enabled(c.medit);
        m.Minsert.Enabled(c.minsert);
        m.Deep.Enabled(c.deep);
        m.ran.clear();
        QTest::keyClick(m.Window(), Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClick(m.Window(), Qt::Key_F2, Qt::ShiftModifier);
        std::vector<std::string> expected;
        if (c.copyRuns) expected.push_back("ClipCopy");
        if (c.deepRuns) expected.push_back("Deep");
        EXPECT_EQ(m.ran, expected);
        EXPECT_EQ(m.Deep.Usable(), c.deepRuns);
    }
    // The last case left Deep disabled; enabling everything makes the hidden state the one reason
    // why it does not run.
    m.Medit.Enabled(true);
    m.Minsert.Enabled(true);
    m.Deep.Enabled(true);
    m.Deep.Visible(false);   // a hidden entry is not usable either
    m.ran.clear();
    QTest::keyClick(m.Window(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_TRUE(m.ran.empty());
}

TEST_F(FormsMenus, PopupRunsTheChosenEntryBeforeReturning)
{
    FakePopupGuard popups;
    Main& m = rt::Default<Main>();
    m.EditObj.Enabled(false);
    // Answers are used up in order, one for each PopupMenu call.
    popups.popup().Answer("DelOBJ");
    popups.popup().Answer("EditObj");   // disabled: a person could not choose it
    popups.popup().Answer("");

    m.PopupMenu(m.PoPlace);
    EXPECT_EQ(m.ran, std::vector<std::string>{"DelOBJ"});
    m.PopupMenu(m.PoPlace);
    m.PopupMenu(m.PoPlace);
    // The log still has its one entry, so the second and third pop-ups ran nothing.
    EXPECT_EQ(m.ran, std::vector<std::string>{"DelOBJ"});

    ASSERT_EQ(popups.popup().Opened().size(), 3u);
    const PopupSeen& seen = popups.popup().Opened()[0];
    EXPECT_EQ(seen.menu, "PoPlace");
    // Guards the dereference below. A disabled entry is still listed in the pop-up, only marked as
    // such.
    ASSERT_NE(seen.Entry("EditObj"), nullptr);
    EXPECT_FALSE(seen.Entry("EditObj")->enabled);
    EXPECT_TRUE(seen.Entry("DelOBJ")->enabled);
}

TEST_F(FormsMenus, PopupFromAPressMayRemoveThePressedObject)
{
    FakePopupGuard popups;
    Main& m = Shown();
    // Index 1 is the element that DelOBJ unloads.
    m.OBJ.Load(1);
    m.OBJ(1)->Move(500, 500, 1000, 300);
    m.OBJ(1)->Visible(true);
    popups.popup().Answer("DelOBJ");
    // The press unloads the label while mouseClick still has the release to send to the same
    // widget, so the widget has to outlive the handler.
    QTest::mouseClick(m.OBJ(1)->Widget(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(m.ran, (std::vector<std::string>{"DelOBJ", "after popup"}));
    EXPECT_EQ(m.OBJ(1), nullptr);
    // Runs the event loop for the full wait, so the postponed deletion of the label falls inside
    // the test.
    wait_until([] { return false; }, 50);
}

TEST_F(FormsMenus, RealQMenuPopupRunsTheChoiceBeforeReturning)
{
    Main& m = Shown();
    // Registered first, because PopupMenu stays inside the menu's own event loop until the menu
    // closes.
    when_popup([](QMenu* menu) {
        // EditObj is first; Down moves to it, Down skips the separator to Delete.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    m.PopupMenu(m.PoPlace);
    EXPECT_EQ(m.ran, std::vector<std::string>{"DelOBJ"});

    // Closing the menu without a choice also lets PopupMenu return, and the log keeps only the
    // first command.
    when_popup([](QMenu* menu) { menu->close(); });
    m.PopupMenu(m.PoPlace);
    EXPECT_EQ(m.ran, std::vector<std::string>{"DelOBJ"});
}

} // namespace
