// Any widget as a control, for the forms layer's own tests: window classes never see a widget type
// (they use the controls of runtime/Controls.h and the platform's, which stand on HostedControl).
#pragma once

#include "runtime/controls/Hosted.h"

namespace rt {

// A QWidget of type W as a control. W must be constructible from a QWidget* parent; when W has
// `void CopyFrom(const W&)` a control array's new element copies the template with it.
template <class W>
class Host : public HostedControl {
public:
    explicit Host(Form& owner) : HostedControl(owner, nullptr) {}
    Host(Form& owner, Container& container) : HostedControl(owner, &container) {}

    W* Get() { return static_cast<W*>(Widget()); }
    W* operator->() { return Get(); }
    W& operator*() { return *Get(); }

    void CopyFrom(const Control& other) override
    {
        Control::CopyFrom(other);
        if constexpr (requires(W& a, const W& b) { a.CopyFrom(b); }) {
            auto& src = static_cast<const Host<W>&>(other);
            if (W* mine = static_cast<W*>(WidgetIfLoaded()))
                if (const W* theirs = static_cast<const W*>(src.WidgetIfLoaded()))
                    mine->CopyFrom(*theirs);
        }
    }

protected:
    QWidget* MakeWidget(QWidget* parent) override { return new W(parent); }
};

} // namespace rt
