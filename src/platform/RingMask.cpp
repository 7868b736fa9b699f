/*
 * Works out where the white mask lies, builds its shape and paints it over a picture or a
 * recording. Both kinds of label go through PaintRingMask, so they get the same shape; the input
 * is left unchanged and a new label is returned.
 */
#include "platform/RingMask.h"

#include <QPicture>

#include "platform/RecordingQt.h"
#include "platform/RingMaskQt.h"
#include "runtime/FormsQt.h"

namespace plat {

RingCentre RingMaskCentre(RingMask kind, double widthPx, double heightPx)
{
    // A label of 400 by 400 gives (195, 195) for Print and (200, 200) for Preview.
    const double shift = kind == RingMask::Print ? 5 : 0;
    return {widthPx / 2 - shift, heightPx / 2 - shift};
}

QPainterPath RingMaskPath(QPointF centre, RingMask kind)
{
    // The old program drew a circle for every whole radius, which left specks between them; the
    // filled path is the result it meant. Odd-even filling leaves the face between disc and ring.
    const double inner = kind == RingMask::Print ? kRingPrintInnerRadius : kRingPreviewInnerRadius;
    QPainterPath path;
    // With the Print radii, a point 50 from the centre lies in three circles and is filled, one at
    // 100 lies in two and stays open, one at 300 lies in one and is filled.
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(centre, kRingHoleRadius, kRingHoleRadius);
    path.addEllipse(centre, inner, inner);
    path.addEllipse(centre, kRingOuterRadius, kRingOuterRadius);
    return path;
}

void PaintRingMask(QPainter& painter, QPointF centre, RingMask kind)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RingMaskPath(centre, kind), Qt::white);
    painter.restore();
}

rt::PictureData WithRingMask(const rt::PictureData& picture, RingCentre centre, RingMask kind)
{
    QImage image = rt::ToQImage(picture);
    if (image.isNull())
        return picture;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        PaintRingMask(painter, QPointF(centre.x, centre.y), kind);
    }
    return rt::FromQImage(image);
}

Recording WithRingMask(const Recording& recording, RingCentre centre, RingMask kind)
{
    if (recording.IsEmpty())
        return recording;
    QPicture mask;
    {
        QPainter painter(&mask);
        PaintRingMask(painter, QPointF(centre.x, centre.y), kind);
    }
    RecordingBuilder builder(recording);
    // Added last, so the mask covers every earlier step.
    builder.AddVector(mask);
    return builder.Finish();
}

}  // namespace plat
