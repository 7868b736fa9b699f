// Forms: load on first touch and once only, the registry in load order, default instances,
// unloading refused by either handler, and unloading deferred inside the form's own handlers and
// modal loop (ASan sees any use of a deleted form).
#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ControlArray.h"
#include "runtime/Controls.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "support/Modal.h"

namespace {

// Test forms record their handler calls in a shared journal and their destructions in a shared
// counter, and the tests compare both with what a load, show, close or unload should have caused.
// Dialog supplies handlers whose refusals and click action a test can set, Other and Third turn it
// into further types so that several default instances can exist together, and Sheet covers a
// control array element that goes away during its own press. The fixture clears both records
// before a test and resets the forms after it, so a test starts from forms that are not loaded.
std::vector<std::string> journal;   // what the forms' handlers did, in order
// Counts runs of Dialog's destructor, so Other and Third add to it and Sheet does not.
int destroyed = 0;

struct Dialog : rt::Form {
    Dialog() : rt::Form("Dialog")
    {
        // Wired in the constructor, which runs once per object, while Design runs again on every
        // load.
        Command1.Click = [this] { Command1_Click(); };
    }
    ~Dialog() override { ++destroyed; }

    rt::Label Label1{*this};
    rt::CommandButton Command1{*this};
    // A plain member that unloading does not reset, so a second load of the same object brings it
    // to 2.
    int loads = 0;
    // Copied into Cancel by the two handlers: 0 lets the unload go on, and the tests use -1 to
    // refuse it.
    int16_t refuseQuery = 0, refuseUnload = 0;
    int16_t lastMode = -1;
    bool unloadInClick = false;
    std::string seenAfterUnload;

    void Design() override
    {
        Caption("Design caption");
        Label1.Caption("design");
        Command1.Caption("OK");
    }
    void Form_Load() override
    {
        ++loads;
        journal.push_back(Name() + ".Load");
    }
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override
    {
        lastMode = UnloadMode;
        journal.push_back(Name() + ".QueryUnload");
        Cancel = refuseQuery;
    }
    void Form_Unload(int16_t& Cancel) override
    {
        journal.push_back(Name() + ".Unload");
        Cancel = refuseUnload;
    }
    void Command1_Click()
    {
        if (!unloadInClick) {
            Hide();
            return;
        }
        // A failed ASSERT returns from this function at once, so "click ended" in the journal also
        // proves that Unload reported success.
        ASSERT_TRUE(Unload());
        // Still inside our own handler: the object must still be there.
        seenAfterUnload = Name() + " after unload";
        journal.push_back("click ended");
    }
};

// Both run Dialog's constructor and so share the name "Dialog"; only the type tells their default
// instances apart.
struct Other : Dialog {};
struct Third : Dialog {};

class FormsLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.clear();
        destroyed = 0;
    }
    // Runs even when an ASSERT has ended the test early, so its forms do not stay behind for the
    // next one.
    void TearDown() override { rt::ResetForms(); }
};

TEST_F(FormsLifecycle, TouchingAControlLoadsOnceWithoutShowingAndUnloadGivesAFreshLoad)
{
    Dialog& f = rt::Default<Dialog>();
    EXPECT_EQ(&f, &rt::Default<Dialog>());
    EXPECT_TRUE(f.IsDefaultInstance());
    EXPECT_FALSE(f.IsLoaded());
    // Creating the default instance does not load it, and the registry counts loaded forms only.
    EXPECT_EQ(rt::FormsCount(), 0);

    EXPECT_EQ(f.Label1.Caption(), "design");   // the touch loads it
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.Visible(), 0);
    EXPECT_EQ(f.Caption(), "Design caption");

    f.Label1.Caption("changed");
    f.Show();
    f.Command1.Width(2000);
    EXPECT_EQ(f.loads, 1);
    // Visible reports true as -1 and false as 0.
    EXPECT_EQ(f.Visible(), -1);

    ASSERT_TRUE(f.Unload());
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(rt::FormsCount(), 0);
    // This read loads the form again, so the IsLoaded and FormsCount checks have to come before
    // it.
    EXPECT_EQ(f.Label1.Caption(), "design");   // design state again, from a second load
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(f.Visible(), 0);
    EXPECT_EQ(destroyed, 0);                   // a default instance outlives its unloads
}

TEST_F(FormsLifecycle, RegistryKeepsLoadOrder)
{
    // The three forms are loaded in three ways: an explicit Load, a read of a control, and a read
    // of the form's own caption.
    rt::Default<Third>().Load();
    rt::Default<Dialog>().Label1.Caption();
    Other& second = rt::NewForm<Other>();
    second.Caption();
    rt::Default<Third>().Caption();   // touching again does not move it

    // Reads the registry afresh on each call and returns addresses, because the three forms have
    // the same name.
    auto names = [] {
        std::vector<const rt::Form*> out;
        for (rt::Form* f : rt::Forms())
            out.push_back(f);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<const rt::Form*>{&rt::Default<Third>(), &rt::Default<Dialog>(), &second}));

    ASSERT_TRUE(rt::Unload(rt::Default<Dialog>()));
    EXPECT_EQ(names(), (std::vector<const rt::Form*>{&rt::Default<Third>(), &second}));
    // A form loaded again goes to the end and does not return to its old place, so Dialog moves
    // from second to third.
    rt::Default<Dialog>().Load();
    EXPECT_EQ(names(), (std::vector<const rt::Form*>{&rt::Default<Third>(), &second, &rt::Default<Dialog>()}));
}

