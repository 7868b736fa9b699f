// Picture boxes: a container, a picture and a drawing surface.
#include "runtime/Controls.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

// What the box holds besides the common properties. MakeWidget replaces it whole, so a new widget
// starts with no picture, no drawing and default settings.
struct PictureBox::Impl {
    QImage picture;   // the Picture property, drawn at the top left
    QImage drawing;   // what Print, Line, Circle drew (transparent elsewhere)
    bool drawn = false;   // something was drawn since the last Cls: an empty layer is not painted
    // The same drawing as vectors, replayed where the box is recorded for a print so that its text
    // stays text. Dropped, leaving the layer alone, once it passes a budget or no longer matches
    // the layer (resized); a Cls starts it again.
    std::vector<std::function<void(QPainter&)>> strokes;
    // An estimate that Record adds up, not a measured size.
    size_t strokeBytes = 0;
    bool strokesMatch = true;
    // The border is a flag, 0 or 1; when set it takes 2 pixels on each side. drawWidth is in
    // pixels, whatever the scale.
    int16_t border = 1, scaleMode = vbTwips, align = vbAlignNone, drawWidth = 1;
    bool autoRedraw = false, autoSize = false;
    double currentX = 0, currentY = 0;   // in the box's scale
    // While set, it replaces the widget's font in Print, TextWidth and TextHeight.
    std::optional<LogFont> logFont;
    // paintPending: a Paint is queued, so no second one is. inPaint: the Paint handler is running
    // and must not be entered again.
    bool paintPending = false, inPaint = false;
};

namespace {

// Whether a painter records or prints rather than filling pixels. There the drawing goes as
// vectors; on the screen and into images it goes as the layer's own pixels.
bool KeepsVectors(QPainter& p)
{
    const QPaintEngine* engine = p.paintEngine();
    return engine && (engine->type() == QPaintEngine::Picture || engine->type() == QPaintEngine::Pdf);
}

// Paints in layers: background, picture, drawing, then the border. It reads the box's Impl at each
// paint, and nothing once BeforeDestroy has cleared the pointer.
class PictureWidget : public QWidget {
public:
    PictureWidget(PictureBox* b, QWidget* parent) : QWidget(parent), box(b)
    {
        // It paints its whole rectangle: what lies under it is hidden (a capture leaves it out).
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    PictureBox* box;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!box)
            return;
        auto& d = box->PImpl();
        QPainter p(this);
        // The picture and the drawing start inside the border, so the layer's (0, 0) is the
        // widget's (2, 2) when there is one.
        const int b = d.border ? 2 : 0;
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (!d.picture.isNull())
            p.drawImage(QPoint(b, b), d.picture);
        if (d.drawn && !d.drawing.isNull()) {
            if (KeepsVectors(p) && d.strokesMatch) {
                p.save();
                p.translate(b, b);
                // Drawing on the layer is cut at its edges; the replayed strokes need the same cut
                // or they would run over the border. Intersecting keeps the clip the painter came
                // with.
                p.setClipRect(QRect(QPoint(0, 0), d.drawing.size()), Qt::IntersectClip);
                for (const auto& stroke : d.strokes)
                    stroke(p);
                p.restore();
            } else {
                p.drawImage(QPoint(b, b), d.drawing);
            }
        }
        // Two rings of lines, the upper left sides darker than the lower right ones, give a sunken
        // look.
        if (b) {
            const QRect r = rect().adjusted(0, 0, -1, -1);
            p.setPen(QColor(0x80, 0x80, 0x80));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(QColor(0xFF, 0xFF, 0xFF));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            const QRect i = r.adjusted(1, 1, -1, -1);
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.drawLine(i.topLeft(), i.topRight());
            p.drawLine(i.topLeft(), i.bottomLeft());
            p.setPen(QColor(0xD4, 0xD0, 0xC8));
            p.drawLine(i.bottomLeft(), i.bottomRight());
            p.drawLine(i.topRight(), i.bottomRight());
        }
    }
};

// Starts from the base font and changes what the LogFont sets: an empty face name, a height of 0
// and a weight of 0 keep the base's value. Italic, underline and strike-out are taken over even
// when off. The escapement is left to Print, since a QFont has no angle.
QFont FontOf(const LogFont& lf, const QFont& base)
{
    QFont f = base;
    if (!lf.lfFaceName.empty())
        f.setFamily(detail::ScreenFamily(lf.lfFaceName));
    // A negative height is the character height itself, so -13 gives 13 pixels; a positive one is
    // a cell height, so 20 gives 16.
    if (lf.lfHeight < 0)
        f.setPixelSize(-lf.lfHeight);
    else if (lf.lfHeight > 0)
        f.setPixelSize(std::max(1, lf.lfHeight * 4 / 5));   // a cell height: about 4/5 of it is the character
    if (lf.lfWeight > 0)
        f.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    return f;
}

} // namespace

