// A scripted pop-up chooser for tests: each PopupMenu takes the next answer of the script (an
// entry's name, or "" for closing the pop-up without a choice) and records which pop-up opened
// and how its entries looked at that moment. FakePopupGuard installs it for one test.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Popup.h"

struct PopupEntrySeen {
    std::string name, caption;
    bool enabled = false, visible = false, checked = false;
};

struct PopupSeen {
    std::string menu;                      // the pop-up's name
    std::vector<PopupEntrySeen> entries;   // every entry below it, in menu order
    const PopupEntrySeen* Entry(const std::string& name) const;
};

class FakePopup final : public rt::PopupService {
public:
    // Answers for the next pop-ups, in order; an empty name chooses nothing.
    void Answer(const std::string& entryName) { script_.push_back(entryName); }
    const std::vector<PopupSeen>& Opened() const { return opened_; }
    size_t Pending() const { return script_.size(); }
    // Runs as each pop-up opens, before it is answered: what the program state is at that moment.
    std::function<void(const PopupSeen&)> OnOpen;

    rt::Menu* Choose(rt::Menu& popup, int screenX, int screenY) override;

private:
    std::deque<std::string> script_;
    std::vector<PopupSeen> opened_;
};

class FakePopupGuard {
public:
    FakePopupGuard();
    ~FakePopupGuard();
    FakePopupGuard(const FakePopupGuard&) = delete;
    FakePopupGuard& operator=(const FakePopupGuard&) = delete;
    FakePopup& popup() { return *fake_; }

private:
    FakePopup* fake_;
    std::unique_ptr<rt::PopupService> previous_;
};
