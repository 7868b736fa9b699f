// Printing the active sheet: which kinds print for which print masks and destination answers, the
// place and orientation of each on the page, the double cover's two panels, the CD label's white
// rings and background, several sheets in one job, and a print that cannot start or whose sheet
// goes away. Content is read from the PDF the printer writes.
#include <gtest/gtest.h>

#include <cmath>

#include "printing/PrintFixture.h"
#include "runtime/Events.h"
#include "runtime/FormsQt.h"
#include "support/FixedPrinters.h"

namespace {

using namespace print_test;

constexpr int kDpi = 96;   // one page pixel for one screen pixel
const QColor Red(255, 0, 0), Blue(0, 0, 255), White(255, 255, 255);

class SheetPrint : public PrintTest {
protected:
    static PictFold::PrintStep Imprime() { return rt::Default<PictFold>().imprime(TheMDIForm1()); }

    // A project of a red paper jacket and a blue CD label, printed into one job as Print Project
    // does, the label on destination `entry`.
    void PrintJacketThenLabel(int entry)
    {
        PictFold& jacket = ColouredSheet(PaperJacket, 0x0000FF);
        PictFold& label = ColouredSheet(CdRomLabel, 0xFF0000);
        G.PrintMask = 18;
        jacket.SetFocus();
        EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);
        label.SetFocus();
        AnswerDestination(entry);
        EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);
    }
};

// ---- the kinds, masks and answers, and where each lands ----

constexpr int NoDialog = -2, Cancel = -1, CloseBox = 9;

struct PlaceCase {
    const char* name;
    int kind;
    int16_t mask;
    int answer;          // the destination dialog: an entry, Cancel, its close button, or not shown
    const char* pages;   // one letter per page, P or L; empty: nothing printed
    double x, y;         // where the red surface starts, cm
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class SheetPlace : public SheetPrint, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SheetPlace, PrintsAtItsPlace)
{
    const PlaceCase& c = GetParam();
    ColouredSheet(c.kind, 0x0000FF);
    G.PrintMask = c.mask;
    if (c.answer == CloseBox)
        when_modal<QWidget>([](QWidget* window) { window->close(); });
    else if (c.answer != NoDialog)
        AnswerDestination(c.answer);
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);
    const std::string want = c.pages;
    EXPECT_EQ(plat::ThePrinter().JobOpen(), !want.empty()) << "the job is the caller's to end";
    EXPECT_EQ(boxes_->Count(), 0u);

    const std::string pdf = EndJob();
    if (want.empty()) {
        EXPECT_TRUE(pdf.empty());
        return;
    }
    ASSERT_FALSE(pdf.empty());
    const std::vector<PdfPageSize> sizes = PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(sizes[i].landscape(), want[i] == 'L') << "page " << i + 1;
    const QRect red = ColourBox(RenderPdfPage(pdf, 1, kDpi), Red);
    ASSERT_TRUE(red.isValid());
    EXPECT_NEAR(red.left(), CmToPixels(c.x, kDpi), 2);
    EXPECT_NEAR(red.top(), CmToPixels(c.y, kDpi), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SheetPlace,
    ::testing::Values(PlaceCase{"simple", SimpleCover, 4, NoDialog, "P", 0, 0},
                      PlaceCase{"simple_with_cd_and_inside", SimpleCover, 14, NoDialog, "P", 0, 0},
                      PlaceCase{"simple_outside_the_mask", SimpleCover, 1, NoDialog, "", 0, 0},
                      PlaceCase{"double_right_panel", DoubleCover, 1, NoDialog, "L", 12.1, 0},
                      PlaceCase{"double_with_inside", DoubleCover, 9, NoDialog, "L", 12.1, 0},
                      PlaceCase{"double_outside_the_mask", DoubleCover, 2, NoDialog, "", 0, 0},
                      PlaceCase{"jacket", PaperJacket, 16, NoDialog, "L", 12.6, 0.5},
                      PlaceCase{"jacket_by_the_double_bit", PaperJacket, 3, NoDialog, "L", 12.6, 0.5},
                      PlaceCase{"cd_at_its_offsets", CdRomLabel, 2, 1, "P", 3.0, 5.0},
                      PlaceCase{"cd_with_a_jacket", CdRomLabel, 18, 0, "P", 0, 0},
                      PlaceCase{"cd_outside_the_mask", CdRomLabel, 4, NoDialog, "", 0, 0},
                      PlaceCase{"cd_cancelled", CdRomLabel, 2, Cancel, "", 0, 0},
                      PlaceCase{"cd_dialog_closed", CdRomLabel, 2, CloseBox, "", 0, 0},
                      PlaceCase{"inside", InsideCover, 8, NoDialog, "P", 320 / 567.0, 13},   // beside the left spine strip
                      PlaceCase{"inside_outside_the_mask", InsideCover, 4, NoDialog, "", 0, 0}));