TEST_F(FormsLifecycle, EitherHandlerRefusesAndNothingIsDropped)
{
    struct Case {
        int16_t query, unload;
        std::vector<std::string> handlers;
    };
    // A refusal in QueryUnload stops the sequence before Form_Unload; a refusal in Form_Unload
    // comes after both have run.
    const Case cases[] = {
        {-1, 0, {"Dialog.QueryUnload"}},
        {0, -1, {"Dialog.QueryUnload", "Dialog.Unload"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "query " << c.query << " unload " << c.unload);
        Dialog& f = rt::Default<Dialog>();
        f.Label1.Caption("kept");
        // The caption assignment above loads the form, so the Load entry has to be cleared before
        // the unload is recorded.
        journal.clear();
        f.refuseQuery = c.query;
        f.refuseUnload = c.unload;
        EXPECT_FALSE(f.Unload());
        EXPECT_EQ(journal, c.handlers);
        EXPECT_EQ(f.lastMode, rt::vbFormCode);
        EXPECT_TRUE(f.IsLoaded());
        EXPECT_EQ(rt::FormsCount(), 1);
        EXPECT_EQ(f.Label1.Caption(), "kept");
        // With the refusals lifted, the unload succeeds and the next case starts from a form that
        // is not loaded.
        f.refuseQuery = f.refuseUnload = 0;
        EXPECT_TRUE(f.Unload());
    }
}

TEST_F(FormsLifecycle, WindowSystemCloseAsksWithItsOwnModeAndCanBeRefused)
{
    Dialog& f = rt::Default<Dialog>();
    f.Show();
    f.refuseQuery = -1;
    EXPECT_FALSE(f.Window()->close());
    EXPECT_EQ(f.lastMode, rt::vbFormControlMenu);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.Window()->isVisible());

    f.refuseQuery = 0;
    f.Window()->close();
    EXPECT_FALSE(f.IsLoaded());
}

TEST_F(FormsLifecycle, UnloadInsideItsOwnHandlerIsDeferredUntilTheHandlerEnds)
{
    // Made with NewForm because a default instance outlives its unload, and destroyed would then
    // stay at 0.
    Dialog& f = rt::NewForm<Dialog>();
    f.unloadInClick = true;
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.Window()));
    // mouseClick delivers press and release before it returns, so the handler is finished here,
    // while the deletion still waits for the event loop that wait_until runs.
    QTest::mouseClick(f.Command1.Widget(), Qt::LeftButton);
    // The handler ran to its end on a live object; the form is unloaded but not yet deleted.
    EXPECT_EQ(journal.back(), "click ended");
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(rt::FormsCount(), 0);
    EXPECT_TRUE(wait_until([] { return destroyed == 1; }));
}

TEST_F(FormsLifecycle, UnloadDuringItsModalLoopEndsTheLoopAndDeletesOnlyAfterShowReturns)
{
    Dialog& f = rt::NewForm<Dialog>();
    bool shown = false;
    // Set up before Show, because a modal Show does not return until its loop has ended.
    when_modal<QWidget>([&](QWidget*) {
        shown = true;
        EXPECT_TRUE(f.InModalLoop());
        EXPECT_TRUE(f.Unload());
        EXPECT_EQ(destroyed, 0);
    });
    f.Show(rt::vbModal);
    EXPECT_TRUE(shown);
    EXPECT_EQ(destroyed, 0);            // Show has returned into a live object
    EXPECT_FALSE(f.InModalLoop());
    EXPECT_TRUE(wait_until([] { return destroyed == 1; }));
}

TEST_F(FormsLifecycle, ModalShowReturnsWhenTheFormHides)
{
    Dialog& f = rt::Default<Dialog>();
    when_modal<QWidget>([&](QWidget*) { f.Command1.Press(); });   // Command1 hides the dialog
    f.Show(rt::vbModal);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.Visible(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

struct Sheet : rt::Form {
    Sheet() : rt::Form("Sheet")
    {
        OBJ.MouseDown = [this](int16_t Index, int16_t, int16_t, float, float) {
            journal.push_back("down " + std::to_string(Index));
            EXPECT_EQ(OBJ.Unload(Index), rt::ElementResult::Ok);
            // The index is free at once, although the element's widget still has to survive the
            // rest of this event.
            EXPECT_EQ(OBJ(Index), nullptr);
        };
    }
    rt::PictureBox Surface{*this};
    rt::ControlArray<rt::Label> OBJ{*this, Surface};
    void Design() override
    {
        Surface.Move(0, 0, 3000, 3000);
        // Element 0 exists without a Load; the test adds element 3, so indexes may leave gaps.
        OBJ(0)->Move(100, 100, 1000, 300);
    }
};

TEST_F(FormsLifecycle, AnElementUnloadedInItsOwnPressHandlerGoesAfterTheHandler)
{
    Sheet& s = rt::Default<Sheet>();
    ASSERT_EQ(s.OBJ.Load(3), rt::ElementResult::Ok);
    s.OBJ(3)->Visible(true);
    s.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.Window()));
    // Taken before the press, because OBJ(3) is null afterwards.
    QWidget* w = s.OBJ(3)->Widget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(journal, std::vector<std::string>{"down 3"});
    EXPECT_EQ(s.OBJ.Count(), 1);
    // The release goes to the picture box underneath, since the element's own widget may be gone
    // by now.
    QTest::mouseRelease(s.Surface.Widget(), Qt::LeftButton, {}, QPoint(15, 15));
    // Lets the postponed removal happen inside the test, where a use of the deleted element would
    // be noticed.
    rt::DoEvents();
}

} // namespace