PictureBox::PictureBox(Form& owner, Container* container) : Control(owner, container), p_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PictureBox::~PictureBox() = default;

QWidget* PictureBox::MakeWidget(QWidget* parent)
{
    *p_ = Impl{};
    return new PictureWidget(this, parent);
}

void PictureBox::AfterCreate()
{
    // paintEvent fills the whole rectangle itself.
    if (QWidget* w = WidgetIfLoaded())
        w->setAutoFillBackground(false);
    ApplyColours();
}

void PictureBox::BeforeDestroy()
{
    // A paint that still reaches the widget must not go back to a control being taken down.
    if (auto* w = dynamic_cast<PictureWidget*>(WidgetIfLoaded()))
        w->box = nullptr;
}

void PictureBox::ApplyColours()
{
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return;
    QPalette pal = w->palette();
    // Affects the background at once. Drawings take c_.fore when they are made, so a new fore
    // colour does not change what is already drawn.
    pal.setColor(QPalette::Window, ToQColor(c_.back));
    pal.setColor(QPalette::WindowText, ToQColor(c_.fore));
    w->setPalette(pal);
    w->update();
}

int16_t PictureBox::BorderStyle() { Touch(); return p_->border; }

void PictureBox::BorderStyle(int16_t style)
{
    Touch();
    // Any style but 0 counts as the one border there is; the code elsewhere only tests it as a
    // flag.
    p_->border = style ? 1 : 0;
    ApplyGeometry();
    for (Control* c : StackOrder())
        c->Move(c->Left());   // children sit inside the border
    if (QWidget* w = WidgetIfLoaded())
        w->update();
}

int16_t PictureBox::AutoRedraw() { Touch(); return p_->autoRedraw ? -1 : 0; }
void PictureBox::AutoRedraw(bool on) { Touch(); p_->autoRedraw = on; }
int16_t PictureBox::AutoSize() { Touch(); return p_->autoSize ? -1 : 0; }

// Fits the box to its picture once, now; setting a new Picture calls this again. With no picture,
// or when turned off, the size stays as it is.
void PictureBox::AutoSize(bool on)
{
    Touch();
    p_->autoSize = on;
    if (on && !p_->picture.isNull()) {
        // 2 pixels on each side: a picture of 100 by 50 makes a bordered box of 104 by 54.
        const int b = p_->border ? 4 : 0;
        c_.width = TwipsX(p_->picture.width() + b);
        c_.height = TwipsY(p_->picture.height() + b);
        ApplyGeometry();
    }
}

int16_t PictureBox::Align() { Touch(); return p_->align; }

void PictureBox::Align(int16_t align)
{
    Touch();
    p_->align = align;
    // The container does the placing; this only tells it that something changed.
    container_->ChildLayoutChanged();
}

int16_t PictureBox::ScaleMode() { Touch(); return p_->scaleMode; }
// Changes the unit of later coordinates. The drawing stays as it is, and CurrentX and CurrentY
// keep their numbers without conversion.
void PictureBox::ScaleMode(int16_t mode) { Touch(); p_->scaleMode = mode; }

double PictureBox::ChildUnitTwips(bool horizontal) { return TwipsPerUnit(p_->scaleMode, horizontal); }
double PictureBox::EventUnitTwips(bool horizontal) { return TwipsPerUnit(p_->scaleMode, horizontal); }
// Must agree with the border width used in paintEvent and Surface, or children and drawing would
// not share an origin.
int PictureBox::ChildOriginPx(bool) { return p_->border ? 2 : 0; }

QWidget* PictureBox::ChildHost()
{
    Touch();
    EnsureCreated();
    return WidgetIfLoaded();
}

float PictureBox::ScaleWidth()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    // The width between the borders: a bordered box 104 pixels wide has 100, which at 15 twips a
    // pixel and 1 twip a unit gives 1500. max keeps a box narrower than its borders at 0.
    const int inner = w ? std::max(0, w->width() - 2 * ChildOriginPx(true)) : 0;
    return static_cast<float>(TwipsX(inner) / ChildUnitTwips(true));
}

