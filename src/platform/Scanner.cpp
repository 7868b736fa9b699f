#include "platform/Scanner.h"

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <sane/sane.h>

namespace plat {
namespace {

int QuerySane()
{
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        return 0;
    int count = 0;
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_TRUE) == SANE_STATUS_GOOD && devices) {
        while (devices[count])
            ++count;
    }
    sane_exit();
    return count;
}

bool Ready(const std::shared_future<int>& f)
{
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// One question at a time (SANE keeps global state between sane_init and sane_exit). Everything
// but the worker's own run is touched on the GUI thread only.
struct Probe {
    std::shared_future<int> answer;
    std::thread worker;
    std::vector<std::weak_ptr<std::function<void(int)>>> waiting;

    ~Probe()
    {
        if (worker.joinable())
            worker.join();
    }
};

Probe& TheProbe()
{
    static Probe probe;
    return probe;
}

// Hands the answer to everyone waiting for it.
void Deliver()
{
    Probe& p = TheProbe();
    if (!Ready(p.answer))
        return;
    const int count = p.answer.get();
    std::vector<std::weak_ptr<std::function<void(int)>>> waiting;
    waiting.swap(p.waiting);
    for (auto& weak : waiting) {
        const auto pending = weak.lock();
        if (!pending || !*pending)
            continue;
        auto call = std::move(*pending);
        *pending = nullptr;
        call(count);
    }
}

}  // namespace

void StartScannerProbe()
{
    Probe& p = TheProbe();
    if (p.answer.valid() && !Ready(p.answer))
        return;   // on its way
    if (p.worker.joinable())
        p.worker.join();
    std::promise<int> promise;
    p.answer = promise.get_future().share();
    p.worker = std::thread([promise = std::move(promise)]() mutable {
        promise.set_value(QuerySane());
        // The answer is in before the GUI thread is told, so it finds it there.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { Deliver(); }, Qt::QueuedConnection);
    });
}

bool ScannerCountKnown() { return Ready(TheProbe().answer); }

int CountLocalScanners()
{
    Probe& p = TheProbe();
    if (!p.answer.valid())
        StartScannerProbe();
    QCoreApplication* app = QCoreApplication::instance();
    const bool onGuiThread = app && QThread::currentThread() == app->thread();
    while (p.answer.wait_for(std::chrono::milliseconds(onGuiThread ? 10 : 1000)) != std::future_status::ready) {
        if (onGuiThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (onGuiThread)
        Deliver();
    return p.answer.get();
}

ScannerAnswer::ScannerAnswer() = default;

ScannerAnswer::~ScannerAnswer() { Cancel(); }

void ScannerAnswer::Await(std::function<void(int count)> then)
{
    Cancel();
    Probe& p = TheProbe();
    if (!p.answer.valid())
        StartScannerProbe();
    pending_ = std::make_shared<std::function<void(int)>>(std::move(then));
    p.waiting.push_back(pending_);
    if (Ready(p.answer))
        Deliver();
}

void ScannerAnswer::Cancel()
{
    if (pending_)
        *pending_ = nullptr;
    pending_.reset();
}

bool ScannerAnswer::Waiting() const { return pending_ && *pending_; }

}  // namespace plat
