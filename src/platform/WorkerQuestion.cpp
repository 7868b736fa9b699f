/*
 * Polls for a worker's answer without freezing the windows, and keeps one list of callbacks that a
 * Qt post routine runs as the application object is destroyed.
 */
#include "platform/WorkerQuestion.h"

#include <mutex>

#include <QEventLoop>

namespace plat::detail {
namespace {

std::vector<std::function<void()>>& Settlers()
{
    // Built on first use, so a question constructed during static initialization can already
    // register.
    static std::vector<std::function<void()>> settlers;
    return settlers;
}

void SettleAll()
{
    for (const std::function<void()>& settle : Settlers())
        settle();
}

}  // namespace

void WaitPainted(const std::function<bool()>& ready)
{
    QCoreApplication* app = QCoreApplication::instance();
    const bool onGuiThread = app && QThread::currentThread() == app->thread();
    while (!ready()) {
        if (onGuiThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        // processEvents returns once nothing is pending, so without this pause the loop would
        // spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(onGuiThread ? 5 : 20));
    }
}

void SettleWhenTheApplicationEnds(std::function<void()> settle)
{
    static std::once_flag registered;
    std::call_once(registered, [] { qAddPostRoutine(SettleAll); });
    // Entries are never removed: whatever a callback captures must outlive the application object.
    Settlers().push_back(std::move(settle));
}

}  // namespace plat::detail
