// Labels.
#include "runtime/Controls.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

namespace {

// Reads the label's State at each paint and keeps no copy of it, so a setter only has to change
// the state and ask for an update.
class LabelWidget : public QWidget {
public:
    LabelWidget(Label* l, QWidget* parent) : QWidget(parent), label(l) {}
    // Null once BeforeDestroy has run; paintEvent then draws nothing.
    Label* label;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!label)
            return;
        const auto& s = label->LabelState();
        QPainter p(this);
        QRect r = rect();
        if (s.backStyle == vbOpaque)
            p.fillRect(r, palette().color(QPalette::Window));
        if (s.borderStyle == 1) {
            p.setPen(QColor(0, 0, 0));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            // The text moves in by the line's width, one pixel a side, which is the 2 that Fit
            // adds.
            r.adjust(1, 1, -1, -1);
        }
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.setFont(font());
        p.drawText(r, Flags(s), detail::Lines(s.caption));
    }

public:
    // Shared by paintEvent and Fit, so the text is measured with the flags it is drawn with; if
    // they differed, a fitted label could cut its text.
    static int Flags(const Label::State& s)
    {
        int f = Qt::AlignTop;
        f |= s.alignment == vbRightJustify ? Qt::AlignRight : s.alignment == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        // Only AutoSize without WordWrap keeps a line unbroken; the other three combinations wrap.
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
    // A new widget starts from default properties, whatever the last one had.
    s_ = State{};
    return new LabelWidget(this, parent);
}

void Label::AfterCreate()
{
    if (QWidget* w = WidgetIfLoaded()) {
        // paintEvent fills the background only for vbOpaque; a fill by Qt would hide what shows
        // through a transparent label.
        w->setAutoFillBackground(false);
        ApplyColours();
    }
}

void Label::BeforeDestroy()
{
    if (auto* w = dynamic_cast<LabelWidget*>(WidgetIfLoaded()))
        w->label = nullptr;
}

void Label::ApplyFont()
{
    // The base goes first: Fit measures with the widget's font.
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
    AccessibleChanged();
}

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
        // The huge rectangle leaves no edge to cut at. An empty caption gets the width of one
        // space and the height of one line.
        QRect br = fm.boundingRect(QRect(0, 0, 100000, 100000), flags, text.isEmpty() ? QStringLiteral(" ") : text);
        c_.width = TwipsX(br.width() + border);
        c_.height = TwipsY((text.isEmpty() ? fm.height() : br.height()) + border);
    } else {
        // The width is given here and only the height is set. With a border, a label 100 pixels
        // wide wraps at 98, the width paintEvent draws in.
        const int wpx = std::max(1, PixelsX(c_.width) - border);
        QRect br = fm.boundingRect(QRect(0, 0, wpx, 100000), flags, text.isEmpty() ? QStringLiteral(" ") : text);
        c_.height = TwipsY(br.height() + border);
    }
    ApplyGeometry();
}

void Label::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    // A control of another kind gives only what the base copies.
    if (auto* o = dynamic_cast<const Label*>(&other))
        s_ = o->s_;
    Changed();
}

} // namespace rt
