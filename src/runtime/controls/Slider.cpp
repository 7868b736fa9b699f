// Sliders.
#include "runtime/Controls.h"

#include <QSlider>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

// Runs a slider control on a QSlider, which holds the range, position, steps and orientation
// itself, so the properties read and write it directly and no copy can drift from it. Its signals
// are turned into Scroll while the thumb is held and Change otherwise.
Slider::Slider(Form& owner, Container* container) : Control(owner, container) {}

QWidget* Slider::MakeWidget(QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(0, 10);
    s->setTickPosition(QSlider::TicksBelow);
    // Keys, code and clicks beside the thumb change the value with the thumb up, so they run
    // Change at once.
    QObject::connect(s, &QSlider::valueChanged, s, [this, s] { Fire(s->isSliderDown() ? Scroll : Change); });
    // Ends a drag with one Change, even if the thumb is back where it began.
    QObject::connect(s, &QSlider::sliderReleased, s, [this] { Fire(Change); });
    return s;
}

// Without a widget, reading gives 0 and writing does nothing. QSlider keeps the value within its
// range: with the initial 0 to 10, setting Value to 50 gives 10, so set Max first.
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

void Slider::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const Slider*>(&other))
        if (auto* s = qobject_cast<QSlider*>(o->WidgetIfLoaded()))
            if (auto* mine = qobject_cast<QSlider*>(WidgetIfLoaded())) {
                // A position outside the new range is moved into it, which can run Change.
                mine->setRange(s->minimum(), s->maximum());
                mine->setSingleStep(s->singleStep());
                mine->setPageStep(s->pageStep());
                mine->setOrientation(s->orientation());
            }
}

} // namespace rt
