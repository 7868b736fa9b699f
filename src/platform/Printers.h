// The installed printers, the system's default printer, the fonts the program can print with, and
// the program's own printer choice. A service, so that a test can run with no printer at all; the
// real one lists the CUPS queues through Qt.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace plat {

class PrinterService {
public:
    virtual ~PrinterService() = default;

    // Device names of the installed printers, in the order the system lists them.
    virtual std::vector<std::string> PrinterNames() = 0;
    // The system's default printer; empty when there is none. Never changed by the program.
    virtual std::string DefaultPrinterName() = 0;
    // Font families the program can print with.
    virtual std::vector<std::string> FontNames() = 0;

    // The program's own printer: the one chosen last while it is still installed, else the default
    // printer, else the first one listed; empty when no printer is installed.
    std::string CurrentPrinter();
    // Chooses an installed printer by its device name; false (and nothing changes) for any other name.
    bool SetCurrentPrinter(const std::string& name);

private:
    std::string chosen_;
};

// The current service (the Qt one until a test installs another).
PrinterService& Printers();
// Installs a service; a null pointer puts the Qt one back. Returns the previous one.
std::unique_ptr<PrinterService> SetPrinterService(std::unique_ptr<PrinterService> service);

// The Qt implementation over CUPS.
std::unique_ptr<PrinterService> MakeSystemPrinterService();

}  // namespace plat