float PictureBox::ScaleHeight()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    const int inner = w ? std::max(0, w->height() - 2 * ChildOriginPx(false)) : 0;
    return static_cast<float>(TwipsY(inner) / ChildUnitTwips(false));
}

float PictureBox::CurrentX() { Touch(); return static_cast<float>(p_->currentX); }
void PictureBox::CurrentX(float x) { Touch(); p_->currentX = x; }
float PictureBox::CurrentY() { Touch(); return static_cast<float>(p_->currentY); }
void PictureBox::CurrentY(float y) { Touch(); p_->currentY = y; }
int16_t PictureBox::DrawWidth() { Touch(); return p_->drawWidth; }
void PictureBox::DrawWidth(int16_t pixels) { Touch(); p_->drawWidth = std::max<int16_t>(1, pixels); }

namespace {

// Pixel positions of a point in the box's scale.
QPointF ToPx(PictureBox& b, double x, double y)
{
    // From units to twips to pixels, counted from the layer's corner and so without the border:
    // 300 units of 1 twip at 15 twips a pixel give 20.
    return QPointF(x * b.ChildUnitTwips(true) / Screen().TwipsPerPixelX(), y * b.ChildUnitTwips(false) / Screen().TwipsPerPixelY());
}

// A box drawn on again and again without Cls keeps only its layer.
constexpr size_t kStrokeBudgetBytes = 256 * 1024;
// With this figure 1024 strokes without text just fill the budget, and the next one drops them
// all.
constexpr size_t kStrokeBytes = 256;   // about what one stroke holds besides its text

// Gives up the vectors until the next Cls: with strokesMatch off, Record takes no more and
// paintEvent uses the layer's pixels.
void DropStrokes(PictureBox::Impl& d)
{
    d.strokes.clear();
    // clear alone would keep the vector's memory.
    d.strokes.shrink_to_fit();
    d.strokeBytes = 0;
    d.strokesMatch = false;
}

// Right only when the layer is empty as well, since no strokes then stand for no drawing.
void ResetStrokes(PictureBox::Impl& d)
{
    DropStrokes(d);
    d.strokesMatch = true;
}

// Keeps a stroke just drawn on the layer, to be replayed onto a recording.
void Record(PictureBox::Impl& d, size_t textBytes, std::function<void(QPainter&)> stroke)
{
    // Strokes kept from here on would lack the earlier ones, and a replay would show only part of
    // the drawing.
    if (!d.strokesMatch)
        return;
    d.strokeBytes += kStrokeBytes + textBytes;
    if (d.strokeBytes > kStrokeBudgetBytes) {
        DropStrokes(d);
        return;
    }
    d.strokes.push_back(std::move(stroke));
}

// Draws a stroke on the layer and keeps it.
void Draw(PictureBox::Impl& d, QImage& layer, size_t textBytes, std::function<void(QPainter&)> stroke)
{
    {
        // The inner block ends the painter before anything else uses the image.
        QPainter p(&layer);
        stroke(p);
    }
    Record(d, textBytes, std::move(stroke));
}

// The drawing layer at the box's inner size, keeping what it held.
QImage& Surface(PictureBox& b, QWidget* w)
{
    auto& d = b.PImpl();
    const int border = d.border ? 2 : 0;
    // At least 1 by 1: a QImage of size 0 is null and cannot be painted on.
    const QSize want(std::max(1, w->width() - 2 * border), std::max(1, w->height() - 2 * border));
    if (d.drawing.size() != want) {
        QImage next(want, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined content.
        next.fill(Qt::transparent);
        if (!d.drawing.isNull()) {
            QPainter p(&next);
            // Drawn at the top left without scaling: growing adds transparent room, shrinking cuts
            // for good.
            p.drawImage(0, 0, d.drawing);
        }
        d.drawing = next;
        // The layer keeps what lay within both sizes: the vectors would bring back what it cut.
        if (d.drawn)
            DropStrokes(d);
    }
    return d.drawing;
}

// The drawing layer for a drawing about to be made on it.
QImage& Canvas(PictureBox& b, QWidget* w)
{
    // Surface must run before drawn is set: the first call makes the layer from nothing, and with
    // drawn already true it would take that for a resize and drop the strokes.
    QImage& layer = Surface(b, w);
    b.PImpl().drawn = true;
    return layer;
}

} // namespace

void PictureBox::Cls()
{
    Touch();
    if (QWidget* w = WidgetIfLoaded()) {
        Surface(*this, w).fill(Qt::transparent);
        // After Surface, which may itself have dropped the strokes on a resize; this turns
        // recording on again.
        ResetStrokes(*p_);
        p_->drawn = false;
        w->update();
    }
    p_->currentX = p_->currentY = 0;
}

// Stays in force until DeselectLogFont and applies to later text, not to what is printed already.
void PictureBox::SelectLogFont(const LogFont& font) { Touch(); p_->logFont = font; }
void PictureBox::DeselectLogFont() { Touch(); p_->logFont.reset(); }

float PictureBox::TextWidth(const std::string& text)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return 0;
    const QFontMetricsF fm(p_->logFont ? FontOf(*p_->logFont, w->font()) : w->font());
    double widest = 0;
    // The widest line counts, measured along the text, whatever the angle of a LogFont.
    for (const QString& line : detail::Lines(text).split('\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return static_cast<float>(TwipsX(widest) / ChildUnitTwips(true));
}

float PictureBox::TextHeight(const std::string& text)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return 0;
    const QFontMetricsF fm(p_->logFont ? FontOf(*p_->logFont, w->font()) : w->font());
    // split gives at least one entry, so even empty text has the height of a line.
    const auto lines = detail::Lines(text).split('\n').size();
    return static_cast<float>(TwipsY(fm.height() * lines) / ChildUnitTwips(false));
}

// Draws the lines at the current position, then moves it: by default to the left edge below the
// text, or with stayOnLine to the end of the last line.
void PictureBox::Print(const std::string& text, bool stayOnLine)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return;
    QImage& img = Canvas(*this, w);
    const QFont font = p_->logFont ? FontOf(*p_->logFont, w->font()) : w->font();
    const QFontMetricsF fm(font);
    // The escapement is in tenths of a degree counterclockwise, while rotate turns clockwise: 900
    // becomes -90.
    const double angle = p_->logFont ? -p_->logFont->lfEscapement / 10.0 : 0.0;
    const QStringList lines = detail::Lines(text).split('\n');
    const QPointF origin = ToPx(*this, p_->currentX, p_->currentY);
    const QColor colour = ToQColor(c_.fore);
    const double ascent = fm.ascent(), lineHeight = fm.height();
    // The stroke may run again long after this call, when the box is recorded, so it captures
    // values and takes nothing from the control or the widget.
    Draw(*p_, img, text.size(), [=](QPainter& p) {
        p.save();
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(colour);
        p.translate(origin);
        p.rotate(angle);   // the text's top left corner stays at the drawing position
        // drawText places the baseline, hence the ascent added to reach it from the top of the
        // line.
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QPointF(0, ascent + i * lineHeight), lines[i]);
        p.restore();
    });
    if (stayOnLine) {
        p_->currentX += TwipsX(fm.horizontalAdvance(lines.back())) / ChildUnitTwips(true);
        // The last line of the text is the one stayed on: with two lines of 20 pixels, at 15 twips
        // a pixel and 1 twip a unit, this adds 300, and the branch below adds 600.
        p_->currentY += TwipsY(fm.height() * (lines.size() - 1)) / ChildUnitTwips(false);
    } else {
        p_->currentX = 0;
        p_->currentY += TwipsY(fm.height() * lines.size()) / ChildUnitTwips(false);
    }
    w->update();
}

