// Answering real modal windows and pop-up menus from a test. A helper starts polling before the
// call that opens the window; when the wanted window shows, the test's answer runs on it. If it
// never shows within the timeout the test fails and the window, if any, is closed, so the test
// fails instead of hanging.
//
//   when_modal<QWidget>([&](QWidget*) { dlg.Command1.Press(); });
//   dlg.Show(rt::vbModal);
//   when_popup([](QMenu* m) { QTest::keyClick(m, Qt::Key_Down); QTest::keyClick(m, Qt::Key_Return); });
//   frm.PopupMenu(frm.PoPlace);
#pragma once
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "runtime/Form.h"

namespace modal_detail {
// Polls every 10 ms; gives up after timeoutMs. `find` returns the window, `answer` is run once.
void Poll(std::function<QWidget*()> find, std::function<void(QWidget*)> answer, std::function<void(QWidget*)> giveUp,
          int timeoutMs);
} // namespace modal_detail

// The next modal window of type W (QDialog, QMessageBox, QFileDialog, or QWidget for a form).
template <class W>
void when_modal(std::function<void(W*)> answer, int timeoutMs = 5000)
{
    modal_detail::Poll(
        [] { return qobject_cast<W*>(QApplication::activeModalWidget()) && QApplication::activeModalWidget()->isVisible()
                        ? QApplication::activeModalWidget() : nullptr; },
        [answer](QWidget* w) { answer(qobject_cast<W*>(w)); },
        [](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else if (w)
                w->hide();   // a form's modal loop ends when its window hides
        },
        timeoutMs);
}

// Shows a window class modally, as its callers do, and runs `answer` on it once its window is up.
template <class F>
void show_modal_answering(F& form, std::function<void(F&, QWidget*)> answer, int timeoutMs = 5000)
{
    when_modal<QWidget>([&form, answer](QWidget* w) { answer(form, w); }, timeoutMs);
    form.Show(rt::vbModal);
}

// Shows a dialog modally as its callers do and runs `answer` on it once its window is active (a
// person acts on a window only then, and only then do clicks move the focus). The answer ends the
// dialog with OK or Cancel: a dialog still open afterwards fails the test and is unloaded.
template <class F>
void run_dialog(F& form, std::function<void(F&)> answer, int timeoutMs = 5000)
{
    show_modal_answering<F>(form, [answer](F& d, QWidget* w) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        answer(d);
        if (d.IsLoaded()) {
            ADD_FAILURE() << "the dialog is still open";
            d.Unload();
        }
    }, timeoutMs);
    EXPECT_FALSE(form.IsLoaded());
}

// The next pop-up menu.
void when_popup(std::function<void(QMenu*)> answer, int timeoutMs = 5000);

// Processes events until `done` is true or the timeout passes; false on timeout.
bool wait_until(std::function<bool()> done, int timeoutMs = 5000);
