// Drawing a window with every control it holds onto a painter: an image at screen size, an image at
// twice that (pictures decoded at that resolution, not enlarged), and a vector recording replayed.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include "platform/Render.h"
#include "platform/RenderForm.h"
#include "runtime/FormsQt.h"
#include "PictureTestFixtures.h"

using namespace picture_test;

namespace {

// One-pixel squares, black and white: scaled down they are grey, drawn at their own size they are not.
QImage Checkerboard(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

class Drawn : public rt::Form {
public:
    Drawn() : rt::Form("Drawn") {}
    rt::Label Text{*this};
    plat::ImageMan Pic{*this};
    rt::PictureBox Hidden{*this};

protected:
    void Design() override
    {
        ClientSize(3000, 1500);   // 200 x 100 pixels
        BackColor(0xFFFFFF);
        Text.Move(0, 0, 1500, 750);
        Text.BackStyle(rt::vbOpaque);
        Text.BackColor(0xFF0000);   // blue
        Text.Caption("");
        Pic.Move(1500, 0, 1500, 1500);
        Pic.SetAutoScale(2);
        Hidden.Move(0, 750, 1500, 750);
        Hidden.BackColor(0x00FF00);
        Hidden.Visible(false);
    }
};

class RenderForm : public ::testing::Test {
protected:
    void SetUp() override { UseBuildProgramFolder(); }
    void TearDown() override { rt::ResetForms(); }
    QTemporaryDir dir_;
};

TEST_F(RenderForm, DrawsTheClientAreaWithItsVisibleControls)
{
    Drawn& form = rt::Default<Drawn>();
    EXPECT_TRUE(plat::RenderFormImage(form).IsEmpty()) << "not loaded: nothing";
    form.Show();
    const QString checker = dir_.filePath("checker.png");
    WriteBytes(checker, EncodeWithQt(Checkerboard(200), "png"));
    ASSERT_TRUE(form.Pic.SetPicture(checker.toStdString())) << form.Pic.LastError();

    const QImage screen = rt::ToQImage(plat::RenderFormImage(form));
    ASSERT_EQ(screen.size(), QSize(200, 100));
    EXPECT_TRUE(Near(screen.pixel(10, 10), QColor(0, 0, 255), 0));       // the label
    EXPECT_TRUE(Near(screen.pixel(10, 90), QColor(255, 255, 255), 0));   // the hidden box is not drawn
    // The picture's 200 x 200 squares in a 100 x 100 box: scaled to grey on screen.
    EXPECT_TRUE(Near(screen.pixel(150, 50), QColor(128, 128, 128), 16));

    // At twice the size the picture is decoded at that resolution: its squares come back.
    const QImage twice = rt::ToQImage(plat::RenderFormImage(form, 2));
    ASSERT_EQ(twice.size(), QSize(400, 200));
    EXPECT_TRUE(Near(twice.pixel(20, 20), QColor(0, 0, 255), 0));
    const int a = qGray(twice.pixel(300, 100)), b = qGray(twice.pixel(301, 100));
    EXPECT_GT(std::abs(a - b), 200) << a << " " << b;
}

TEST_F(RenderForm, AVectorRecordingReplaysAsTheImage)
{
    Drawn& form = rt::Default<Drawn>();
    form.Show();
    const QString red = dir_.filePath("red.png");
    WriteBytes(red, EncodeWithQt(TwoColours(40, 40), "png"));
    ASSERT_TRUE(form.Pic.SetPicture(red.toStdString()));

    QPicture recording;
    {
        QPainter painter(&recording);
        ASSERT_TRUE(plat::RenderForm(form, painter));
    }
    QImage replayed(200, 100, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        QPainter painter(&replayed);
        recording.play(&painter);
    }
    const QImage direct = rt::ToQImage(plat::RenderFormImage(form));
    ASSERT_EQ(direct.size(), replayed.size());
    for (const QPoint p : {QPoint(10, 10), QPoint(120, 50), QPoint(190, 50), QPoint(10, 90)})
        EXPECT_TRUE(Near(replayed.pixel(p), QColor(direct.pixel(p)), 2)) << p.x() << "," << p.y();
    EXPECT_TRUE(Near(replayed.pixel(120, 50), QColor(255, 0, 0), 2));
    EXPECT_TRUE(Near(replayed.pixel(190, 50), QColor(0, 0, 255), 2));
}

}  // namespace
