// What the sheet-window tests stand on: the real main window, message tables with distinct
// sheet-kind names, message boxes answered and recorded, the screen's pointer recorded, and a
// way to build a sheet of a kind as the main window does.
#pragma once
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "sheet/PictFold.h"
#include "support/FakeMsgBox.h"
#include "support/FakeScreen.h"
#include "support/Windows.h"
#include "support/FixedPrinters.h"

namespace sheet_test {

inline const char* KindName(int kind)
{
    switch (kind) {
    case SimpleCover: return "simple";
    case DoubleCover: return "double";
    case InsideCover: return "inside";
    case CdRomLabel: return "cdrom";
    case PaperJacket: return "jacket";
    default: return "none";
    }
}

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetShared();
        const char* names[] = {"", "Simple cover", "Double cover", "Paper jacket", "CD-ROM label", "Inside cover"};
        for (int i = 1; i <= 5; ++i) {
            G.SheetKindNames[static_cast<size_t>(i)] = names[i];
            const std::string n = names[i];
            G.SheetKindNames[static_cast<size_t>(i + 5)] = n.substr(n.size() - 3) + "]";
        }
        G.Messages[24] = "The file";
        G.Messages[28] = "Kestrova messages";
        G.Messages[29] = "cannot be loaded.";
        MDIForm1::RunStartupOnLoad = false;   // the window alone, without the program's start-up
        main_ = &TheMDIForm1();
        main_->Show();
    }

    void TearDown() override
    {
        UnloadEveryWindow(main_);
    }

    MDIForm1& Main() { return *main_; }

    // The main window grown to hold a sheet whole, and on the screen, for presses that go
    // through the window system.
    void MakeRoom()
    {
        Main().Move(0, 0, 12000, 11700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main().Window()));
    }

    // Builds a sheet of `kind` as New, Open and the add commands do; the new sheet is active.
    PictFold& Build(int kind, int16_t insertKind = 0)
    {
        G.SheetKindCode = static_cast<int16_t>(kind);
        G.NewSheetCaption = G.SheetKindNames[static_cast<size_t>(SheetKindNameIndex(kind))];
        G.SheetMask = static_cast<int16_t>(G.SheetMask | kind);
        G.InsertKind = insertKind;
        Main().NewSheetWindow();
        PictFold* sheet = PictFold::SheetOfKind(kind);
        EXPECT_NE(sheet, nullptr) << KindName(kind);
        return *sheet;
    }

    // A picture file of one colour, written by the test.
    std::string PictureFile(const char* name, QColor colour, int w = 40, int h = 30)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir_.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path.toStdString();
    }

    std::string MissingFile(const char* name) { return dir_.filePath(QString::fromLatin1(name)).toStdString(); }

    FakeMsgBoxGuard boxes_;
    FakeScreenGuard screen_;
    testsupport::FixedPrintersGuard printers_{{"Office"}, "Office"};
    QTemporaryDir dir_;
    MDIForm1* main_ = nullptr;
};

