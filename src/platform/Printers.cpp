// The printer list reads the CUPS destinations afresh (the CUPS_SERVER variable chooses the
// scheduler), so it follows queues added or removed while the program runs. It is the list Qt's
// print support gives, asked of CUPS the same way, so that its names are the ones Qt takes when the
// program prints. Reading it is a round trip to the scheduler, and one command can ask many times
// in a row (a sheet switch activates each sheet it walks, and every activation asks): the list is
// read once for what runs before the event loop turns again, and at least every second.
#include "platform/Printers.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cups/cups.h>
#include <dlfcn.h>

#include "platform/WorkerQuestion.h"

namespace plat {
namespace {

std::vector<std::string> ToStrings(const QStringList& list)
{
    std::vector<std::string> out;
    out.reserve(size_t(list.size()));
    for (const QString& s : list)
        out.push_back(s.toUtf8().toStdString());
    return out;
}

// The two calls of the CUPS library the list needs. The library is loaded when first asked for,
// on the thread that asks: its own start (GnuTLS, Kerberos) is no part of the program's start-up.
struct CupsCalls {
    decltype(&::cupsGetDests) GetDests = nullptr;
    decltype(&::cupsFreeDests) FreeDests = nullptr;
};

const CupsCalls* Cups()
{
    static const CupsCalls calls = [] {
        CupsCalls c;
        if (void* library = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL)) {
            c.GetDests = reinterpret_cast<decltype(c.GetDests)>(::dlsym(library, "cupsGetDests"));
            c.FreeDests = reinterpret_cast<decltype(c.FreeDests)>(::dlsym(library, "cupsFreeDests"));
        }
        return c;
    }();
    return calls.GetDests && calls.FreeDests ? &calls : nullptr;
}

// Each destination by its name, "name/instance" for an instance of the user's options, in the
// order CUPS gives them, and the one CUPS marks as the default. Without CUPS, no printer.
PrinterList CupsDestinations()
{
    PrinterList list;
    const CupsCalls* cups = Cups();
    if (!cups)
        return list;
    cups_dest_t* dests = nullptr;
    const int count = cups->GetDests(&dests);
    for (int i = 0; i < count; ++i) {
        QString id = QString::fromLocal8Bit(dests[i].name);
        if (dests[i].instance)
            id += u'/' + QString::fromLocal8Bit(dests[i].instance);
        std::string name = id.toUtf8().toStdString();
        if (dests[i].is_default && list.Default.empty())
            list.Default = name;
        list.Names.push_back(std::move(name));
    }
    cups->FreeDests(count, dests);
    return list;
}

class CupsPrinterService final : public PrinterService {
public:
    std::vector<std::string> PrinterNames() override { return List().Names; }
    std::string DefaultPrinterName() override { return List().Default; }

    std::vector<std::string> FontNames() override
    {
        QStringList families;
        for (const QString& family : QFontDatabase::families()) {
            // Private families are the platform's own UI faces, not fonts a user picks.
            if (!QFontDatabase::isPrivateFamily(family))
                families << family;
        }
        return ToStrings(families);
    }

    std::function<PrinterList()> ListOffThread() override { return CupsDestinations; }

private:
    const PrinterList& List()
    {
        if (!fresh_ || age_.elapsed() > 1000) {
            list_ = CupsDestinations();
            fresh_ = true;
            age_.start();
            QTimer::singleShot(0, &turn_, [this] { fresh_ = false; });
        }
        return list_;
    }

    PrinterList list_;
    bool fresh_ = false;
    QElapsedTimer age_;
    QObject turn_;   // the timer that ends the list's turn goes with the service
};

detail::WorkerQuestion<PrinterList>& Question()
{
    static detail::WorkerQuestion<PrinterList> question;
    return question;
}

std::unique_ptr<PrinterService>& Current()
{
    static std::unique_ptr<PrinterService> service;
    return service;
}

}  // namespace

std::string PrinterService::CurrentPrinter()
{
    const std::vector<std::string> names = PrinterNames();
    auto installed = [&](const std::string& n) {
        return !n.empty() && std::find(names.begin(), names.end(), n) != names.end();
    };
    if (installed(chosen_))
        return chosen_;
    const std::string def = DefaultPrinterName();
    if (installed(def))
        return def;
    for (const std::string& n : names)
        if (!n.empty())
            return n;
    return {};
}

bool PrinterService::SetCurrentPrinter(const std::string& name)
{
    const std::vector<std::string> names = PrinterNames();
    if (name.empty() || std::find(names.begin(), names.end(), name) == names.end())
        return false;
    chosen_ = name;
    return true;
}

std::unique_ptr<PrinterService> MakeSystemPrinterService()
{
    return std::make_unique<CupsPrinterService>();
}

PrinterService& Printers()
{
    auto& service = Current();
    if (!service)
        service = MakeSystemPrinterService();
    return *service;
}

std::unique_ptr<PrinterService> SetPrinterService(std::unique_ptr<PrinterService> service)
{
    std::unique_ptr<PrinterService> previous = std::move(Current());
    Current() = service ? std::move(service) : MakeSystemPrinterService();
    return previous;
}

void StartPrinterQuery()
{
    PrinterService& service = Printers();
    if (std::function<PrinterList()> ask = service.ListOffThread())
        Question().Start(std::move(ask));
    else
        Question().Answer(PrinterList{service.PrinterNames(), service.DefaultPrinterName()});
}

void FinishPrinterQuery()
{
    if (Question().Asked())
        Question().Wait();
}

void PrinterAnswer::Await(std::function<void(const PrinterList&)> then)
{
    if (!Question().Asked())
        StartPrinterQuery();
    Question().Await(Hold(std::move(then)));
}

}  // namespace plat
