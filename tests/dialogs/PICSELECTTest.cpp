// The picture selector as far as it goes for now: its scanner control counts SANE's scanners and
// the Scanner button follows that count; its load starts in the folder of what it is opened for,
// with the picture pattern and the message-file captions.
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Shared.h"
#include "dialogs/PICSELECT.h"
#include "platform/Scanner.h"
#include "support/NoScanners.h"
#include "runtime/Form.h"
#include "support/FakeScreen.h"

namespace {

class PicSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        ResetShared();
        for (int i = 1; i <= 86; ++i)
            G.Messages[size_t(i)] = "M" + std::to_string(i);
        QDir(tmp_.path()).mkpath("backgrounds");
        QDir(tmp_.path()).mkpath("pictures");
        for (const char* name : {"pictures/a.JPG", "pictures/b.png", "pictures/c.bmp", "backgrounds/sky.tif"}) {
            QFile f(tmp_.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        G.BackgroundPath = tmp_.filePath("backgrounds").toStdString();
        G.PicturesPath = tmp_.filePath("pictures").toStdString();
    }
    void TearDown() override
    {
        rt::ResetForms();
        ResetShared();
    }
    QTemporaryDir tmp_;
    FakeScreenGuard screen_;
};

TEST_F(PicSelectTest, ScannerButtonFollowsTheScannersSaneFinds)
{
    if (!std::getenv("SANE_CONFIG_DIR"))
        GTEST_SKIP() << "SANE_CONFIG_DIR is not set (ctest sets it to the build's sane.d)";
    PICSELECT& dlg = rt::Default<PICSELECT>();
    EXPECT_GE(dlg.Twain1.SourceCount(), 1);   // SANE's test backend
    EXPECT_EQ(dlg.Scanner.Visible(), -1);
    EXPECT_EQ(dlg.Scanner.Caption(), "Scanner");
    EXPECT_EQ(dlg.Visible(), 0) << "touching it loads it hidden";
}

// SANE reads its configuration once per process: the configuration without scanners goes to a
// fresh process before anything there asks SANE.
TEST_F(PicSelectTest, NoScannerHidesTheButton)
{
    if (!InFreshProcess()) {
        RunWithoutScanners();
        return;
    }
    PICSELECT& dlg = rt::Default<PICSELECT>();
    EXPECT_EQ(dlg.Twain1.SourceCount(), 0);
    EXPECT_EQ(dlg.Scanner.Visible(), 0);
}

// The load does not wait for SANE: the button stays hidden until the answer is in, then follows
// it; a selector unloaded before the answer is not loaded again by it.
TEST_F(PicSelectTest, ScannerButtonTakesTheAnswerWhenItArrives)
{
    if (!std::getenv("SANE_CONFIG_DIR"))
        GTEST_SKIP() << "SANE_CONFIG_DIR is not set (ctest sets it to the build's sane.d)";
    PICSELECT& dlg = rt::Default<PICSELECT>();
    dlg.Load();
    if (!plat::ScannerCountKnown()) {
        EXPECT_EQ(dlg.Scanner.Visible(), 0);
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return plat::ScannerCountKnown(); }, 30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.Scanner.Visible(), -1);

    dlg.Unload();
    dlg.Load();   // asks again
    dlg.Unload();
    ASSERT_TRUE(QTest::qWaitFor([] { return plat::ScannerCountKnown(); }, 30000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dlg.IsLoaded());
}

TEST_F(PicSelectTest, LoadStartsInTheFolderOfItsTarget)
{
    struct Case {
        int16_t target;
        std::string folder;   // "" : where the lists start by themselves
        int files;
    };
    const Case cases[] = {{0, G.BackgroundPath, 1}, {1, G.PicturesPath, 2}, {7, "", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        G.PicSelectTarget = c.target;
        PICSELECT& dlg = rt::Default<PICSELECT>();
        if (!c.folder.empty()) {
            EXPECT_EQ(dlg.Dir1.Path(), c.folder);
            EXPECT_EQ(dlg.File1.Path(), c.folder);
            EXPECT_EQ(dlg.File1.ListCount(), c.files);   // only the picture kinds, whatever the case
        } else {
            EXPECT_EQ(dlg.Dir1.Path(), QDir::currentPath().toStdString());
        }
        EXPECT_EQ(dlg.File1.Pattern(), "*.BMP;*.PCX;*.JPG;*.EPS;*.TIF;*.WMF;*.PCD;*.GIF;*.WPG");
        EXPECT_EQ(dlg.Caption(), "M45");
        EXPECT_EQ(dlg.Command1.Caption(), "M46");
        EXPECT_EQ(dlg.Command1.Enabled(), 0);
        EXPECT_EQ(dlg.Command2.Caption(), "M2");
        EXPECT_EQ(dlg.Command3.Caption(), "M18");
        EXPECT_NEAR(dlg.Left(), (19200 - 6465) / 2, 15);
        EXPECT_NEAR(dlg.Width(), 6465, 15);
        // The paths are read, never changed.
        EXPECT_EQ(G.PicturesPath, tmp_.filePath("pictures").toStdString());
        ASSERT_TRUE(rt::Unload(dlg));
    }
}

TEST_F(PicSelectTest, CancelGivesAnEmptyResultAndUnloads)
{
    G.PictureFile = "/old/choice.bmp";
    PICSELECT& dlg = rt::Default<PICSELECT>();
    dlg.Command2.Press();
    EXPECT_EQ(G.PictureFile, "");
    EXPECT_FALSE(dlg.IsLoaded());
}

} // namespace