TEST_F(SheetPrint, ACdLabelWithNoDestinationToChooseIsReportedNotPrinted)
{
    WriteBytes(dir_.filePath(QStringLiteral("CDRTYPE.TXT")).toStdString(), "");
    ColouredSheet(CdRomLabel, 0x0000FF);
    G.PrintMask = 2;
    when_modal<QWidget>([](QWidget*) { rt::Default<CDCHOOSE>().Command1.Press(); });
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Text, "No destination was chosen.");
    EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
    EXPECT_TRUE(EndJob().empty());
}

// ---- the double cover's panels ----

TEST_F(SheetPrint, ADoubleCoverPrintsItsTextLayerLeftAndItsPicturesRight)
{
    const int pic = AddPicture(DoubleCover, NoisePicture("blue.png", Blue, 200, 200), 1500, 1500, 1500, 1500);
    AddText(DoubleCover, "Inner layer", 300, 600, true);
    AddText(DoubleCover, "Outer layer", 3000, 5000);
    PictFold& sheet = ColouredSheet(DoubleCover, 0x0000FF);
    sheet.WindowState(rt::vbNormal);
    G.PrintMask = 1;
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);

    EXPECT_EQ(sheet.WindowState(), rt::vbMaximized);
    EXPECT_EQ(sheet.Pictext.Visible(), 0);
    EXPECT_EQ(sheet.Pic(pic)->Visible(), -1);
    const std::string pdf = EndJob();
    const QImage page = RenderPdfPage(pdf, 1, kDpi);
    const int split = CmToPixels(12.1, kDpi);
    const QRect text = sheet_test::DarkBox(page.copy(0, 0, split - 5, 200));
    ASSERT_TRUE(text.isValid()) << "the Pictext text on the left panel";
    EXPECT_NEAR(text.left(), 20, 4);
    const QRect picture = ColourBox(page, Blue, 100);
    EXPECT_NEAR(picture.left(), split + 100, 2) << "the picture on the right panel only";
    EXPECT_NEAR(picture.width(), 100, 2);
    // Text as text, each once: the sheet layer's texts lie under the Pictext layer on the left.
    const std::string words = PdfText(pdf);
    EXPECT_NE(words.find("Inner layer"), std::string::npos);
    const size_t outer = words.find("Outer layer");
    ASSERT_NE(outer, std::string::npos);
    EXPECT_EQ(words.find("Outer layer", outer + 1), std::string::npos);
    // The picture, once, at its own pixels.
    const std::vector<PdfImage> images = PdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 200);
    EXPECT_EQ(images[0].height, 200);
}

// A field's label takes the size of its text on the screen; printed, the text fills it alike, to
// its last letter.
TEST_F(SheetPrint, TextPrintsAsItIsLaidOutOnTheScreen)
{
    PictFold& sheet = ColouredSheet(SimpleCover, 0xFFFFFF);
    ASSERT_EQ(sheet.FCHAR.Load(1), rt::ElementResult::Ok);
    rt::Label& field = *sheet.FCHAR(1);
    field.FontName("Liberation Serif");
    field.FontSize(20);
    field.FontItalic(true);
    field.BackStyle(rt::vbTransparent);
    field.AutoSize(true);
    field.Caption("Wolf fjord WAVY office");
    field.Move(600, 600);
    field.Visible(true);
    G.PrintMask = 4;
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);
    const QImage screen = rt::ToQImage(sheet.Picture1.Picture());
    const QImage page = RenderPdfPage(EndJob(), 1, 3 * kDpi);
    const QRect onScreen = sheet_test::DarkBox(screen.copy(10, 10, 440, 200)).translated(10, 10);
    const QRect printed = sheet_test::DarkBox(page.copy(30, 30, 1320, 600)).translated(30, 30);
    ASSERT_TRUE(onScreen.isValid());
    ASSERT_TRUE(printed.isValid());
    EXPECT_NEAR(printed.left() / 3.0, onScreen.left(), 1.5);
    EXPECT_NEAR(printed.right() / 3.0, onScreen.right(), 1.5);
    EXPECT_LE(printed.right() / 3.0, (field.Left() + field.Width()) / 15 + 1) << "within its label";
}

