// Labels.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

// A label: plain text only (markup shows literally), wrapped at its width.
class Label : public Control {
public:
    explicit Label(Form& owner) : Label(owner, nullptr) {}
    Label(Form& owner, Container& container) : Label(owner, &container) {}
    Label(Form& owner, Container* container);

    std::string Caption();
    void Caption(const std::string& text);
    int16_t Alignment();
    void Alignment(int16_t alignment);      // vbLeftJustify, vbRightJustify, vbCenter
    int16_t AutoSize();
    void AutoSize(bool on);                 // fits the size to the text
    int16_t WordWrap();
    void WordWrap(bool on);                 // with AutoSize: keeps the width and grows down
    int16_t BackStyle();
    void BackStyle(int16_t style);          // vbTransparent, vbOpaque
    int16_t BorderStyle();
    void BorderStyle(int16_t style);        // 0 none, 1 single line
    int16_t UseMnemonic();
    void UseMnemonic(bool on);              // off by default: a "&" shows as it is

    Band StackBand() const override { return Band::Low; }
    void CopyFrom(const Control& other) override;
    AccessRole Accessibility() const override { return AccessRole::Label; }
    std::string AccessibleName() const override { return s_.caption; }

    struct State {
        std::string caption;
        int16_t alignment = 0, backStyle = 1, borderStyle = 0;
        bool autoSize = false, wordWrap = false, mnemonic = false;
    };
    const State& LabelState() const { return s_; }

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void AfterCreate() override;
    void BeforeDestroy() override;
    bool ClickOnRelease() const override { return true; }
    void ApplyFont() override;

private:
    void Changed();
    void Fit();
    State s_;
};

} // namespace rt
