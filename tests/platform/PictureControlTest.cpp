// The picture control: where the picture lands in each display mode, what a failed load leaves,
// colour, border, and its own mouse presses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "platform/ImageMan.h"
#include "runtime/FormsQt.h"
#include "PictureTestFixtures.h"

using namespace picture_test;
using plat::ImageMan;

namespace {

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

QImage Solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class PictureControl : public ::testing::Test {
protected:
    void SetUp() override { UseBuildProgramFolder(); }
    // The default window is shared by all calls of Window(), so it is reset after each test to
    // keep one test's settings out of the next.
    void TearDown() override { rt::ResetForms(); }

    PictureWindow& Window() { return rt::Default<PictureWindow>(); }

    // PNG keeps colours exactly, which is why the tests that load these files can compare pixels
    // with a tolerance of 0. Returns the full path, so a later change of the current folder does
    // not matter.
    std::string SavePng(const char* name, const QImage& image)
    {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        WriteBytes(path, EncodeWithQt(image, "png"));
        return path.toStdString();
    }

    QTemporaryDir dir_;
};

struct Probe {
    int x, y;
    bool picture;   // the picture's red, else the white back colour
};

// One picture size and display mode, with the points to look at. Probes sit on both sides of an
// expected edge, so a shift of a single pixel fails the case.
struct ModeCase {
    const char* name;
    int pictureWidth, pictureHeight;
    // 1 fits the picture in the box with its proportions kept, 2 stretches it to the whole box,
    // and 0 acts as 1.
    int16_t autoScale;
    bool surface;
    std::vector<Probe> probes;   // in a 200 x 100 control without border
};

// GoogleTest finds this by the argument's namespace and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class PictureModes : public PictureControl, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PictureModes, DrawsTheExpectedRectangleAndKeepsTheControlSize)
{
    const ModeCase& c = GetParam();
    ImageMan& control = Window().Pic;
    PictureWindow::Size(control, 200, 100);
    control.SetBackColor(0xFFFFFF);
    control.SetAutoScale(c.autoScale);
    control.SetSurfaceBackground(c.surface);
    ASSERT_TRUE(control.SetPicture(SavePng("red.png", Solid(c.pictureWidth, c.pictureHeight, kRed))))
        << control.LastError();

    // Loading must not resize the control: the natural size follows the file, the widget keeps the
    // size it was given.
    EXPECT_EQ(control.Widget()->size(), QSize(200, 100));
    EXPECT_EQ(control.NaturalWidth(), c.pictureWidth);
    EXPECT_EQ(control.NaturalHeight(), c.pictureHeight);
    const QImage out = Render(control);
    // The fitted scale is the smaller of the two ratios. For fit_wide, 200/400 and 100/100 give
    // 0.5, so the picture is 200 x 50: row 49 is red and row 50 white. For fit_square, 200/50 and
    // 100/50 give 2, so column 99 is red and column 100 white.
    for (const Probe& p : c.probes)
        EXPECT_TRUE(Near(out.pixel(p.x, p.y), p.picture ? kRed : kWhite, 0))
            << "at " << p.x << "," << p.y << " got " << std::hex << out.pixel(p.x, p.y);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayModes, PictureModes,
    ::testing::Values(
        // Fitted: a square in a 2:1 box fills the left square, top left.
        ModeCase{"fit_square", 50, 50, 1, false, {{0, 0, true}, {99, 99, true}, {100, 0, false}, {199, 99, false}}},
        // Fitted: a 4:1 picture fills the top half.
        ModeCase{"fit_wide", 400, 100, 1, false, {{0, 0, true}, {199, 49, true}, {0, 50, false}, {199, 99, false}}},
        // Fitted: a small picture is enlarged to the box.
        ModeCase{"fit_small", 10, 10, 1, false, {{99, 99, true}, {100, 50, false}}},
        // A stored 0 shows as 1.
        ModeCase{"zero_shows_as_fit", 50, 50, 0, false, {{99, 99, true}, {100, 0, false}}},
        // Stretched: every corner is picture.
        ModeCase{"stretch", 50, 50, 2, false, {{0, 0, true}, {199, 0, true}, {0, 99, true}, {199, 99, true}}},
        // The surface's background covers the surface whatever the mode says.
        ModeCase{"surface_background", 50, 50, 1, true, {{0, 0, true}, {199, 0, true}, {199, 99, true}}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(PictureControl, ScaledRenderingPlacesThePictureAtTheDevicesResolution)
{
    ImageMan& control = Window().Pic;
    PictureWindow::Size(control, 200, 100);
    control.SetBackColor(0xFFFFFF);
    ASSERT_TRUE(control.SetPicture(SavePng("red.png", Solid(50, 50, kRed))));
    QImage out(400, 200, QImage::Format_RGB32);
    // Green is neither the picture nor the back colour, so a pixel the control leaves unpainted
    // fails both kinds of check.
    out.fill(Qt::green);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&out);
        painter.scale(2, 2);   // as a capture for a printer does
        control.Widget()->render(&painter);
    }
    // No mode is set, so the default fit applies: a 100 pixel square in the control, 200 pixels
    // wide at scale 2. The first two probes lie two pixels either side of that edge.
    EXPECT_TRUE(Near(out.pixel(198, 198), kRed, 0));
    EXPECT_TRUE(Near(out.pixel(202, 100), kWhite, 0));
    EXPECT_TRUE(Near(out.pixel(399, 199), kWhite, 0));
}

TEST_F(PictureControl, FailedLoadKeepsThePreviousPicture)
{
    ImageMan& control = Window().Pic;
    PictureWindow::Size(control, 100, 100);
    const std::string red = SavePng("red.png", Solid(40, 20, kRed));
    ASSERT_TRUE(control.SetPicture(red));

    const QString previous = QDir::currentPath();
    // The relative names below are looked up here, and a command run by "|touch x" would leave its
    // file here, where the check after the loop looks for it.
    QDir::setCurrent(dir_.path());
    const std::string damaged = dir_.filePath("damaged.bmp").toStdString();
    WriteBytes(QString::fromStdString(damaged), "BM not a bitmap at all");
    for (const std::string& bad : {std::string("missing.png"), damaged, std::string("|touch x"), std::string("msl:x"),
                                   dir_.path().toStdString()}) {
        EXPECT_FALSE(control.SetPicture(bad)) << bad;
        EXPECT_FALSE(control.LastError().empty()) << bad;
        // The path, the natural size and the drawn pixels all stay those of the last good load;
        // only the error text changes.
        EXPECT_EQ(control.Picture(), red);
        EXPECT_EQ(control.NaturalWidth(), 40);
        EXPECT_TRUE(Near(Render(control).pixel(0, 0), kRed, 0)) << bad;
    }
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("x")));
    // The current folder belongs to the whole process and this one is removed with the fixture, so
    // it has to be put back.
    QDir::setCurrent(previous);

