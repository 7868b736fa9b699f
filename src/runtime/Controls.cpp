// The controls over Qt widgets: common properties, the event tap that gives every control its own
// mouse presses, stacking in bands, and each control type.
#include "runtime/Controls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

// ---------------------------------------------------------------- helpers

namespace detail {

// Press and release events concern a single button, so one code is enough. A button outside these
// three gives 0, and the mouse handler still runs with that 0.
int16_t ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

// Move events need the whole set of held buttons, so the codes are combined as bits: with left and
// right held, the result is vbLeftButton | vbRightButton. With nothing held it is 0, which is what
// a plain hover reports.
int16_t ButtonsOf(Qt::MouseButtons b)
{
    int16_t out = 0;
    if (b & Qt::LeftButton) out |= vbLeftButton;
    if (b & Qt::RightButton) out |= vbRightButton;
    if (b & Qt::MiddleButton) out |= vbMiddleButton;
    return out;
}

int16_t ShiftOf(Qt::KeyboardModifiers m)
{
    int16_t out = 0;
    if (m & Qt::ShiftModifier) out |= vbShiftMask;
    if (m & Qt::ControlModifier) out |= vbCtrlMask;
    if (m & Qt::AltModifier) out |= vbAltMask;
    return out;
}

// Translates Qt's key values to the virtual key codes that KeyDown handlers compare with. Qt
// numbers digits, letters and function keys consecutively, so those are an offset from a base: C
// is 65 + 2 = 67 and F5 is 112 + 4 = 116. The keypad modifier picks between two codes for the same
// character, so 5 is 53 on the main row and 101 on the keypad. A key that is not listed gives 0.
int16_t VbKeyCode(int key, Qt::KeyboardModifiers m)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<int16_t>((m & Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : 48 + (key - Qt::Key_0));
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<int16_t>(65 + (key - Qt::Key_A));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16)
        return static_cast<int16_t>(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return (m & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (m & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Period: return (m & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash: return (m & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    default: return 0;
    }
}

QString Text(const std::string& s) { return ToQString(s); }
std::string Utf8(const QString& s) { return FromQString(s); }

QString Lines(const std::string& s)
{
    QString t = ToQString(s);
    // The pair must go first. If lone returns were replaced before it, "a\r\nb" would become
    // "a\n\nb" and show an empty line between the two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

// Values without a case, vbDefault among them, come out as the arrow. Callers that want the
// widget's own cursor therefore test for vbDefault first, as Control::MousePointer does with
// unsetCursor.
Qt::CursorShape CursorFor(int16_t pointer)
{
    switch (pointer) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizePointer: case vbSizeAll: return Qt::SizeAllCursor;
    case vbSizeNESW: return Qt::SizeBDiagCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeNWSE: return Qt::SizeFDiagCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbArrowQuestion: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

// Turns the Qt events of a watched widget into the control's Fire calls. It returns false for
// everything but key presses, so the widget still does its normal work afterwards; for a key press
// the control's KeyEvent decides, and true keeps the key from the widget.
bool EventTap::eventFilter(QObject* watched, QEvent* e)
{
    // The control sets this pointer to null when it is destroyed or drops its widget. Since the
    // widget may outlive that moment until the idle clean-up, late events have to end here.
    Control* c = control;
    if (!c)
        return false;
    const bool isMouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
                         e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::MouseMove;
    // A control with a viewport has two taps. The one on the viewport has mouseOnly set and passes
    // over focus, key, show and resize events; the one on the widget itself has mouse cleared and
    // passes over mouse events. This way one press is not reported twice.
    if (isMouse ? !mouse : mouseOnly)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        // The handlers run before the widget's own handling; the widget still gets the event, and
        // WA_NoMousePropagation keeps it from going on to the container.
        auto* me = static_cast<QMouseEvent*>(e);
        const double x = me->position().x(), y = me->position().y();
        const int16_t shift = ShiftOf(me->modifiers());
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            c->FireMouseDown(ButtonOf(me->button()), shift, x, y);
            break;
        case QEvent::MouseButtonRelease: {
            QWidget* w = qobject_cast<QWidget*>(watched);
            // The position is relative to the watched widget, so a release after dragging off it
            // falls outside its rectangle. That release still raises MouseUp, but it does not
            // become a click.
            const bool inside = w && w->rect().contains(me->position().toPoint());
            c->FireMouseUp(ButtonOf(me->button()), shift, x, y, inside);
            // The member is read again instead of using c, because the MouseUp handler that has
            // just run may have unloaded the control, which clears the pointer.
            if (control && inside && me->button() == Qt::LeftButton)
                control->FireClick();   // only the types that click on release act on it
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (me->button() == Qt::LeftButton)
                c->FireDblClick();
            break;
        default:
            c->FireMouseMove(ButtonsOf(me->buttons()), shift, x, y);
            break;
        }
        return false;
    }
    case QEvent::FocusIn:
        c->FireGotFocus();
        return false;
    case QEvent::FocusOut:
        c->FireLostFocus();
        return false;
    case QEvent::KeyPress:
        return c->KeyEvent(e);
    case QEvent::Show:
    case QEvent::Resize:
        c->OnShowOrResize();
        return false;
    default:
        return false;
    }
}

} // namespace detail

using detail::EventTap;
using detail::Text;
using detail::Utf8;

// Accepts both forms of the old colour value. With the high bit set, the low byte is an index of a
// system colour, which is looked up in the application's current palette: 0x8000000F gives the
// button colour. An index without a case falls back to the window colour.
QColor ToQColor(int32_t color)
{
    const uint32_t c = static_cast<uint32_t>(color);
    if (c & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (c & 0xFF) {
        case 0x01: return pal.color(QPalette::Window);          // desktop
        case 0x02: case 0x0D: return pal.color(QPalette::Highlight);
        case 0x05: return pal.color(QPalette::Base);            // window background
        case 0x06: return pal.color(QPalette::Dark);            // window frame
        case 0x07: return pal.color(QPalette::Text);            // menu text
        case 0x08: return pal.color(QPalette::Text);            // window text
        case 0x0C: return QColor(0x80, 0x80, 0x80);             // MDI workspace
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x0F: return pal.color(QPalette::Button);          // button face
        case 0x10: return pal.color(QPalette::Mid);             // button shadow
        case 0x11: return pal.color(QPalette::PlaceholderText); // grey text
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x14: return pal.color(QPalette::Light);
        case 0x18: return pal.color(QPalette::ToolTipBase);
        case 0x17: return pal.color(QPalette::ToolTipText);
        default: return pal.color(QPalette::Window);
        }
    }
    // The plain form keeps red in the lowest byte, the reverse of the usual web order: 0x0000FF is
    // pure red, and 0xFF8000 has red 0, green 128 and blue 255.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Packs the channels with red lowest, so red 0x12, green 0x34 and blue 0x56 give 0x563412. The
// alpha channel is dropped, and the result never has the high bit set, so it cannot be taken for a
// system colour.
int32_t FromQColor(const QColor& color)
{
    return static_cast<int32_t>(uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16));
}

QImage ToQImage(const PictureData& picture) { return picture.impl ? picture.impl->image : QImage(); }

// Wraps the image in a shared, separately allocated holder. Copies of the PictureData then point
// at the same holder, so passing pictures around does not copy pixels. A null image is accepted
// and makes a picture for which IsEmpty is true.
PictureData FromQImage(const QImage& image)
{
    PictureData p;
    auto impl = std::make_shared<detail::PictureImpl>();
    impl->image = image;
    p.impl = impl;
    return p;
}

PictureData::PictureData() = default;
PictureData::~PictureData() = default;
PictureData::PictureData(const PictureData&) = default;
PictureData& PictureData::operator=(const PictureData&) = default;
bool PictureData::IsEmpty() const { return !impl || impl->image.isNull(); }
int PictureData::WidthPx() const { return impl ? impl->image.width() : 0; }
int PictureData::HeightPx() const { return impl ? impl->image.height() : 0; }

// ---------------------------------------------------------------- Control

struct Control::WidgetRef {
    // These are guarded pointers: Qt clears them when the object is deleted, for instance together
    // with its parent widget. Code that tests the widget for null therefore stays correct even
    // when the deletion did not come from this class.
    QPointer<QWidget> widget;
    QPointer<EventTap> tap, mouseTap;
};

// Without a container the form itself takes that part. No widget is made here: MakeWidget is
// virtual and the derived class does not exist yet while this constructor runs, so creation waits
// for PartLoad.
Control::Control(Form& owner, Container* container)
    : owner_(owner), container_(container ? container : &owner), w_(std::make_unique<WidgetRef>())
{
    owner_.RegisterPart(this);
}

// The form must forget this part before the memory goes. The taps are cut off before the widget is
// deleted, so events sent during its destruction do not reach a half-destroyed control. Widgets
// must not be deleted once the Qt application object is gone, hence the test of the instance.
Control::~Control()
{
    owner_.DetachPart(this);
    if (w_->widget) {
        container_->Unstack(this);
        if (w_->tap) w_->tap->control = nullptr;
        if (w_->mouseTap) w_->mouseTap->control = nullptr;
        if (QCoreApplication::instance())
            delete w_->widget.data();
    }
}

// Property accessors call this first, so using a control of a form that is not loaded loads the
// form. Code that runs while the form is being built or taken down uses WidgetIfLoaded instead,
// which has no such effect.
void Control::Touch() { owner_.Load(); }

QWidget* Control::WidgetIfLoaded() const { return w_->widget; }

QWidget* Control::Widget()
{
    Touch();
    return w_->widget;
}

// The widget at which mouse events arrive. Types built on a scroll area override it to name their
// viewport; EnsureCreated calls it after the widget has been stored, because the overrides look
// the widget up again.
QWidget* Control::MouseWidget() { return w_->widget; }

// Puts the common values back to their defaults before creating the widget, so a form loaded a
// second time does not inherit what was set during its first life. DefaultState runs after the
// reset because it overrides some of those defaults for the control's type.
void Control::PartLoad()
{
    c_ = Common{};
    DefaultState(c_);
    pressed_ = false;
    EnsureCreated();
}

// Makes the widget if there is none and brings it in line with the stored values. It can be called
// repeatedly: an existing widget ends it at once. If the container has no host widget, the control
// simply stays without one, which is why the other methods test for null.
void Control::EnsureCreated()
{
    if (w_->widget)
        return;
    QWidget* parent = container_->ChildHost();
    if (!parent)
        return;
    QWidget* w = MakeWidget(parent);
    if (!w)
        return;
    w_->widget = w;
    w->setMouseTracking(true);
    // Presses stay with the control: none goes on to its container, handled or not.
    w->setAttribute(Qt::WA_NoMousePropagation);
    QWidget* mouse = MouseWidget();
    w_->tap = new EventTap(this, w);
    if (mouse && mouse != w) {
        // A list's or an editor's presses arrive at its viewport; its keys and focus at itself.
        mouse->setAttribute(Qt::WA_NoMousePropagation);
        mouse->setMouseTracking(true);
        w_->mouseTap = new EventTap(this, mouse);
        w_->mouseTap->mouseOnly = true;
        mouse->installEventFilter(w_->mouseTap);
        w_->tap->mouse = false;
    }
    // The tap goes in before the widget gets its geometry and is shown, so the first resize and
    // show events already reach OnShowOrResize. A PictureBox depends on that for sizing its
    // drawing layer and queueing its first Paint.
    w->installEventFilter(w_->tap);
    ApplyFont();
    ApplyColours();
    ApplyGeometry();
    w->setEnabled(c_.enabled);
    if (!c_.tip.empty())
        w->setToolTip(Text(c_.tip));
    AfterCreate();
    w->setVisible(c_.visible);
    // A new control goes to the front, so controls created later cover those created earlier in
    // the same band until ZOrder changes it.
    container_->Stack(this, true);
}

// Takes the control off the screen while the control object itself lives on. BeforeDestroy has to
// come first, since its overrides find the widget through WidgetIfLoaded in order to clear the
// back pointer it holds. After that the container and the taps let go, and only then is the
// pointer dropped.
void Control::PartUnload()
{
    if (!w_->widget)
        return;
    BeforeDestroy();
    container_->Unstack(this);
    if (w_->tap) w_->tap->control = nullptr;
    if (w_->mouseTap) w_->mouseTap->control = nullptr;
    QWidget* w = w_->widget;
    w->hide();
    // The widget may be inside its own event handler right now: it goes once the form is idle.
    owner_.Impl().Bury(w);
    w_->widget = nullptr;
    owner_.Bury(nullptr);   // makes sure the idle clean-up runs
}

// Swaps the widget for a new one, for a property that needs another Qt class, as
// TextBox::MultiLine does. It goes through EnsureCreated and not PartLoad, so position, colours,
// font and the other common values survive. What was held in the old widget itself is lost unless
// the caller saves it.
void Control::Recreate()
{
    if (!w_->widget)
        return;
    const bool front = true;
    BeforeDestroy();
    container_->Unstack(this);
    if (w_->tap) w_->tap->control = nullptr;
    if (w_->mouseTap) w_->mouseTap->control = nullptr;
    QWidget* old = w_->widget;
    old->hide();
    owner_.Impl().Bury(old);
    w_->widget = nullptr;
    owner_.Bury(nullptr);
    EnsureCreated();
    (void)front;
}

// The number of twips in one unit of the container's scale. It converts the control's own position
// and size; mouse coordinates use EventUnitTwips instead, which a PictureBox answers from its own
// scale.
double Control::UnitTwips(bool horizontal) { return container_->ChildUnitTwips(horizontal); }

// The stored position is in twips relative to the container's inner area, and the container's
// origin is added in pixels. With 15 twips to the pixel, a left of 1500 is pixel 100, or 102
// inside a PictureBox with a border. Negative sizes become 0.
void Control::ApplyGeometry()
{
    QWidget* w = w_->widget;
    if (!w)
        return;
    const int ox = container_->ChildOriginPx(true), oy = container_->ChildOriginPx(false);
    w->setGeometry(ox + PixelsX(c_.left), oy + PixelsY(c_.top), std::max(0, PixelsX(c_.width)),
                   std::max(0, PixelsY(c_.height)));
}

// Values are kept in twips and converted on the way in and out, so they hold good when the
// container's scale changes. In a container whose unit is 15 twips, Left(10) stores 150 and Left()
// gives 10 again.
float Control::Left() { Touch(); return static_cast<float>(c_.left / UnitTwips(true)); }
float Control::Top() { Touch(); return static_cast<float>(c_.top / UnitTwips(false)); }
float Control::Width() { Touch(); return static_cast<float>(c_.width / UnitTwips(true)); }
float Control::Height() { Touch(); return static_cast<float>(c_.height / UnitTwips(false)); }
void Control::Left(float v) { Touch(); c_.left = v * UnitTwips(true); ApplyGeometry(); }
void Control::Top(float v) { Touch(); c_.top = v * UnitTwips(false); ApplyGeometry(); }
// A changed size can move neighbours that the container lays out, so it is told. Negative sizes
// are stored as 0, while Left and Top accept negative values, which put the control partly or
// wholly outside the container.
void Control::Width(float v) { Touch(); c_.width = std::max(0.0, v * UnitTwips(true)); ApplyGeometry(); container_->ChildLayoutChanged(); }
void Control::Height(float v) { Touch(); c_.height = std::max(0.0, v * UnitTwips(false)); ApplyGeometry(); container_->ChildLayoutChanged(); }

// Values not given stay as they are. The stored numbers are all updated before the single
// ApplyGeometry, so the widget does not pass through positions in between as it would with
// separate calls to Left, Top, Width and Height.
void Control::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height)
{
    Touch();
    c_.left = left * UnitTwips(true);
    if (top) c_.top = *top * UnitTwips(false);
    if (width) c_.width = std::max(0.0, *width * UnitTwips(true));
    if (height) c_.height = std::max(0.0, *height * UnitTwips(false));
    ApplyGeometry();
    container_->ChildLayoutChanged();
}

// Yes/no properties are read as -1 or 0, the old Basic values for True and False, in which -1 has
// every bit set. A caller comparing with 1 would not get a match.
int16_t Control::Visible() { Touch(); return c_.visible ? -1 : 0; }

void Control::Visible(bool visible)
{
    Touch();
    c_.visible = visible;
    if (QWidget* w = w_->widget)
        w->setVisible(visible);
    container_->ChildLayoutChanged();
}

int16_t Control::Enabled() { Touch(); return c_.enabled ? -1 : 0; }

void Control::Enabled(bool enabled)
{
    Touch();
    c_.enabled = enabled;
    if (QWidget* w = w_->widget)
        w->setEnabled(enabled);
}

std::string Control::Tag() { Touch(); return c_.tag; }
void Control::Tag(const std::string& tag) { Touch(); c_.tag = tag; }
std::string Control::ToolTipText() { Touch(); return c_.tip; }

void Control::ToolTipText(const std::string& text)
{
    Touch();
    c_.tip = text;
    if (QWidget* w = w_->widget)
        w->setToolTip(Text(text));
}

int16_t Control::MousePointer() { Touch(); return c_.pointer; }

void Control::MousePointer(int16_t pointer)
{
    Touch();
    c_.pointer = pointer;
    if (QWidget* w = w_->widget) {
        // vbDefault removes the cursor set here, so the widget goes back to its own or its
        // parent's. Setting an arrow instead would, for example, take the text cursor away from an
        // editor.
        if (pointer == vbDefault)
            w->unsetCursor();
        else
            w->setCursor(detail::CursorFor(pointer));
    }
}

int32_t Control::BackColor() { Touch(); return c_.back; }
void Control::BackColor(int32_t color) { Touch(); c_.back = color; ApplyColours(); }
int32_t Control::ForeColor() { Touch(); return c_.fore; }
void Control::ForeColor(int32_t color) { Touch(); c_.fore = color; ApplyColours(); }

// Only plain colours are written into the palette; a system colour leaves the roles as the widget
// has them, which keeps the theme's look for controls that were not coloured. One colour goes into
// several roles because Qt widgets differ in which role they paint with: Base for editors and
// lists, Button for buttons, Window for the rest.
void Control::ApplyColours()
{
    QWidget* w = w_->widget;
    if (!w)
        return;
    QPalette pal = w->palette();
    if (!(uint32_t(c_.back) & 0x80000000u)) {
        const QColor b = ToQColor(c_.back);
        pal.setColor(QPalette::Window, b);
        pal.setColor(QPalette::Base, b);
        pal.setColor(QPalette::Button, b);
    }
    if (!(uint32_t(c_.fore) & 0x80000000u)) {
        const QColor f = ToQColor(c_.fore);
        pal.setColor(QPalette::WindowText, f);
        pal.setColor(QPalette::Text, f);
        pal.setColor(QPalette::ButtonText, f);
    }
    w->setPalette(pal);
    w->update();
}

std::string Control::FontName()
{
    Touch();
    if (!c_.fontName.empty())
        return c_.fontName;
    return Utf8(QApplication::font().family());
}

void Control::FontName(const std::string& name) { Touch(); c_.fontName = name; ApplyFont(); }

// A stored size of 0 means that none was chosen, and the application's font size is reported in
// its place. The setter ignores sizes of 0 or less, so a chosen size cannot be undone that way.
float Control::FontSize()
{
    Touch();
    return c_.fontSize > 0 ? c_.fontSize : static_cast<float>(QApplication::font().pointSizeF());
}

void Control::FontSize(float points) { Touch(); if (points > 0) c_.fontSize = points; ApplyFont(); }
int16_t Control::FontBold() { Touch(); return c_.bold ? -1 : 0; }
void Control::FontBold(bool on) { Touch(); c_.bold = on; ApplyFont(); }
int16_t Control::FontItalic() { Touch(); return c_.italic ? -1 : 0; }
void Control::FontItalic(bool on) { Touch(); c_.italic = on; ApplyFont(); }
int16_t Control::FontUnderline() { Touch(); return c_.underline ? -1 : 0; }
void Control::FontUnderline(bool on) { Touch(); c_.underline = on; ApplyFont(); }
int16_t Control::FontStrikethru() { Touch(); return c_.strike ? -1 : 0; }
void Control::FontStrikethru(bool on) { Touch(); c_.strike = on; ApplyFont(); }

// Builds the font from the application's font each time rather than changing the widget's current
// one, so turning a style off really removes it and an empty name means the application's family.
void Control::ApplyFont()
{
    QWidget* w = w_->widget;
    if (!w)
        return;
    QFont f = QApplication::font();
    if (!c_.fontName.empty())
        f.setFamily(Text(c_.fontName));
    if (c_.fontSize > 0)
        f.setPointSizeF(c_.fontSize);
    f.setBold(c_.bold);
    f.setItalic(c_.italic);
    f.setUnderline(c_.underline);
    f.setStrikeOut(c_.strike);
    w->setFont(f);
    w->update();
}

// Only vbBringToFront moves the control to the front; every other value sends it to the back. The
// order is kept by the container, so nothing is raised or lowered on the widget here.
void Control::ZOrder(int16_t position)
{
    Touch();
    if (w_->widget)
        container_->Stack(this, position == vbBringToFront);
}

void Control::SetFocus()
{
    Touch();
    if (QWidget* w = w_->widget)
        w->setFocus(Qt::OtherFocusReason);
}

void Control::Refresh()
{
    Touch();
    if (QWidget* w = w_->widget)
        w->update();
}

// Takes over the common values of the other control, position included, except for visibility,
// which stays as this control had it. Assigning the values does nothing to the widget by itself,
// so they are applied again afterwards. Derived types call this first and then copy what belongs
// to their own type.
void Control::CopyFrom(const Control& other)
{
    const bool visible = c_.visible;
    c_ = other.c_;
    c_.visible = visible;
    ApplyFont();
    ApplyColours();
    ApplyGeometry();
    if (QWidget* w = w_->widget) {
        w->setEnabled(c_.enabled);
        w->setToolTip(Text(c_.tip));
        if (c_.pointer != vbDefault)
            w->setCursor(detail::CursorFor(c_.pointer));
    }
}

// The way in for handlers without arguments. Nothing runs without a handler or while the form is
// not loaded, so changes made to widgets during loading or unloading raise no events that rely on
// IsLoaded being true.
void Control::Fire(const std::function<void()>& handler)
{
    if (!handler || !owner_.IsLoaded())
        return;
    HandlerScope scope(owner_);
    auto h = handler;   // the handler may replace itself
    h();
}

void Control::FireMouseDown(int button, int shift, double xPx, double yPx)
{
    // Recorded before the test for a handler, because FireClick needs it even when nobody listens
    // to MouseDown. A press of another button clears it, so pressing the right button during a
    // left press cancels the click.
    pressed_ = button == vbLeftButton;
    if (!MouseDown || !owner_.IsLoaded())
        return;
    HandlerScope scope(owner_);
    auto h = MouseDown;
    // Pixels go to twips and then to the control's event unit. With 15 twips to the pixel, x = 20
    // px is 300 twips; in a PictureBox scaled in pixels this is divided by 15 again and the
    // handler gets 20.
    h(static_cast<int16_t>(button), static_cast<int16_t>(shift), static_cast<float>(TwipsX(xPx) / EventUnitTwips(true)),
      static_cast<float>(TwipsY(yPx) / EventUnitTwips(false)));
}

// A release outside the widget, or of another button, withdraws the pending click before the
// handler runs. For a good left release the mark is left standing, because the event tap calls
// FireClick right after this.
void Control::FireMouseUp(int button, int shift, double xPx, double yPx, bool inside)
{
    if (!inside || button != vbLeftButton)
        pressed_ = false;
    if (!MouseUp || !owner_.IsLoaded())
        return;
    HandlerScope scope(owner_);
    auto h = MouseUp;
    h(static_cast<int16_t>(button), static_cast<int16_t>(shift), static_cast<float>(TwipsX(xPx) / EventUnitTwips(true)),
      static_cast<float>(TwipsY(yPx) / EventUnitTwips(false)));
}

void Control::FireMouseMove(int button, int shift, double xPx, double yPx)
{
    if (!MouseMove || !owner_.IsLoaded())
        return;
    HandlerScope scope(owner_);
    auto h = MouseMove;
    h(static_cast<int16_t>(button), static_cast<int16_t>(shift), static_cast<float>(TwipsX(xPx) / EventUnitTwips(true)),
      static_cast<float>(TwipsY(yPx) / EventUnitTwips(false)));
}

// Needs a left press recorded on this control, so a press made elsewhere and released here is no
// click. Qt reports a double click as press, release, double-click, release; the mark is used up
// at the first release and the double-click event does not set it, so the second release raises no
// further Click.
void Control::FireClick()
{
    if (!ClickOnRelease() || !pressed_)
        return;
    pressed_ = false;
    Fire(Click);
}

void Control::FireDblClick()
{
    if (ClickOnRelease())
        Fire(DblClick);
}

void Control::FireGotFocus() { Fire(GotFocus); }
void Control::FireLostFocus() { Fire(LostFocus); }

// ---------------------------------------------------------------- Label

namespace {

// Paints the label by itself instead of using QLabel, so that the old alignment, border and
// transparent background come out as the state says. The pointer back to the label is cleared in
// BeforeDestroy, since the hidden widget can still exist after the label has let go of it.
class LabelWidget : public QWidget {
public:
    LabelWidget(Label* l, QWidget* parent) : QWidget(parent), label(l) {}
    Label* label;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!label)
            return;
        const auto& s = label->LabelState();
        QPainter p(this);
        QRect r = rect();
        // When the style is not opaque nothing is filled, and whatever lies behind the label shows
        // through.
        if (s.backStyle == vbOpaque)
            p.fillRect(r, palette().color(QPalette::Window));
        if (s.borderStyle == 1) {
            p.setPen(QColor(0, 0, 0));
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the
            // right and bottom edges are pulled in to stay visible. The text area then shrinks by
            // one pixel on each side; Fit adds the same two pixels back.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.setFont(font());
        p.drawText(r, Flags(s), detail::Lines(s.caption));
    }

public:
    // Shared by painting and by Fit, so that the measured and the drawn text break at the same
    // places. Wrapping is left out only for an auto-sized label without word wrap, which grows
    // sideways instead.
    static int Flags(const Label::State& s)
    {
        int f = Qt::AlignTop;
        f |= s.alignment == vbRightJustify ? Qt::AlignRight : s.alignment == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        if (!(s.autoSize && !s.wordWrap))
            f |= Qt::TextWordWrap;
        if (s.mnemonic)
            f |= Qt::TextShowMnemonic;
        return f;
    }
};

} // namespace

Label::Label(Form& owner, Container* container) : Control(owner, container) {}

QWidget* Label::MakeWidget(QWidget* parent)
{
    s_ = State{};
    return new LabelWidget(this, parent);
}

void Label::AfterCreate()
{
    if (QWidget* w = WidgetIfLoaded()) {
        // Qt must not fill the background before paintEvent runs, or a transparent label would
        // show as a solid block.
        w->setAutoFillBackground(false);
        ApplyColours();
    }
}

void Label::BeforeDestroy()
{
    if (auto* w = dynamic_cast<LabelWidget*>(WidgetIfLoaded()))
        w->label = nullptr;
}

// Another font changes the room the caption needs, so an auto-sized label has to be measured again
// after the font is on the widget.
void Label::ApplyFont()
{
    Control::ApplyFont();
    Fit();
}

std::string Label::Caption() { Touch(); return s_.caption; }
void Label::Caption(const std::string& text) { Touch(); s_.caption = text; Changed(); }
int16_t Label::Alignment() { Touch(); return s_.alignment; }
void Label::Alignment(int16_t a) { Touch(); s_.alignment = a; Changed(); }
int16_t Label::AutoSize() { Touch(); return s_.autoSize ? -1 : 0; }
void Label::AutoSize(bool on) { Touch(); s_.autoSize = on; Changed(); }
int16_t Label::WordWrap() { Touch(); return s_.wordWrap ? -1 : 0; }
void Label::WordWrap(bool on) { Touch(); s_.wordWrap = on; Changed(); }
int16_t Label::BackStyle() { Touch(); return s_.backStyle; }
void Label::BackStyle(int16_t style) { Touch(); s_.backStyle = style; Changed(); }
int16_t Label::BorderStyle() { Touch(); return s_.borderStyle; }
void Label::BorderStyle(int16_t style) { Touch(); s_.borderStyle = style; Changed(); }
int16_t Label::UseMnemonic() { Touch(); return s_.mnemonic ? -1 : 0; }
void Label::UseMnemonic(bool on) { Touch(); s_.mnemonic = on; Changed(); }

void Label::Changed()
{
    Fit();
    if (QWidget* w = WidgetIfLoaded())
        w->update();
}

// Fits the stored size to the caption when AutoSize is on, then moves the widget to match. It
// needs the widget for its font, so without one the size stays unchanged.
void Label::Fit()
{
    QWidget* w = WidgetIfLoaded();
    if (!w || !s_.autoSize)
        return;
    const QFontMetrics fm(w->font());
    const int border = s_.borderStyle == 1 ? 2 : 0;
    const QString text = detail::Lines(s_.caption);
    const int flags = LabelWidget::Flags(s_);
    if (!s_.wordWrap) {
        // The huge rectangle stands for unlimited room, so lines break only where the caption has
        // line breaks. Text of 80 by 16 pixels with a border gives 82 by 18, which is 1230 by 270
        // twips at 15 to the pixel. An empty caption is measured as a blank, so the label does not
        // collapse to nothing.
        QRect br = fm.boundingRect(QRect(0, 0, 100000, 100000), flags, text.isEmpty() ? QStringLiteral(" ") : text);
        c_.width = TwipsX(br.width() + border);
        c_.height = TwipsY((text.isEmpty() ? fm.height() : br.height()) + border);
    } else {
        // With word wrap the width is the caller's and only the height follows. The text gets the
        // width less the border, and at least one pixel, so a label of width 0 can still be
        // measured.
        const int wpx = std::max(1, PixelsX(c_.width) - border);
        QRect br = fm.boundingRect(QRect(0, 0, wpx, 100000), flags, text.isEmpty() ? QStringLiteral(" ") : text);
        c_.height = TwipsY(br.height() + border);
    }
    ApplyGeometry();
}

void Label::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const Label*>(&other))
        s_ = o->s_;
    // The base copy ran before the caption and style arrived, so any fitting it did used the old
    // text. This measures and repaints with the copied state.
    Changed();
}

