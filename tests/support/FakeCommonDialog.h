// The Open and Save windows for tests: every request is recorded (where the window opened, the
// name it proposed, filters, default extension) and answered from a script of paths or Cancel.
// Like the real window, Open lets only an existing file through: a scripted path that does not
// exist is refused and the next answer is taken, and so is a Save into a folder that does not exist
// when the request says the path must exist; Save adds to a name typed without an extension that
// of the filter the script picks (rt::SuffixFor). With the script used up the window is cancelled.
// FakeCommonDialogGuard installs it for one test and restores the service that was there before.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/CommonDialog.h"

class FakeCommonDialog final : public rt::CommonDialogService {
public:
    void Choose(const std::string& path, int filterIndex = 1) { script_.push_back(Step{path, filterIndex}); }
    void Cancel() { script_.push_back(std::nullopt); }

    const std::vector<rt::FileDialogRequest>& Requests() const { return requests_; }
    const rt::FileDialogRequest& LastRequest() const { return requests_.back(); }
    // Scripted paths refused: no such file to open, or no such folder to save into.
    const std::vector<std::string>& Refused() const { return refused_; }

    rt::FileDialogAnswer ShowFileDialog(const rt::FileDialogRequest& request) override;

private:
    struct Step {
        std::string Path;
        int FilterIndex = 1;
    };
    std::deque<std::optional<Step>> script_;
    std::vector<rt::FileDialogRequest> requests_;
    std::vector<std::string> refused_;
};

class FakeCommonDialogGuard {
public:
    FakeCommonDialogGuard();
    ~FakeCommonDialogGuard();
    FakeCommonDialogGuard(const FakeCommonDialogGuard&) = delete;
    FakeCommonDialogGuard& operator=(const FakeCommonDialogGuard&) = delete;

    FakeCommonDialog& fake() { return *fake_; }
    FakeCommonDialog* operator->() { return fake_; }

private:
    FakeCommonDialog* fake_;
    std::unique_ptr<rt::CommonDialogService> previous_;
};
