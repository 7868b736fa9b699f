// Message boxes for tests: every box shown is recorded (text, icon, buttons, title) and answered
// from a script; with the script used up, a box is answered with its default button, as if the
// user pressed Enter. FakeMsgBoxGuard installs it for one test and restores the service that was
// there before.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/MsgBox.h"

class FakeMsgBox final : public rt::MsgBoxService {
public:
    struct Shown {
        std::string Text;
        int32_t Flags = 0;
        int32_t Icon = 0;     // rt::vbExclamation, ...
        int32_t Buttons = 0;  // rt::vbYesNoCancel, ...
        std::string Title;
        int Answer = 0;
        std::string IconFile;   // the About box's picture; empty for every other box
    };

    // The answers to give, in order (rt::vbYes, rt::vbNo, ...).
    void Answer(int answer) { script_.push_back(answer); }

    const std::vector<Shown>& Boxes() const { return shown_; }
    size_t Count() const { return shown_.size(); }
    const Shown& Last() const { return shown_.back(); }
    void Clear() { shown_.clear(); }

    int Show(const std::string& text, int32_t flags, const std::string& title) override;
    // Recorded as a box with the OK button: text the application's text, a blank line and the
    // details; title "About " and the application's text.
    void About(const std::string& application, const std::string& details, const std::string& iconFile) override;

private:
    std::deque<int> script_;
    std::vector<Shown> shown_;
};

class FakeMsgBoxGuard {
public:
    FakeMsgBoxGuard();
    ~FakeMsgBoxGuard();
    FakeMsgBoxGuard(const FakeMsgBoxGuard&) = delete;
    FakeMsgBoxGuard& operator=(const FakeMsgBoxGuard&) = delete;

    FakeMsgBox& fake() { return *fake_; }
    FakeMsgBox* operator->() { return fake_; }

private:
    FakeMsgBox* fake_;
    std::unique_ptr<rt::MsgBoxService> previous_;
};