// ---- the CD label ----

// The print mask's centre lies 5 pixels up and left of the label's middle; white within 62 pixels
// of it and from 223 pixels out.
TEST_F(SheetPrint, ACdLabelIsMaskedWithItsWhiteRings)
{
    PictFold& sheet = ColouredSheet(CdRomLabel, 0x0000FF);
    G.PrintMask = 2;
    AnswerDestination(0);
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);
    const QImage kept = rt::ToQImage(sheet.Picture1.Picture());
    const QImage page = RenderPdfPage(EndJob(), 1, kDpi);
    const double half = sheet.CDPIC.ScaleWidth() / 2;
    ASSERT_NEAR(half, 227, 1);
    const QPointF centre(half - 5, sheet.CDPIC.ScaleHeight() / 2 - 5);
    struct Ring {
        double radius;
        QColor colour;
    };
    for (const QImage* image : {&kept, &page})
        for (const Ring& r : {Ring{0, White}, Ring{60, White}, Ring{100, Red}, Ring{221, Red}, Ring{225, White}})
            for (const QPointF direction : {QPointF(1, 0), QPointF(0, 1), QPointF(0.6, 0.8)}) {
                const QPoint at = (centre + direction * r.radius).toPoint();
                EXPECT_TRUE(Near(image->pixel(at), r.colour, 60))
                    << (image == &kept ? "kept" : "printed") << " r " << r.radius << " at " << at.x() << "," << at.y();
            }
}

struct BackgroundCase {
    const char* name;
    bool picture;   // a background picture (green), else a plain colour (red)
    bool keep;      // the destination dialog's box
    QColor printed;
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

class CdBackground : public SheetPrint, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(CdBackground, PrintsOnlyWhenKeptAndComesBackAfter)
{
    const BackgroundCase& c = GetParam();
    const std::string picture = PictureFile("green.png", QColor(0, 255, 0));
    G.BackgroundTable[CdRomLabel] = BackRec{CdRomLabel, c.picture ? picture : "~255"};
    PictFold& sheet = Build(CdRomLabel, 1);
    G.PrintMask = 2;
    AnswerDestination(0, c.keep);
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);
    const QImage page = RenderPdfPage(EndJob(), 1, kDpi);
    EXPECT_TRUE(Near(page.pixel(120, 120), c.printed, 60));

    EXPECT_EQ(sheet.CSPicture1.BorderStyle(), 1);
    EXPECT_EQ(sheet.CSPicture1.Picture(), c.picture ? picture : "");
    EXPECT_EQ(sheet.CSPicture1.Visible(), -1);
    EXPECT_EQ(sheet.CDPIC.Visible(), 0);
    EXPECT_EQ(sheet.Picture1.Visible(), 0);
}

INSTANTIATE_TEST_SUITE_P(Choices, CdBackground,
                         ::testing::Values(BackgroundCase{"picture_left_out", true, false, White},
                                           BackgroundCase{"picture_kept", true, true, QColor(0, 255, 0)},
                                           BackgroundCase{"colour_left_out", false, false, Red},
                                           BackgroundCase{"colour_kept", false, true, Red}));

// ---- the inside cover's spine strips ----

