// Shapes and lines.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

// Shapes and lines only decorate: presses go through them to what lies beneath.
class Shape : public Control {
public:
    explicit Shape(Form& owner) : Shape(owner, nullptr) {}
    Shape(Form& owner, Container& container) : Shape(owner, &container) {}
    Shape(Form& owner, Container* container);

    int16_t ShapeKind();
    void ShapeKind(int16_t shape);          // 0 rectangle, 1 square, 2 oval, 3 circle, 4/5 rounded
    int32_t BorderColor();
    void BorderColor(int32_t color);
    int16_t BorderWidth();
    // Counts only while BorderStyle is not 0.
    void BorderWidth(int16_t pixels);
    int16_t BorderStyle();
    void BorderStyle(int16_t style);        // 0 none, 1 solid
    int16_t FillStyle();
    void FillStyle(int16_t style);          // 0 solid, 1 transparent
    int32_t FillColor();
    void FillColor(int32_t color);
    int16_t BackStyle();
    // 1 fills the inside with the widget's window colour, unless FillStyle is 0, which takes
    // precedence.
    void BackStyle(int16_t style);

    Band StackBand() const override { return Band::Low; }
    AccessRole Accessibility() const override { return AccessRole::Graphic; }
    void CopyFrom(const Control& other) override;
    // What the widget needs to paint. MakeWidget assigns a fresh State, so these defaults apply
    // whenever a widget is made: a one-pixel border and nothing inside.
    struct State {
        int16_t shape = 0, borderWidth = 1, borderStyle = 1, fillStyle = 1, backStyle = 0;
        int32_t borderColor = static_cast<int32_t>(0x80000008), fillColor = 0;
    };
    // Read by the widget at each paint, without a Touch.
    const State& ShapeState() const { return s_; }

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void BeforeDestroy() override;

private:
    State s_;
};

// A straight line between two points. Its bounds follow from the ends and the width, so they are
// not meant to be set separately: the next Place overwrites them.
class Line : public Control {
public:
    explicit Line(Form& owner) : Line(owner, nullptr) {}
    Line(Form& owner, Container& container) : Line(owner, &container) {}
    Line(Form& owner, Container* container);

    float X1();
    void X1(float v);
    float Y1();
    void Y1(float v);
    float X2();
    void X2(float v);
    float Y2();
    void Y2(float v);
    int32_t BorderColor();
    void BorderColor(int32_t color);
    int16_t BorderWidth();
    void BorderWidth(int16_t pixels);

    Band StackBand() const override { return Band::Low; }
    AccessRole Accessibility() const override { return AccessRole::Separator; }
    void CopyFrom(const Control& other) override;
    // In the order x1, y1, x2, y2; either end may be the left or upper one. Code that writes here
    // directly must call Place afterwards, or the widget keeps its old bounds.
    double ends[4] = {0, 0, 0, 0};   // twips
    int32_t color = static_cast<int32_t>(0x80000008);
    // In pixels; the setter keeps it at 1 or more.
    int16_t width = 1;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void BeforeDestroy() override;

private:
    // Fits the bounds around the ends and repaints; run after a change to the ends, colour or
    // width.
    void Place();
};

} // namespace rt
