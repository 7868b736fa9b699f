/*
 * Reads the real clocks and lays the test's settings over them, so the wall time and the monotonic
 * offset can change independently.
 */
#include "support/FakeClock.h"

#include <QDateTime>

#include <chrono>

int64_t FakeClock::MonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + offset_;
}

rt::DateTime FakeClock::Now()
{
    if (now_)
        return *now_;
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(), now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

FakeClockGuard::FakeClockGuard()
{
    auto fake = std::make_unique<FakeClock>();
    // Taken before the move leaves `fake` empty; `clock_` does not own the clock.
    clock_ = fake.get();
    previous_ = rt::SetClockService(std::move(fake));
}

FakeClockGuard::~FakeClockGuard()
{
    rt::SetClockService(std::move(previous_));
}
