// The ring mask on any painter (an image, a recording, a printer page), for the platform layer.
#pragma once
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include "platform/RingMask.h"

namespace plat {

// The white area of the mask: the centre disc and the outer ring, as one path.
QPainterPath RingMaskPath(QPointF centre, RingMask kind);
// Fills the path in white, in the painter's present coordinates.
void PaintRingMask(QPainter& painter, QPointF centre, RingMask kind);

}  // namespace plat