// Along a strip (its rows), the middle of the widest run of rows without ink inside `box`: the
// wide space of the spine text, which tells which way the text runs.
double WidestGap(const QImage& image, const QRect& box)
{
    int best = 0, bestAt = 0, run = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        bool ink = false;
        for (int x = box.left(); x <= box.right() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        run = ink ? 0 : run + 1;
        if (run > best) {
            best = run;
            bestAt = y;
        }
    }
    return bestAt - (best - 1) / 2.0;
}

struct SpineCase {
    const char* name;
    int drawnBefore;   // drawings on the strips without Cls before the spine is drawn
    bool asText;
};

void PrintTo(const SpineCase& c, std::ostream* os) { *os << c.name; }

class SpinePrint : public SheetPrint, public ::testing::WithParamInterface<SpineCase> {};

// The spine prints where and as the screen shows it, up the left strip and down the right one: as
// text; a strip drawn on without end since its last Cls prints its pixels instead.
TEST_P(SpinePrint, StripsPrintWhereTheScreenShowsThem)
{
    const SpineCase& c = GetParam();
    G.FolderCaption = "Spine       9";
    G.FolderFontName = "Liberation Sans";
    G.FolderFontSize = 14;
    G.FolderForeColor = 0;
    G.FolderBackColor = 0xFFFFFF;
    PictFold& sheet = ColouredSheet(InsideCover, 0xFFFFFF);
    for (rt::PictureBox* strip : {&sheet.Folder1, &sheet.Folder2}) {
        strip->Paint = nullptr;   // drawn once: no paint starts the strip afresh
        strip->Cls();
    }
    Main().Rafraichir();
    for (rt::PictureBox* strip : {&sheet.Folder1, &sheet.Folder2})
        for (int i = 0; i < c.drawnBefore; ++i)
            strip->PSet(0, 0, 0xFFFFFF);   // white on white: the strip looks the same
    G.PrintMask = PrintInsideCover;
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);
    const QImage screen = rt::ToQImage(sheet.Picture1.Picture());
    const std::string pdf = EndJob();
    const int scale = 3;
    const QImage page = RenderPdfPage(pdf, 1, scale * kDpi);
    const int top = CmToPixels(13, scale * kDpi);

    for (rt::PictureBox* strip : {&sheet.Folder1, &sheet.Folder2}) {
        SCOPED_TRACE(strip == &sheet.Folder1 ? "left strip" : "right strip");
        const QRect area(strip->Widget()->mapTo(sheet.ClientWidget(), QPoint()), strip->Widget()->size());
        const QRect onScreen = sheet_test::DarkBox(screen.copy(area)).translated(area.topLeft());
        const QRect pageArea(area.left() * scale, top + area.top() * scale, area.width() * scale, area.height() * scale);
        const QRect printed = sheet_test::DarkBox(page.copy(pageArea)).translated(pageArea.topLeft());
        ASSERT_TRUE(onScreen.isValid());
        ASSERT_TRUE(printed.isValid());
        EXPECT_GT(printed.height(), 4 * printed.width()) << "along the strip";
        EXPECT_NEAR(printed.left() / double(scale), onScreen.left(), 1.5);
        EXPECT_NEAR(printed.right() / double(scale), onScreen.right(), 1.5);
        EXPECT_NEAR((printed.top() - top) / double(scale), onScreen.top(), 1.5);
        EXPECT_NEAR((printed.bottom() - top) / double(scale), onScreen.bottom(), 1.5);
        EXPECT_NEAR((WidestGap(page, printed) - top) / scale, WidestGap(screen, onScreen), 1.5) << "running the same way";
    }

    const std::string words = PdfText(pdf);
    const size_t first = words.find("Spine");
    const std::vector<PdfImage> images = PdfImages(pdf);
    if (c.asText) {
        ASSERT_NE(first, std::string::npos) << words;
        EXPECT_NE(words.find("Spine", first + 1), std::string::npos) << "on both strips";
        EXPECT_TRUE(images.empty()) << images.size() << " images, the first " << images[0].width << " x " << images[0].height;
    } else {
        EXPECT_EQ(first, std::string::npos);
        ASSERT_GE(images.size(), 2u) << "a picture of each strip (and its mask)";
        for (const PdfImage& image : images)
            EXPECT_EQ(QSize(image.width, image.height), sheet.Folder1.Widget()->size());
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, SpinePrint,
                         ::testing::Values(SpineCase{"just_drawn", 0, true}, SpineCase{"drawn_on_a_hundred_times", 100, true},
                                           SpineCase{"drawn_on_without_end", 2000, false}));

