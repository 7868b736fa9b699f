// A clock for tests: the wall clock says what the test sets, the monotonic clock runs with the real
// one plus whatever the test adds. FakeClockGuard installs it for one test and restores the clock
// that was there before.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/Clock.h"

class FakeClock final : public rt::ClockService {
public:
    // Freezes the wall clock at `now`; until then it follows the system clock.
    void SetNow(const rt::DateTime& now) { now_ = now; }
    // Moves the monotonic clock on by `ms`, as if that much time had passed at once.
    void AdvanceMonotonic(int64_t ms) { offset_ += ms; }

    int64_t MonotonicMs() override;
    rt::DateTime Now() override;

private:
    std::optional<rt::DateTime> now_;
    int64_t offset_ = 0;
};

class FakeClockGuard {
public:
    FakeClockGuard();
    ~FakeClockGuard();
    FakeClockGuard(const FakeClockGuard&) = delete;
    FakeClockGuard& operator=(const FakeClockGuard&) = delete;

    FakeClock& clock() { return *clock_; }

private:
    FakeClock* clock_;
    std::unique_ptr<rt::ClockService> previous_;
};
