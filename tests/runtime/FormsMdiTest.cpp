// The MDI main window: children shown inside it, the active child, the caption while a child is
// maximised, arrangement, and unloading the main window asking every child first.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Controls.h"
#include "runtime/Form.h"
#include "runtime/MDIForm.h"
#include "runtime/Menu.h"
#include "runtime/Screen.h"
#include "support/FakePopup.h"
#include "support/Modal.h"

namespace {

// Child forms are opened inside a main window, and the tests compare event order, captions and
// geometry with what each step should produce. Frame1 is the main window, Child can refuse to
// unload and records its activation and unload events, and Noting also records whether it was the
// active child at that moment. The children are given no parent: they find their place through the
// default Frame1 instance. The recording handlers share one journal, which a test clears just
// before the step it examines, because opening a child already leaves entries.
std::vector<std::string> journal;

struct Frame1 : rt::MDIForm {
    Frame1() : rt::MDIForm("Frame1") {}
    rt::PictureBox Panel{*this};
    void Design() override
    {
        Caption("Kestrova    C:\\a.prj");
        Panel.Width(1605);
        // Right alignment sets the panel's position and height, so the width is the one measure
        // given here.
        Panel.Align(rt::vbAlignRight);
    }
    // Cancel is left untouched, so the main window itself does not refuse and a failed unload must
    // come from a child.
    void MDIForm_QueryUnload(int16_t&, int16_t) override { journal.push_back("Frame1.QueryUnload"); }
    void MDIForm_Unload(int16_t&) override { journal.push_back("Frame1.Unload"); }
};

struct Child : rt::Form {
    // Set in the constructor, so the form is already a child when its first touch loads it.
    Child() : rt::Form("Child") { MDIChild(true); }
    std::string kind;
    int16_t refuse = 0;
    int activations = 0;
    // The caption chosen here becomes the prefix of this child's journal entries, as in
    // "A.Unload".
    void Form_Load() override { Caption(kind.empty() ? "Simple" : kind); }
    void Form_Activate() override { ++activations; journal.push_back(Caption() + ".Activate"); }
    void Form_QueryUnload(int16_t& Cancel, int16_t mode) override
    {
        // The mode is part of the entry, so a test can see that a question came from the main
        // window's unload, which passes 4.
        journal.push_back(Caption() + ".QueryUnload " + std::to_string(mode));
        Cancel = refuse;
    }
    void Form_Unload(int16_t&) override { journal.push_back(Caption() + ".Unload"); }
};

class FormsMdi : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void TearDown() override { rt::ResetForms(); }

    Child& Open(const std::string& kind)
    {
        Child& c = rt::NewForm<Child>();
        // Has to come before Show, which loads the form and runs Form_Load, where kind is read.
        c.kind = kind;
        c.Show();
        return c;
    }
};

TEST_F(FormsMdi, ChildrenLiveInsideTheMainWindowAndTheActiveOneIsKnown)
{
    Frame1& main = rt::Default<Frame1>();
    Child& a = Open("Simple");   // loads and shows the main window first
    EXPECT_TRUE(main.IsLoaded());
    EXPECT_EQ(main.Visible(), -1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.Window()));
    Child& b = Open("CD-ROM");
    EXPECT_EQ(main.Children(), (std::vector<rt::Form*>{&a, &b}));
    EXPECT_EQ(main.ActiveForm(), &b);
    a.SetFocus();
    EXPECT_EQ(main.ActiveForm(), &a);
    // A lower bound, because opening the child and giving it the focus can both activate it.
    EXPECT_GE(a.activations, 1);
    // The main window counts as a loaded form next to its two children.
    EXPECT_EQ(rt::FormsCount(), 3);

    // The aligned panel keeps the right edge; the children's area is what is left.
    QWidget* panel = main.Panel.Widget();
    // QRect::right() is left + width - 1, so in a client 800 pixels wide the last column is 799.
    EXPECT_EQ(panel->geometry().right(), main.ClientWidget()->width() - 1);
    // The width was set in the runtime's own units, so it is converted before it is compared with
    // widget pixels.
    EXPECT_EQ(panel->width(), rt::PixelsX(1605));
    auto* area = main.ClientWidget()->findChild<QMdiArea*>();
    // The two areas touch without overlap: if the panel covers columns 693 to 799, the children's
    // area ends at 692.
    EXPECT_EQ(area->geometry().right(), panel->geometry().left() - 1);
}

TEST_F(FormsMdi, CaptionShowsTheMaximisedChild)
{
    Frame1& main = rt::Default<Frame1>();
    Child& cd = Open("CD-ROM label");
    // A child in its normal state adds nothing to the main window's caption.
    EXPECT_EQ(main.Caption(), "Kestrova    C:\\a.prj");
    cd.WindowState(rt::vbMaximized);
    EXPECT_EQ(cd.WindowState(), rt::vbMaximized);
    EXPECT_EQ(main.Caption(), "Kestrova    C:\\a.prj - [CD-ROM label]");
    EXPECT_EQ(main.Caption().substr(main.Caption().size() - 4), "bel]");   // what the sheet code compares
    // The suffix is part of both the caption that code reads and the title on the real window, and
    // the two have to agree.
    EXPECT_EQ(main.Window()->windowTitle().toStdString(), main.Caption());
    cd.WindowState(rt::vbNormal);
    EXPECT_EQ(main.Caption(), "Kestrova    C:\\a.prj");
}

