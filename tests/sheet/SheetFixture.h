// What the sheet-window tests stand on: the real main window, message tables with distinct
// sheet-kind names, message boxes answered and recorded, the screen's pointer recorded, and a
// way to build a sheet of a kind as the main window does.
#pragma once
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
