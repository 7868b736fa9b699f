// Picture boxes, and the logical font for text drawn at an angle on them.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

// The old logical-font record, for text drawn at an angle on a picture box: the fields that change
// what is drawn. (Width, orientation, character set, pitch and family, and the output and clip
// precision and quality change nothing here: the font comes from its name, Qt's antialiasing does
// the rest.)
struct LogFont {
    int32_t lfHeight = 0;          // < 0: character height in pixels; > 0: cell height
    int32_t lfEscapement = 0;      // tenths of a degree, counter-clockwise
    int32_t lfWeight = 0;          // 400 normal, 700 bold
    uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0;
    std::string lfFaceName;
};

// A picture box: a container, a picture, and a drawing surface for Print, Line, Circle and Cls.
// What is drawn stays (as with AutoRedraw); without AutoRedraw the Paint event still fires when
// the box is shown, resized, exposed or refreshed, so a handler may draw it again. Recorded or
// printed, what was drawn since the last Cls goes as drawn, its text as text.
class PictureBox : public Control, public Container {
public:
    // A picture to assistive tools, or a pane when it holds controls (the tool panel).
    AccessRole Accessibility() const override { return StackOrder().empty() ? AccessRole::Picture : AccessRole::Pane; }
    explicit PictureBox(Form& owner) : PictureBox(owner, nullptr) {}
    PictureBox(Form& owner, Container& container) : PictureBox(owner, &container) {}
    PictureBox(Form& owner, Container* container);

    int16_t BorderStyle();
    void BorderStyle(int16_t style);        // 0 none, 1 single (the default)
    int16_t AutoRedraw();
    void AutoRedraw(bool on);
    int16_t AutoSize();
    void AutoSize(bool on);                 // fits the size to the picture
    int16_t Align();
    void Align(int16_t align);              // docks at an edge of its form (vbAlignRight...)
    int16_t ScaleMode();
    void ScaleMode(int16_t mode);
    float ScaleWidth();
    float ScaleHeight();
    float CurrentX();
    void CurrentX(float x);
    float CurrentY();
    void CurrentY(float y);
    int16_t DrawWidth();
    void DrawWidth(int16_t pixels);

    void Cls();                                         // clears the drawing, CurrentX/Y to 0
    void Print(const std::string& text, bool stayOnLine = false);   // at CurrentX, CurrentY
    void Line(float x1, float y1, float x2, float y2, std::optional<int32_t> color = {},
              bool box = false, bool filled = false);
    void Circle(float x, float y, float radius, std::optional<int32_t> color = {});
    void PSet(float x, float y, std::optional<int32_t> color = {});
    float TextWidth(const std::string& text);
    float TextHeight(const std::string& text);
    // Draws text with this font until DeselectLogFont (the old SelectObject of a made font).
    void SelectLogFont(const LogFont& font);
    void DeselectLogFont();

    void Picture(const PictureData& picture);
    PictureData Picture();
    PictureData Image();                                // picture and drawing, at the inner size
    void Refresh() override;

    std::function<void()> Paint;

    // Container
    Form& OwnerForm() override { return owner_; }
    QWidget* ChildHost() override;
    double ChildUnitTwips(bool horizontal) override;
    int ChildOriginPx(bool horizontal) override;

    void CopyFrom(const Control& other) override;
    void OnShowOrResize() override;
    struct Impl;
    Impl& PImpl() { return *p_; }
    ~PictureBox() override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void AfterCreate() override;
    void BeforeDestroy() override;
    bool ClickOnRelease() const override { return true; }
    double EventUnitTwips(bool horizontal) override;
    void ApplyColours() override;

private:
    void SchedulePaint();
    std::unique_ptr<Impl> p_;
};

} // namespace rt
