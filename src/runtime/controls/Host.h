// Any widget as a control.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

namespace detail {
// The non-template half of Host<W>.
class HostBase : public Control, public Container {
public:
    HostBase(Form& owner, Container* container) : Control(owner, container) {}
    Band StackBand() const override { return band_; }
    void Stacking(Band band) { band_ = band; }   // design time; the low band unless told
    AccessRole Accessibility() const override { return AccessRole::Picture; }
    Form& OwnerForm() override { return owner_; }
    QWidget* ChildHost() override;
    double ChildUnitTwips(bool) override { return 1.0; }

protected:
    bool ClickOnRelease() const override { return true; }
    void ApplyColours() override {}
    void ApplyFont() override {}

private:
    Band band_ = Band::Low;
};
} // namespace detail

// Any QWidget as a control (the picture control of the platform layer): it gets the position,
// size, visibility, Tag, stacking and mouse events of every control, can hold controls, and can be
// an element of a control array. W must be constructible from a QWidget* parent; when W has
// `void CopyFrom(const W&)` a control array's new element copies the template with it.
template <class W>
class Host : public detail::HostBase {
public:
    explicit Host(Form& owner) : HostBase(owner, nullptr) {}
    Host(Form& owner, Container& container) : HostBase(owner, &container) {}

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
