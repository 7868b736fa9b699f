// The printer object: its page model, where and how large things print, text as text, each
// picture once per job, and jobs that cannot be started or sent. Content is read from the PDF the
// printer writes to a file, the same PDF a queue gets; jobs on the private CUPS queues are checked
// for landing, pages and orientation.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <regex>
#include <string>

#include "platform/PdfPictures.h"
#include "platform/Printer.h"
#include "platform/Printers.h"
#include "platform/Recording.h"
#include "platform/RecordingQt.h"
#include "runtime/FormsQt.h"
#include "support/Files.h"
#include "support/FixedPrinters.h"
#include "support/PrintQueues.h"
#include "support/UnwritableFolder.h"

namespace {

rt::PictureData Solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return rt::FromQImage(image);
}

// A picture no compression can shrink, as a photo is.
QImage Noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed >> 8);
        }
    return image;
}

bool Near(QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60; }

class PrinterFile : public testing::Test {
protected:
    QTemporaryDir dir;
    std::string Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }
};

// ---- page model: a script of calls, and the pages it gives ----

struct PageCase {
    const char* name;
    // p: a picture at (0, 0); t: an empty line; n: new page; L / P: landscape / portrait next
    const char* script;
    // One letter per page, L or P; empty: no job at all.
    const char* pages;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class PageModel : public PrinterFile, public testing::WithParamInterface<PageCase> {};

TEST_P(PageModel, GivesThePages)
{
    const PageCase& c = GetParam();
    const std::string pdf = Path("job.pdf");
    plat::Printer printer;
    printer.PrintToFile(pdf);
    const rt::PictureData picture = Solid(48, 48, Qt::red);
    for (const char* s = c.script; *s; ++s) {
        switch (*s) {
        case 'p': ASSERT_TRUE(printer.PaintPicture(picture, 0, 0)); break;
        case 't': ASSERT_TRUE(printer.Print()); break;
        case 'n': printer.NewPage(); break;
        case 'L': printer.SetOrientation(plat::PageOrientation::Landscape); break;
        case 'P': printer.SetOrientation(plat::PageOrientation::Portrait); break;
        }
    }
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
    EXPECT_FALSE(printer.JobOpen());
    if (!*c.pages) {
        EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf))) << "a job with nothing printed was written";
        return;
    }
    std::string got;
    for (const PdfPageSize& page : PdfPageSizes(pdf))
        got += page.landscape() ? 'L' : 'P';
    EXPECT_EQ(got, c.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, PageModel,
    testing::Values(PageCase{"NothingPrinted", "", ""},
                    PageCase{"OnlyANewPage", "nn", ""},
                    PageCase{"OnlyAnOrientation", "L", ""},
                    PageCase{"TheFirstDrawingOpensThePage", "tp", "P"},
                    PageCase{"NoBlankPageAfterTheLastNewPage", "pn", "P"},
                    PageCase{"PortraitThenLandscape", "pnLp", "PL"},
                    PageCase{"LandscapeFirst", "LpnPp", "LP"},
                    PageCase{"OrientationWaitsForTheNextPage", "pLpnp", "PL"},
                    PageCase{"NewPagesInARowMakeOnePage", "pnnntp", "PP"},
                    PageCase{"DrawingsShareTheOpenPage", "tptpn", "P"},
                    PageCase{"RightPanelStaysOnTheLandscapePage", "Ltpppnp", "LL"}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// ---- where things land and how large ----

TEST_F(PrinterFile, PicturesPrintAtTheirNaturalSizeWhereTheUnitSays)
{
    const std::string pdf = Path("place.pdf");
    plat::Printer printer;
    printer.PrintToFile(pdf);
    ASSERT_TRUE(printer.PaintPicture(Solid(96, 48, Qt::red), 2, 3));   // centimetres
    printer.SetUnit(plat::PrintUnit::Millimetres);                      // at once, on the same page
    ASSERT_TRUE(printer.PaintPicture(Solid(48, 48, Qt::blue), 50, 30));
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();

    // At 96 dpi a picture's pixels are the page's: red 1 x 0.5 inch from (75.6, 113.4), blue from (189, 113.4).
    const QImage page = RenderPdfPage(pdf, 1, 96);
    ASSERT_FALSE(page.isNull());
    struct Spot { int x, y; QColor colour; } spots[] = {
        {78, 116, Qt::red},   {169, 159, Qt::red},   {72, 130, Qt::white}, {174, 130, Qt::white},
        {130, 110, Qt::white}, {130, 164, Qt::white}, {192, 116, Qt::blue}, {234, 159, Qt::blue},
        {240, 130, Qt::white},
    };
    for (const Spot& s : spots)
        EXPECT_TRUE(Near(page.pixelColor(s.x, s.y), s.colour)) << s.x << "," << s.y << " is " << page.pixelColor(s.x, s.y).name().toStdString();
    for (const PdfImage& im : PdfImages(pdf))
        EXPECT_EQ(im.xPpi, 96) << "not at its natural size";
}

TEST_F(PrinterFile, RecordingsPrintAtTheirNaturalSizeClippedToIt)
{
    QPicture vector;
    {
        QPainter p(&vector);
        p.fillRect(0, 0, 200, 100, Qt::green);   // reaches past the recording's own 100 x 50
    }
    plat::RecordingBuilder builder(QSize(100, 50));
    builder.AddVector(vector);
    QImage blue(10, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Stretched to its place, and seen only through its clip.
    builder.AddImage(blue, QRectF(60, 10, 30, 30), {}, QRectF(60, 10, 15, 30));
    const plat::Recording recording = builder.Finish();
    EXPECT_EQ(recording.WidthPx(), 100);
    EXPECT_EQ(recording.HeightPx(), 50);

    const std::string pdf = Path("recording.pdf");
    plat::Printer printer;
    printer.PrintToFile(pdf);
    printer.SetUnit(plat::PrintUnit::Millimetres);
    ASSERT_TRUE(printer.PaintRecording(recording, 25.4, 25.4));   // one inch: 96 pixels in
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();

    const QImage page = RenderPdfPage(pdf, 1, 96);
    ASSERT_FALSE(page.isNull());
    struct Spot { int x, y; QColor colour; } spots[] = {
        {98, 98, Qt::green}, {193, 143, Qt::green}, {200, 110, Qt::white}, {120, 148, Qt::white},
        {160, 120, Qt::blue}, {176, 120, Qt::green},
    };
    for (const Spot& s : spots)
        EXPECT_TRUE(Near(page.pixelColor(s.x, s.y), s.colour)) << s.x << "," << s.y << " is " << page.pixelColor(s.x, s.y).name().toStdString();
}

// ---- text stays text, at the size it was laid out in ----

// The height in points of the first word `word` on the page, from pdftotext's boxes; 0 when absent.
double WordHeight(const std::string& pdf, const std::string& word)
{
    const std::string boxes = RunTool("pdftotext", {"-q", "-bbox", pdf, "-"});
    const std::regex re("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">" + word + "</word>");
    std::smatch m;
    if (!std::regex_search(boxes, m, re))
        return 0;
    return std::stod(m[2]) - std::stod(m[1]);
}

TEST_F(PrinterFile, TextPrintsAsText)
{
    QPicture vector;
    {
        QPainter p(&vector);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 15));
        p.drawText(QPointF(5, 30), QStringLiteral("Recorded label"));
    }
    plat::RecordingBuilder builder(QSize(300, 50));
    builder.AddVector(vector);

    const std::string pdf = Path("text.pdf");
    plat::Printer printer;
    printer.PrintToFile(pdf);
    ASSERT_TRUE(printer.Print("Printed line"));
    ASSERT_TRUE(printer.PaintRecording(builder.Finish(), 0, 2));
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();

    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Printed line"), std::string::npos) << text;
    EXPECT_NE(text.find("Recorded label"), std::string::npos) << text;
    EXPECT_TRUE(PdfImages(pdf).empty()) << "text went into the PDF as a picture";
    // 15 points on the screen are 15 points on paper.
    const double height = WordHeight(pdf, "Recorded");
    EXPECT_GT(height, 12);
    EXPECT_LT(height, 22);
}

// ---- a picture once per job ----

TEST_F(PrinterFile, AKeyedPictureIsHeldOncePerJob)
{
    const QImage photo = Noise(400, 400);
    // Each painting gets a picture decoded afresh, as a capture gives them: equal, not the same.
    auto fresh = [&] { return photo.copy(); };
    const std::string key = "/pictures/photo.png 400x400";
    plat::RecordingBuilder builder(QSize(500, 500));
    builder.AddImage(fresh(), QRectF(0, 0, 200, 200), key);
    const plat::Recording recording = builder.Finish();

    const std::string pdf = Path("once.pdf");
    plat::Printer printer;
    printer.PrintToFile(pdf);
    ASSERT_TRUE(printer.PaintPicture(rt::FromQImage(fresh()), 0, 0, key));
    printer.NewPage();
    ASSERT_TRUE(printer.PaintRecording(recording, 0, 0));
    ASSERT_TRUE(printer.PaintPicture(rt::FromQImage(fresh()), 5, 5, key));
    printer.NewPage();
    ASSERT_TRUE(printer.PaintPicture(rt::FromQImage(fresh()), 0, 0, key));
    ASSERT_TRUE(printer.PaintPicture(rt::FromQImage(fresh()), 0, 10));   // no key: its own copy
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();

    const std::vector<PdfImage> images = PdfImages(pdf);
    ASSERT_EQ(images.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(images[i].object, images[0].object) << "painting " << i << " holds another copy";
        EXPECT_EQ(images[i].width, 400);   // its own pixels...
        EXPECT_EQ(images[i].height, 400);
        EXPECT_NE(images[i].encoding, "jpeg");   // ...as they are
    }
    EXPECT_NE(images[4].object, images[0].object);
}

// Every object the cross-reference table names is where it says, and the table is where the
// trailer says: a reader must not have to repair the file.
bool CrossReferenceHolds(const std::string& pdf)
{
    const size_t start = pdf.rfind("startxref\n");
    if (start == std::string::npos)
        return false;
    const size_t xref = std::stoul(pdf.substr(start + 10));
    if (pdf.compare(xref, 7, "xref\n0 ") != 0)
        return false;
    size_t at = xref + 7;
    const int count = std::stoi(pdf.substr(at));
    at = pdf.find('\n', at) + 1;
    for (int i = 1; i < count; ++i) {
        const std::string entry = pdf.substr(at + size_t(i) * 20, 20);
        const std::string head = std::to_string(i) + " 0 obj\n";
        if (entry[17] == 'n' && pdf.compare(std::stoul(entry), head.size(), head) != 0)
            return false;
    }
    return true;
}

// The pictures of a job as pdfimages writes them out, in the order drawn.
std::vector<QImage> PicturesIn(const std::string& pdf)
{
    QTemporaryDir out;
    RunTool("pdfimages", {"-png", pdf, out.filePath(QStringLiteral("im")).toStdString()});
    std::vector<QImage> found;
    for (const QString& name : QDir(out.path()).entryList({QStringLiteral("im-*.png")}, QDir::Files, QDir::Name))
        found.push_back(QImage(out.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return found;
}

// The copies of a print command are jobs of their own that share their pictures' encoding: each
// job still holds every picture's own pixels, also when a key comes back with other pixels.
TEST_F(PrinterFile, PicturesKeepTheirPixelsFromJobToJob)
{
    const QImage photo = Noise(300, 200);
    QImage other = Noise(300, 200).mirrored(true, false);
    QImage grey = Noise(64, 32).convertToFormat(QImage::Format_Grayscale8);
    QImage clear(40, 40, QImage::Format_ARGB32);   // translucent: Qt's writer keeps it, with its mask
    clear.fill(QColor(0, 0, 255, 128));
    struct Job { QImage photo; const char* note; } jobs[] = {
        {photo, "first job"}, {photo.copy(), "the same pixels again"}, {other, "the key with other pixels"},
    };
    int n = 0;
    for (const Job& job : jobs) {
        const std::string pdf = Path(("job" + std::to_string(++n) + ".pdf").c_str());
        plat::Printer printer;
        printer.PrintToFile(pdf);
        ASSERT_TRUE(printer.PaintPicture(rt::FromQImage(job.photo), 0, 0, "photo"));
        ASSERT_TRUE(printer.PaintPicture(rt::FromQImage(grey), 0, 6, "grey"));
        ASSERT_TRUE(printer.PaintPicture(rt::FromQImage(clear), 3, 6, "clear"));
        ASSERT_TRUE(printer.PaintPicture(rt::FromQImage(job.photo), 5, 5, "photo"));
        ASSERT_TRUE(printer.EndDoc()) << printer.LastError();

        const std::string bytes = ReadBytes(pdf);
        EXPECT_TRUE(CrossReferenceHolds(bytes)) << job.note;
        const std::vector<QImage> found = PicturesIn(pdf);
        // Each drawing: the photo, the grey, the blue and its mask, the photo again.
        ASSERT_EQ(found.size(), 5u) << job.note;
        const QImage expected = job.photo.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(found[0], expected) << job.note;
        EXPECT_EQ(found[1], grey.convertToFormat(QImage::Format_RGB32)) << job.note;
        EXPECT_EQ(found[2].size(), clear.size()) << job.note;
        EXPECT_EQ(found[4], expected) << job.note;
        const std::vector<PdfImage> images = PdfImages(pdf);
        ASSERT_EQ(images.size(), 5u) << job.note;
        EXPECT_EQ(images[4].object, images[0].object) << job.note;
    }
}

// A document in which a picture's stand-in cannot be found is not sent with the stand-in in it.
TEST(PdfPictures, ADocumentWithoutTheStandInIsRefusedAndLeftAsItIs)
{
    plat::PdfPictures pictures;
    const QImage photo = Noise(16, 16);
    EXPECT_NE(pictures.ToDraw(photo, "photo").size(), photo.size());
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(QPointF(10, 10), QStringLiteral("no picture"));
    }
    const QByteArray before = pdf;
    EXPECT_FALSE(pictures.Fill(pdf));
    EXPECT_EQ(pdf, before);
}

// ---- jobs that cannot be started or sent ----

TEST_F(PrinterFile, AFileThatCannotBeWrittenSaysWhyAndKeepsTheOldOne)
{
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string pdf = (folder + QStringLiteral("/old.pdf")).toStdString();
    WriteBytes(pdf, "the old file");
    plat::Printer printer;
    printer.PrintToFile(pdf);
    {
        UnwritableFolder locked(dir.path().toStdString(), folder.toStdString());
        ASSERT_TRUE(printer.Print("lost"));
        EXPECT_FALSE(printer.EndDoc());
    }
    EXPECT_FALSE(printer.LastError().empty());
    EXPECT_FALSE(printer.JobOpen());
    EXPECT_EQ(ReadBytes(pdf), "the old file");
    // The printer goes on with the next job.
    ASSERT_TRUE(printer.Print("kept"));
    EXPECT_TRUE(printer.EndDoc()) << printer.LastError();
    EXPECT_NE(PdfText(pdf).find("kept"), std::string::npos);
}

TEST(PrinterErrors, NoPrinterInstalledStartsNoJob)
{
    testsupport::FixedPrintersGuard none;
    plat::Printer printer;
    EXPECT_FALSE(printer.Print());
    EXPECT_FALSE(printer.LastError().empty());
    EXPECT_FALSE(printer.JobOpen());
    EXPECT_TRUE(printer.EndDoc());
}

// The scheduler is gone: the job is drawn, and sending it fails with the system's reason.
TEST(PrinterErrors, ASchedulerThatIsNotThereFailsTheSend)
{
    NoSchedulerGuard noScheduler;
    plat::Printer printer;
    printer.PrintToQueue("Kestrova_PDF");
    ASSERT_TRUE(printer.Print("never sent"));
    EXPECT_FALSE(printer.EndDoc());
    EXPECT_FALSE(printer.LastError().empty());
    EXPECT_EQ(printer.LastJobId(), 0);
    EXPECT_FALSE(printer.JobOpen());
}

// ---- jobs on the real queues ----

// A block three times as wide as high in the printable area's corner of every page: cups-pdf puts
// every page on the queue's portrait paper, turning a landscape page a quarter round, so the
// block shows each page's orientation where the page sizes cannot.
bool BlockIsWide(const QImage& page)
{
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (Near(page.pixelColor(x, y), Qt::red)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return right - left > bottom - top;
}

TEST(PrinterQueues, AJobWithAPortraitAndALandscapePageLands)
{
    REQUIRE_TEST_QUEUES(queues);
    plat::SetPrinterService(nullptr);
    plat::Printer printer;   // the program's current printer: the server's default
    printer.SetJobTitle("kestrova-two-orientations");
    const rt::PictureData block = Solid(150, 50, Qt::red);
    ASSERT_TRUE(printer.PaintPicture(block, 0, 0));
    printer.SetOrientation(plat::PageOrientation::Landscape);
    printer.NewPage();
    ASSERT_TRUE(printer.PaintPicture(block, 0, 0));
    printer.NewPage();
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
    ASSERT_GT(printer.LastJobId(), 0);
    EXPECT_TRUE(JobIsOnQueue(queues[0], printer.LastJobId()));

    const std::string pdf = WaitForJobPdf(queues[0], printer.LastJobId());
    ASSERT_FALSE(pdf.empty()) << "job " << printer.LastJobId() << " did not land";
    ASSERT_EQ(PdfPageSizes(pdf).size(), 2u);
    EXPECT_TRUE(BlockIsWide(RenderPdfPage(pdf, 1, 20)));
    EXPECT_FALSE(BlockIsWide(RenderPdfPage(pdf, 2, 20)));
}

TEST(PrinterQueues, AJobStaysWithTheQueueItStartedOn)
{
    REQUIRE_TEST_QUEUES(queues);
    plat::SetPrinterService(nullptr);
    plat::PrinterService& printers = plat::Printers();
    ASSERT_TRUE(printers.SetCurrentPrinter(queues[0]));
    plat::Printer printer;
    ASSERT_TRUE(printer.Print("first"));
    ASSERT_TRUE(printers.SetCurrentPrinter(queues[1]));
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
    const int first = printer.LastJobId();
    EXPECT_TRUE(JobIsOnQueue(queues[0], first));
    EXPECT_FALSE(JobIsOnQueue(queues[1], first));

    ASSERT_TRUE(printer.Print("second"));
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
    EXPECT_TRUE(JobIsOnQueue(queues[1], printer.LastJobId()));

    // Nothing printed, nothing sent.
    ASSERT_TRUE(printer.EndDoc());
    EXPECT_EQ(printer.LastJobId(), 0);

    // The system's default printer is not the program's to change.
    EXPECT_EQ(QPrinterInfo::defaultPrinterName().toStdString(), queues[0]);
    EXPECT_FALSE(QFile::exists(QDir::home().filePath(QStringLiteral(".cups/lpoptions"))));
}

TEST(PrinterQueues, AQueueThatDoesNotExistFailsTheSend)
{
    REQUIRE_TEST_QUEUES(queues);
    plat::Printer printer;
    printer.PrintToQueue("Kestrova_No_Such_Queue");
    ASSERT_TRUE(printer.Print("nowhere"));
    EXPECT_FALSE(printer.EndDoc());
    EXPECT_FALSE(printer.LastError().empty());
    EXPECT_EQ(printer.LastJobId(), 0);
}

// The origin is the corner of what the printer can reach: the queue's paper prints to its edges.
TEST(PrinterQueues, ThePageIsTheQueuesPrintableArea)
{
    REQUIRE_TEST_QUEUES(queues);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("page.pdf")).toStdString();
    plat::Printer printer;
    printer.PrintToFile(pdf, queues[0]);
    ASSERT_TRUE(printer.PaintPicture(Solid(48, 48, Qt::red), 0, 0));
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
    const std::vector<PdfPageSize> pages = PdfPageSizes(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 595, 1);   // the queue's A4
    EXPECT_NEAR(pages[0].height, 842, 1);
    const QImage page = RenderPdfPage(pdf, 1, 96);
    EXPECT_TRUE(Near(page.pixelColor(1, 1), Qt::red));
    EXPECT_TRUE(Near(page.pixelColor(46, 46), Qt::red));
    EXPECT_TRUE(Near(page.pixelColor(50, 50), Qt::white));
}

}  // namespace