TEST_F(FormsMdi, ArrangeTilesOneAboveTheOtherOrSideBySide)
{
    Frame1& main = rt::Default<Frame1>();
    main.Show();
    // The children's area needs its final size before the tiles are measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.Window()));
    Child& a = Open("A");
    Child& b = Open("B");
    // Starting with a maximised child shows that Arrange returns it to normal before tiling.
    b.WindowState(rt::vbMaximized);
    main.Arrange(rt::vbTileHorizontal);
    const QRect ga = a.Window()->geometry(), gb = b.Window()->geometry();
    EXPECT_EQ(b.WindowState(), rt::vbNormal);
    EXPECT_EQ(ga.width(), gb.width());
    EXPECT_NE(ga.top(), gb.top());
    // Stacked tiles start one tile height apart. The tolerance of 1 covers an odd height: 601
    // pixels split into 300 and 301.
    EXPECT_NEAR(std::abs(ga.top() - gb.top()), ga.height(), 1);

    main.Arrange(rt::vbTileVertical);
    EXPECT_EQ(a.Window()->geometry().top(), b.Window()->geometry().top());
    EXPECT_NEAR(std::abs(a.Window()->geometry().left() - b.Window()->geometry().left()), a.Window()->width(), 1);
}

TEST_F(FormsMdi, UnloadingTheMainWindowAsksEveryChildFirstAndAnyMayRefuse)
{
    Frame1& main = rt::Default<Frame1>();
    Child& a = Open("A");
    Child& b = Open("B");
    // The second child refuses, so the first has already agreed when the refusal comes and must
    // still stay loaded.
    b.refuse = -1;
    journal.clear();
    EXPECT_FALSE(main.Unload());
    // The main window is asked first, then the children in opening order. No Unload entry appears,
    // because the questions are all answered before anything is unloaded.
    EXPECT_EQ(journal, (std::vector<std::string>{"Frame1.QueryUnload", "A.QueryUnload 4", "B.QueryUnload 4"}));
    EXPECT_TRUE(a.IsLoaded());
    EXPECT_TRUE(main.IsLoaded());

    b.refuse = 0;
    journal.clear();
    EXPECT_TRUE(main.Unload());
    // With everyone agreeing, the second pass unloads the children in the same order and the main
    // window last.
    EXPECT_EQ(journal, (std::vector<std::string>{"Frame1.QueryUnload", "A.QueryUnload 4", "B.QueryUnload 4",
                                                 "A.Unload", "B.Unload", "Frame1.Unload"}));
    EXPECT_EQ(rt::FormsCount(), 0);
    // The condition is never true, so this runs the event loop for the full wait and lets
    // postponed deletions happen inside the test.
    wait_until([] { return false; }, 50);
}

TEST_F(FormsMdi, ClosingAChildFrameIsTheChildsToRefuse)
{
    // Creates the main window object; opening the first child then loads and shows it.
    rt::Default<Frame1>();
    Child& a = Open("A");
    Child& b = Open("B");
    a.refuse = -1;
    EXPECT_FALSE(a.Window()->close());
    EXPECT_TRUE(a.IsLoaded());
    // The return value of close() does not matter here, only that the child is unloaded
    // afterwards.
    EXPECT_TRUE(b.Window()->close() || !b.IsLoaded());
    EXPECT_FALSE(b.IsLoaded());
    EXPECT_EQ(rt::Default<Frame1>().Children(), std::vector<rt::Form*>{&a});
    // With b gone, the remaining child becomes the active one without a SetFocus.
    EXPECT_EQ(rt::Default<Frame1>().ActiveForm(), &a);
}

TEST_F(FormsMdi, TrimmedSystemMenuLeavesRestoreMinimizeMaximizeAndNoClose)
{
    rt::Default<Frame1>();
    Child& a = Open("A");
    journal.clear();
    // Goes from the highest position down, because a removal shifts the later items: once 2 is
    // gone, 1 still means the same item, whereas the reverse order would hit the wrong ones.
    for (int position : {10, 9, 8, 7, 6, 5, 2, 1})   // positions past the end are skipped
        a.RemoveSystemMenuItem(position);
    EXPECT_EQ(a.SystemMenuItems(), (std::vector<std::string>{"Restore", "Minimize", "Maximize"}));
    // Three items are left at positions 0 to 2, so 3 is the first position past the end.
    EXPECT_FALSE(a.RemoveSystemMenuItem(3));
    // Without Close the window system cannot close it, and the form is not even asked.
    a.Window()->close();
    EXPECT_TRUE(a.IsLoaded());
    // The journal was cleared after Open, so the child's first activation is not counted here.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(a.Unload());   // the program still can
}

