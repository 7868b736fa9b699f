// The picture selector driven through its callers' protocol: PicSelectTarget set, the Color button
// and the preview prepared, PictureFile emptied, the selector shown modally and answered as a
// person would (the colour, save and scan windows and the message boxes scripted; the scanning on
// SANE's test backend is real), then PictureFile read after it closed.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "dialogs/PICSELECT.h"
#include "platform/ImageManImpl.h"
#include "platform/Paths.h"
#include "platform/PictureFile.h"
#include "platform/Scanner.h"
#include "runtime/Form.h"
#include "runtime/MsgBox.h"
#include "support/FakeColorDialog.h"
#include "support/FakeCommonDialog.h"
#include "support/FakeMsgBox.h"
#include "support/FakeScannerDialogs.h"
#include "support/FakeScreen.h"
#include "support/Files.h"
#include "support/Modal.h"
#include "support/NoScanners.h"
#include "support/UnwritableFolder.h"

namespace {

#define NEED_TEST_BACKEND()                                                                                \
    if (!std::getenv("SANE_CONFIG_DIR"))                                                                   \
    GTEST_SKIP() << "SANE_CONFIG_DIR is not set (ctest sets it to the build's sane.d)"

// The test backend scans its whole area, 200 mm square: (int)(dpi * 200 / 25.4) pixels a side.
int ScanSide(int dpi) { return int(dpi * 200 / 25.4); }

class PicSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        ResetShared();
        for (int i = 1; i <= 86; ++i)
            G.Messages[size_t(i)] = "M" + std::to_string(i);
        plat::SetUserFolderRootForTests(Path("user"));
        QDir(tmp_.path()).mkpath("backgrounds");
        QDir(tmp_.path()).mkpath("pictures");
        for (const char* name : {"pictures/a.JPG", "pictures/b.png", "pictures/c.bmp", "backgrounds/sky.tif"}) {
            QFile f(tmp_.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(tmp_.filePath("pictures/a.bmp"), "BMP"));
        G.BackgroundPath = Path("backgrounds");
        G.PicturesPath = Path("pictures");
    }
    void TearDown() override
    {
        rt::ResetForms();
        ResetShared();
        plat::SetUserFolderRootForTests("");
    }

    std::string Path(const std::string& name) const { return tmp_.filePath(QString::fromStdString(name)).toStdString(); }

    // The protocol of a picture insertion (1) or a background change (0).
    PICSELECT& Prepared(int16_t target)
    {
        G.PicSelectTarget = target;
        PICSELECT& dlg = rt::Default<PICSELECT>();
        dlg.Command3.Visible(target == 0);
        dlg.ImageMan1.SetAutoScale(target == 0 ? 2 : 1);
        G.PictureFile.clear();
        return dlg;
    }

    // Shows the prepared selector modally and runs `answer` in it; a selector the answer left open
    // is cancelled after it, so that the show returns.
    void Run(PICSELECT& dlg, const std::function<void(PICSELECT&)>& answer)
    {
        show_modal_answering<PICSELECT>(dlg, [answer](PICSELECT& d, QWidget*) {
            answer(d);
            if (d.IsLoaded() && d.Visible())
                d.Command2.Press();
        });
    }

    static void ClickFile(PICSELECT& d, const std::string& name)
    {
        for (int i = 0; i < d.File1.ListCount(); ++i)
            if (d.File1.List(i) == name) {
                d.File1.ListIndex(-1);
                d.File1.ListIndex(i);
                return;
            }
        ADD_FAILURE() << name << " is not listed";
    }

    QTemporaryDir tmp_;
    FakeScreenGuard screen_;
    FakeColorDialogGuard colours_;
    FakeCommonDialogGuard files_;
    FakeMsgBoxGuard boxes_;
    FakeScannerDialogsGuard scanners_;
};