    // The next good load clears the reason.
    ASSERT_TRUE(control.SetPicture(red));
    EXPECT_TRUE(control.LastError().empty());
}

TEST_F(PictureControl, ClearedControlShowsItsBackColour)
{
    ImageMan& control = Window().Pic;
    PictureWindow::Size(control, 60, 40);
    // A white picture that fills the control exactly: if any of it stayed after clearing, it would
    // show against the colours tried below.
    ASSERT_TRUE(control.SetPicture(SavePng("white.png", Solid(60, 40, kWhite))));
    // An empty path is a request to clear, not a failed load, so it returns true.
    EXPECT_TRUE(control.SetPicture(""));
    EXPECT_FALSE(control.HasPicture());
    EXPECT_EQ(control.Picture(), "");
    EXPECT_EQ(control.NaturalWidth(), 0);

    // Colour numbers hold red in the lowest byte.
    const struct {
        int32_t number;
        // The last number has three different bytes, so any mix-up of channels shows: 0x99 is red,
        // 0x66 green and 0x33 blue.
        QColor colour;
    } colours[] = {{0x0000FF, QColor(255, 0, 0)}, {0xFF0000, QColor(0, 0, 255)}, {0x00FF00, QColor(0, 255, 0)},
                   {0x336699, QColor(0x99, 0x66, 0x33)}};
    for (const auto& c : colours) {
        control.SetBackColor(c.number);
        EXPECT_EQ(control.BackColor(), c.number);
        const QImage out = Render(control);
        EXPECT_TRUE(Near(out.pixel(0, 0), c.colour, 0)) << std::hex << c.number;
        EXPECT_TRUE(Near(out.pixel(59, 39), c.colour, 0)) << std::hex << c.number;
    }
}

