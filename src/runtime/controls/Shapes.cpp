// Shapes and lines.
#include "runtime/Controls.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

namespace {

// Draws shapes and straight lines as child widgets that let the mouse through. Each control makes
// a widget that points back to it, and each paint reads the control's fields afresh, so a setter
// stores its value and then asks the widget to update. BeforeDestroy clears the back pointer, so a
// paint that comes later draws nothing. A shape fills the bounds of its widget; a line works the
// other way round, with Place deriving the bounds from its two ends.
class ShapeWidget : public QWidget {
public:
    ShapeWidget(Shape* s, QWidget* parent) : QWidget(parent), shape(s)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    Shape* shape;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!shape)
            return;
        const auto& s = shape->ShapeState();
        QPainter p(this);
        // Without a border the width counts as 0, which removes both the pen and the inset below.
        const int bw = s.borderStyle ? s.borderWidth : 0;
        // A pen is centred on its outline, so half its width is taken off inside. A 100 by 60
        // widget with a border of 2 gives a rectangle at (1, 1) of 97.5 by 57.5.
        QRectF r = QRectF(rect()).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0 - (bw ? 0.5 : 0), -bw / 2.0 - (bw ? 0.5 : 0));
        // These kinds have equal sides: the shorter side, centred. 97.5 by 57.5 becomes a square
        // of 57.5.
        if (s.shape == 1 || s.shape == 3 || s.shape == 5) {
            const double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        p.setPen(bw ? QPen(ToQColor(s.borderColor), bw) : QPen(Qt::NoPen));
        QBrush brush(Qt::NoBrush);
        // A solid fill wins over the background; with neither, the inside stays see-through.
        if (s.fillStyle == 0)
            brush = QBrush(ToQColor(s.fillColor));
        else if (s.backStyle == 1)
            brush = QBrush(palette().color(QPalette::Window));
        p.setBrush(brush);
        switch (s.shape) {
        case 2: case 3: p.drawEllipse(r); break;
        // The corner radii follow the sides: 80 by 40 gets corners of 10 by 5.
        case 4: case 5: p.drawRoundedRect(r, r.width() / 8, r.height() / 8); break;
        default: p.drawRect(r); break;
        }
    }
};

class LineWidget : public QWidget {
public:
    LineWidget(rt::Line* l, QWidget* parent) : QWidget(parent), line(l) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    rt::Line* line;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!line)
            return;
        QPainter p(this);
        p.setPen(QPen(ToQColor(line->color), line->width));
        const QPoint origin = pos();
        const int ox = line->Parent().ChildOriginPx(true), oy = line->Parent().ChildOriginPx(false);
        // The ends are measured from the container, the painter from this widget, so the widget's
        // own position is taken off: an end at pixel 50 in a widget at 48 is drawn at 2.
        auto at = [&](double x, double y) { return QPointF(ox + PixelsX(x) - origin.x(), oy + PixelsY(y) - origin.y()); };
        p.drawLine(at(line->ends[0], line->ends[1]), at(line->ends[2], line->ends[3]));
    }
};

} // namespace

Shape::Shape(Form& owner, Container* container) : Control(owner, container) {}

QWidget* Shape::MakeWidget(QWidget* parent)
{
    // A new widget starts from the default properties.
    s_ = State{};
    return new ShapeWidget(this, parent);
}

// Touch comes before the field is used, since making the widget resets s_ and would wipe a value
// stored earlier.
#define KESTROVA_SHAPE_PROP(Type, Name, field)                                     \
    Type Shape::Name() { Touch(); return s_.field; }                               \
    void Shape::Name(Type v) { Touch(); s_.field = v; if (QWidget* w = WidgetIfLoaded()) w->update(); }
KESTROVA_SHAPE_PROP(int16_t, ShapeKind, shape)
KESTROVA_SHAPE_PROP(int32_t, BorderColor, borderColor)
KESTROVA_SHAPE_PROP(int16_t, BorderWidth, borderWidth)
KESTROVA_SHAPE_PROP(int16_t, BorderStyle, borderStyle)
KESTROVA_SHAPE_PROP(int16_t, FillStyle, fillStyle)
KESTROVA_SHAPE_PROP(int32_t, FillColor, fillColor)
KESTROVA_SHAPE_PROP(int16_t, BackStyle, backStyle)
#undef KESTROVA_SHAPE_PROP

void Shape::BeforeDestroy()
{
    if (auto* w = dynamic_cast<ShapeWidget*>(WidgetIfLoaded()))
        w->shape = nullptr;
}

void Shape::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const Shape*>(&other))
        s_ = o->s_;
}

Line::Line(Form& owner, Container* container) : Control(owner, container) {}

QWidget* Line::MakeWidget(QWidget* parent)
{
    std::fill(std::begin(ends), std::end(ends), 0.0);
    color = static_cast<int32_t>(0x80000008);
    width = 1;
    return new LineWidget(this, parent);
}

void Line::BeforeDestroy()
{
    if (auto* w = dynamic_cast<LineWidget*>(WidgetIfLoaded()))
        w->line = nullptr;
}

void Line::Place()
{
    // Room for the stroke on each side, without which a level or upright line would have bounds of
    // no height or width. With 15 twips to the pixel and width 1, pad is 30: ends at 300 and 900
    // give left 270 and width 660.
    const double pad = TwipsX(width + 1);
    c_.left = std::min(ends[0], ends[2]) - pad;
    c_.top = std::min(ends[1], ends[3]) - pad;
    c_.width = std::abs(ends[2] - ends[0]) + 2 * pad;
    c_.height = std::abs(ends[3] - ends[1]) + 2 * pad;
    ApplyGeometry();
    if (QWidget* w = WidgetIfLoaded())
        w->update();
}

float Line::X1() { Touch(); return static_cast<float>(ends[0] / UnitTwips(true)); }
float Line::Y1() { Touch(); return static_cast<float>(ends[1] / UnitTwips(false)); }
float Line::X2() { Touch(); return static_cast<float>(ends[2] / UnitTwips(true)); }
float Line::Y2() { Touch(); return static_cast<float>(ends[3] / UnitTwips(false)); }
// Callers use the container's unit, ends holds twips: at 15 twips to the unit, 10 is stored as
// 150.
void Line::X1(float v) { Touch(); ends[0] = v * UnitTwips(true); Place(); }
void Line::Y1(float v) { Touch(); ends[1] = v * UnitTwips(false); Place(); }
void Line::X2(float v) { Touch(); ends[2] = v * UnitTwips(true); Place(); }
void Line::Y2(float v) { Touch(); ends[3] = v * UnitTwips(false); Place(); }
int32_t Line::BorderColor() { Touch(); return color; }
void Line::BorderColor(int32_t c) { Touch(); color = c; Place(); }
int16_t Line::BorderWidth() { Touch(); return width; }
// Widths below 1 become 1. Place must follow, as the padding depends on the width.
void Line::BorderWidth(int16_t w) { Touch(); width = std::max<int16_t>(1, w); Place(); }

void Line::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const rt::Line*>(&other)) {
        std::copy(std::begin(o->ends), std::end(o->ends), std::begin(ends));
        color = o->color;
        width = o->width;
        // Comes last, so that the bounds are worked out from the copied ends and width.
        Place();
    }
}

} // namespace rt
