// Frames.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

// Joins the two roles of a frame: a control placed in a container, and a container whose own
// children sit inside its widget.
class Frame : public Control, public Container {
public:
    std::string AccessibleName() const override { return {}; }   // its title, as Qt tells it
    explicit Frame(Form& owner) : Frame(owner, nullptr) {}
    Frame(Form& owner, Container& container) : Frame(owner, &container) {}
    Frame(Form& owner, Container* container);

    std::string Caption();
    void Caption(const std::string& text);
    int16_t BorderStyle();
    void BorderStyle(int16_t style);

    Form& OwnerForm() override { return owner_; }
    QWidget* ChildHost() override;
    // One unit is one twip in both directions.
    double ChildUnitTwips(bool) override { return 1.0; }
    void CopyFrom(const Control& other) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    // This also turns on double clicks, because HasDblClick() returns the same answer unless
    // overridden.
    bool ClickOnRelease() const override { return true; }
};

} // namespace rt