TEST_F(PictureControl, SingleBorderIsDrawnAroundThePicture)
{
    ImageMan& control = Window().Pic;
    PictureWindow::Size(control, 100, 50);
    // Stretched, so that the picture reaches all four edges; fitted, a square picture would cover
    // only the left half of this box.
    control.SetAutoScale(2);
    ASSERT_TRUE(control.SetPicture(SavePng("red.png", Solid(10, 10, kRed))));

    control.SetBorderStyle(1);
    QImage out = Render(control);
    for (const QPoint p : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 49), QPoint(99, 49), QPoint(50, 0)})
        EXPECT_TRUE(Near(out.pixel(p), kBlack, 0)) << p.x() << "," << p.y();
    // The border takes one pixel on each side, which leaves the picture columns 1 to 98 and rows 1
    // to 48.
    EXPECT_TRUE(Near(out.pixel(1, 1), kRed, 0));
    EXPECT_TRUE(Near(out.pixel(98, 48), kRed, 0));

    // Without the border the picture gets the outer pixels back.
    control.SetBorderStyle(0);
    out = Render(control);
    EXPECT_TRUE(Near(out.pixel(0, 0), kRed, 0));
    EXPECT_TRUE(Near(out.pixel(99, 49), kRed, 0));
}

TEST_F(PictureControl, MouseDownReportsButtonShiftAndPositionAndStopsThere)
{
    PictureWindow& window = Window();
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window()));
    ImageMan& control = window.Pic;
    // Left, top, width and height are in twips, 15 to a pixel here: 750 / 15 = 50 and 1500 / 15 =
    // 100.
    control.Move(750, 600, 1500, 1200);   // 100 x 80 pixels at 50, 40

    struct Press {
        int button, shift;
        float x, y;
    };
    std::vector<Press> seen;
    // The handler holds a reference to seen, so it must not be called once the test has returned;
    // it is cleared further down.
    control.MouseDown = [&](int16_t button, int16_t shift, float x, float y) { seen.push_back({button, shift, x, y}); };
    QWidget* widget = control.Widget();

    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mousePress(widget, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(90, 70));
    QTest::mouseRelease(widget, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(90, 70));
    QTest::mousePress(widget, Qt::MiddleButton, Qt::AltModifier, QPoint(1, 1));
    QTest::mouseRelease(widget, Qt::MiddleButton, Qt::AltModifier, QPoint(1, 1));

    // Positions in twips from the control's top left, as every control reports them.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].button, 1);
    EXPECT_EQ(seen[0].shift, 0);
    // The press at pixel 5, 6 arrives as 5 x 15 = 75 and 6 x 15 = 90.
    EXPECT_FLOAT_EQ(seen[0].x, 75);
    EXPECT_FLOAT_EQ(seen[0].y, 90);
    EXPECT_EQ(seen[1].button, 2);
    // The keys add up as bits: Shift is 1, Control 2 and Alt 4, so Shift with Control gives 3. The
    // buttons are numbered 1 for left, 2 for right and 4 for middle.
    EXPECT_EQ(seen[1].shift, 3);
    EXPECT_FLOAT_EQ(seen[1].x, 1350);
    EXPECT_EQ(seen[2].button, 4);
    EXPECT_EQ(seen[2].shift, 4);
    EXPECT_EQ(window.formPresses, 0);

    // Without a handler the press still stops at the control.
    control.MouseDown = nullptr;
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    EXPECT_EQ(window.formPresses, 0);
    // This point lies outside the control, which starts at 50, 40, so the form gets the press. It
    // shows that the counter works and that the zeros above mean something.
    QTest::mousePress(window.ClientWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    EXPECT_EQ(window.formPresses, 1);
}

}  // namespace
