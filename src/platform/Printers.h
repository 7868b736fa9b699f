// The installed printers, the system's default printer, the fonts the program can print with, and
// the program's own printer choice. A service, so that a test can run with no printer at all; the
// real one lists the CUPS queues as Qt's print support does.
//
// Start-up asks for the printers on a worker thread: loading the CUPS library and asking the
// scheduler take milliseconds that the first window need not wait for. What shows the start-up
// list takes it when it arrives; whatever needs the printers before then waits for it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/WorkerAnswer.h"

namespace plat {

// The printers and the default printer, as one question gives them.
struct PrinterList {
    std::vector<std::string> Names;   // as PrinterNames()
    std::string Default;              // as DefaultPrinterName()
};

class PrinterService {
public:
    virtual ~PrinterService() = default;

    // Device names of the installed printers, in the order the system lists them.
    virtual std::vector<std::string> PrinterNames() = 0;
    // The system's default printer; empty when there is none. Never changed by the program.
    virtual std::string DefaultPrinterName() = 0;
    // Font families the program can print with.
    virtual std::vector<std::string> FontNames() = 0;
    // The list in one question that may run on a worker thread; null (the default) for a service
    // that is asked on the GUI thread only, whose answer is then taken at once.
    virtual std::function<PrinterList()> ListOffThread() { return nullptr; }

    // The program's own printer: the one chosen last while it is still installed, else the default
    // printer, else the first one listed; empty when no printer is installed.
    std::string CurrentPrinter();
    // Chooses an installed printer by its device name; false (and nothing changes) for any other name.
    bool SetCurrentPrinter(const std::string& name);

private:
    std::string chosen_;
};

// The current service (the system one until a test installs another).
PrinterService& Printers();
// Installs a service; a null pointer puts the system one back. Returns the previous one.
std::unique_ptr<PrinterService> SetPrinterService(std::unique_ptr<PrinterService> service);

// The implementation over CUPS.
std::unique_ptr<PrinterService> MakeSystemPrinterService();

// Asks the current service for its printers, on a worker thread when it allows, unless a question
// is on its way already. Returns at once.
void StartPrinterQuery();
// Waits for the question on its way, if one was asked; on the GUI thread the windows stay painted
// meanwhile, and every waiting PrinterAnswer gets the list before this returns.
void FinishPrinterQuery();

// The list for one waiting party: the answer of the question on its way, or of the last one (a
// question is asked when none was asked yet). Await's call comes on the GUI thread once that answer
// is in (within Await when it is in already).
class PrinterAnswer : public WorkerAnswer<PrinterList> {
public:
    // Calls `then` with the list; replaces a call still waiting.
    void Await(std::function<void(const PrinterList&)> then);
};

}  // namespace plat