// ---------------------------------------------------------------- PictureBox

struct PictureBox::Impl {
    QImage picture;   // the Picture property, drawn at the top left
    QImage drawing;   // what Print, Line, Circle drew (transparent elsewhere)
    int16_t border = 1, scaleMode = vbTwips, align = vbAlignNone, drawWidth = 1;
    bool autoRedraw = false, autoSize = false;
    double currentX = 0, currentY = 0;   // in the box's scale
    std::optional<LogFont> logFont;
    // paintPending marks a Paint event already queued, so a run of resizes raises one and not
    // many. inPaint is set while the Paint handler runs, which stops a Refresh inside that handler
    // from calling it again without end.
    bool paintPending = false, inPaint = false;
};

namespace {

// Draws from the two stored images, background first, then the picture, then the drawing layer
// over it. Uncovering the window thus restores the content without asking the program to draw
// again.
class PictureWidget : public QWidget {
public:
    PictureWidget(PictureBox* b, QWidget* parent) : QWidget(parent), box(b) {}
    PictureBox* box;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!box)
            return;
        auto& d = box->PImpl();
        QPainter p(this);
        const int b = d.border ? 2 : 0;
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (!d.picture.isNull())
            p.drawImage(QPoint(b, b), d.picture);
        if (!d.drawing.isNull())
            p.drawImage(QPoint(b, b), d.drawing);
        // Two one-pixel rings, dark at the top left and light at the bottom right, give the sunken
        // look. Together they take the two pixels that ChildOriginPx and Surface set aside, so
        // changing the thickness here means changing it there too.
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

// A negative lfHeight is the character height in pixels, so -16 gives 16; a positive one is the
// cell height, so 20 gives 16 as well; 0 keeps the base font's size. Weight 0 and an empty face
// name also keep the base's values, but italic, underline and strike-out are taken from the
// LogFont in every case.
QFont FontOf(const LogFont& lf, const QFont& base)
{
    QFont f = base;
    if (!lf.lfFaceName.empty())
        f.setFamily(Text(lf.lfFaceName));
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
PictureBox::~PictureBox() = default;

// The whole private state starts afresh with each new widget, so pictures, drawings, scale and
// border from an earlier load of the form do not come back.
QWidget* PictureBox::MakeWidget(QWidget* parent)
{
    *p_ = Impl{};
    return new PictureWidget(this, parent);
}

void PictureBox::AfterCreate()
{
    if (QWidget* w = WidgetIfLoaded())
        w->setAutoFillBackground(false);
    ApplyColours();
}

void PictureBox::BeforeDestroy()
{
    if (auto* w = dynamic_cast<PictureWidget*>(WidgetIfLoaded()))
        w->box = nullptr;
}

// Unlike the general version this resolves system colours too, because paintEvent fills the
// background itself from the Window role and needs a definite colour there.
void PictureBox::ApplyColours()
{
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(c_.back));
    pal.setColor(QPalette::WindowText, ToQColor(c_.fore));
    w->setPalette(pal);
    w->update();
}

int16_t PictureBox::BorderStyle() { Touch(); return p_->border; }

void PictureBox::BorderStyle(int16_t style)
{
    Touch();
    p_->border = style ? 1 : 0;
    ApplyGeometry();
    // The children's stored positions do not change, but the origin they are measured from moves
    // between 0 and 2 pixels. Moving each to its own Left makes it compute its pixels again.
    for (Control* c : StackOrder())
        c->Move(c->Left());   // children sit inside the border
    if (QWidget* w = WidgetIfLoaded())
        w->update();
}

int16_t PictureBox::AutoRedraw() { Touch(); return p_->autoRedraw ? -1 : 0; }
void PictureBox::AutoRedraw(bool on) { Touch(); p_->autoRedraw = on; }
int16_t PictureBox::AutoSize() { Touch(); return p_->autoSize ? -1 : 0; }

void PictureBox::AutoSize(bool on)
{
    Touch();
    p_->autoSize = on;
    // The picture plus two border pixels on each side: 100 by 50 pixels with a border becomes 104
    // by 54, or 1560 by 810 twips at 15 to the pixel. Turning the property off, or having no
    // picture, leaves the size alone.
    if (on && !p_->picture.isNull()) {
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
    container_->ChildLayoutChanged();
}

int16_t PictureBox::ScaleMode() { Touch(); return p_->scaleMode; }
// Only the unit changes. Children keep their place because they are stored in twips, but their
// numbers read differently: a left of 1440 twips reads as 96 once the box is scaled in pixels of
// 15 twips. The drawing position is held in the box's unit and is not converted.
void PictureBox::ScaleMode(int16_t mode) { Touch(); p_->scaleMode = mode; }

double PictureBox::ChildUnitTwips(bool horizontal) { return TwipsPerUnit(p_->scaleMode, horizontal); }
double PictureBox::EventUnitTwips(bool horizontal) { return TwipsPerUnit(p_->scaleMode, horizontal); }
int PictureBox::ChildOriginPx(bool) { return p_->border ? 2 : 0; }

// Children ask for this when they create their own widgets, so the box makes its widget first if
// it has none. A null result leaves the child without a widget.
QWidget* PictureBox::ChildHost()
{
    Touch();
    EnsureCreated();
    return WidgetIfLoaded();
}

// The inner width, without the border, in the box's own scale. A bordered box 104 pixels wide has
// 100 inside, which reads as 1500 in twips at 15 to the pixel and as 100 in pixels. Without a
// widget it is 0.
float PictureBox::ScaleWidth()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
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
    // Goes through twips: 1440 units in a box scaled in twips, at 15 twips to the pixel, is pixel
    // 96. The result may have a fraction and is relative to the inner area, since the drawing
    // layer does not include the border.
    return QPointF(x * b.ChildUnitTwips(true) / Screen().TwipsPerPixelX(), y * b.ChildUnitTwips(false) / Screen().TwipsPerPixelY());
}

// The drawing layer at the box's inner size, keeping what it held.
QImage& Surface(PictureBox& b, QWidget* w)
{
    auto& d = b.PImpl();
    const int border = d.border ? 2 : 0;
    // At least one pixel each way, because a painter cannot work on an empty image and a box may
    // well be smaller than its border.
    const QSize want(std::max(1, w->width() - 2 * border), std::max(1, w->height() - 2 * border));
    // A new size needs a new image, into which the old one is copied at the top left. Room gained
    // is transparent. What falls outside a smaller size is cut off and does not come back when the
    // box grows again.
    if (d.drawing.size() != want) {
        QImage next(want, QImage::Format_ARGB32_Premultiplied);
        next.fill(Qt::transparent);
        if (!d.drawing.isNull()) {
            QPainter p(&next);
            p.drawImage(0, 0, d.drawing);
        }
        d.drawing = next;
    }
    return d.drawing;
}

} // namespace

