// Capturing a window for the printer: the raster as the screen shows it, and a recording that keeps
// the stacking of the controls and their containers' edges, with each picture taken from its file
// at the printer's resolution (never beyond its own pixels) under a key naming its content.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <set>

#include "platform/Capture.h"
#include "platform/RecordingQt.h"
#include "runtime/FormsQt.h"
#include "PictureTestFixtures.h"

using namespace picture_test;

namespace {

// 60 x 40 pixels: a picture box holding a picture control, a label lying half outside the box,
// and a second picture control with a label over it.
class Captured : public rt::Form {
public:
    Captured() : rt::Form("Captured") {}
    rt::PictureBox Box{*this};
    plat::ImageMan Inner{*this, Box};
    rt::Label Outside{*this, Box};
    plat::ImageMan Pic{*this};
    rt::Label Over{*this};

protected:
    void Design() override
    {
        ClientSize(900, 600);
        BackColor(0xFFFFFF);
        Box.BorderStyle(0);
        Box.Move(0, 0, 300, 300);   // 20 x 20 pixels
        Box.BackColor(0x00FF00);
        Inner.Move(0, 0, 150, 150);
        Inner.SetAutoScale(2);
        Outside.Move(150, 150, 300, 150);   // reaches 10 pixels past the box's right edge
        Outside.BackStyle(rt::vbOpaque);
        Outside.BackColor(0x000000);
        Outside.Caption("");
        Pic.Move(450, 0, 450, 450);   // 30 x 30 pixels
        Pic.SetAutoScale(2);
        Over.Move(600, 150, 150, 150);
        Over.BackStyle(rt::vbOpaque);
        Over.BackColor(0xFF0000);   // blue
        Over.Caption("");
    }
};

QImage Played(const plat::Recording& recording)
{
    QImage image(recording.WidthPx(), recording.HeightPx(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    plat::PlayRecording(painter, recording);
    return image;
}

class Capture : public ::testing::Test {
protected:
    void SetUp() override { UseBuildProgramFolder(); }
    void TearDown() override { rt::ResetForms(); }

    std::string Picture(const char* name, const QImage& image)
    {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(WriteBytes(path, EncodeWithQt(image, "png")));
        return path.toStdString();
    }

    QTemporaryDir dir_;
};

TEST_F(Capture, TheRecordingKeepsStackingAndContainersLikeTheRaster)
{
    Captured& form = rt::Default<Captured>();
    form.Show();
    ASSERT_TRUE(form.Inner.SetPicture(Picture("red.png", TwoColours(8, 8))));
    ASSERT_TRUE(form.Pic.SetPicture(Picture("two.png", TwoColours(40, 40))));

    EXPECT_TRUE(plat::CaptureForm(form, 0, 40, plat::CaptureFor::Printer).IsEmpty());
    const plat::Capture capture = plat::CaptureForm(form, 50, 40, plat::CaptureFor::Printer);
    const QImage raster = rt::ToQImage(capture.image);
    ASSERT_EQ(raster.size(), QSize(50, 40));
    ASSERT_EQ(capture.recording.WidthPx(), 50);
    ASSERT_EQ(capture.recording.HeightPx(), 40);
    const QImage played = Played(capture.recording);

    struct Spot {
        QPoint at;
        QColor colour;
    };
    // The label over the picture stays over it; the label's part outside its box is cut off; the
    // area the capture takes beyond the last control is the window's own white; the second picture
    // is cut at the capture's right edge.
    for (const Spot& s : {Spot{{2, 2}, QColor(255, 0, 0)}, Spot{{15, 15}, QColor(0, 0, 0)},
                          Spot{{22, 15}, QColor(255, 255, 255)}, Spot{{12, 4}, QColor(0, 255, 0)},
                          Spot{{42, 12}, QColor(0, 0, 255)}, Spot{{35, 5}, QColor(255, 0, 0)},
                          Spot{{5, 35}, QColor(255, 255, 255)}}) {
        EXPECT_TRUE(Near(raster.pixel(s.at), s.colour, 30)) << "raster at " << s.at.x() << "," << s.at.y();
        EXPECT_TRUE(Near(played.pixel(s.at), s.colour, 30)) << "recording at " << s.at.x() << "," << s.at.y();
    }
    EXPECT_TRUE(plat::CaptureForm(form, 50, 40, plat::CaptureFor::Screen).recording.IsEmpty());
}

// The pictures go in at the printer's resolution, at most their own pixels, once per content.
TEST_F(Capture, PicturesAreTakenFromTheFileAtThePrintersResolution)
{
    Captured& form = rt::Default<Captured>();
    form.Show();
    const std::string small = Picture("small.png", TwoColours(100, 60));
    const std::string large = Picture("large.png", TwoColours(1000, 1000));
    ASSERT_TRUE(form.Inner.SetPicture(small));   // 10 x 10 pixels on screen: 62.5 at 600 dpi, more than its own 60 down
    ASSERT_TRUE(form.Pic.SetPicture(large));     // 30 x 30 on screen: 187.5 at 600 dpi

    const plat::Capture capture = plat::CaptureForm(form, 60, 40, plat::CaptureFor::Printer);
    std::set<std::pair<int, int>> sizes;
    std::set<std::string> keys;
    for (const plat::detail::RecordingStep& step : capture.recording.impl->steps)
        if (step.isImage) {
            sizes.insert({step.image.width(), step.image.height()});
            keys.insert(step.key);
        }
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{63, 60}, {188, 188}}));
    EXPECT_EQ(keys.size(), 2u);

    // The same picture in another control, at the same size, has the same key.
    ASSERT_TRUE(form.Inner.SetPicture(large));
    form.Inner.Move(0, 0, 450, 450);
    const plat::Capture again = plat::CaptureForm(form, 60, 40, plat::CaptureFor::Printer);
    keys.clear();
    for (const plat::detail::RecordingStep& step : again.recording.impl->steps)
        if (step.isImage)
            keys.insert(step.key);
    EXPECT_EQ(keys.size(), 1u);
}

}  // namespace
