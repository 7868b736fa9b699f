// Frames.
#include "runtime/Controls.h"

#include <QGroupBox>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

// Shows a frame as a QGroupBox, which holds the caption and border style itself, so the getters
// and setters go straight to the widget and no copy is kept here.
Frame::Frame(Form& owner, Container* container) : Control(owner, container) {}

QWidget* Frame::MakeWidget(QWidget* parent) { return new QGroupBox(parent); }

QWidget* Frame::ChildHost()
{
    Touch();
    // A child needs its parent widget at once, so the group box is made here if it does not exist
    // yet.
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
    // Only a flat group box reads as 0; without a widget the answer is 1, the bordered style.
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

} // namespace rt