TEST_F(PicSelectTest, ScannerButtonFollowsTheScannersSaneFinds)
{
    NEED_TEST_BACKEND();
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
    NEED_TEST_BACKEND();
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
    const Case cases[] = {{0, G.BackgroundPath, 1}, {1, G.PicturesPath, 3}, {7, "", -1}};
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

// The controls where the design puts them, in its tab order, and the message file's Scanner
// caption at every build, not only at the one start-up makes.
TEST_F(PicSelectTest, ControlsTakeTheirPlacesTabOrderAndScannerCaption)
{
    G.ScannerCaption = "I175";
    PICSELECT& dlg = rt::Default<PICSELECT>();
    struct Place {
        rt::Control& control;
        float left, top, width, height;
    };
    const Place places[] = {
        {dlg.Drive1, 60, 150, 2715, 315},      {dlg.Dir1, 90, 570, 2685, 1830},
        {dlg.File1, 120, 2520, 2655, 1065},    {dlg.Command1, 5460, 3690, 806, 285},
        {dlg.Command2, 4620, 3690, 806, 285},  {dlg.Command3, 3780, 3690, 806, 285},
        {dlg.Scanner, 2940, 3690, 806, 285},   {dlg.ImageMan1, 2880, 120, 3375, 3495},
    };
    std::vector<QWidget*> wanted;
    for (const Place& p : places) {
        SCOPED_TRACE(p.control.Widget()->metaObject()->className());
        EXPECT_NEAR(p.control.Left(), p.left, 15);
        EXPECT_NEAR(p.control.Top(), p.top, 15);
        EXPECT_NEAR(p.control.Width(), p.width, 15);
        EXPECT_NEAR(p.control.Height(), p.height, 15);
        wanted.push_back(p.control.Widget());
    }
    std::vector<QWidget*> chain;
    QWidget* w = dlg.Drive1.Widget();
    do {
        if (std::find(wanted.begin(), wanted.end(), w) != wanted.end())
            chain.push_back(w);
        w = w->nextInFocusChain();
    } while (w && w != dlg.Drive1.Widget());
    EXPECT_EQ(chain, wanted);

    for (int build = 0; build < 2; ++build) {
        EXPECT_EQ(dlg.Scanner.Caption(), "I175") << build;
        ASSERT_TRUE(rt::Unload(dlg));
    }
}

TEST_F(PicSelectTest, PatternListsThePictureKindsAndSelectWaitsForAChoice)
{
    for (const char* name : {"pictures/B.JPG", "pictures/d.WPG", "pictures/e.png"}) {
        QFile f(tmp_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    PICSELECT& dlg = Prepared(1);
    Run(dlg, [&](PICSELECT& d) {
        std::vector<std::string> listed;
        for (int i = 0; i < d.File1.ListCount(); ++i)
            listed.push_back(d.File1.List(i));
        EXPECT_EQ(listed, (std::vector<std::string>{"a.bmp", "a.JPG", "B.JPG", "c.bmp", "d.WPG"}));
        EXPECT_EQ(d.Command1.Enabled(), 0);
        ClickFile(d, "d.WPG");   // an empty file: the preview shows nothing, the choice stands
        EXPECT_EQ(d.Command1.Enabled(), -1);
        EXPECT_FALSE(d.ImageMan1.HasPicture());
        d.Command1.Press();
    });
    EXPECT_EQ(G.PictureFile, Path("pictures/d.WPG"));
}

// One choice after another in one opening: the result is the last one, and Select saves nothing
// when the last one is not a scan.
TEST_F(PicSelectTest, ResultIsTheLastChoice)
{
    enum Kind { RootFile, File, Colour, ColourCancelled, Scan };
    struct Step {
        Kind kind;
        int32_t colour = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string result;   // "{pics}" stands for the pictures folder
        bool needsScanner = false;
    };
    const Case cases[] = {
        {"file in the root", {{RootFile}}, "/a.bmp"},
        {"file in a folder", {{File}}, "{pics}/a.bmp"},
        {"white", {{Colour, 0xFFFFFF}}, "~16777215"},
        {"black", {{Colour, 0}}, "~0"},
        {"red", {{Colour, 0x0000FF}}, "~255"},
        {"file, colour cancelled", {{File}, {ColourCancelled}}, "{pics}/a.bmp"},
        {"file then colour", {{File}, {Colour, 0x00FF00}}, "~65280"},
        {"colour then file", {{Colour, 0x00FF00}, {File}}, "{pics}/a.bmp"},
        {"scan then file", {{Scan}, {File}}, "{pics}/a.bmp", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsScanner && !std::getenv("SANE_CONFIG_DIR"))
            continue;
        PICSELECT& dlg = Prepared(0);
        Run(dlg, [&](PICSELECT& d) {
            for (const Step& s : c.steps) {
                switch (s.kind) {
                case RootFile:
                    // The folder list at the root, the file list anywhere: the result is the
                    // folder list's path and the file's name.
                    d.Dir1.Path("/");
                    d.File1.Path(G.PicturesPath);
                    ClickFile(d, "a.bmp");
                    break;
                case File:
                    d.Dir1.Path(G.PicturesPath);
                    ClickFile(d, "a.bmp");
                    EXPECT_EQ(d.ImageMan1.NaturalWidth(), 40);
                    break;
                case Colour:
                    colours_->Choose(s.colour);
                    d.Command3.Press();
                    EXPECT_FALSE(d.ImageMan1.HasPicture());
                    EXPECT_EQ(d.ImageMan1.BackColor(), s.colour);
                    break;
                case ColourCancelled:
                    colours_->Cancel();
                    d.Command3.Press();
                    EXPECT_EQ(d.ImageMan1.NaturalWidth(), 40) << "the preview stays";
                    break;
                case Scan:
                    scanners_->Scan();
                    d.Scanner.Press();
                    EXPECT_EQ(G.ScanPending, 1);
                    break;
                }
            }
            d.Command1.Press();
        });
        std::string expected = c.result;
        if (expected.rfind("{pics}", 0) == 0)
            expected = G.PicturesPath + expected.substr(6);
        EXPECT_EQ(G.PictureFile, expected);
        EXPECT_EQ(G.ScanPending, 0);
        EXPECT_FALSE(dlg.IsLoaded());
    }
    EXPECT_TRUE(files_->Requests().empty()) << "no save window";
    EXPECT_EQ(colours_->Requests().size(), 6u);
}

struct ScanCase {
    const char* name;
    plat::ScanMode mode;
    int dpi;
    const char* file;
    std::string magic;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class PicSelectScan : public PicSelectTest, public ::testing::WithParamInterface<ScanCase> {};

// A scan shown whole in the preview, then saved at Select in the format its name's extension
// names, at the scan's own size.
TEST_P(PicSelectScan, ScanIsShownAndSavedInTheFormatOfItsName)
{
    NEED_TEST_BACKEND();
    const ScanCase& c = GetParam();
    const std::string target = Path("pictures/" + std::string(c.file));
    scanners_->Scan(c.mode, c.dpi);
    files_->Choose(target);
    PICSELECT& dlg = Prepared(1);
    Run(dlg, [&](PICSELECT& d) {
        d.Scanner.Press();
        EXPECT_EQ(G.ScanPending, 1);
        EXPECT_EQ(d.Command1.Enabled(), -1);
        EXPECT_EQ(d.ImageMan1.NaturalWidth(), ScanSide(c.dpi));
        EXPECT_EQ(d.ImageMan1.NaturalHeight(), ScanSide(c.dpi));
        // The whole scan in the box, in the mode the caller set.
        EXPECT_EQ(d.ImageMan1.AutoScale(), 1);
        const QRect shown = static_cast<plat::detail::ImageManWidget*>(d.ImageMan1.Widget())->PictureRect();
        EXPECT_EQ(shown.size(), QSize(225, 225));
        d.Command1.Press();
    });
    EXPECT_EQ(G.PictureFile, target);
    EXPECT_FALSE(dlg.IsLoaded());
    EXPECT_EQ(ReadBytes(target).substr(0, c.magic.size()), c.magic);
    const plat::DecodedPicture saved = plat::ReadPictureFile(target);
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(saved.image.size(), QSize(ScanSide(c.dpi), ScanSide(c.dpi)));
    ASSERT_EQ(scanners_->ScansShown().size(), 1u);
    EXPECT_EQ(scanners_->ScansShown()[0].setup.device.name, "test:0") << "none chosen: the first listed";
    EXPECT_TRUE(boxes_->Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    ModesAndFormats, PicSelectScan,
    ::testing::Values(ScanCase{"colour_100_bmp", plat::ScanMode::Colour, 100, "scan.bmp", "BM"},
                      ScanCase{"colour_100_jpg", plat::ScanMode::Colour, 100, "scan.jpg", "\xFF\xD8\xFF"},
                      ScanCase{"colour_100_png", plat::ScanMode::Colour, 100, "scan.png", "\x89PNG\r\n\x1a\n"},
                      ScanCase{"grey_200_bmp", plat::ScanMode::Grey, 200, "scan.bmp", "BM"},
                      ScanCase{"grey_200_jpg", plat::ScanMode::Grey, 200, "scan.jpg", "\xFF\xD8\xFF"},
                      ScanCase{"grey_200_png", plat::ScanMode::Grey, 200, "scan.png", "\x89PNG\r\n\x1a\n"}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST_F(PicSelectTest, SaveWindowCancelledWritesNothingAndReturnsNothing)
{
    NEED_TEST_BACKEND();
    scanners_->Scan();
    files_->Cancel();
    PICSELECT& dlg = Prepared(0);
    Run(dlg, [&](PICSELECT& d) {
        d.Scanner.Press();
        d.Command1.Press();
    });
    EXPECT_EQ(G.PictureFile, "");
    EXPECT_FALSE(dlg.IsLoaded());
    ASSERT_EQ(files_->Requests().size(), 1u);
    const rt::FileDialogRequest& r = files_->LastRequest();
    EXPECT_EQ(r.Mode, rt::FileDialogMode::Save);
    EXPECT_EQ(r.Folder, G.PicturesPath);
    EXPECT_EQ(r.FileName, "untitled.jpg");
    EXPECT_EQ(r.DefaultExt, "jpg");
    EXPECT_TRUE(r.ConfirmOverwrite);
    EXPECT_FALSE(r.ResolveLinks);
    ASSERT_EQ(r.Filters.size(), 3u);
    EXPECT_EQ(r.Filters[0].Patterns, std::vector<std::string>{"*.bmp"});
    EXPECT_EQ(RawNames(G.PicturesPath), (std::vector<std::string>{"a.JPG", "a.bmp", "b.png", "c.bmp"}));
}

// A save that fails says so once, returns nothing and keeps the selector open with the scan, so
// another name can be given.
TEST_F(PicSelectTest, FailedSaveKeepsTheScanForAnotherName)
{
    NEED_TEST_BACKEND();
    QDir(tmp_.path()).mkpath("locked");
    scanners_->Scan(plat::ScanMode::Grey, 50);
    files_->Choose(Path("locked/scan.bmp"));
    files_->Choose(Path("pictures/scan.bmp"));
    PICSELECT& dlg = Prepared(1);
    Run(dlg, [&](PICSELECT& d) {
        d.Scanner.Press();
        {
            UnwritableFolder locked(tmp_.path().toStdString(), Path("locked"));
            d.Command1.Press();
        }
        ASSERT_EQ(boxes_->Count(), 1u);
        EXPECT_EQ(boxes_->Last().Title, "M28");
        EXPECT_NE(boxes_->Last().Text.find("Permission denied"), std::string::npos) << boxes_->Last().Text;
        EXPECT_EQ(G.PictureFile, "");
        EXPECT_TRUE(d.IsLoaded());
        EXPECT_EQ(d.Visible(), -1);
        EXPECT_EQ(d.ImageMan1.NaturalWidth(), ScanSide(50));
        EXPECT_EQ(G.ScanPending, 1);
        EXPECT_EQ(d.Command1.Enabled(), -1);
        d.Command1.Press();   // the second name
    });
    EXPECT_TRUE(RawNames(Path("locked")).empty());
    EXPECT_EQ(G.PictureFile, Path("pictures/scan.bmp"));
    EXPECT_EQ(ReadBytes(G.PictureFile).substr(0, 2), "BM");
    EXPECT_EQ(boxes_->Count(), 1u);
}

// A scan that fails, or is cancelled while the device is still sending, changes nothing: the
// file previewed before is the result and Select saves nothing. Each runs in a process of its
// own with the test backend set to jam or to send slowly. The jam comes on a small area: the test
// backend's reader thread then ends by itself, while one blocked on a full pipe would be
// cancelled as it reports the broken pipe, inside gettext (a hang of the backend, not ours).
struct FailedScanCase {
    const char* name;
    std::vector<std::string> settings;
    bool cancel;
};

void PrintTo(const FailedScanCase& c, std::ostream* os) { *os << c.name; }

class PicSelectFailedScan : public PicSelectTest, public ::testing::WithParamInterface<FailedScanCase> {};

TEST_P(PicSelectFailedScan, EarlierChoiceStands)
{
    const FailedScanCase& c = GetParam();
    if (!InFreshProcess()) {
        RunWithTestBackend(c.settings);
        return;
    }
    if (c.cancel)
        scanners_->ScanThenCancel(plat::ScanMode::Colour, 100);
    else
        scanners_->Scan(plat::ScanMode::Colour, 100);
    PICSELECT& dlg = Prepared(1);
    Run(dlg, [&](PICSELECT& d) {
        ClickFile(d, "a.bmp");
        d.Scanner.Press();
        EXPECT_EQ(G.ScanPending, 0);
        EXPECT_EQ(d.ImageMan1.Picture(), Path("pictures/a.bmp"));
        EXPECT_EQ(d.ImageMan1.NaturalWidth(), 40);
        d.Command1.Press();
    });
    EXPECT_EQ(G.PictureFile, Path("pictures/a.bmp"));
    EXPECT_TRUE(files_->Requests().empty()) << "no save window";
    ASSERT_EQ(scanners_->ScansShown().size(), 1u);
    const FakeScannerDialogs::ScanShown& shown = scanners_->ScansShown()[0];
    if (c.cancel) {
        EXPECT_EQ(shown.cancelledScans, 1);
        EXPECT_TRUE(shown.statusTexts.empty());
    } else {
        ASSERT_EQ(shown.statusTexts.size(), 1u);
        EXPECT_NE(shown.statusTexts[0].find("jammed"), std::string::npos) << shown.statusTexts[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    JammedAndCancelled, PicSelectFailedScan,
    ::testing::Values(FailedScanCase{"jammed", {"read-status-code \"SANE_STATUS_JAMMED\"", "geometry_max 20.0"}, false},
                      FailedScanCase{"cancelled_while_sending", {"read-delay true", "read-delay-duration 200000"}, true}),
    [](const ::testing::TestParamInfo<FailedScanCase>& info) { return std::string(info.param.name); });

// The scan uses the device Select source chose, once one is chosen.
TEST_F(PicSelectTest, ScanUsesTheChosenDevice)
{
    NEED_TEST_BACKEND();
    std::string error;
    ASSERT_TRUE(plat::KeepChosenScanner("test:1", &error)) << error;
    scanners_->CancelScan();
    PICSELECT& dlg = Prepared(1);
    Run(dlg, [](PICSELECT& d) { d.Scanner.Press(); });
    ASSERT_EQ(scanners_->ScansShown().size(), 1u);
    EXPECT_EQ(scanners_->ScansShown()[0].setup.device.name, "test:1");
    EXPECT_EQ(screen_.screen().MousePointer(), rt::vbDefault);
}

// ScanPending outlives the opening, and a new opening still waits for a choice before Select.
TEST_F(PicSelectTest, ScanPendingIsKeptButANewOpeningWaitsForAChoice)
{
    NEED_TEST_BACKEND();
    scanners_->Scan(plat::ScanMode::Grey, 50);
    Run(Prepared(1), [](PICSELECT& d) {
        d.Scanner.Press();
        d.Command2.Press();
    });
    EXPECT_EQ(G.ScanPending, 1);
    EXPECT_EQ(G.PictureFile, "");
    colours_->Choose(0x123456);
    Run(Prepared(0), [](PICSELECT& d) {
        EXPECT_EQ(d.Command1.Enabled(), 0);
        EXPECT_FALSE(d.ImageMan1.HasPicture()) << "the last opening's scan is gone";
        EXPECT_EQ(d.ImageMan1.AutoScale(), 2);
        d.Command3.Press();
        d.Command1.Press();
    });
    EXPECT_EQ(G.PictureFile, "~1193046");
    EXPECT_EQ(G.ScanPending, 0);
    EXPECT_TRUE(files_->Requests().empty());
}

TEST_F(PicSelectTest, CancelAndTheCloseButtonGiveAnEmptyResultAndUnload)
{
    for (bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton);
        PICSELECT& dlg = Prepared(1);
        Run(dlg, [&](PICSELECT& d) {
            ClickFile(d, "a.bmp");
            ASSERT_EQ(G.PictureFile, Path("pictures/a.bmp"));
            if (closeButton)
                d.Window()->close();
            else
                d.Command2.Press();
        });
        EXPECT_EQ(G.PictureFile, "");
        EXPECT_FALSE(dlg.IsLoaded());
    }
}

} // namespace