// A child that notes its Resize, Activate, MouseDown and Click events, with the child that was
// active at the time, and opens a pop-up when its own area is pressed.
struct Noting : rt::Form {
    Noting() : rt::Form("Noting")
    {
        MDIChild(true);
        Label1.MouseDown = [this](int16_t, int16_t, float, float) { Note("Label1.MouseDown"); };
    }
    std::string name;
    rt::Label Label1{*this};
    // Declared before Entry, whose constructor takes it as parent; members are built in
    // declaration order.
    rt::Menu Pop{*this, "Pop", "Pop"};
    rt::Menu Entry{Pop, "Entry", "Entry"};
    void Design() override
    {
        ClientSize(3000, 2400);
        // Keeps the menu out of the bar; PopupMenu can still open it.
        Pop.Visible(false);
        Label1.Move(120, 120, 900, 300);
    }
    void Note(const std::string& event)
    {
        rt::Form* active = rt::Default<Frame1>().ActiveForm();
        // The ending is added at the moment of the event: "A.Resize active" if A was the active
        // child then, otherwise "A.Resize".
        journal.push_back(name + "." + event + (active == this ? " active" : ""));
    }
    void Form_Resize() override { Note("Resize"); }
    void Form_Activate() override { Note("Activate"); }
    void Form_Click() override { Note("Click"); }
    void Form_MouseDown(int16_t, int16_t, float, float) override
    {
        // Noted before the pop-up opens, because PopupMenu does not return until the pop-up is
        // done.
        Note("MouseDown");
        PopupMenu(Pop);
    }
};

Noting& OpenNoting(const std::string& name)
{
    Noting& n = rt::NewForm<Noting>();
    // Has to be set before Show, whose resize and activate events already use the name.
    n.name = name;
    n.Show();
    return n;
}

// A new child counts as active for the whole of its show: it resizes, then activates, and
// nothing resizes after. Making another child active resizes nothing.
TEST_F(FormsMdi, AShownChildResizesThenActivatesAndActivationResizesNothing)
{
    // Shown ahead of the loop, so the main window's first appearance adds no events to the
    // children's journals.
    rt::Default<Frame1>().Show();
    // The second pass opens B while A is already there, which is where an unwanted resize of A
    // would show up.
    for (const char* name : {"A", "B"}) {
        SCOPED_TRACE(name);
        journal.clear();
        OpenNoting(name);
        const std::string own = std::string(name) + ".";
        // An ASSERT, because front() and back() below are undefined on an empty journal.
        ASSERT_GE(journal.size(), 2u);
        EXPECT_EQ(journal.front(), own + "Resize active");
        EXPECT_EQ(journal.back(), own + "Activate active");
        // rfind with position 0 can match only at the start, so this tests the prefix: "A.Resize
        // active" gives npos for "B.".
        for (const std::string& e : journal)
            EXPECT_EQ(e.rfind(own, 0), 0u) << e;   // the other child does not resize
        for (const std::string& e : journal)
            EXPECT_NE(e.find("active"), std::string::npos) << e;
    }
    journal.clear();
    // The first child is A, while B was shown last and is active. Comparing the whole journal then
    // proves that neither child resized.
    rt::Default<Frame1>().Children().front()->SetFocus();
    EXPECT_EQ(journal, std::vector<std::string>{"A.Activate active"});
}

TEST_F(FormsMdi, APressOnAnInactiveChildActivatesItFirst)
{
    rt::Default<Frame1>().Show();
    Noting& a = OpenNoting("A");
    OpenNoting("B");
    journal.clear();
    QTest::mouseClick(a.Label1.Widget(), Qt::LeftButton);
    // The ending on the MouseDown entry shows that A was already active when its label's handler
    // ran.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Activate active", "A.Label1.MouseDown active"}));
}

// The pop-up takes the release, as a real menu does: the click comes once the pop-up is done,
// for the left button only.
TEST_F(FormsMdi, APopupOpenedByAPressIsFollowedByTheFormsClick)
{
    rt::Default<Frame1>().Show();
    // The scripted pop-up records each opening, and no real menu waits for input.
    FakePopupGuard popups;
    Noting& a = OpenNoting("A");
    journal.clear();
    QWidget* client = a.ClientWidget();
    // Five pixels in from the bottom right corner, well away from Label1 at the top left, so the
    // press reaches the form itself.
    const QPoint outside(client->width() - 5, client->height() - 5);
    QTest::mousePress(client, Qt::LeftButton, {}, outside);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.MouseDown active", "A.Click active"}));
    QTest::mouseRelease(client, Qt::LeftButton, {}, outside);
    // The later release must not produce a second click.
    EXPECT_EQ(journal.size(), 2u);
    journal.clear();
    QTest::mouseClick(client, Qt::RightButton, {}, outside);
    EXPECT_EQ(journal, std::vector<std::string>{"A.MouseDown active"});
    // Both buttons opened the pop-up, although only the left one led to a click.
    EXPECT_EQ(popups.popup().Opened().size(), 2u);
}

} // namespace