// Empties the drawing layer only, so the Picture property stays visible underneath, and takes the
// drawing position back to the top left.
void PictureBox::Cls()
{
    Touch();
    if (QWidget* w = WidgetIfLoaded()) {
        Surface(*this, w).fill(Qt::transparent);
        w->update();
    }
    p_->currentX = p_->currentY = 0;
}

// From here on the text methods use this font in place of the control's own, until
// DeselectLogFont. It affects measuring as well as printing, so TextWidth matches what Print will
// draw.
void PictureBox::SelectLogFont(const LogFont& font) { Touch(); p_->logFont = font; }
void PictureBox::DeselectLogFont() { Touch(); p_->logFont.reset(); }

// The width of the widest line, in the box's scale, for text that may hold several lines. It is
// measured along the line, so the rotation of a selected font plays no part.
float PictureBox::TextWidth(const std::string& text)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return 0;
    const QFontMetricsF fm(p_->logFont ? FontOf(*p_->logFont, w->font()) : w->font());
    double widest = 0;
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
    // Splitting gives at least one piece, so an empty text has the height of one line, and a
    // trailing line break counts as one line more.
    const auto lines = detail::Lines(text).split('\n').size();
    return static_cast<float>(TwipsY(fm.height() * lines) / ChildUnitTwips(false));
}

