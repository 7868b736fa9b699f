#include "platform/Scanner.h"

#include <chrono>
#include <future>
#include <mutex>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <sane/sane.h>

namespace plat {
namespace {

// SANE keeps global state between sane_init and sane_exit: one user at a time.
std::mutex& SaneMutex()
{
    static std::mutex m;
    return m;
}

int QuerySane()
{
    std::lock_guard<std::mutex> lock(SaneMutex());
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

}  // namespace

int CountLocalScanners()
{
    std::future<int> result = std::async(std::launch::async, QuerySane);
    QCoreApplication* app = QCoreApplication::instance();
    const bool onGuiThread = app && QThread::currentThread() == app->thread();
    while (result.wait_for(std::chrono::milliseconds(onGuiThread ? 10 : 1000)) != std::future_status::ready) {
        if (onGuiThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return result.get();
}

}  // namespace plat