// A text or field of `kind` at index i of the array's table, 1200 x 375 twips at left, top, with
// black DejaVu text on white; the table's counter reaches i. Character fields name `list`, numeric
// fields count from 1 with two digits.
inline void PutObject(ObjectArray array, int i, int16_t kind, int16_t left, int16_t top, int16_t border = 0,
                      const std::string& list = "")
{
    TextFormat look;
    look.FontName = "DejaVu Sans";
    look.FontSize = 9;
    look.ForeColor = 0;
    look.BackStyle = 1;
    look.BackColor = 0xFFFFFF;
    look.BorderStyle = border;
    look.Left = left;
    look.Top = top;
    look.Width = 1200;
    look.Height = 375;
    const std::string caption = "Object " + std::to_string(i);
    auto raise = [i](int16_t& counter) { counter = std::max<int16_t>(counter, static_cast<int16_t>(i)); };
    switch (array) {
    case ObjectArray::OBJ:
    case ObjectArray::OBJIN: {
        TextRec r;
        static_cast<TextFormat&>(r) = look;
        r.SheetCode = kind;
        r.Caption = caption;
        const bool sheetLayer = array == ObjectArray::OBJ;
        *(sheetLayer ? G.ObjRecs : G.ObjInRecs).Grow(i) = r;
        raise(sheetLayer ? G.ObjCount : G.ObjInCount);
        break;
    }
    case ObjectArray::FCHAR: {
        CharFieldRec r;
        static_cast<TextFormat&>(r) = look;
        r.SheetCode = kind;
        r.Caption = caption;
        r.ListFile = list.empty() ? "list" + std::to_string(i) + ".txt" : list;
        *G.CharFieldRecs.Grow(i) = r;
        raise(G.CharFieldCount);
        break;
    }
    case ObjectArray::FNUM: {
        NumFieldRec r;
        static_cast<TextFormat&>(r) = look;
        r.SheetCode = kind;
        r.Digits = 2;
        r.Value = 1;
        *G.NumFieldRecs.Grow(i) = r;
        raise(G.NumFieldCount);
        break;
    }
    default:
        break;
    }
}

// A picture object of `kind` at index i of PicRecs: `file`, 900 x 900 twips at left, top.
inline void PutPicture(int i, int16_t kind, const std::string& file, int16_t left, int16_t top, int16_t autoScale = 1)
{
    PicRec r;
    r.SheetCode = kind;
    r.FileName = file;
    r.Left = left;
    r.Top = top;
    r.Width = 900;
    r.Height = 900;
    r.AutoScale = autoScale;
    *G.PicRecs.Grow(i) = r;
    G.PicCount = std::max<int16_t>(G.PicCount, static_cast<int16_t>(i));
}

// The element of a sheet's control array, or null.
inline rt::Control* ElementOf(PictFold& sheet, ObjectArray array, int i)
{
    switch (array) {
    case ObjectArray::OBJ: return sheet.OBJ(i);
    case ObjectArray::OBJIN: return sheet.OBJIN(i);
    case ObjectArray::FCHAR: return sheet.FCHAR(i);
    case ObjectArray::FNUM: return sheet.FNUM(i);
    case ObjectArray::Pic: return sheet.Pic(i);
    default: return nullptr;
    }
}

// The border an element shows: a label's, or a picture control's.
inline int16_t BorderOf(PictFold& sheet, ObjectArray array, int i)
{
    if (array == ObjectArray::Pic)
        return sheet.Pic(i) ? sheet.Pic(i)->BorderStyle() : int16_t(-99);
    auto* label = dynamic_cast<rt::Label*>(ElementOf(sheet, array, i));
    return label ? label->BorderStyle() : int16_t(-99);
}

// Mouse presses through the window system, at a point of a widget (its middle unless given):
// they reach whatever lies at that place, and a right press brings its context-menu event, as on
// a desktop. (QTest's widget overloads hand the event to the widget itself.)
inline void WindowMouse(QTest::MouseAction action, QWidget* w, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers mods = {}, QPoint at = {})
{
    if (at.isNull())
        at = w->rect().center();
    QWindow* window = w->window()->windowHandle();
    const QPoint local = window->mapFromGlobal(w->mapToGlobal(at));
    switch (action) {
    case QTest::MousePress: QTest::mousePress(window, button, mods, local); break;
    case QTest::MouseRelease: QTest::mouseRelease(window, button, mods, local); break;
    default: QTest::mouseClick(window, button, mods, local); break;
    }
}
inline void WindowPress(QWidget* w, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}, QPoint at = {})
{
    WindowMouse(QTest::MousePress, w, b, m, at);
}
inline void WindowRelease(QWidget* w, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}, QPoint at = {})
{
    WindowMouse(QTest::MouseRelease, w, b, m, at);
}
inline void WindowClick(QWidget* w, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}, QPoint at = {})
{
    WindowMouse(QTest::MouseClick, w, b, m, at);
}

// The bounding box of the pixels darker than mid grey in a grab of a widget; null when none.
inline QRect DarkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

} // namespace sheet_test
