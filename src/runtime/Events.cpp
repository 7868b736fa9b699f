#include "runtime/Events.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace rt {

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace rt
