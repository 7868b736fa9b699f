// The clock: a monotonic time for measuring waits, the wall-clock date and time for what the user
// reads (listings, dates), and a wait that keeps the program responsive. A service, so tests can
// set the wall clock where they like.
#pragma once
#include <cstdint>
#include <memory>

namespace rt {

// A local date and time of day, to the second.
struct DateTime {
    int Year = 0, Month = 0, Day = 0;        // Month 1 to 12, Day 1 to 31
    int Hour = 0, Minute = 0, Second = 0;    // 24-hour clock
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

class ClockService {
public:
    virtual ~ClockService() = default;
    // Milliseconds from an arbitrary start; never goes back, whatever is done to the system clock.
    virtual int64_t MonotonicMs() = 0;
    // The system's local date and time now.
    virtual DateTime Now() = 0;
};

// The clock in use: the system's unless a test installed another.
ClockService& Clock();
// Installs a clock and returns the one it replaces; nullptr puts the system's clock back.
std::unique_ptr<ClockService> SetClockService(std::unique_ptr<ClockService> clock);

// Waits `ms` milliseconds on the monotonic clock while the program goes on handling every event
// (menu commands included). It sleeps on a timer between events rather than spinning.
void WaitProcessingEvents(int64_t ms);

} // namespace rt
