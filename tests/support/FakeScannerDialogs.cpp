/*
 * Plays the scanner windows' side of a test from two scripts, one for the source list and one for
 * the scan window. Each call records what it was shown before it takes an answer, and scan steps
 * run real plat::ScanJob objects. The guard swaps the fake in and later hands the previous service
 * back.
 */
#include "support/FakeScannerDialogs.h"

#include <gtest/gtest.h>

#include "support/Modal.h"

plat::SourceChoice FakeScannerDialogs::ChooseSource(const std::vector<plat::ScannerDevice>& devices,
                                                    const std::string& current)
{
    sourcesShown_.push_back({devices, current});
    if (sources_.empty())
        return {};
    // An empty optional is a scripted Cancel, while a string, even an empty one, counts as a
    // choice.
    const std::optional<std::string> step = sources_.front();
    sources_.pop_front();
    if (!step)
        return {};
    return plat::SourceChoice{true, *step};
}

plat::ScanOutcome FakeScannerDialogs::Scan(const plat::ScannerSetup& setup)
{
    // Added before any step runs, so scansShown_.back() below is this window's entry.
    scansShown_.push_back({setup, {}, 0});
    while (!steps_.empty()) {
        const Step step = steps_.front();
        steps_.pop_front();
        if (step.kind == Step::Cancel || !setup.ok())
            return {};
        plat::ScanRequest request;
        request.device = setup.device.name;
        // The step's mode wins, then the setup's, and with no modes listed the request carries
        // none.
        request.mode = step.mode ? step.mode : (setup.modes.empty() ? std::nullopt : std::optional(setup.mode));
        request.resolution = step.resolution ? step.resolution : setup.resolution;
        plat::ScanJob job(request);
        if (step.kind == Step::ScanThenCancel) {
            if (!wait_until([&] { return job.Progress() > 0 || job.Finished(); }, 30000))
                ADD_FAILURE() << "no part of the scan arrived";
            EXPECT_FALSE(job.Finished()) << "the scan ended before it could be cancelled";
            job.Cancel();
        }
        plat::ScanJob::Result result = job.Outcome();
        if (result.ok())
            return plat::ScanOutcome{true, result.image};
        if (result.cancelled) {
            ++scansShown_.back().cancelledScans;
            return {};   // the window closes once the scan has stopped
        }
        // A failed scan leaves the window open, so the loop goes on to the next step.
        scansShown_.back().statusTexts.push_back(result.error);
    }
    return {};
}

FakeScannerDialogsGuard::FakeScannerDialogsGuard()
{
    auto fake = std::make_unique<FakeScannerDialogs>();
    fake_ = fake.get();
    previous_ = plat::SetScannerDialogService(std::move(fake));
}

FakeScannerDialogsGuard::~FakeScannerDialogsGuard()
{
    plat::SetScannerDialogService(std::move(previous_));
}
