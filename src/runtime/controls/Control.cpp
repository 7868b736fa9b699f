// The control base: the helpers every control shares, the event tap that gives each control its own
// mouse presses, and the common properties.
#include "runtime/Controls.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <vector>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

namespace detail {

// Any other button, such as the back and forward ones, gives 0, and the handlers still run with
// that.
int16_t ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

int16_t ButtonsOf(Qt::MouseButtons b)
{
    // A move can come with several buttons held, so the masks are combined, where ButtonOf names
    // the single button that caused a press or release.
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

int16_t VbKeyCode(int key, Qt::KeyboardModifiers m)
{
    // The digit, letter and function key ranges rely on Qt numbering them in sequence. Key_5 gives
    // 48 + 5 = 53 from the main row and 96 + 5 = 101 from the keypad, and F3 gives 112 + 2 = 114.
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
    // The keypad has its own codes for these signs: plus is 107 there, but 187 on the main keys,
    // the same code as Key_Equal.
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
    // Pairs must go first. If single returns were replaced before them, "a\r\nb" would end up with
    // two line breaks instead of one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

// The old program's own screen faces have no font file here: each shows as the DejaVu face of its
// kind, so a design looks the same on every machine. Any other name goes to fontconfig as stored.
QString ScreenFamily(const std::string& name)
{
    const QString family = Text(name);
    if (family.compare(QLatin1String("Fixedsys"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans Mono");
    if (family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return family;
}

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

bool EventTap::eventFilter(QObject* watched, QEvent* e)
{
    // The destructor, PartUnload and Recreate clear this pointer while the widget may still be
    // receiving events. From then on the tap lets everything through untouched.
    Control* c = control;
    if (!c)
        return false;
    const bool isMouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
                         e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::MouseMove;
    // A control with a separate mouse widget has two taps: the one on the viewport takes mouse
    // events alone and the one on the widget takes the rest. Each event is therefore reported
    // once. With a single tap, both kinds pass.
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
            // The widget holds the mouse during a press, so the release can arrive with a position
            // outside it. Such a release still runs MouseUp but does not count as a click.
            const bool inside = w && w->rect().contains(me->position().toPoint());
            c->FireMouseUp(ButtonOf(me->button()), shift, x, y, inside);
            // The member is read again instead of using c, because the MouseUp handler may have
            // unloaded the form or destroyed the control, which clears it.
            if (control && inside && me->button() == Qt::LeftButton)
                control->FireClick();   // only the types that click on release act on it
            break;
        }
        case QEvent::MouseButtonDblClick:
            // Qt sends this event in place of the second press, so a double click gives one
            // MouseDown but two MouseUps. For a type that clicks on release, pressed_ is already
            // false by the second release, so Click runs once.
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
        // The control decides here whether the key goes on: true keeps it from the widget, as
        // OptionButton does for the arrow keys.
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

QColor ToQColor(int32_t color)
{
    // A system colour has the top bit set and is negative as a signed number, so the tests and
    // shifts are done unsigned.
    const uint32_t c = static_cast<uint32_t>(color);
    if (c & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        // The low byte is the index of the system colour: 0x8000000F gives index 0x0F, the
        // palette's Button colour. The palette is read at each call, so the result follows the
        // theme in force. An index not listed gives the Window colour.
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
    // Red is in the lowest byte and blue in the third: 0x00FF8000 gives red 0, green 128, blue
    // 255.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int32_t FromQColor(const QColor& color)
{
    // The reverse of the plain case of ToQColor: red 0, green 128, blue 255 gives 0x00FF8000.
    // Alpha is dropped, and the top bit is never set, so a system colour that went through
    // ToQColor comes back as a fixed one.
    return static_cast<int32_t>(uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16));
}

QImage ToQImage(const PictureData& picture) { return picture.impl ? picture.impl->image : QImage(); }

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
// A picture made from a null QImage does have an impl, so both have to be tested.
bool PictureData::IsEmpty() const { return !impl || impl->image.isNull(); }
int PictureData::WidthPx() const { return impl ? impl->image.width() : 0; }
int PictureData::HeightPx() const { return impl ? impl->image.height() : 0; }

// ---------------------------------------------------------------- Control

struct Control::WidgetRef {
    // These pointers turn null by themselves when Qt deletes the objects, for instance along with
    // a parent widget, so testing them is enough to know whether the widget still exists.
    QPointer<QWidget> widget;
    QPointer<EventTap> tap, mouseTap;
};

Control::Control(Form& owner, Container* container)
    : owner_(owner), container_(container ? container : &owner), w_(std::make_unique<WidgetRef>())
{
    // Only the registration happens here. The widget comes later, in PartLoad, so a control can
    // exist while its form is not loaded. A null container has been replaced by the form itself,
    // so container_ is never null.
    owner_.RegisterPart(this);
}

Control::~Control()
{
    owner_.DetachPart(this);
    if (w_->widget) {
        container_->Unstack(this);
        detail::UnregisterControlWidget(w_->widget);
        // The taps are cut off before the widget is deleted, as deleting it can still send events,
        // and those must not reach a control that is half destroyed.
        if (w_->tap) w_->tap->control = nullptr;
        if (w_->mouseTap) w_->mouseTap->control = nullptr;
        // Qt widgets cannot be destroyed properly once the application object is gone, so a
        // control that outlives it, such as a static one, leaves its widget alone.
        if (QCoreApplication::instance())
            delete w_->widget.data();
    }
}

// The public properties call this before they read or store anything. If the load came after a
// value was stored, PartLoad would reset c_ and the value would be lost.
void Control::Touch() { owner_.Load(); }

QWidget* Control::WidgetIfLoaded() const { return w_->widget; }

QWidget* Control::Widget()
{
    Touch();
    return w_->widget;
}

QWidget* Control::MouseWidget() { return w_->widget; }

void Control::PartLoad()
{
    // Each load starts from the defaults plus what DefaultState sets for the type. Nothing the
    // program changed in c_ during an earlier load survives.
    c_ = Common{};
    DefaultState(c_);
    pressed_ = false;
    EnsureCreated();
}

void Control::EnsureCreated()
{
    if (w_->widget)
        return;
    // A container without a host widget yet is no error: the control stays without a widget, and a
    // later call can still make it.
    QWidget* parent = container_->ChildHost();
    if (!parent)
        return;
    QWidget* w = MakeWidget(parent);
    if (!w)
        return;
    // The pointer must be stored before the steps below, since MouseWidget, ApplyFont,
    // ApplyColours and ApplyGeometry all read the widget from w_.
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
    w->installEventFilter(w_->tap);
    ApplyFont();
    ApplyColours();
    ApplyGeometry();
    w->setEnabled(c_.enabled);
    if (!c_.tip.empty())
        w->setToolTip(Text(c_.tip));
    AfterCreate();
    detail::RegisterControlWidget(w, this);
    // The other roles need no call here: ControlAccessible asks the control for its name whenever
    // a tool wants it, so nothing has to be stored in the widget.
    if (Accessibility() == AccessRole::Standard)
        AccessibleChanged();
    // Showing comes after font, colours, geometry and AfterCreate, so the widget first appears as
    // it should look.
    w->setVisible(c_.visible);
    container_->Stack(this, true);
}

void Control::PartUnload()
{
    if (!w_->widget)
        return;
    BeforeDestroy();
    container_->Unstack(this);
    // The taps are cleared before hide(), because hiding a focused widget takes its focus away and
    // the FocusOut would otherwise still reach the control.
    if (w_->tap) w_->tap->control = nullptr;
    if (w_->mouseTap) w_->mouseTap->control = nullptr;
    QWidget* w = w_->widget;
    detail::UnregisterControlWidget(w);
    w->hide();
    // The widget may be inside its own event handler right now: it goes once the form is idle.
    owner_.Impl().Bury(w);
    w_->widget = nullptr;
    owner_.Bury(nullptr);   // makes sure the idle clean-up runs
}

namespace {

// The widgets the Tab key reaches in a window, in their order.
std::vector<QWidget*> TabChain(QWidget* window)
{
    std::vector<QWidget*> chain;
    // Qt's focus chain is a ring through the widgets of the window, so the walk ends when it is
    // back at the window. Widgets that Tab does not reach are passed over.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain.push_back(w);
    return chain;
}

} // namespace

void Control::Recreate()
{
    // Unlike PartLoad, this keeps c_: EnsureCreated gives the new widget the same font, colours,
    // place, tip and visibility. With no widget there is nothing to replace, and the next load
    // makes one anyway.
    if (!w_->widget)
        return;
    const bool front = true;
    BeforeDestroy();
    container_->Unstack(this);
    if (w_->tap) w_->tap->control = nullptr;
    if (w_->mouseTap) w_->mouseTap->control = nullptr;
    QWidget* old = w_->widget;
    detail::UnregisterControlWidget(old);
    QWidget* window = old->window();
    // The chain is taken while the old widget is still in its place. Afterwards old serves only as
    // an address to find in the list.
    std::vector<QWidget*> chain = TabChain(window);
    old->hide();
    owner_.Impl().Bury(old);
    w_->widget = nullptr;
    owner_.Bury(nullptr);
    EnsureCreated();
    (void)front;
    // The new widget takes the old one's place in the tab order, not the last place.
    QWidget* now = w_->widget;
    const auto at = std::find(chain.begin(), chain.end(), old);
    if (!now || now->window() != window || at == chain.end() || !(now->focusPolicy() & Qt::TabFocus))
        return;
    *at = now;
    // Each call puts the second widget right after the first, so going through the pairs rebuilds
    // the whole order. For A, old, C the calls are (A, new) and (new, C), and the new widget ends
    // up between its old neighbours.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

double Control::UnitTwips(bool horizontal) { return container_->ChildUnitTwips(horizontal); }

void Control::ApplyGeometry()
{
    QWidget* w = w_->widget;
    if (!w)
        return;
    // Positions in c_ are relative to the container's own origin, which need not be the corner of
    // its host widget, so the offset is added in pixels. Negative sizes are cut to 0.
    const int ox = container_->ChildOriginPx(true), oy = container_->ChildOriginPx(false);
    w->setGeometry(ox + PixelsX(c_.left), oy + PixelsY(c_.top), std::max(0, PixelsX(c_.width)),
                   std::max(0, PixelsY(c_.height)));
}

// c_ holds twips, and the container's unit is applied on the way in and out. With a unit of 15
// twips, Left(10) stores 150 and reads back as 10. Reading from c_ and not from the widget keeps
// fractions that whole pixels would lose.
float Control::Left() { Touch(); return static_cast<float>(c_.left / UnitTwips(true)); }
float Control::Top() { Touch(); return static_cast<float>(c_.top / UnitTwips(false)); }
float Control::Width() { Touch(); return static_cast<float>(c_.width / UnitTwips(true)); }
float Control::Height() { Touch(); return static_cast<float>(c_.height / UnitTwips(false)); }
void Control::Left(float v) { Touch(); c_.left = v * UnitTwips(true); ApplyGeometry(); }
void Control::Top(float v) { Touch(); c_.top = v * UnitTwips(false); ApplyGeometry(); }
void Control::Width(float v) { Touch(); c_.width = std::max(0.0, v * UnitTwips(true)); ApplyGeometry(); container_->ChildLayoutChanged(); }
void Control::Height(float v) { Touch(); c_.height = std::max(0.0, v * UnitTwips(false)); ApplyGeometry(); container_->ChildLayoutChanged(); }

void Control::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height)
{
    Touch();
    c_.left = left * UnitTwips(true);
    // An argument left out keeps its present value. The widget is placed once at the end, so it
    // does not pass through half-changed positions.
    if (top) c_.top = *top * UnitTwips(false);
    if (width) c_.width = std::max(0.0, *width * UnitTwips(true));
    if (height) c_.height = std::max(0.0, *height * UnitTwips(false));
    ApplyGeometry();
    container_->ChildLayoutChanged();
}

int16_t Control::Visible() { Touch(); return c_.visible ? -1 : 0; }

void Control::Visible(bool visible)
{
    Touch();
    c_.visible = visible;
    if (QWidget* w = w_->widget) {
        // This must be asked before setVisible. isHidden() tells whether the widget itself was
        // hidden, whatever its parents are, so the steps below run only on a real change from
        // hidden to shown and not when a visible control is set visible again.
        const bool shown = visible && w->isHidden();
        w->setVisible(visible);
        if (shown && StackBand() == Band::High)
            container_->ChildShown(this);
        if (shown && dynamic_cast<Container*>(this))
            detail::RepaintAfterShowing(w);
    }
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
    // The tool tip can serve as the accessible name, for instance for a button without a caption.
    AccessibleChanged();
}

int16_t Control::MousePointer() { Touch(); return c_.pointer; }

void Control::MousePointer(int16_t pointer)
{
    Touch();
    c_.pointer = pointer;
    if (QWidget* w = w_->widget) {
        // The default is no shape of its own: the widget goes back to showing its parent's cursor.
        // CursorFor would force an arrow on it instead.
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

void Control::ApplyColours()
{
    QWidget* w = w_->widget;
    if (!w)
        return;
    QPalette pal = w->palette();
    // Only a fixed colour is written to the palette. A system colour, with the top bit set, leaves
    // these roles as the widget has them. Several roles are set because Qt widgets differ in which
    // they paint with: editors use Base and Text, buttons Button and ButtonText.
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
    // An empty name means none was chosen, and the application's font, which ApplyFont then uses,
    // is reported.
    if (!c_.fontName.empty())
        return c_.fontName;
    return Utf8(QApplication::font().family());
}

void Control::FontName(const std::string& name) { Touch(); c_.fontName = name; ApplyFont(); }

float Control::FontSize()
{
    Touch();
    return c_.fontSize > 0 ? c_.fontSize : static_cast<float>(QApplication::font().pointSizeF());
}

// A size of 0 (a disc listing stored without a font choice) showed at 9 points on the old screen.
void Control::FontSize(float points) { Touch(); c_.fontSize = points > 0 ? points : 9.0f; ApplyFont(); }
int16_t Control::FontBold() { Touch(); return c_.bold ? -1 : 0; }
void Control::FontBold(bool on) { Touch(); c_.bold = on; ApplyFont(); }
int16_t Control::FontItalic() { Touch(); return c_.italic ? -1 : 0; }
void Control::FontItalic(bool on) { Touch(); c_.italic = on; ApplyFont(); }
int16_t Control::FontUnderline() { Touch(); return c_.underline ? -1 : 0; }
void Control::FontUnderline(bool on) { Touch(); c_.underline = on; ApplyFont(); }
int16_t Control::FontStrikethru() { Touch(); return c_.strike ? -1 : 0; }
void Control::FontStrikethru(bool on) { Touch(); c_.strike = on; ApplyFont(); }

void Control::Font(const FontSpec& font)
{
    Touch();
    c_.fontName = font.Name;
    // The same rule as in FontSize: 0 or less becomes 9 points. All fields are stored first, so
    // the font is applied once.
    c_.fontSize = font.Size > 0 ? font.Size : 9.0f;
    c_.bold = font.Bold;
    c_.italic = font.Italic;
    c_.underline = font.Underline;
    c_.strike = font.Strikethru;
    ApplyFont();
}

void Control::Colours(int32_t fore, int32_t back)
{
    Touch();
    c_.fore = fore;
    c_.back = back;
    ApplyColours();
}

void Control::ApplyFont()
{
    QWidget* w = w_->widget;
    if (!w)
        return;
    // Building from the application's font, not the widget's present one, means nothing of an
    // earlier choice lingers. A name or size that was never set stays the application's.
    QFont f = QApplication::font();
    if (!c_.fontName.empty())
        f.setFamily(detail::ScreenFamily(c_.fontName));
    if (c_.fontSize > 0)
        f.setPointSizeF(c_.fontSize);
    f.setBold(c_.bold);
    f.setItalic(c_.italic);
    f.setUnderline(c_.underline);
    f.setStrikeOut(c_.strike);
    w->setFont(f);
    w->update();
}

void Control::ZOrder(int16_t position)
{
    Touch();
    if (w_->widget)
        container_->Stack(this, position == vbBringToFront);
}

void Control::AccessibleChanged()
{
    QWidget* w = w_->widget;
    if (!w)
        return;
    if (Accessibility() == AccessRole::Standard) {
        // Qt's own widgets carry the name and tell assistive tools of a change themselves.
        const QString name = Text(AccessibleName());
        // Setting the name announces a change to assistive tools, so an equal name is not set
        // again.
        if (w->accessibleName() != name)
            w->setAccessibleName(name);
    } else if (QAccessible::isActive()) {
        // These roles store no name in the widget. The event only tells the tools to ask again,
        // and ControlAccessible::text then fetches the new one. Without an active tool there is
        // nobody to tell.
        QAccessibleEvent changed(w, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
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

void Control::CopyFrom(const Control& other)
{
    // Everything in c_ is taken over, position and tag included, except visibility: a copy of a
    // hidden control does not become hidden, nor the reverse.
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
    AccessibleChanged();
}

void Control::Fire(const std::function<void()>& handler)
{
    // Unlike Touch, this never loads the form: an event that arrives for an unloaded form is
    // dropped.
    if (!handler || !owner_.IsLoaded())
        return;
    HandlerScope scope(owner_);
    auto h = handler;   // the handler may replace itself
    h();
}

void Control::FireMouseDown(int button, int shift, double xPx, double yPx)
{
    // A left press arms the click and any other button disarms it. This comes before the early
    // returns, so Click works for a control that has no MouseDown handler.
    pressed_ = button == vbLeftButton;
    if (!owner_.IsLoaded())
        return;
    detail::ActivateChildOnPress(owner_);
    // The state is asked again because activating the form may have changed it since the first
    // test.
    if (!MouseDown || !owner_.IsLoaded())
        return;
    HandlerScope scope(owner_);
    auto h = MouseDown;
    // Pixels become twips and then the event unit. At 15 twips a pixel, x = 20 is 300 twips, which
    // the handler gets as 20 with a unit of 15 and as 300 with a unit of 1.
    h(static_cast<int16_t>(button), static_cast<int16_t>(shift), static_cast<float>(TwipsX(xPx) / EventUnitTwips(true)),
      static_cast<float>(TwipsY(yPx) / EventUnitTwips(false)));
}

void Control::FireMouseUp(int button, int shift, double xPx, double yPx, bool inside)
{
    // Only a left release inside keeps the click armed for FireClick, which the tap calls right
    // after this. Dragging off the control before letting go cancels it.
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
    // Mouse tracking is on, so moves arrive without a button held as well, and the handler then
    // gets 0 for the buttons.
    if (!MouseMove || !owner_.IsLoaded())
        return;
    HandlerScope scope(owner_);
    auto h = MouseMove;
    h(static_cast<int16_t>(button), static_cast<int16_t>(shift), static_cast<float>(TwipsX(xPx) / EventUnitTwips(true)),
      static_cast<float>(TwipsY(yPx) / EventUnitTwips(false)));
}

void Control::FireClick()
{
    if (!ClickOnRelease() || !pressed_)
        return;
    // The press is used up before the handler runs, so events handled inside it, for instance
    // under a dialog it opens, cannot fire the same click twice.
    pressed_ = false;
    Fire(Click);
}

void Control::FireDblClick()
{
    if (HasDblClick())
        Fire(DblClick);
}

void Control::FireGotFocus() { Fire(GotFocus); }
void Control::FireLostFocus() { Fire(LostFocus); }

} // namespace rt
