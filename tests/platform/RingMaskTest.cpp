// The CD label's ring mask, by pixel: white where the disc has no face, the label's own colour on
// the face, no specks in between, and the print mask's centre 5 pixels up and left of the middle.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>

#include "platform/Recording.h"
#include "platform/RecordingQt.h"
#include "platform/RingMask.h"
#include "runtime/FormsQt.h"

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

QImage RedLabel(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kRed);
    return image;
}

struct MaskCase {
    const char* name;
    plat::RingMask kind;
    double innerRadius;   // where the outer ring starts
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class RingMaskPixels : public testing::TestWithParam<MaskCase> {};

// Every pixel clear of the edges by a pixel: white in the disc and the ring, red on the face and
// beyond the ring.
void ExpectMask(const QImage& image, plat::RingCentre centre, double inner)
{
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double r = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
            const auto near = [&](double edge) { return std::abs(r - edge) < 1.0; };
            if (near(plat::kRingHoleRadius) || near(inner) || near(plat::kRingOuterRadius))
                continue;
            const bool white = r < plat::kRingHoleRadius || (r > inner && r < plat::kRingOuterRadius);
            if (QRgb(image.pixel(x, y) | 0xFF000000u) != (white ? kWhite : kRed) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " at radius " << r << " should be "
                              << (white ? "white" : "red");
        }
    EXPECT_EQ(wrong, 0);
}

TEST_P(RingMaskPixels, WhiteOnlyOffTheFace)
{
    const MaskCase& c = GetParam();
    const int size = 760;   // room beyond the outer ring
    const plat::RingCentre centre = plat::RingMaskCentre(c.kind, size, size);
    const QImage masked = rt::ToQImage(plat::WithRingMask(rt::FromQImage(RedLabel(size)), centre, c.kind));
    ASSERT_EQ(masked.size(), QSize(size, size));
    ExpectMask(masked, centre, c.innerRadius);
}

// The same mask drawn into a recording, as vector drawing, and played onto an image.
TEST_P(RingMaskPixels, OnARecordingToo)
{
    const MaskCase& c = GetParam();
    const int size = 760;
    plat::RecordingBuilder builder(QSize(size, size));
    builder.AddImage(RedLabel(size), QRectF(0, 0, size, size));
    const plat::RingCentre centre = plat::RingMaskCentre(c.kind, size, size);
    const plat::Recording masked = plat::WithRingMask(builder.Finish(), centre, c.kind);
    QImage played(size, size, QImage::Format_RGB32);
    played.fill(Qt::black);
    {
        QPainter painter(&played);
        plat::PlayRecording(painter, masked);
    }
    ExpectMask(played, centre, c.innerRadius);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RingMaskPixels,
                         testing::Values(MaskCase{"Print", plat::RingMask::Print, plat::kRingPrintInnerRadius},
                                         MaskCase{"Preview", plat::RingMask::Preview, plat::kRingPreviewInnerRadius}),
                         [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// Radii from the label's middle on a label of 460 pixels: the print mask sits 5 pixels up and left.
TEST(RingMaskCentre, PrintsShiftedPreviewsInTheMiddle)
{
    const QImage label = RedLabel(460);
    const QImage print = rt::ToQImage(plat::WithRingMask(rt::FromQImage(label), plat::RingMaskCentre(plat::RingMask::Print, 460, 460), plat::RingMask::Print));
    const QImage preview = rt::ToQImage(plat::WithRingMask(rt::FromQImage(label), plat::RingMaskCentre(plat::RingMask::Preview, 460, 460), plat::RingMask::Preview));
    // Offsets from the pixel in the middle; the distances from the print and the preview centres.
    struct Spot { int dx, dy; QRgb print, preview; } spots[] = {
        {0, 0, kWhite, kWhite},
        {-59, 0, kWhite, kWhite},   // 54, 59
        {64, 0, kRed, kRed},        // 70, 65
        {0, 59, kRed, kWhite},      // 65, 60
        {100, 0, kRed, kRed},
        {221, 0, kWhite, kRed},     // 227, 222: the print ring starts at 223, the preview's at 228
        {-221, 0, kRed, kRed},      // 216, 221
        {0, 224, kWhite, kRed},     // 230, 225
        {0, 229, kWhite, kWhite},   // 235, 230
    };
    for (const Spot& s : spots) {
        const int x = 230 + s.dx, y = 230 + s.dy;
        SCOPED_TRACE(std::to_string(s.dx) + "," + std::to_string(s.dy));
        EXPECT_EQ(print.pixel(x, y) | 0xFF000000u, s.print);
        EXPECT_EQ(preview.pixel(x, y) | 0xFF000000u, s.preview);
    }
    // The label keeps its own pixels: the mask goes onto a copy.
    EXPECT_EQ(label.pixel(230, 230) | 0xFF000000u, kRed);
}

TEST(RingMaskCentre, AnEmptyPictureStaysEmpty)
{
    EXPECT_TRUE(plat::WithRingMask(rt::PictureData(), {10, 10}, plat::RingMask::Print).IsEmpty());
    EXPECT_TRUE(plat::WithRingMask(plat::Recording(), {10, 10}, plat::RingMask::Print).IsEmpty());
}

}  // namespace
