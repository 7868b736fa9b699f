// The sheet capture that printing, the preview and export take: its size from the active sheet's
// own inner size, what it shows (the sheet's own controls, never a window lying over it, nor
// another sheet), and nothing without an active sheet.
#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>

#include "printing/PrintFixture.h"
#include "runtime/FormsQt.h"

namespace {

using namespace print_test;

class SheetCapture : public PrintTest {
protected:
    static plat::Capture Capture(plat::CaptureFor use = plat::CaptureFor::Screen)
    {
        return rt::Default<PictFold>().CaptureClient(TheMDIForm1(), use);
    }
};

struct SizeCase {
    const char* name;
    float width, height;   // the sheet window's outer size, twips
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class CaptureSize : public SheetCapture, public ::testing::WithParamInterface<SizeCase> {};

// The strips of 1.5 cm at the right, and of 1.5 cm and 3 pixels at the bottom, are left out; a
// sheet with less room than that gives nothing.
TEST_P(CaptureSize, FollowsTheSheetsInnerSize)
{
    PictFold& sheet = Build(SimpleCover);
    sheet.WindowState(rt::vbNormal);
    sheet.Move(0, 0, GetParam().width, GetParam().height);
    const double innerX = sheet.ScaleX(sheet.ScaleWidth(), rt::vbCentimeters, rt::vbTwips) / 15;
    const double innerY = sheet.ScaleY(sheet.ScaleHeight(), rt::vbCentimeters, rt::vbTwips) / 15;
    const int w = int(std::lround(innerX - 1.5 / 2.54 * 96)), h = int(std::lround(innerY - 1.5 / 2.54 * 96 - 3));
    const plat::Capture capture = Capture(plat::CaptureFor::Printer);
    if (w <= 0 || h <= 0) {
        EXPECT_TRUE(capture.IsEmpty());
        EXPECT_TRUE(capture.recording.IsEmpty());
        return;
    }
    EXPECT_EQ(capture.image.WidthPx(), w);
    EXPECT_EQ(capture.image.HeightPx(), h);
    EXPECT_EQ(capture.recording.WidthPx(), w);
    EXPECT_EQ(capture.recording.HeightPx(), h);
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptureSize,
                         ::testing::Values(SizeCase{"small", 6000, 5000}, SizeCase{"wide", 11000, 6000},
                                           SizeCase{"tall", 7000, 10500}, SizeCase{"too_small", 900, 3000}));

TEST_F(SheetCapture, ShowsTheSheetsOwnControlsWhereTheyAre)
{
    const int text = AddText(SimpleCover, "", 1500, 3000);
    TextRec& rec = *G.ObjRecs.Find(text);
    rec.Caption = " ";
    rec.BackStyle = rt::vbOpaque;
    rec.BackColor = 0x00FF00;   // 100 x 30 pixels of green at (100, 200)
    PictFold& sheet = ColouredSheet(SimpleCover, 0x0000FF);
    // A window lying over the sheet is not part of it.
    QWidget over;
    over.setAutoFillBackground(true);
    over.setPalette(QPalette(Qt::black));
    over.setGeometry(TheMDIForm1().Window()->geometry());
    over.show();
    over.raise();

    const QImage raster = rt::ToQImage(Capture().image);
    ASSERT_FALSE(raster.isNull());
    EXPECT_TRUE(Near(raster.pixel(150, 210), QColor(0, 255, 0)));
    EXPECT_TRUE(Near(raster.pixel(150, 240), QColor(255, 0, 0)));
    EXPECT_TRUE(Near(raster.pixel(raster.width() - 2, 10), QColor(255, 255, 255))) << "beyond the surface: white";
    EXPECT_FALSE(ColourBox(raster.copy(2, 2, 400, 400), QColor(0, 0, 0), 10).isValid()) << "nothing of the window over it";
    (void)sheet;
}

// A sheet that is not maximised still gives its own surface, not what lies at the top left of the
// main window's sheet area.
TEST_F(SheetCapture, ASheetNotMaximisedGivesItsOwnSurface)
{
    PictFold& simple = ColouredSheet(SimpleCover, 0x0000FF);
    simple.WindowState(rt::vbMaximized);
    PictFold& label = ColouredSheet(CdRomLabel, 0xFF0000);
    label.WindowState(rt::vbNormal);
    label.Move(3000, 2000, 9000, 8000);
    ASSERT_EQ(PictFold::ActiveSheet(TheMDIForm1()), &label);
    const QImage raster = rt::ToQImage(Capture().image);
    ASSERT_FALSE(raster.isNull());
    EXPECT_TRUE(Near(raster.pixel(20, 20), QColor(0, 0, 255)));
}

TEST_F(SheetCapture, NoActiveSheetGivesNothingAndPrintsNothing)
{
    EXPECT_TRUE(Capture(plat::CaptureFor::Printer).IsEmpty());
    G.PrintMask = 4;
    EXPECT_EQ(rt::Default<PictFold>().imprime(TheMDIForm1()), PictFold::PrintStep::Done);
    EXPECT_FALSE(plat::ThePrinter().JobOpen());
    EXPECT_TRUE(EndJob().empty());
}

}  // namespace
