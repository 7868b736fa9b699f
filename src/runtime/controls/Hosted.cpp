// A control whose widget another layer makes.
#include "runtime/controls/Hosted.h"

namespace rt {

QWidget* HostedControl::ChildHost()
{
    Touch();
    EnsureCreated();
    return WidgetIfLoaded();
}

void HostedControl::Stacking(Band band)
{
    // The same band again must change nothing: going on to Stack would bring the control to the
    // front of a band it is already in.
    if (band_ == band)
        return;
    band_ = band;
    if (WidgetIfLoaded())
        container_->Stack(this, true);
}

void HostedControl::CopyFrom(const Control& other)
{
    if (const auto* hosted = dynamic_cast<const HostedControl*>(&other))
        Stacking(hosted->band_);
    Control::CopyFrom(other);
}

} // namespace rt
