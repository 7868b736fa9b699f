// A control whose widget another layer makes.
#include "runtime/controls/Hosted.h"

namespace rt {

QWidget* HostedControl::ChildHost()
{
    Touch();
    EnsureCreated();
    return WidgetIfLoaded();
}

} // namespace rt