// Draws at the current position in the drawing layer, then moves that position as the old Print
// did. All lines start at the same x. The result stays in the layer until Cls, so it needs no
// drawing again after the window was covered.
void PictureBox::Print(const std::string& text, bool stayOnLine)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (!w)
        return;
    QImage& img = Surface(*this, w);
    const QFont font = p_->logFont ? FontOf(*p_->logFont, w->font()) : w->font();
    const QFontMetricsF fm(font);
    // lfEscapement counts tenths of a degree anticlockwise, while the painter turns clockwise,
    // hence the division and the sign: 900 becomes -90, text running upwards.
    const double angle = p_->logFont ? -p_->logFont->lfEscapement / 10.0 : 0.0;
    const QStringList lines = detail::Lines(text).split('\n');
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(ToQColor(c_.fore));
        const QPointF origin = ToPx(*this, p_->currentX, p_->currentY);
        p.translate(origin);
        p.rotate(angle);   // the text's top left corner stays at the drawing position
        // The painter places text by its baseline, so the ascent is added to make the current
        // position the top of the first line.
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QPointF(0, fm.ascent() + i * fm.height()), lines[i]);
    }
    // Staying on the line puts the position at the end of the last line; otherwise it goes to the
    // left edge below the text. For three lines of 16 pixels the first moves it down by 32 and
    // right by the last line's width, the second moves it down by 48 and sets x to 0.
    if (stayOnLine) {
        p_->currentX += TwipsX(fm.horizontalAdvance(lines.back())) / ChildUnitTwips(true);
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
    QImage& img = Surface(*this, w);
    const QColor col = ToQColor(color ? *color : c_.fore);
    {
        QPainter p(&img);
        p.setPen(QPen(col, p_->drawWidth));
        const QPointF a = ToPx(*this, x1, y1), b = ToPx(*this, x2, y2);
        if (box) {
            // Normalising lets the two corners be given in either order. A filled box is painted
            // without an outline, so DrawWidth has no effect on it, and filled is ignored when box
            // is false.
            const QRectF r = QRectF(a, b).normalized();
            if (filled)
                p.fillRect(r, col);
            else
                p.drawRect(r);
        } else {
            p.drawLine(a, b);
        }
    }
    // The position ends at the second point, so a following line can continue from CurrentX and
    // CurrentY. The corner given second counts for boxes too.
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
    QImage& img = Surface(*this, w);
    {
        QPainter p(&img);
        p.setPen(QPen(ToQColor(color ? *color : c_.fore), p_->drawWidth));
        // The horizontal unit sets the radius in both directions, so the figure stays round even
        // in a scale whose vertical unit differs.
        const double r = radius * ChildUnitTwips(true) / Screen().TwipsPerPixelX();
        p.drawEllipse(ToPx(*this, x, y), r, r);
    }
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
    QImage& img = Surface(*this, w);
    const QPointF at = ToPx(*this, x, y);
    // Rounds down rather than towards zero. A point at -0.5 thus becomes pixel -1 and is left out,
    // where a plain conversion to int would wrongly colour pixel 0. The drawing position moves
    // even when the point lies outside.
    const QPoint px(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    if (img.rect().contains(px))
        img.setPixelColor(px, ToQColor(color ? *color : c_.fore));
    p_->currentX = x;
    p_->currentY = y;
    w->update();
}

// False when the path is not a file or its content cannot be read as an image; the picture shown
// before then stays. The image is read completely before it replaces the old one.
bool PictureBox::LoadPicture(const std::string& path)
{
    Touch();
    const QFileInfo info(Text(path));
    if (!info.isFile())
        return false;
    QImageReader reader(info.absoluteFilePath());
    QImage img = reader.read();
    if (img.isNull())
        return false;
    Picture(FromQImage(img));
    return true;
}

void PictureBox::Picture(const PictureData& picture)
{
    Touch();
    p_->picture = ToQImage(picture);
    // Sets the property to itself to run its sizing again, so the box follows the new picture.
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

// Flattens what the box shows, without its border, into one opaque image: back colour, then
// picture, then drawing layer. The result is a separate image, so later drawing in the box does
// not alter it. Without a widget there is no size to go by and the result is empty.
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
    p.end();
    return FromQImage(out);
}

void PictureBox::Refresh()
{
    Touch();
    if (QWidget* w = WidgetIfLoaded())
        w->update();
    // Paint runs right here, before Refresh returns, unlike the queued one from SchedulePaint.
    // With AutoRedraw on it is not raised at all, since the program then relies on the kept
    // drawing.
    if (!p_->autoRedraw && Paint && !p_->inPaint) {
        p_->inPaint = true;
        Fire(Paint);
        p_->inPaint = false;
    }
}

void PictureBox::OnShowOrResize()
{
    // The layer is brought to the new size before Paint is queued, so content drawn earlier is
    // carried over even when there is no Paint handler.
    if (QWidget* w = WidgetIfLoaded())
        Surface(*this, w);
    SchedulePaint();
    if (p_->align != vbAlignNone)
        container_->ChildLayoutChanged();
}

// Queues one Paint for when control returns to the event loop. The widget is the timer's context
// object, so if it is deleted first the call is dropped and this box is not touched.
void PictureBox::SchedulePaint()
{
    QWidget* w = WidgetIfLoaded();
    if (!w || p_->autoRedraw || p_->paintPending)
        return;
    p_->paintPending = true;
    QTimer::singleShot(0, w, [this] {
        p_->paintPending = false;
        // Things may have changed since the event was queued: the control may have lost its widget
        // or its handler, so both are tested again here.
        if (!WidgetIfLoaded() || p_->inPaint || !Paint)
            return;
        p_->inPaint = true;
        Fire(Paint);
        p_->inPaint = false;
    });
}

// Copies the picture and the settings for drawing, but not the drawing layer, the drawing
// position, the selected font or Align. A new array element therefore starts with an empty layer
// over the template's picture.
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

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(Form& owner, Container* container) : Control(owner, container) {}

// The system colours for window background and window text. As ApplyColours leaves system colours
// out of the palette, an uncoloured text box keeps the look of the theme.
void TextBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
}

