// The font window for tests: every request is recorded (the families offered, the font it started
// with, the size limits) and answered from a script: a font chosen, a change made to what the
// window showed, or Cancel. With the script used up the window is cancelled. Like the real
// window, it gives only a family it offered (or the one it started with) and a size within its
// limits: a scripted answer outside them is refused and the next answer taken.
// FakeFontDialogGuard installs it for one test and restores the service that was there before.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/FontDialog.h"

class FakeFontDialog final : public rt::FontDialogService {
public:
    using Change = std::function<void(rt::FontChoice&)>;
    void Choose(const rt::FontChoice& font);
    // OK after changing what the window showed (nothing changed: OK as it opened).
    void Edit(Change change = {}) { script_.push_back(std::move(change)); }
    void Cancel() { script_.push_back(std::nullopt); }

    const std::vector<rt::FontDialogRequest>& Requests() const { return requests_; }
    const rt::FontDialogRequest& LastRequest() const { return requests_.back(); }
    const std::vector<rt::FontChoice>& Refused() const { return refused_; }

    rt::FontDialogAnswer ShowFontDialog(const rt::FontDialogRequest& request) override;

private:
    std::deque<std::optional<Change>> script_;
    std::vector<rt::FontDialogRequest> requests_;
    std::vector<rt::FontChoice> refused_;
};

class FakeFontDialogGuard {
public:
    FakeFontDialogGuard();
    ~FakeFontDialogGuard();
    FakeFontDialogGuard(const FakeFontDialogGuard&) = delete;
    FakeFontDialogGuard& operator=(const FakeFontDialogGuard&) = delete;

    FakeFontDialog& fake() { return *fake_; }
    FakeFontDialog* operator->() { return fake_; }

private:
    FakeFontDialog* fake_;
    std::unique_ptr<rt::FontDialogService> previous_;
};
