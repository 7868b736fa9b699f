// The scanner windows for tests: Select source's list answered from a script of device names or
// Cancel, and the scan window from a script of presses. The scanning itself is real: a Scan step
// runs a real scan on the device the window shows and waits for its end. Every window shown is
// recorded, with the status texts the scan window showed. With a script used up the window is
// cancelled. FakeScannerDialogsGuard installs it for one test and restores the service before it.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Scanner.h"

class FakeScannerDialogs final : public plat::ScannerDialogService {
public:
    // --- Select source ---
    void Choose(const std::string& device) { sources_.push_back(device); }
    void CancelSource() { sources_.push_back(std::nullopt); }

    struct SourceShown {
        std::vector<plat::ScannerDevice> devices;
        std::string current;
    };
    const std::vector<SourceShown>& SourcesShown() const { return sourcesShown_; }

    // --- the scan window ---
    // Scan pressed with this mode and resolution (0: the window's own choice).
    void Scan(std::optional<plat::ScanMode> mode = std::nullopt, int resolution = 0)
    {
        steps_.push_back({Step::Scan, mode, resolution});
    }
    // Scan pressed, then Cancel once the first of the image has arrived.
    void ScanThenCancel(std::optional<plat::ScanMode> mode = std::nullopt, int resolution = 0)
    {
        steps_.push_back({Step::ScanThenCancel, mode, resolution});
    }
    // Cancel without scanning.
    void CancelScan() { steps_.push_back({Step::Cancel, std::nullopt, 0}); }

    struct ScanShown {
        plat::ScannerSetup setup;
        std::vector<std::string> statusTexts;   // the device's words for each scan that failed
        int cancelledScans = 0;
    };
    const std::vector<ScanShown>& ScansShown() const { return scansShown_; }

    plat::SourceChoice ChooseSource(const std::vector<plat::ScannerDevice>& devices, const std::string& current) override;
    plat::ScanOutcome Scan(const plat::ScannerSetup& setup) override;

private:
    struct Step {
        enum Kind { Scan, ScanThenCancel, Cancel } kind;
        std::optional<plat::ScanMode> mode;
        int resolution;
    };
    std::deque<std::optional<std::string>> sources_;
    std::vector<SourceShown> sourcesShown_;
    std::deque<Step> steps_;
    std::vector<ScanShown> scansShown_;
};

class FakeScannerDialogsGuard {
public:
    FakeScannerDialogsGuard();
    ~FakeScannerDialogsGuard();
    FakeScannerDialogsGuard(const FakeScannerDialogsGuard&) = delete;
    FakeScannerDialogsGuard& operator=(const FakeScannerDialogsGuard&) = delete;

    FakeScannerDialogs& fake() { return *fake_; }
    FakeScannerDialogs* operator->() { return fake_; }

private:
    FakeScannerDialogs* fake_;
    std::unique_ptr<plat::ScannerDialogService> previous_;
};