// Single-line and multi-line text need different Qt classes, so the flag picks one here and the
// other methods find out which by casting. Both signals also fire when the program sets the text,
// so Text(...) raises Change as typing does. The widget is the connection's context, so the
// connection ends with it.
QWidget* TextBox::MakeWidget(QWidget* parent)
{
    QWidget* w;
    if (multiLine_) {
        auto* e = new QPlainTextEdit(parent);
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] { Fire(Change); });
        w = e;
    } else {
        auto* e = new QLineEdit(parent);
        QObject::connect(e, &QLineEdit::textChanged, e, [this] { Fire(Change); });
        w = e;
    }
    return w;
}

QWidget* TextBox::MouseWidget()
{
    if (auto* e = qobject_cast<QPlainTextEdit*>(WidgetIfLoaded()))
        return e->viewport();
    return WidgetIfLoaded();
}

void TextBox::ApplyColours() { Control::ApplyColours(); }

std::string TextBox::Text()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return Utf8(e->text());
    // The editor keeps line breaks as a single "\n", while callers expect "\r\n", as in the old
    // control. The setter turns them back through Lines, so text read and written again comes out
    // the same.
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = e->toPlainText();
        t.replace(QChar('\n'), QStringLiteral("\r\n"));
        return Utf8(t);
    }
    return {};
}

void TextBox::Text(const std::string& text)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(detail::Text(text));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setPlainText(detail::Lines(text));
}

int16_t TextBox::MultiLine() { Touch(); return multiLine_ ? -1 : 0; }

void TextBox::MultiLine(bool on)
{
    Touch();
    if (on == multiLine_)
        return;
    // The text has to be read before the flag changes and the widget is rebuilt, because it exists
    // only in the old widget. It is then put into the new one, converted to the new kind's line
    // breaks.
    const std::string keep = Text();
    multiLine_ = on;
    Rebuild();
    Text(keep);
}

void TextBox::Rebuild() { Recreate(); }

int16_t TextBox::Locked()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly() ? -1 : 0;
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->isReadOnly() ? -1 : 0;
    return 0;
}

void TextBox::Locked(bool on)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(on);
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setReadOnly(on);
}

int32_t TextBox::MaxLength()
{
    Touch();
    auto* e = qobject_cast<QLineEdit*>(WidgetIfLoaded());
    // 32767 is the line edit's own default limit and is reported as 0, meaning no limit; the
    // setter maps 0 and negative values back to it. Multi-line boxes have no limit here and read
    // 0.
    return e && e->maxLength() != 32767 ? e->maxLength() : 0;
}

void TextBox::MaxLength(int32_t characters)
{
    Touch();
    if (auto* e = qobject_cast<QLineEdit*>(WidgetIfLoaded()))
        e->setMaxLength(characters > 0 ? characters : 32767);
}

int16_t TextBox::Alignment() { Touch(); return alignment_; }

void TextBox::Alignment(int16_t a)
{
    Touch();
    alignment_ = a;
    const Qt::Alignment al = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    if (auto* e = qobject_cast<QLineEdit*>(WidgetIfLoaded()))
        e->setAlignment(al | Qt::AlignVCenter);
}

int16_t TextBox::BorderStyle() { Touch(); return borderStyle_; }

void TextBox::BorderStyle(int16_t style)
{
    Touch();
    borderStyle_ = style;
    if (auto* e = qobject_cast<QLineEdit*>(WidgetIfLoaded()))
        e->setFrame(style != 0);
    if (auto* e = qobject_cast<QPlainTextEdit*>(WidgetIfLoaded()))
        e->setFrameShape(style ? QFrame::StyledPanel : QFrame::NoFrame);
}

// With a selection this is its start, not the cursor, which may stand at its other end. Without
// one it is the cursor position.
int32_t TextBox::SelStart()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->textCursor().selectionStart();
    return 0;
}

void TextBox::SelStart(int32_t start)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setCursorPosition(std::clamp<int32_t>(start, 0, e->text().size()));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = e->textCursor();
        // A text document counts the paragraph end after the last character, so "abc" has a count
        // of 4 while the last valid position is 3. Setting a position beyond that would fail.
        c.setPosition(std::clamp<int32_t>(start, 0, e->document()->characterCount() - 1));
        e->setTextCursor(c);
    }
}

int32_t TextBox::SelLength()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->selectedText().size();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->textCursor().selectionEnd() - e->textCursor().selectionStart();
    return 0;
}

void TextBox::SelLength(int32_t length)
{
    Touch();
    const int32_t start = SelStart();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setSelection(start, std::max<int32_t>(0, length));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = e->textCursor();
        // The first call drops the old selection and sets the anchor, the second moves the cursor
        // while the anchor stays. Start 2 with length 3 selects positions 2 to 5; a length past
        // the end stops at the end of the text.
        c.setPosition(start);
        c.setPosition(std::clamp<int32_t>(start + length, 0, e->document()->characterCount() - 1), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
}

std::string TextBox::SelText()
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return Utf8(e->selectedText());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return Utf8(e->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n")));
    return {};
}

// Inserting replaces the selected text, or adds at the cursor when nothing is selected.
void TextBox::SelText(const std::string& text)
{
    Touch();
    QWidget* w = WidgetIfLoaded();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->insert(detail::Text(text));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->insertPlainText(detail::Lines(text));
}

// KeyDown comes first and sees keys that make no character too; KeyPress follows only for keys
// that carry text. If the code, or later the character, is 0 once its handler has returned, the
// result is true: the key goes no further and the editor does not see it.
bool TextBox::KeyEvent(QEvent* event)
{
    auto* ke = static_cast<QKeyEvent*>(event);
    if (KeyDown) {
        int16_t code = detail::VbKeyCode(ke->key(), ke->modifiers());
        const int16_t shift = detail::ShiftOf(ke->modifiers());
        {
            HandlerScope scope(owner_);
            auto h = KeyDown;
            h(code, shift);
        }
        if (code == 0)
            return true;
    }
    if (KeyPress && !ke->text().isEmpty()) {
        const char16_t ch = ke->text().at(0).unicode();
        int16_t ascii = ch < 0x8000 ? static_cast<int16_t>(ch) : 0;
        // Both Enter keys are reported as 13, whatever text Qt attaches to them.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            ascii = 13;
        {
            HandlerScope scope(owner_);
            auto h = KeyPress;
            h(ascii);
        }
        if (ascii == 0)
            return true;
    }
    return false;
}

void TextBox::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const TextBox*>(&other)) {
        // The kind of widget has to match before the text is copied, since the rebuild starts with
        // an empty one. Alignment and border follow the rebuild for the same reason: they are set
        // on the widget.
        if (o->multiLine_ != multiLine_) {
            multiLine_ = o->multiLine_;
            Rebuild();
        }
        Text(const_cast<TextBox*>(o)->Text());
        Alignment(o->alignment_);
        BorderStyle(o->borderStyle_);
    }
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton(Form& owner, Container* container) : Control(owner, container) {}

// Automatic default is off, so Enter does not press whichever button last had the focus. With tab
// focus only, a mouse click leaves the focus where it was. Click comes from the button's own
// signal, which covers the mouse, the keyboard and Press alike.
QWidget* CommandButton::MakeWidget(QWidget* parent)
{
    default_ = cancel_ = false;
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    QObject::connect(b, &QPushButton::clicked, b, [this] { Fire(Click); });
    return b;
}

std::string CommandButton::Caption()
{
    Touch();
    auto* b = qobject_cast<QPushButton*>(WidgetIfLoaded());
    return b ? Utf8(b->text()) : std::string();
}

void CommandButton::Caption(const std::string& text)
{
    Touch();
    if (auto* b = qobject_cast<QPushButton*>(WidgetIfLoaded()))
        b->setText(detail::Text(text));
}

// Tries the icon theme first and the file only when the theme has no such icon. If neither gives
// one, an empty icon is set, which removes the previous one.
void CommandButton::Icon(const std::string& themeName, const std::string& fallbackFile)
{
    Touch();
    auto* b = qobject_cast<QPushButton*>(WidgetIfLoaded());
    if (!b)
        return;
    QIcon icon = themeName.empty() ? QIcon() : QIcon::fromTheme(detail::Text(themeName));
    if (icon.isNull() && !fallbackFile.empty() && QFileInfo(detail::Text(fallbackFile)).isFile())
        icon = QIcon(detail::Text(fallbackFile));
    b->setIcon(icon);
    // The icon leaves a margin of six pixels in the shorter side: a button of 32 by 24 gets 18.
    // Very small buttons still get 8. The size is worked out once, so it does not follow a later
    // resize.
    const int side = std::max(8, std::min(b->width(), b->height()) - 6);
    b->setIconSize(QSize(side, side));
}

int16_t CommandButton::HasIcon()
{
    Touch();
    auto* b = qobject_cast<QPushButton*>(WidgetIfLoaded());
    return b && !b->icon().isNull() ? -1 : 0;
}

int16_t CommandButton::Default() { Touch(); return default_ ? -1 : 0; }
void CommandButton::Default(bool on) { Touch(); default_ = on; }
int16_t CommandButton::Cancel() { Touch(); return cancel_ ? -1 : 0; }
void CommandButton::Cancel(bool on) { Touch(); cancel_ = on; }

// Goes through the widget's own click, so it raises Click by the same path as a user's press. A
// disabled button does nothing.
void CommandButton::Press()
{
    Touch();
    if (auto* b = qobject_cast<QPushButton*>(WidgetIfLoaded()))
        if (b->isEnabled())
            b->click();
}

void CommandButton::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const CommandButton*>(&other)) {
        auto* mine = qobject_cast<QPushButton*>(WidgetIfLoaded());
        auto* theirs = qobject_cast<QPushButton*>(o->WidgetIfLoaded());
        if (mine && theirs) {
            mine->setText(theirs->text());
            mine->setIcon(theirs->icon());
            mine->setIconSize(theirs->iconSize());
        }
    }
}

// ---------------------------------------------------------------- CheckBox, OptionButton

CheckBox::CheckBox(Form& owner, Container* container) : Control(owner, container) {}

// The signal comes for changes made by the program as well, so setting Value to a new state raises
// Click, while setting the state it already has does not.
QWidget* CheckBox::MakeWidget(QWidget* parent)
{
    auto* b = new QCheckBox(parent);
    QObject::connect(b, &QCheckBox::stateChanged, b, [this] { Fire(Click); });
    return b;
}

std::string CheckBox::Caption()
{
    Touch();
    auto* b = qobject_cast<QCheckBox*>(WidgetIfLoaded());
    return b ? Utf8(b->text()) : std::string();
}

void CheckBox::Caption(const std::string& text)
{
    Touch();
    if (auto* b = qobject_cast<QCheckBox*>(WidgetIfLoaded()))
        b->setText(detail::Text(text));
}

