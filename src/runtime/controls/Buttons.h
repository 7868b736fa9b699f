// Command buttons, check boxes and option buttons.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

class CommandButton : public Control {
public:
    // Its caption names it, as Qt tells it; the tool tip when it has none (an icon button).
    std::string AccessibleName() const override;
    explicit CommandButton(Form& owner) : CommandButton(owner, nullptr) {}
    CommandButton(Form& owner, Container& container) : CommandButton(owner, &container) {}
    CommandButton(Form& owner, Container* container);

    std::string Caption();
    void Caption(const std::string& text);
    // An icon from the system's theme, else from a file (a path, for the program's own icons).
    void Icon(const std::string& themeName, const std::string& fallbackFile = "");
    int16_t HasIcon();
    int16_t Default();
    void Default(bool on);                  // Enter in the form clicks it
    int16_t Cancel();
    void Cancel(bool on);                   // Esc in the form clicks it
    void Press();                           // clicks it, as the user would (runs Click)

    void CopyFrom(const Control& other) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;

private:
    bool default_ = false, cancel_ = false;
};

class CheckBox : public Control {
public:
    // Its caption names it, as Qt tells it; the tool tip when it has none (an icon button).
    std::string AccessibleName() const override;
    explicit CheckBox(Form& owner) : CheckBox(owner, nullptr) {}
    CheckBox(Form& owner, Container& container) : CheckBox(owner, &container) {}
    CheckBox(Form& owner, Container* container);

    std::string Caption();
    void Caption(const std::string& text);
    int16_t Value();
    void Value(int16_t value);              // vbUnchecked, vbChecked, vbGrayed; a change runs Click

    void CopyFrom(const Control& other) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
};

// Option buttons in one container form one group. A click or an arrow key gives an option the
// focus before it selects it: GotFocus runs before Click. An option also has DblClick.
class OptionButton : public Control {
public:
    // Its caption names it, as Qt tells it; the tool tip when it has none (an icon button).
    std::string AccessibleName() const override;
    explicit OptionButton(Form& owner) : OptionButton(owner, nullptr) {}
    OptionButton(Form& owner, Container& container) : OptionButton(owner, &container) {}
    OptionButton(Form& owner, Container* container);

    std::string Caption();
    void Caption(const std::string& text);
    int16_t Value();
    void Value(bool selected);              // selecting runs Click

    void CopyFrom(const Control& other) override;
    bool KeyEvent(QEvent* event) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    bool HasDblClick() const override { return true; }
};

} // namespace rt
