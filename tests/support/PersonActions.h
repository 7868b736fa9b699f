// What a person does to a control in a dialog test: a click on an option's or a check box's mark,
// a paste from the clipboard with Ctrl+V.
#pragma once
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

#include <string>

#include "runtime/Controls.h"

// Where a person clicks an option or a check box: on its mark.
inline QPoint mark_of(rt::Control& control) { return QPoint(6, control.Widget()->height() / 2); }

inline void click_mark(rt::Control& control) { QTest::mouseClick(control.Widget(), Qt::LeftButton, {}, mark_of(control)); }

inline void paste_into(rt::TextBox& box, const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    QTest::keyClick(box.Widget(), Qt::Key_V, Qt::ControlModifier);
}