int16_t CheckBox::Value()
{
    Touch();
    auto* b = qobject_cast<QCheckBox*>(WidgetIfLoaded());
    if (!b)
        return 0;
    switch (b->checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::Value(int16_t value)
{
    Touch();
    if (auto* b = qobject_cast<QCheckBox*>(WidgetIfLoaded())) {
        if (value == vbGrayed)
            b->setTristate(true);
        // A value other than vbChecked and vbGrayed clears the box.
        b->setCheckState(value == vbChecked ? Qt::Checked : value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    }
}

void CheckBox::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const CheckBox*>(&other))
        if (auto* theirs = qobject_cast<QCheckBox*>(o->WidgetIfLoaded()))
            Caption(Utf8(theirs->text()));
}

OptionButton::OptionButton(Form& owner, Container* container) : Control(owner, container) {}

// Choosing one button also switches off the one chosen before, and both report a toggle. Acting
// only on "on" gives one Click, from the button that became selected.
QWidget* OptionButton::MakeWidget(QWidget* parent)
{
    auto* b = new QRadioButton(parent);
    QObject::connect(b, &QRadioButton::toggled, b, [this](bool on) {
        if (on)
            Fire(Click);
    });
    return b;
}

std::string OptionButton::Caption()
{
    Touch();
    auto* b = qobject_cast<QRadioButton*>(WidgetIfLoaded());
    return b ? Utf8(b->text()) : std::string();
}

void OptionButton::Caption(const std::string& text)
{
    Touch();
    if (auto* b = qobject_cast<QRadioButton*>(WidgetIfLoaded()))
        b->setText(detail::Text(text));
}

int16_t OptionButton::Value()
{
    Touch();
    auto* b = qobject_cast<QRadioButton*>(WidgetIfLoaded());
    return b && b->isChecked() ? -1 : 0;
}

void OptionButton::Value(bool selected)
{
    Touch();
    auto* b = qobject_cast<QRadioButton*>(WidgetIfLoaded());
    if (!b)
        return;
    if (selected) {
        b->setChecked(true);
    } else {
        // A group may have none selected, as the old buttons allowed.
        b->setAutoExclusive(false);
        // Qt refuses to clear the selected button of an exclusive group, so exclusiveness is
        // lifted around this call and restored after it for the next choice.
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

// Only the caption comes along, not the selection: copying a selected button would take the
// selection away from the original in the same group.
void OptionButton::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const OptionButton*>(&other))
        if (auto* theirs = qobject_cast<QRadioButton*>(o->WidgetIfLoaded()))
            Caption(Utf8(theirs->text()));
}

// ---------------------------------------------------------------- Frame

Frame::Frame(Form& owner, Container* container) : Control(owner, container) {}

QWidget* Frame::MakeWidget(QWidget* parent) { return new QGroupBox(parent); }

QWidget* Frame::ChildHost()
{
    Touch();
    EnsureCreated();
    return WidgetIfLoaded();
}

std::string Frame::Caption()
{
    Touch();
    auto* g = qobject_cast<QGroupBox*>(WidgetIfLoaded());
    return g ? Utf8(g->title()) : std::string();
}

void Frame::Caption(const std::string& text)
{
    Touch();
    if (auto* g = qobject_cast<QGroupBox*>(WidgetIfLoaded()))
        g->setTitle(detail::Text(text));
}

int16_t Frame::BorderStyle()
{
    Touch();
    auto* g = qobject_cast<QGroupBox*>(WidgetIfLoaded());
    return g && g->isFlat() ? 0 : 1;
}

void Frame::BorderStyle(int16_t style)
{
    Touch();
    if (auto* g = qobject_cast<QGroupBox*>(WidgetIfLoaded()))
        g->setFlat(style == 0);
}

void Frame::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const Frame*>(&other))
        if (auto* g = qobject_cast<QGroupBox*>(o->WidgetIfLoaded()))
            Caption(Utf8(g->title()));
}

// ---------------------------------------------------------------- lists

namespace {
// Finds the first item that sorts after the new text, ignoring case, so an equal item stays in
// front of the newcomer. Adding "banana" to "apple", "Pear" gives 1. It relies on the list being
// in order already; an empty list gives 0.
int InsertPlace(ListControl& l, const std::string& text, int count, const std::function<std::string(int)>& at)
{
    (void)l;
    const QString t = Text(text);
    for (int i = 0; i < count; ++i)
        if (QString::compare(Text(at(i)), t, Qt::CaseInsensitive) > 0)
            return i;
    return count;
}
} // namespace

// An index given by the caller wins over sorting and is brought into range, so 9 in a list of
// three items means the end. The place finally used is kept for NewIndex, which is how a caller
// finds an item that sorting has put somewhere.
void ListControl::AddItem(const std::string& item, std::optional<int> index)
{
    Touch();
    const int n = ItemCount();
    int at = n;
    if (index)
        at = std::clamp(*index, 0, n);
    else if (sorted_)
        at = InsertPlace(*this, item, n, [this](int i) { return ItemText(i); });
    InsertItem(at, item);
    newIndex_ = at;
}

bool ListControl::RemoveItem(int index)
{
    Touch();
    if (index < 0 || index >= ItemCount())
        return false;
    RemoveAt(index);
    return true;
}

void ListControl::Clear() { Touch(); ClearItems(); }

// The index checks sit in these public methods because the overrides behind them, such as
// ListBox::ItemText, use the item without testing it. New callers of those overrides must check
// the range themselves.
std::string ListControl::List(int index)
{
    Touch();
    return index >= 0 && index < ItemCount() ? ItemText(index) : std::string();
}

void ListControl::List(int index, const std::string& text)
{
    Touch();
    if (index >= 0 && index < ItemCount())
        SetItemText(index, text);
}

int ListControl::ListCount() { Touch(); return ItemCount(); }
int ListControl::ListIndex() { Touch(); return CurrentIndex(); }

// An index out of range clears the selection instead of being ignored.
void ListControl::ListIndex(int index)
{
    Touch();
    SetCurrentIndex(index >= 0 && index < ItemCount() ? index : -1);
}

int32_t ListControl::ItemData(int index) { Touch(); return index >= 0 && index < ItemCount() ? DataAt(index) : 0; }

void ListControl::ItemData(int index, int32_t value)
{
    Touch();
    if (index >= 0 && index < ItemCount())
        SetDataAt(index, value);
}

int16_t ListControl::Sorted() { Touch(); return sorted_ ? -1 : 0; }
// Sets how later items are added. Items already in the list are not put in order.
void ListControl::Sorted(bool on) { Touch(); sorted_ = on; }
int ListControl::NewIndex() { Touch(); return newIndex_; }

// Inserts at fixed places rather than through AddItem, so the order is taken over exactly even
// where it is not sorted, and the item data stays with its item. Nothing is selected in the copy
// by this.
void ListControl::CopyListFrom(ListControl& other)
{
    ClearItems();
    sorted_ = other.sorted_;
    for (int i = 0; i < other.ItemCount(); ++i) {
        InsertItem(i, other.ItemText(i));
        SetDataAt(i, other.DataAt(i));
    }
}

ComboBox::ComboBox(Form& owner, Container* container) : ListControl(owner, container) {}

// Runs at each load of the form, so the list settings kept outside the common values are reset
// here as well.
void ComboBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
    sorted_ = false;
    newIndex_ = -1;
    style_ = 0;
}

QWidget* ComboBox::MakeWidget(QWidget* parent)
{
    auto* b = new QComboBox(parent);
    b->setEditable(true);
    // Otherwise pressing Enter in the edit field would add the typed text to the list.
    b->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(b, &QComboBox::currentIndexChanged, b, [this](int i) {
        // An index of -1 means that the selection was lost, for example by clearing the list, and
        // that is not a click.
        if (i >= 0)
            Fire(Click);
    });
    if (b->lineEdit())
        QObject::connect(b->lineEdit(), &QLineEdit::textEdited, b, [this] { Fire(Change); });
    return b;
}

void ComboBox::ApplyColours() { Control::ApplyColours(); }

int16_t ComboBox::Style() { Touch(); return style_; }

void ComboBox::Style(int16_t style)
{
    Touch();
    style_ = style;
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    if (!b)
        return;
    b->setEditable(style != 2);
    if (b->lineEdit()) {
        b->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(b->lineEdit(), &QLineEdit::textEdited, b, [this] { Fire(Change); }, Qt::UniqueConnection);
    }
}

std::string ComboBox::Text()
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    return b ? Utf8(b->currentText()) : std::string();
}

void ComboBox::Text(const std::string& text)
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    if (!b)
        return;
    if (b->isEditable()) {
        b->setEditText(detail::Text(text));
        // The connected signal reports typing only, so a change made by the program has to raise
        // Change itself. In the list-only style the text merely picks an item, ignoring case, and
        // a text that is not in the list changes nothing.
        Fire(Change);
    } else {
        const int i = b->findText(detail::Text(text), Qt::MatchFixedString);
        if (i >= 0)
            b->setCurrentIndex(i);
    }
}

int ComboBox::ItemCount() { auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? b->count() : 0; }
std::string ComboBox::ItemText(int i) { auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? Utf8(b->itemText(i)) : std::string(); }

void ComboBox::InsertItem(int i, const std::string& text)
{
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    if (!b)
        return;
    const QSignalBlocker block(b);   // adding to an empty list must not select the item
    const QString edit = b->currentText();
    const int current = b->currentIndex();
    b->insertItem(i, detail::Text(text));
    // Keeps the same item selected although its number may shift: with item 2 current, inserting
    // at 1 makes it 3, while inserting at 3 leaves it at 2.
    b->setCurrentIndex(current < 0 ? -1 : (current >= i ? current + 1 : current));
    // Selecting nothing empties the edit field, so text the user had typed is put back.
    if (current < 0 && b->isEditable())
        b->setEditText(edit);
}

void ComboBox::RemoveAt(int i) { if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded())) b->removeItem(i); }
void ComboBox::SetItemText(int i, const std::string& text) { if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded())) b->setItemText(i, detail::Text(text)); }
void ComboBox::ClearItems() { if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded())) b->clear(); }
int ComboBox::CurrentIndex() { auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? b->currentIndex() : -1; }
void ComboBox::SetCurrentIndex(int i) { if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded())) b->setCurrentIndex(i); }
int32_t ComboBox::DataAt(int i) { auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? b->itemData(i).toInt() : 0; }
void ComboBox::SetDataAt(int i, int32_t v) { if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded())) b->setItemData(i, v); }

void ComboBox::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const ComboBox*>(&other)) {
        Style(o->style_);
        CopyListFrom(*const_cast<ComboBox*>(o));
    }
}

ListBox::ListBox(Form& owner, Container* container) : ListControl(owner, container) {}

void ListBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
    sorted_ = false;
    newIndex_ = -1;
}

QWidget* ListBox::MakeWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    // The signal covers the arrow keys and changes made by the program as well as the mouse. Row
    // -1, which means no current item, raises nothing.
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
        if (row >= 0)
            Fire(Click);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] { Fire(DblClick); });
    return l;
}

QWidget* ListBox::MouseWidget()
{
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l ? l->viewport() : nullptr;
}

void ListBox::ApplyColours() { Control::ApplyColours(); }

std::string ListBox::Text()
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l && l->currentItem() ? Utf8(l->currentItem()->text()) : std::string();
}

int16_t ListBox::Selected(int index)
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l && index >= 0 && index < l->count() && l->item(index)->isSelected() ? -1 : 0;
}

void ListBox::Selected(int index, bool on)
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    if (l && index >= 0 && index < l->count())
        l->item(index)->setSelected(on);
}

int16_t ListBox::MultiSelect()
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l && l->selectionMode() == QAbstractItemView::MultiSelection ? -1 : 0;
}

void ListBox::MultiSelect(bool on)
{
    Touch();
    if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()))
        l->setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

int ListBox::ItemCount() { auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? l->count() : 0; }
std::string ListBox::ItemText(int i) { auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? Utf8(l->item(i)->text()) : std::string(); }

