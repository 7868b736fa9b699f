/*
 * Lets a test answer a window that blocks the code which opened it. Poll starts a timer and
 * returns; its ticks are delivered by whatever event loop runs next, including the window's own,
 * and the first hit or the timeout ends the polling. wait_until instead drives the event loop
 * itself.
 */
#include "support/Modal.h"

#include <QElapsedTimer>

namespace modal_detail {

void Poll(std::function<QWidget*()> find, std::function<void(QWidget*)> answer, std::function<void(QWidget*)> giveUp,
          int timeoutMs)
{
    auto* timer = new QTimer(qApp);
    // Shared because the lambda copies what it captures and must outlive this call.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (QWidget* w = find()) {
            // Stopped before the answer runs, since an answer that processes events would
            // otherwise let the timer fire again.
            timer->stop();
            timer->deleteLater();
            answer(w);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window or pop-up appeared within " << timeoutMs << " ms";
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                w = QApplication::activePopupWidget();
            giveUp(w);
        }
    });
    timer->start();
}

} // namespace modal_detail

void when_popup(std::function<void(QMenu*)> answer, int timeoutMs)
{
    modal_detail::Poll(
        [] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return m && m->isVisible() ? static_cast<QWidget*>(m) : nullptr;
        },
        [answer](QWidget* w) { answer(qobject_cast<QMenu*>(w)); },
        [](QWidget* w) {
            if (w)
                w->close();
        },
        timeoutMs);
}

bool wait_until(std::function<bool()> done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
