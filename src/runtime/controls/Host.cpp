// Any widget as a control.
#include "runtime/Controls.h"

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

QWidget* detail::HostBase::ChildHost()
{
    Touch();
    EnsureCreated();
    return WidgetIfLoaded();
}

} // namespace rt