void ListBox::InsertItem(int i, const std::string& text)
{
    if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) {
        // Filling the list must not raise Click, even if Qt moves the current row along.
        const QSignalBlocker block(l);
        l->insertItem(i, detail::Text(text));
    }
}

// takeItem hands the item over to the caller, so it has to be deleted here. For a row that does
// not exist it gives null, which delete accepts.
void ListBox::RemoveAt(int i) { if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) delete l->takeItem(i); }
void ListBox::SetItemText(int i, const std::string& text) { if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) l->item(i)->setText(detail::Text(text)); }
void ListBox::ClearItems() { if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) l->clear(); }
int ListBox::CurrentIndex() { auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? l->currentRow() : -1; }
void ListBox::SetCurrentIndex(int i) { if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) l->setCurrentRow(i); }
int32_t ListBox::DataAt(int i) { auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? l->item(i)->data(Qt::UserRole).toInt() : 0; }
void ListBox::SetDataAt(int i, int32_t v) { if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded())) l->item(i)->setData(Qt::UserRole, v); }

void ListBox::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const ListBox*>(&other))
        CopyListFrom(*const_cast<ListBox*>(o));
}

// ---------------------------------------------------------------- drive, folder and file lists

namespace {

// There are no drive letters here, so the list offers places to start from: the root, the home
// folder and the volumes mounted under the usual folders for removable media. Volumes that are not
// ready are left out, and no path is listed twice.
QStringList DriveEntries()
{
    QStringList out{QStringLiteral("/")};
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QStringLiteral("/"))
        out << home;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        const QString root = s.rootPath();
        if (s.isValid() && s.isReady() &&
            (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/")) ||
             root.startsWith(QStringLiteral("/mnt/"))) && !out.contains(root))
            out << root;
    }
    return out;
}

QStringList SortedNoCase(QStringList list)
{
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        // Names that differ only in case are ordered by their exact characters, so "A.txt" comes
        // before "a.txt" each time, whatever order the file system returned them in.
        return c != 0 ? c < 0 : a < b;
    });
    return list;
}

// Makes the path absolute and removes "..", doubled slashes and a trailing slash, so
// "/usr/lib/../share/" becomes "/usr/share". Paths can then be compared as plain text.
QString Normalised(const std::string& folder)
{
    QString p = QDir::cleanPath(QDir(Text(folder)).absolutePath());
    return p.isEmpty() ? QStringLiteral("/") : p;
}

QString Child(const QString& folder, const QString& name)
{
    // The root already ends in a slash, so adding another would give "//etc".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

} // namespace

DriveListBox::DriveListBox(Form& owner, Container* container) : Control(owner, container) {}

void DriveListBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
}

QWidget* DriveListBox::MakeWidget(QWidget* parent)
{
    auto* b = new QComboBox(parent);
    // The entries go in before the signal is connected, so building the list raises no Change.
    b->addItems(DriveEntries());
    b->setCurrentIndex(0);
    QObject::connect(b, &QComboBox::currentIndexChanged, b, [this](int i) {
        if (i >= 0)
            Fire(Change);
    });
    return b;
}

std::string DriveListBox::Drive()
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    return b ? Utf8(b->currentText()) : std::string();
}

bool DriveListBox::Drive(const std::string& pathOrDrive)
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    if (!b || pathOrDrive.empty())
        return false;
    const QString want = Normalised(pathOrDrive);
    int best = -1, bestLen = -1;
    for (int i = 0; i < b->count(); ++i) {
        const QString root = b->itemText(i);
        // The slash makes sure that whole folder names are compared: "/home/user2" does not lie in
        // "/home/user". Of the entries that hold the path the longest wins, so "/home/user/docs"
        // picks "/home/user" (10 characters) and not "/" (1).
        const bool holds = want == root || want.startsWith(root.endsWith('/') ? root : root + '/');
        if (holds && root.size() > bestLen) {
            best = i;
            bestLen = root.size();
        }
    }
    if (best < 0)
        return false;
    b->setCurrentIndex(best);
    return true;
}

std::string DriveListBox::List(int index)
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    return b && index >= 0 && index < b->count() ? Utf8(b->itemText(index)) : std::string();
}

int DriveListBox::ListCount() { Touch(); auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? b->count() : 0; }
int DriveListBox::ListIndex() { Touch(); auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()); return b ? b->currentIndex() : -1; }

void DriveListBox::ListIndex(int index)
{
    Touch();
    if (auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded()))
        if (index >= 0 && index < b->count())
            b->setCurrentIndex(index);
}

void DriveListBox::Refresh()
{
    Touch();
    auto* b = qobject_cast<QComboBox*>(WidgetIfLoaded());
    if (!b)
        return;
    const QString current = b->currentText();
    // Reading the drives again is not a choice by the user, so no Change is raised, even when the
    // current entry is gone and the root takes its place.
    const QSignalBlocker block(b);
    b->clear();
    b->addItems(DriveEntries());
    const int i = b->findText(current);
    b->setCurrentIndex(i >= 0 ? i : 0);
}

DirListBox::DirListBox(Form& owner, Container* container) : Control(owner, container) {}

void DirListBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
}

QWidget* DirListBox::MakeWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    path_ = Utf8(QDir::currentPath());
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
        if (row >= 0)
            Fire(Click);
    });
    QObject::connect(l, &QListWidget::itemActivated, l, [this] {
        // Index -1 is the folder already open, so activating it does nothing. An ancestor or a
        // subfolder becomes the new path.
        const int i = ListIndex();
        if (i != -1)
            Path(List(i));
    });
    return l;
}

QWidget* DirListBox::MouseWidget()
{
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l ? l->viewport() : nullptr;
}

// Builds both the two index lists and the visible rows. For "/usr/share" the ancestors are "/",
// "/usr" and "/usr/share" in rows 0 to 2, each indented two blanks more, and the sorted subfolders
// follow from row 3. The index lists are filled even without a widget, so List can answer.
void DirListBox::Fill()
{
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    const QString path = Text(path_);
    ancestors_.clear();
    subfolders_.clear();
    QString p = path;
    QStringList chain;
    for (;;) {
        chain.prepend(p);
        if (p == QStringLiteral("/"))
            break;
        const QString up = QFileInfo(p).absolutePath();
        // A path that is its own parent would keep the loop going forever, so this ends it where
        // the test for "/" does not.
        if (up == p)
            break;
        p = up;
    }
    for (const QString& a : chain)
        ancestors_.push_back(Utf8(a));
    const QStringList subs = SortedNoCase(QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort));
    for (const QString& s : subs)
        subfolders_.push_back(Utf8(Child(path, s)));
    if (!l)
        return;
    const QSignalBlocker block(l);
    l->clear();
    int depth = 0;
    for (const QString& a : chain) {
        const QString name = a == QStringLiteral("/") ? a : QFileInfo(a).fileName();
        l->addItem(QString(depth * 2, ' ') + name);
        ++depth;
    }
    for (const QString& s : subs)
        l->addItem(QString(depth * 2, ' ') + s);
    // The open folder is the last ancestor, so its row is selected. The signals are still blocked,
    // so this raises no Click.
    l->setCurrentRow(static_cast<int>(ancestors_.size()) - 1);
}

std::string DirListBox::Path() { Touch(); return path_; }

// A folder that does not exist or cannot be read is refused, and the old one stays. Setting the
// same folder again reads it anew but raises no Change, unless the list has not been filled
// before.
bool DirListBox::Path(const std::string& folder)
{
    Touch();
    const QString p = Normalised(folder);
    const QFileInfo info(p);
    if (!info.isDir() || !info.isReadable())
        return false;
    const bool changed = Utf8(p) != path_ || ancestors_.empty();
    path_ = Utf8(p);
    Fill();
    if (changed)
        Fire(Change);
    return true;
}

// Subfolders count from 0 upwards and ancestors backwards from -1, the open folder itself. With
// three ancestors, -1 is element 3 - 1 = 2 and -3 is the root; -4 is out of range and gives an
// empty text.
std::string DirListBox::List(int index)
{
    Touch();
    if (ancestors_.empty())
        Fill();
    const int n = static_cast<int>(ancestors_.size());
    if (index >= 0)
        return index < static_cast<int>(subfolders_.size()) ? subfolders_[index] : std::string();
    return -index <= n ? ancestors_[n + index] : std::string();
}

int DirListBox::ListCount()
{
    Touch();
    if (ancestors_.empty())
        Fill();
    return static_cast<int>(subfolders_.size());
}

int DirListBox::ListIndex()
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    const int n = static_cast<int>(ancestors_.size());
    if (!l || l->currentRow() < 0)
        return -1;
    // Turns a row into that numbering by taking off the ancestors: with three of them row 2 is -1,
    // the open folder, and row 3 is 0, the first subfolder. Having no current row also gives -1.
    return l->currentRow() - n;
}

void DirListBox::ListIndex(int index)
{
    Touch();
    if (ancestors_.empty())
        Fill();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    const int row = static_cast<int>(ancestors_.size()) + index;
    if (l && row >= 0 && row < l->count())
        l->setCurrentRow(row);
}

void DirListBox::Refresh()
{
    Touch();
    Fill();
}

FileListBox::FileListBox(Form& owner, Container* container) : Control(owner, container) {}

void FileListBox::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
}

QWidget* FileListBox::MakeWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    path_ = Utf8(QDir::currentPath());
    pattern_ = "*.*";
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
        if (row >= 0)
            Fire(Click);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] { Fire(DblClick); });
    return l;
}

QWidget* FileListBox::MouseWidget()
{
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l ? l->viewport() : nullptr;
}

void FileListBox::Fill()
{
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    if (!l)
        return;
    QList<QRegularExpression> patterns;
    for (const QString& p : Text(pattern_).split(';', Qt::SkipEmptyParts)) {
        QString glob = p.trimmed();
        // As a wildcard "*.*" would demand a dot and leave out names like "Makefile".
        if (glob == QStringLiteral("*.*"))
            glob = QStringLiteral("*");   // every file, with or without an extension
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob),
                                       QRegularExpression::CaseInsensitiveOption);
    }
    QStringList names;
    for (const QFileInfo& f : QDir(Text(path_)).entryInfoList(QDir::Files, QDir::NoSort)) {
        if (!f.isFile())
            continue;
        const QString name = f.fileName();
        // A file is listed if one of the patterns fits its whole name, ignoring case. A pattern
        // text with nothing between its semicolons gives no patterns and therefore an empty list.
        if (std::any_of(patterns.begin(), patterns.end(), [&](const QRegularExpression& re) { return re.match(name).hasMatch(); }))
            names << name;
    }
    const QSignalBlocker block(l);
    l->clear();
    l->addItems(SortedNoCase(names));
    // After refilling no file is chosen, so FileName is empty until the user or the program picks
    // one.
    l->setCurrentRow(-1);
}

std::string FileListBox::Path() { Touch(); return path_; }

bool FileListBox::Path(const std::string& folder)
{
    Touch();
    const QString p = Normalised(folder);
    const QFileInfo info(p);
    if (!info.isDir() || !info.isReadable())
        return false;
    path_ = Utf8(p);
    Fill();
    // Raised on each success, even for the folder already shown, unlike Change of the folder list.
    // The list is filled first, so the handler sees the new files.
    Fire(PathChange);
    return true;
}