// ---- several sheets in one job ----

TEST_F(SheetPrint, AnInsideCoverAfterASimpleCoverLandsOnItsPage)
{
    PictFold& simple = ColouredSheet(SimpleCover, 0x0000FF);
    PictFold& inside = ColouredSheet(InsideCover, 0xFF0000);
    G.PrintMask = 12;
    simple.SetFocus();
    ASSERT_EQ(PictFold::ActiveSheet(TheMDIForm1()), &simple);
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);
    inside.SetFocus();
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Done);
    const std::string pdf = EndJob();
    ASSERT_EQ(PdfPageSizes(pdf).size(), 1u);
    const QImage page = RenderPdfPage(pdf, 1, kDpi);
    EXPECT_NEAR(ColourBox(page, Red).top(), 0, 2);
    EXPECT_NEAR(ColourBox(page, Blue).top(), CmToPixels(13, kDpi), 2);
}

TEST_F(SheetPrint, AJacketThenACdLabelGiveALandscapeAndAPortraitPage)
{
    PrintJacketThenLabel(0);
    const std::vector<PdfPageSize> pages = PdfPageSizes(EndJob());
    ASSERT_EQ(pages.size(), 2u) << "no blank page at the end";
    EXPECT_TRUE(pages[0].landscape());
    EXPECT_FALSE(pages[1].landscape());
}

// The same job on a real print queue lands there with its two pages.
TEST_F(SheetPrint, AJacketAndACdLabelLandOnAPrintQueue)
{
    REQUIRE_TEST_QUEUES(queues);
    plat::Printer& printer = plat::ThePrinter();
    printer.PrintToQueue(queues[1]);
    printer.SetJobTitle("kestrova-jacket-and-label");
    PrintJacketThenLabel(1);
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
    const std::string pdf = WaitForJobPdf(queues[1], printer.LastJobId());
    ASSERT_FALSE(pdf.empty()) << "job " << printer.LastJobId() << " did not land";
    ASSERT_EQ(PdfPageSizes(pdf).size(), 2u);
    // The queue puts every page on portrait paper, turning a landscape one: the jacket's two
    // panels, side by side across the page, come out one above the other.
    const QImage first = RenderPdfPage(pdf, 1, 30);
    const QRect panels = sheet_test::DarkBox(first).united(ColourBox(first, Red));
    EXPECT_GT(panels.height(), panels.width() * 3 / 2) << panels.width() << " x " << panels.height();
    EXPECT_TRUE(ColourBox(RenderPdfPage(pdf, 2, 20), Blue).isValid()) << "the label on the second page";
}

// ---- a print that cannot go on ----

TEST_F(SheetPrint, AJobThatCannotStartIsReportedOnce)
{
    testsupport::FixedPrintersGuard none;
    plat::ThePrinter().PrintToQueue();
    ColouredSheet(InsideCover, 0x0000FF);
    G.PrintMask = 8;
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Failed);
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Text, plat::ThePrinter().LastError());
    EXPECT_FALSE(boxes_->Last().Text.empty());
    EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
    EXPECT_FALSE(plat::ThePrinter().JobOpen());
}

// The sheet closed while its destination was being chosen: nothing printed, the print stops.
TEST_F(SheetPrint, ASheetClosedMeanwhileStopsThePrint)
{
    PictFold& sheet = ColouredSheet(CdRomLabel, 0x0000FF);
    G.PrintMask = 2;
    when_modal<QWidget>([&sheet](QWidget*) {
        rt::RunLater([&sheet] {
            G.BlockSheetClose = 0;
            sheet.Unload();
        });
        rt::Default<CDCHOOSE>().Command1.Press();
    });
    EXPECT_EQ(Imprime(), PictFold::PrintStep::Stopped);
    EXPECT_EQ(PictFold::SheetOfKind(CdRomLabel), nullptr);
    EXPECT_TRUE(EndJob().empty());
}

}  // namespace
