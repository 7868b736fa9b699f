// Sliders.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

class Slider : public Control {
public:
    explicit Slider(Form& owner) : Slider(owner, nullptr) {}
    Slider(Form& owner, Container& container) : Slider(owner, &container) {}
    Slider(Form& owner, Container* container);

    int32_t Min();
    void Min(int32_t v);
    int32_t Max();
    void Max(int32_t v);
    int32_t Value();
    void Value(int32_t v);                  // a change runs Change
    int32_t SmallChange();
    void SmallChange(int32_t v);
    int32_t LargeChange();
    void LargeChange(int32_t v);
    int32_t TickFrequency();
    void TickFrequency(int32_t v);
    int16_t Orientation();
    void Orientation(int16_t o);            // 0 horizontal, 1 vertical

    std::function<void()> Change;           // the position changed (set by code or let go)
    std::function<void()> Scroll;           // while the thumb is dragged

    void CopyFrom(const Control& other) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
};

} // namespace rt