void PictureBox::Line(float x1, float y1, float x2, float y2, std::optional<int32_t> color, bool box, bool filled)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return;
    QImage& img = Canvas(*this, w);
    const QColor col = ToQColor(color ? *color : c_.fore);
    const QPen pen(col, p_->drawWidth);
    const QPointF a = ToPx(*this, x1, y1), b = ToPx(*this, x2, y2);
    Draw(*p_, img, 0, [=](QPainter& p) {
        p.save();
        p.setPen(pen);
        // The two points are opposite corners in either order; normalized sorts them. A filled box
        // is painted without a pen, so its outline adds nothing to its size.
        if (box) {
            const QRectF r = QRectF(a, b).normalized();
            if (filled)
                p.fillRect(r, col);
            else
                p.drawRect(r);
        } else {
            p.drawLine(a, b);
        }
        p.restore();
    });
    // The end point becomes the current position, ready for a Print that follows.
    p_->currentX = x2;
    p_->currentY = y2;
    w->update();
}

void PictureBox::Circle(float x, float y, float radius, std::optional<int32_t> color)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return;
    QImage& img = Canvas(*this, w);
    const QPen pen(ToQColor(color ? *color : c_.fore), p_->drawWidth);
    // The horizontal unit serves both axes, so the shape stays round in pixels.
    const double r = radius * ChildUnitTwips(true) / Screen().TwipsPerPixelX();
    const QPointF centre = ToPx(*this, x, y);
    Draw(*p_, img, 0, [=](QPainter& p) {
        p.save();
        p.setPen(pen);
        p.drawEllipse(centre, r, r);
        p.restore();
    });
    // The position moves to the centre, not to the rim.
    p_->currentX = x;
    p_->currentY = y;
    w->update();
}