std::string FileListBox::Pattern() { Touch(); return pattern_; }

void FileListBox::Pattern(const std::string& pattern)
{
    Touch();
    pattern_ = pattern.empty() ? "*.*" : pattern;
    Fill();
    Fire(PatternChange);
}

std::string FileListBox::FileName()
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l && l->currentItem() ? Utf8(l->currentItem()->text()) : std::string();
}

std::string FileListBox::List(int index)
{
    Touch();
    auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded());
    return l && index >= 0 && index < l->count() ? Utf8(l->item(index)->text()) : std::string();
}

int FileListBox::ListCount() { Touch(); auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? l->count() : 0; }
int FileListBox::ListIndex() { Touch(); auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()); return l ? l->currentRow() : -1; }

void FileListBox::ListIndex(int index)
{
    Touch();
    if (auto* l = qobject_cast<QListWidget*>(WidgetIfLoaded()))
        l->setCurrentRow(index >= 0 && index < l->count() ? index : -1);
}

void FileListBox::Refresh()
{
    Touch();
    Fill();
}

// ---------------------------------------------------------------- Shape, Line

namespace {

class ShapeWidget : public QWidget {
public:
    ShapeWidget(Shape* s, QWidget* parent) : QWidget(parent), shape(s)
    {
        // Mouse events pass through the shape to what lies behind it, so a shape drawn around or
        // over other controls does not block them.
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
        const int bw = s.borderStyle ? s.borderWidth : 0;
        // The outline is drawn centred on the rectangle's edge, so half its width is taken off all
        // round to keep it inside the widget.
        QRectF r = QRectF(rect()).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0 - (bw ? 0.5 : 0), -bw / 2.0 - (bw ? 0.5 : 0));
        // These three kinds are the even-sided ones: square, circle and rounded square. They use
        // the shorter side and sit in the middle, so in an area of 40 by 20 the figure is 20 by
        // 20.
        if (s.shape == 1 || s.shape == 3 || s.shape == 5) {
            const double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        p.setPen(bw ? QPen(ToQColor(s.borderColor), bw) : QPen(Qt::NoPen));
        QBrush brush(Qt::NoBrush);
        // A solid fill has precedence; failing that, an opaque back style fills with the back
        // colour, and otherwise the inside stays empty and shows what is behind.
        if (s.fillStyle == 0)
            brush = QBrush(ToQColor(s.fillColor));
        else if (s.backStyle == 1)
            brush = QBrush(palette().color(QPalette::Window));
        p.setBrush(brush);
        switch (s.shape) {
        case 2: case 3: p.drawEllipse(r); break;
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
        // The ends are kept in twips relative to the container, while painting is relative to this
        // widget, so the widget's position is taken off. An end at 150 twips is pixel 10; if the
        // widget starts at pixel 8, it is drawn at 2.
        auto at = [&](double x, double y) { return QPointF(ox + PixelsX(x) - origin.x(), oy + PixelsY(y) - origin.y()); };
        p.drawLine(at(line->ends[0], line->ends[1]), at(line->ends[2], line->ends[3]));
    }
};

} // namespace

Shape::Shape(Form& owner, Container* container) : Control(owner, container) {}

QWidget* Shape::MakeWidget(QWidget* parent)
{
    s_ = State{};
    return new ShapeWidget(this, parent);
}

// Makes the getter and setter of a property held in the shape's state. Setting needs just a
// repaint, because paintEvent reads the state anew and no value here changes the widget's size.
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
    // The base copy has already asked for a repaint. Painting happens later from the event loop,
    // so it finds the state assigned here.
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

// Derives the widget's place from the two ends, which are the real data; a position set by Move
// lasts only until the next call. The margin keeps thick lines from being cut off and gives a
// level line, whose height would be 0, room to be seen. With width 1 and 15 twips to the pixel it
// is 30 twips.
void Line::Place()
{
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
void Line::X1(float v) { Touch(); ends[0] = v * UnitTwips(true); Place(); }
void Line::Y1(float v) { Touch(); ends[1] = v * UnitTwips(false); Place(); }
void Line::X2(float v) { Touch(); ends[2] = v * UnitTwips(true); Place(); }
void Line::Y2(float v) { Touch(); ends[3] = v * UnitTwips(false); Place(); }
int32_t Line::BorderColor() { Touch(); return color; }
void Line::BorderColor(int32_t c) { Touch(); color = c; Place(); }
int16_t Line::BorderWidth() { Touch(); return width; }
void Line::BorderWidth(int16_t w) { Touch(); width = std::max<int16_t>(1, w); Place(); }

void Line::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const rt::Line*>(&other)) {
        std::copy(std::begin(o->ends), std::end(o->ends), std::begin(ends));
        color = o->color;
        width = o->width;
        Place();
    }
}

// ---------------------------------------------------------------- Slider

Slider::Slider(Form& owner, Container* container) : Control(owner, container) {}

QWidget* Slider::MakeWidget(QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(0, 10);
    s->setTickPosition(QSlider::TicksBelow);
    // While the knob is held, each new value raises Scroll; other ways of changing the value raise
    // Change. The release then raises Change once, so dragging from 2 to 5 gives Scroll on the way
    // and a single Change at the end.
    QObject::connect(s, &QSlider::valueChanged, s, [this, s] { Fire(s->isSliderDown() ? Scroll : Change); });
    QObject::connect(s, &QSlider::sliderReleased, s, [this] { Fire(Change); });
    return s;
}

// These values live in the Qt slider and not in this class, so Qt's rules apply: a value outside
// the range is brought to its nearest end. Set Min and Max before Value for that reason.
#define KESTROVA_SLIDER_PROP(Name, getter, setter)                                   \
    int32_t Slider::Name() { Touch(); auto* s = qobject_cast<QSlider*>(WidgetIfLoaded()); return s ? s->getter() : 0; } \
    void Slider::Name(int32_t v) { Touch(); if (auto* s = qobject_cast<QSlider*>(WidgetIfLoaded())) s->setter(v); }
KESTROVA_SLIDER_PROP(Min, minimum, setMinimum)
KESTROVA_SLIDER_PROP(Max, maximum, setMaximum)
KESTROVA_SLIDER_PROP(Value, value, setValue)
KESTROVA_SLIDER_PROP(SmallChange, singleStep, setSingleStep)
KESTROVA_SLIDER_PROP(LargeChange, pageStep, setPageStep)
KESTROVA_SLIDER_PROP(TickFrequency, tickInterval, setTickInterval)
#undef KESTROVA_SLIDER_PROP

int16_t Slider::Orientation()
{
    Touch();
    auto* s = qobject_cast<QSlider*>(WidgetIfLoaded());
    return s && s->orientation() == Qt::Vertical ? 1 : 0;
}

void Slider::Orientation(int16_t o)
{
    Touch();
    if (auto* s = qobject_cast<QSlider*>(WidgetIfLoaded()))
        s->setOrientation(o ? Qt::Vertical : Qt::Horizontal);
}

// The position of the knob is not copied; the new slider keeps its own value, moved into the
// copied range if need be.
void Slider::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const Slider*>(&other))
        if (auto* s = qobject_cast<QSlider*>(o->WidgetIfLoaded()))
            if (auto* mine = qobject_cast<QSlider*>(WidgetIfLoaded())) {
                mine->setRange(s->minimum(), s->maximum());
                mine->setSingleStep(s->singleStep());
                mine->setPageStep(s->pageStep());
                mine->setOrientation(s->orientation());
            }
}

// ---------------------------------------------------------------- TabStrip

class TabStrip::PageContainer : public Container {
public:
    PageContainer(TabStrip& strip, int index) : strip_(strip), index_(index) {}
    Form& OwnerForm() override { return strip_.Owner(); }
    QWidget* ChildHost() override
    {
        strip_.Touch();
        strip_.EnsureCreated();
        auto* tabs = qobject_cast<QTabWidget*>(strip_.WidgetIfLoaded());
        return tabs ? tabs->widget(index_) : nullptr;
    }
    double ChildUnitTwips(bool) override { return 1.0; }

private:
    TabStrip& strip_;
    int index_;
};

// The pages exist from construction on, before there is a widget, so controls can name one as
// their container while the form object is being built. There is at least one, which Page relies
// on.
TabStrip::TabStrip(Form& owner, Container* container, int tabs) : Control(owner, container)
{
    for (int i = 0; i < std::max(1, tabs); ++i)
        pages_.push_back(std::make_unique<PageContainer>(*this, i));
}

TabStrip::~TabStrip() = default;

QWidget* TabStrip::MakeWidget(QWidget* parent)
{
    auto* t = new QTabWidget(parent);
    for (size_t i = 0; i < pages_.size(); ++i) {
        // Stacking order left from an earlier load refers to widgets that are gone, so it is
        // emptied before the pages are made anew.
        pages_[i]->ClearStack();
        t->addTab(new QWidget(t), QString());
    }
    previous_ = 0;
    // Connected after the tabs are added, since adding the first one already changes the current
    // tab and would count as a click.
    QObject::connect(t, &QTabWidget::currentChanged, t, [this](int now) {
        const int16_t before = previous_;
        // Updated before the handler runs, so a handler that switches tabs again reports the right
        // tab as the previous one. Going from tab 0 to 2 hands 0 to the handler, which reads the
        // new tab from Tab().
        previous_ = static_cast<int16_t>(now);
        if (TabClick && Owner().IsLoaded()) {
            HandlerScope scope(Owner());
            auto h = TabClick;
            h(before);
        }
    });
    return t;
}

int16_t TabStrip::Tab()
{
    Touch();
    auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded());
    return t ? static_cast<int16_t>(t->currentIndex()) : 0;
}

void TabStrip::Tab(int16_t tab)
{
    Touch();
    if (auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded()))
        if (tab >= 0 && tab < t->count())
            t->setCurrentIndex(tab);
}

std::string TabStrip::TabCaption(int tab)
{
    Touch();
    auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded());
    return t && tab >= 0 && tab < t->count() ? Utf8(t->tabText(tab)) : std::string();
}

void TabStrip::TabCaption(int tab, const std::string& text)
{
    Touch();
    if (auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded()))
        if (tab >= 0 && tab < t->count())
            t->setTabText(tab, detail::Text(text));
}

int16_t TabStrip::TabEnabled(int tab)
{
    Touch();
    auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded());
    return t && tab >= 0 && tab < t->count() && t->isTabEnabled(tab) ? -1 : 0;
}

void TabStrip::TabEnabled(int tab, bool on)
{
    Touch();
    if (auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded()))
        if (tab >= 0 && tab < t->count())
            t->setTabEnabled(tab, on);
}

Container& TabStrip::Page(int tab)
{
    // Returns a page for every number: with three tabs, 9 gives the last and -1 the first, so the
    // reference is valid even for a wrong index.
    return *pages_[static_cast<size_t>(std::clamp(tab, 0, Tabs() - 1))];
}

// ---------------------------------------------------------------- Host

QWidget* detail::HostBase::ChildHost()
{
    // The same order as in the other containers: load the form, make the widget if it is missing,
    // then hand it to the child that is being created.
    Touch();
    EnsureCreated();
    return WidgetIfLoaded();
}

} // namespace rt
