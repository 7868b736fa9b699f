#include "runtime/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace rt {
namespace {

class SystemClock final : public ClockService {
public:
    SystemClock() { started_.start(); }
    int64_t MonotonicMs() override { return started_.elapsed(); }
    DateTime Now() override
    {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate d = now.date();
        const QTime t = now.time();
        return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    }

private:
    QElapsedTimer started_;   // monotonic where the system offers it, which Linux does
};

std::unique_ptr<ClockService>& Installed()
{
    static std::unique_ptr<ClockService> clock;
    return clock;
}

} // namespace

ClockService& Clock()
{
    auto& clock = Installed();
    if (!clock)
        clock = std::make_unique<SystemClock>();
    return *clock;
}

std::unique_ptr<ClockService> SetClockService(std::unique_ptr<ClockService> clock)
{
    auto previous = std::move(Installed());
    Installed() = std::move(clock);
    return previous;
}

void WaitProcessingEvents(int64_t ms)
{
    // Re-read the clock on every turn: a test's clock may move while events run, and a timer may
    // wake a little early. The slice bounds how long such a change stays unnoticed.
    constexpr int64_t slice = 100;
    const int64_t end = Clock().MonotonicMs() + std::max<int64_t>(ms, 0);
    for (;;) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Strictly past the end: the clock counts whole milliseconds, so equal could still be
        // up to a millisecond short of the length.
        const int64_t remaining = end - Clock().MonotonicMs();
        if (remaining < 0)
            return;
        const int64_t nap = std::min(remaining + 1, slice);
        if (!QCoreApplication::instance()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(nap));
            continue;
        }
        // Block until an event arrives, at the latest our timer. Not a nested QEventLoop: once
        // the application has been asked to quit, a new loop returns at once and would spin.
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        timer.start(static_cast<int>(nap));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

} // namespace rt
