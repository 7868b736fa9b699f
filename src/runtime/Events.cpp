/*
 * Runs pending Qt events now or queues work for the event loop; without an application object,
 * both calls do nothing.
 */
#include "runtime/Events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace rt {

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RunLater(std::function<void()> work)
{
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
}

} // namespace rt
