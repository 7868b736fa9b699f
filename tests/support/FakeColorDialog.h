// The colour window for tests: every request is recorded (the colour it started from) and
// answered from a script of colours or Cancel. With the script used up the window is cancelled.
// FakeColorDialogGuard installs it for one test and restores the service that was there before.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/ColorDialog.h"

class FakeColorDialog final : public rt::ColorDialogService {
public:
    void Choose(int32_t color) { script_.push_back(color); }
    void Cancel() { script_.push_back(std::nullopt); }

    const std::vector<rt::ColorDialogRequest>& Requests() const { return requests_; }
    const rt::ColorDialogRequest& LastRequest() const { return requests_.back(); }

    rt::ColorDialogAnswer ShowColorDialog(const rt::ColorDialogRequest& request) override;

private:
    std::deque<std::optional<int32_t>> script_;
    std::vector<rt::ColorDialogRequest> requests_;
};

class FakeColorDialogGuard {
public:
    FakeColorDialogGuard();
    ~FakeColorDialogGuard();
    FakeColorDialogGuard(const FakeColorDialogGuard&) = delete;
    FakeColorDialogGuard& operator=(const FakeColorDialogGuard&) = delete;

    FakeColorDialog& fake() { return *fake_; }
    FakeColorDialog* operator->() { return fake_; }

private:
    FakeColorDialog* fake_;
    std::unique_ptr<rt::ColorDialogService> previous_;
};
