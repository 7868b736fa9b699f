// What the print and export tests stand on: the sheet tests' main window and sheets, waits of no
// length, a destinations file of the test's own in the program folder, the program's printer
// writing its job to a PDF file, and ways to find a colour in what was printed or captured.
#pragma once
#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>
#include <string>

#include "platform/Paths.h"
#include "platform/PictureTestFixtures.h"
#include "platform/Printer.h"
#include "printing/CDCHOOSE.h"
#include "sheet/SheetFixture.h"
#include "sheet/Wait.h"
#include "support/Files.h"
#include "support/Modal.h"
#include "support/PrintQueues.h"

namespace print_test {

// Destinations: 1 the page corner, 2 at 30 mm across and 50 mm down.
inline const char* const Destinations = "\"Corner\",0,0,\"In the corner\"\n\"Offset\",30,50,\"Further in\"\n";

class PrintTest : public sheet_test::SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        SetTwoSecondWaitLength(0);
        G.Messages[Msg::NoCdLabelDestination] = "No destination was chosen.";
        plat::SetProgramFolderForTests(dir_.path().toStdString());
        WriteBytes(dir_.filePath(QStringLiteral("CDRTYPE.TXT")).toStdString(), Destinations);
        pdf_ = dir_.filePath(QStringLiteral("job.pdf")).toStdString();
        plat::ThePrinter().PrintToFile(pdf_);
    }

    void TearDown() override
    {
        plat::ThePrinter().EndDoc();
        SheetTest::TearDown();
        plat::SetProgramFolderForTests("");
    }

    // Ends the job; the PDF it made, empty when there was no job.
    std::string EndJob()
    {
        std::remove(pdf_.c_str());
        EXPECT_TRUE(plat::ThePrinter().EndDoc()) << plat::ThePrinter().LastError();
        return ReadBytes(pdf_).empty() ? std::string() : pdf_;
    }

    // Answers the next CD-label destination dialog: OK on destination `entry` (0-based), the
    // keep-background box as given; entry -1 presses Cancel.
    static void AnswerDestination(int entry, bool keepBackground = false)
    {
        when_modal<QWidget>([entry, keepBackground](QWidget*) {
            CDCHOOSE& dlg = rt::Default<CDCHOOSE>();
            if (entry < 0) {
                dlg.Command2.Press();
                return;
            }
            dlg.List1.ListIndex(entry);
            dlg.SSCheck1.Value(keepBackground ? rt::vbChecked : rt::vbUnchecked);
            dlg.Command1.Press();
        });
    }

    // A sheet of `kind` whose surface shows the plain colour `colour` (a colour number).
    PictFold& ColouredSheet(int kind, int32_t colour)
    {
        G.BackgroundTable[static_cast<size_t>(kind)] = BackRec{static_cast<int16_t>(kind), "~" + std::to_string(colour)};
        return Build(kind, 1);
    }

    // A text object of `kind` (on its Pictext layer when asked), in Liberation Sans, for the sheet
    // built next; positions in twips.
    int AddText(int kind, const std::string& caption, int16_t left, int16_t top, bool pictext = false)
    {
        int16_t& count = pictext ? G.ObjInCount : G.ObjCount;
        const int i = ++count;
        TextRec& rec = *(pictext ? G.ObjInRecs : G.ObjRecs).Grow(i);
        rec.SheetCode = static_cast<int16_t>(kind);
        rec.Caption = caption;
        rec.FontName = "Liberation Sans";
        rec.FontSize = 14;
        rec.Left = left;
        rec.Top = top;
        rec.Width = 3000;
        rec.Height = 450;
        return i;
    }

    // A picture object of `kind` showing `file` stretched to its box, for the sheet built next.
    int AddPicture(int kind, const std::string& file, int16_t left, int16_t top, int16_t width, int16_t height)
    {
        const int i = ++G.PicCount;
        *G.PicRecs.Grow(i) = PicRec{static_cast<int16_t>(kind), file, top, left, width, height, 2};
        return i;
    }

    // A picture file no compression shrinks, of thousands of colours within 31 steps of `colour`
    // on each channel, written by the test.
    std::string NoisePicture(const char* name, QColor colour, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        uint32_t seed = 77;
        auto near = [](int channel, int step) { return channel > 127 ? channel - step : channel + step; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                image.setPixel(x, y, qRgb(near(colour.red(), int(seed >> 27)), near(colour.green(), int(seed >> 22) & 31),
                                          near(colour.blue(), int(seed >> 17) & 31)));
            }
        const QString path = dir_.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path.toStdString();
    }

    std::string pdf_;
};

using picture_test::DistinctColours;

inline bool Near(QRgb pixel, QColor colour, int tolerance = 40) { return picture_test::Near(pixel, colour, tolerance); }

// The bounding box of the pixels near `colour`; null when there are none.
inline QRect ColourBox(const QImage& image, QColor colour, int tolerance = 40)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixel(x, y), colour, tolerance))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// Centimetres on a page rendered at `dpi`, as pixels.
inline int CmToPixels(double cm, int dpi) { return int(std::lround(cm / 2.54 * dpi)); }

}  // namespace print_test
