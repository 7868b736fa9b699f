// A control whose widget another layer makes: the platform layer's picture control stands on it.
#pragma once

#include "runtime/controls/Control.h"

namespace rt {

// A control made by the platform layer: it gets the position, size, visibility, Tag, stacking and
// mouse events of every control, can hold controls, and can be an element of a control array. The
// subclass makes the widget (MakeWidget) and paints it; the window classes see only this face.
class HostedControl : public Control, public Container {
public:
    HostedControl(Form& owner, Container* container) : Control(owner, container) {}
    Band StackBand() const override { return band_; }
    // The band it stacks in: the low band unless told. A control already made moves to the front
    // of its new band. Array elements take their template's band.
    void Stacking(Band band);
    void CopyFrom(const Control& other) override;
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

} // namespace rt
