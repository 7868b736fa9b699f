// The two-second wait: it lasts its length on the monotonic clock, keeps handling events (a menu
// command chosen meanwhile runs before it returns), and ignores changes of the wall clock.
#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include "sheet/Wait.h"
#include "support/FakeClock.h"

namespace {

class WaitTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = TwoSecondWaitLength(); }
    void TearDown() override { SetTwoSecondWaitLength(saved_); }

private:
    int32_t saved_ = 0;
};

TEST_F(WaitTest, LastsItsLengthAndRunsMenuCommandsMeanwhile)
{
    SetTwoSecondWaitLength(300);
    QMenu menu;
    QAction* entry = menu.addAction("Command");
    bool waitReturned = false;
    bool commandRan = false, commandRanInsideWait = false;
    QObject::connect(entry, &QAction::triggered, [&] {
        commandRan = true;
        commandRanInsideWait = !waitReturned;
    });
    bool timerFired = false;
    QObject scope;   // ends the test's timers with the test
    QTimer::singleShot(50, &scope, [&] { timerFired = true; });
    // A queued call stands for the click: it reaches the command only through the event queue.
    QMetaObject::invokeMethod(entry, &QAction::trigger, Qt::QueuedConnection);

    QElapsedTimer elapsed;
    elapsed.start();
    WaitTwoSeconds();
    waitReturned = true;

    EXPECT_GE(elapsed.elapsed(), 300);
    EXPECT_TRUE(timerFired);
    EXPECT_TRUE(commandRan);
    EXPECT_TRUE(commandRanInsideWait);
}

struct ClockChange {
    const char* name;
    void (*change)(FakeClock&, int32_t length);
    bool endsEarly;   // true: the wait ends before its length in real time
};

void PrintTo(const ClockChange& c, std::ostream* os) { *os << c.name; }

class WaitClockTest : public WaitTest, public ::testing::WithParamInterface<ClockChange> {};

TEST_P(WaitClockTest, FollowsTheMonotonicClockOnly)
{
    constexpr int32_t length = 1000;
    SetTwoSecondWaitLength(length);
    FakeClockGuard guard;
    FakeClock& clock = guard.clock();
    clock.SetNow({2026, 12, 31, 23, 59, 59});   // just before midnight and the new year

    QObject scope;   // ends the test's timers with the test
    QTimer::singleShot(30, &scope, [&] { GetParam().change(clock, length); });
    // Should the wait ever follow the frozen wall clock, free it instead of hanging the test.
    bool watchdog = false;
    QTimer::singleShot(8000, &scope, [&] {
        watchdog = true;
        clock.SetNow({2099, 1, 1, 0, 0, 0});
        clock.AdvanceMonotonic(100000);
    });

    QElapsedTimer elapsed;
    elapsed.start();
    WaitTwoSeconds();

    EXPECT_FALSE(watchdog);
    if (GetParam().endsEarly)
        EXPECT_LT(elapsed.elapsed(), length);
    else
        EXPECT_GE(elapsed.elapsed(), length);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WaitClockTest,
    ::testing::Values(
        ClockChange{"WallClockSetBackADay",
                    [](FakeClock& c, int32_t) { c.SetNow({2026, 12, 30, 23, 59, 59}); }, false},
        ClockChange{"WallClockSetForwardADay",
                    [](FakeClock& c, int32_t) { c.SetNow({2027, 1, 1, 23, 59, 59}); }, false},
        ClockChange{"MonotonicClockJumpsByTheLength",
                    [](FakeClock& c, int32_t length) { c.AdvanceMonotonic(length); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
