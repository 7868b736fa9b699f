// Text boxes.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

// A text box, single-line or multi-line. A multi-line box shows each line end as one line break
// and its Text gives them back as CR LF. MaxLength holds against typing, pasting, dropping and
// code (longer text is cut to it); a line break counts as the two characters it is in Text.
class TextBox : public Control {
public:
    explicit TextBox(Form& owner) : TextBox(owner, nullptr) {}
    TextBox(Form& owner, Container& container) : TextBox(owner, &container) {}
    TextBox(Form& owner, Container* container);

    std::string Text();
    void Text(const std::string& text);
    int16_t MultiLine();
    void MultiLine(bool on);                // design time: set in Design()
    int16_t Locked();
    void Locked(bool on);
    int32_t MaxLength();
    void MaxLength(int32_t characters);     // 0: no limit; a fresh load has none
    int16_t Alignment();
    void Alignment(int16_t alignment);
    int16_t BorderStyle();
    void BorderStyle(int16_t style);
    int32_t SelStart();
    void SelStart(int32_t start);
    int32_t SelLength();
    void SelLength(int32_t length);
    std::string SelText();
    void SelText(const std::string& text);

    std::function<void()> Change;                                  // typed or set by code
    // A single-line box's text changed by the user (typed, pasted, dropped, an input method), after
    // Change; not run for text set by code.
    std::function<void()> Edited;
    // The old key code from Qt's key (0 for a key that had none, such as a shifted symbol on many
    // layouts) and the shift state; setting KeyCode to 0 swallows a key that had a code.
    std::function<void(int16_t& KeyCode, int16_t Shift)> KeyDown;
    // The character typed (none for Delete, the arrows or a modifier alone; 8 for Backspace, 13
    // for Enter); setting KeyAscii to 0 swallows it.
    std::function<void(int16_t& KeyAscii)> KeyPress;

    void CopyFrom(const Control& other) override;
    bool KeyEvent(QEvent* event) override;
    QWidget* MouseWidget() override;

protected:
    void DefaultState(Common& c) override;
    QWidget* MakeWidget(QWidget* parent) override;
    void ApplyColours() override;
    // A click into the box is a Click, also while it is Locked.
    bool ClickOnRelease() const override { return true; }

private:
    void Rebuild();
    bool multiLine_ = false;
    int16_t alignment_ = 0, borderStyle_ = 1;
};

} // namespace rt
