#include "runtime/Repaint.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include "runtime/Controls.h"

namespace rt {

void RepaintNow(Control& control)
{
    QWidget* w = control.Widget();
    if (!w || !w->isVisible())
        return;
    // Until the window system has mapped the window, a paint request is dropped.
    if (!w->window()->testAttribute(Qt::WA_Mapped) && QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    w->repaint();
}

} // namespace rt
