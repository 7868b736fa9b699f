// The control base: the properties, events and stacking every control shares.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Form.h"

class QWidget;
class QEvent;

namespace rt {

namespace detail {
class EventTap;
struct PictureImpl;
}

// A picture held by a picture box (its Picture, or the drawn Image): an opaque value that
// runtime/FormsQt.h converts to and from a QImage.
class PictureData {
public:
    PictureData();
    ~PictureData();
    PictureData(const PictureData&);
    PictureData& operator=(const PictureData&);
    bool IsEmpty() const;
    int WidthPx() const;
    int HeightPx() const;
    std::shared_ptr<const detail::PictureImpl> impl;
};

enum Alignments : int16_t { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
enum BackStyles : int16_t { vbTransparent = 0, vbOpaque = 1 };
enum CheckValues : int16_t { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
enum AlignProps : int16_t { vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2, vbAlignLeft = 3, vbAlignRight = 4 };
enum ZOrderPositions : int16_t { vbBringToFront = 0, vbSendToBack = 1 };

class Control : public detail::FormPart {
public:
    // A control on `container` (the form itself when omitted).
    Control(Form& owner, Container* container);
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& Owner() const { return owner_; }
    Container& Parent() const { return *container_; }
    int16_t Index() const { return index_; }   // the element's index in its control array, else -1

    // --- position and size, in the container's units ---
    float Left();
    void Left(float value);
    float Top();
    void Top(float value);
    float Width();
    void Width(float value);
    float Height();
    void Height(float value);
    void Move(float left, std::optional<float> top = {}, std::optional<float> width = {},
              std::optional<float> height = {});

    // --- common properties ---
    int16_t Visible();
    void Visible(bool visible);
    int16_t Enabled();
    void Enabled(bool enabled);
    std::string Tag();
    void Tag(const std::string& tag);
    std::string ToolTipText();
    void ToolTipText(const std::string& text);
    int16_t MousePointer();
    void MousePointer(int16_t pointer);
    int32_t BackColor();
    void BackColor(int32_t color);
    int32_t ForeColor();
    void ForeColor(int32_t color);
    std::string FontName();
    void FontName(const std::string& name);
    float FontSize();
    void FontSize(float points);
    int16_t FontBold();
    void FontBold(bool on);
    int16_t FontItalic();
    void FontItalic(bool on);
    int16_t FontUnderline();
    void FontUnderline(bool on);
    int16_t FontStrikethru();
    void FontStrikethru(bool on);
    // The whole font at once, built and applied once (the six setters above each apply it again).
    struct FontSpec {
        std::string Name;
        float Size = 0;   // points; 0 or less shows at 9 points, as FontSize(0) does
        bool Bold = false, Italic = false, Underline = false, Strikethru = false;
    };
    void Font(const FontSpec& font);
    // Fore and back colour at once, the palette built and applied once.
    void Colours(int32_t fore, int32_t back);
    void ZOrder(int16_t position = vbBringToFront);   // within the control's band
    void SetFocus();
    virtual void Refresh();

    // --- events ---
    std::function<void(int16_t Button, int16_t Shift, float X, float Y)> MouseDown, MouseUp, MouseMove;
    std::function<void()> Click, DblClick, GotFocus, LostFocus;

    // The widget (loads the form); for the platform layer, capture and printing.
    QWidget* Widget();

    // --- what assistive tools (screen readers, desktop test tools, over AT-SPI) are told ---
    // Standard: the widget is one of Qt's and tells its own role (button, text box, check box,
    // option button, list, slider); the others are the forms layer's own widgets.
    enum class AccessRole { Standard, Label, Picture, Pane, Graphic, Separator };
    virtual AccessRole Accessibility() const { return AccessRole::Standard; }
    // The name they are told; "" leaves a standard widget its own (a button's caption). By default
    // the tool tip, so a button that shows only an icon is named by what its tip says.
    virtual std::string AccessibleName() const { return c_.tip; }
    // The name may have changed: assistive tools are told the new one.
    void AccessibleChanged();

    // --- internal to the forms layer ---
    enum class Band { Low = 0, High = 1 };
    virtual Band StackBand() const { return Band::High; }
    virtual void CopyFrom(const Control& other);   // a control array's template copy
    void SetIndex(int16_t index) { index_ = index; }
    void PartLoad() override;
    void PartUnload() override;
    void EnsureCreated();
    QWidget* WidgetIfLoaded() const;
    void Touch();                                  // loads the owner form
    // Event entry points (from the widget's event tap); positions in widget pixels.
    void FireMouseDown(int button, int shift, double xPx, double yPx);
    void FireMouseUp(int button, int shift, double xPx, double yPx, bool inside);
    void FireMouseMove(int button, int shift, double xPx, double yPx);
    void FireClick();
    void FireDblClick();
    void FireGotFocus();
    void FireLostFocus();
    virtual bool KeyEvent(QEvent* /*event*/) { return false; }   // true: swallow the key
    virtual void OnShowOrResize() {}
    virtual QWidget* MouseWidget();                // where presses arrive (a list's viewport)
    void Recreate();                               // a design-time change that needs a new widget

protected:
    // Creates the Qt widget (child of `parent`) and applies the common state.
    virtual QWidget* MakeWidget(QWidget* parent) = 0;
    virtual void AfterCreate() {}
    virtual void BeforeDestroy() {}
    virtual bool ClickOnRelease() const { return false; }   // labels, picture boxes, frames...
    virtual bool HasDblClick() const { return ClickOnRelease(); }   // those and option buttons
    virtual double EventUnitTwips(bool /*horizontal*/) { return 1.0; }
    virtual void ApplyColours();
    virtual void ApplyFont();
    void ApplyGeometry();
    double UnitTwips(bool horizontal);
    void Fire(const std::function<void()>& handler);

    struct Common {
        double left = 0, top = 0, width = 1200, height = 375;   // twips
        bool visible = true, enabled = true;
        std::string tag, tip;
        int16_t pointer = 0;
        int32_t back = static_cast<int32_t>(0x8000000F), fore = static_cast<int32_t>(0x80000012);
        std::string fontName;
        float fontSize = 0;
        bool bold = false, italic = false, underline = false, strike = false;
    };
    // The state every control starts a load with; a control type may change its defaults here.
    virtual void DefaultState(Common& /*c*/) {}

    Form& owner_;
    Container* container_;
    Common c_;
    int16_t index_ = -1;
    bool pressed_ = false;

private:
    friend class detail::EventTap;
    friend class Container;
    struct WidgetRef;
    std::unique_ptr<WidgetRef> w_;
    // The place in the container's stacking order: the key within the band, the index among the
    // band's members (-1 while not stacked).
    int64_t stackKey_ = 0;
    int32_t stackSlot_ = -1;
    int8_t stackBand_ = 0;
};

} // namespace rt