void PictureBox::PSet(float x, float y, std::optional<int32_t> color)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return;
    QImage& img = Canvas(*this, w);
    const QPointF at = ToPx(*this, x, y);
    // floor and not a plain cast, which rounds towards 0: a point at -0.5 would land on pixel 0
    // instead of falling outside.
    const QPoint px(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    if (img.rect().contains(px)) {
        // Set, not blended, on the layer.
        const QColor colour = ToQColor(color ? *color : c_.fore);
        img.setPixelColor(px, colour);
        // The pixel is already set, so this calls Record directly and not Draw; a recording gets
        // it as a square of 1 by 1.
        Record(*p_, 0, [=](QPainter& p) { p.fillRect(QRect(px, QSize(1, 1)), colour); });
    }
    // The position moves even when the point lies outside the layer.
    p_->currentX = x;
    p_->currentY = y;
    w->update();
}

void PictureBox::Picture(const PictureData& picture)
{
    Touch();
    p_->picture = ToQImage(picture);
    // Fits the box to the new picture.
    if (p_->autoSize)
        AutoSize(true);
    if (QWidget* w = WidgetIfLoaded())
        w->update();
}

PictureData PictureBox::Picture()
{
    Touch();
    return FromQImage(p_->picture);
}

// What the box shows without its border: back colour, then picture, then drawing, in paintEvent's
// order. The result is opaque; child controls are not in it. Empty without a widget.
PictureData PictureBox::Image()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return {};
    const int border = p_->border ? 2 : 0;
    QImage out(std::max(1, w->width() - 2 * border), std::max(1, w->height() - 2 * border), QImage::Format_RGB32);
    out.fill(ToQColor(c_.back));
    QPainter p(&out);
    if (!p_->picture.isNull())
        p.drawImage(0, 0, p_->picture);
    if (!p_->drawing.isNull())
        p.drawImage(0, 0, p_->drawing);
    // The painter must be finished before the image is read.
    p.end();
    return FromQImage(out);
}

void PictureBox::Refresh()
{
    Touch();
    if (QWidget* w = WidgetIfLoaded())
        w->update();
    // Runs the handler at once, unlike SchedulePaint. A handler that calls Refresh itself gets the
    // repaint but does not start another Paint.
    if (!p_->autoRedraw && Paint && !p_->inPaint) {
        p_->inPaint = true;
        Fire(Paint);
        p_->inPaint = false;
    }
}

void PictureBox::OnShowOrResize()
{
    // Fits the layer to the new size now, so the Paint handler queued below finds it ready.
    if (QWidget* w = WidgetIfLoaded())
        Surface(*this, w);
    SchedulePaint();
    // An aligned box takes part in its container's layout, so its new size can move others.
    if (p_->align != vbAlignNone)
        container_->ChildLayoutChanged();
}

// Runs Paint from the event loop, so several shows and resizes in a row end in one Paint. With
// AutoRedraw on there is none.
void PictureBox::SchedulePaint()
{
    QWidget* w = WidgetIfLoaded();
    if (!w || p_->autoRedraw || p_->paintPending)
        return;
    p_->paintPending = true;
    // With w as context the timer dies with the widget; paintPending then stays set until
    // MakeWidget resets the Impl.
    QTimer::singleShot(0, w, [this] {
        // Cleared before the handler runs, so a resize made by the handler can queue another
        // Paint.
        p_->paintPending = false;
        // Checked now and not when queued, as the handler may have been set or removed in between.
        if (!WidgetIfLoaded() || p_->inPaint || !Paint)
            return;
        p_->inPaint = true;
        Fire(Paint);
        p_->inPaint = false;
    });
}

// Takes the template's picture and settings. The drawing, its strokes and the current position are
// not copied.
void PictureBox::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const PictureBox*>(&other)) {
        p_->picture = o->p_->picture;
        p_->border = o->p_->border;
        p_->scaleMode = o->p_->scaleMode;
        p_->autoRedraw = o->p_->autoRedraw;
        p_->autoSize = o->p_->autoSize;
        p_->drawWidth = o->p_->drawWidth;
        ApplyColours();
    }
}

} // namespace rt
