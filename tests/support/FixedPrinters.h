// A printer service with a list given by the test: no printer at all, or names the system does not
// have (an empty device name, the default missing from the list). Installed for one test by the guard.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Printers.h"

namespace testsupport {

class FixedPrinterService : public plat::PrinterService {
public:
    std::vector<std::string> names;
    std::string defaultName;
    std::vector<std::string> fonts;

    std::vector<std::string> PrinterNames() override { return names; }
    std::string DefaultPrinterName() override { return defaultName; }
    std::vector<std::string> FontNames() override { return fonts; }
};

// Installs a FixedPrinterService for the guard's lifetime; the previous service comes back after.
class FixedPrintersGuard {
public:
    explicit FixedPrintersGuard(std::vector<std::string> names = {}, std::string defaultName = {})
    {
        auto service = std::make_unique<FixedPrinterService>();
        service->names = std::move(names);
        service->defaultName = std::move(defaultName);
        fixed_ = service.get();
        previous_ = plat::SetPrinterService(std::move(service));
    }
    ~FixedPrintersGuard() { plat::SetPrinterService(std::move(previous_)); }
    FixedPrintersGuard(const FixedPrintersGuard&) = delete;
    FixedPrintersGuard& operator=(const FixedPrintersGuard&) = delete;

    FixedPrinterService& operator*() { return *fixed_; }
    FixedPrinterService* operator->() { return fixed_; }

private:
    FixedPrinterService* fixed_ = nullptr;
    std::unique_ptr<plat::PrinterService> previous_;
};

}  // namespace testsupport
