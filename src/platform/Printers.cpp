// Qt's printer list reads the CUPS destinations afresh (the CUPS_SERVER variable chooses the
// scheduler), so the list follows queues added or removed while the program runs. Reading them is a
// round trip to the scheduler, and one command can ask many times in a row (a sheet switch activates
// each sheet it walks, and every activation asks): the list is read once for what runs before the
// event loop turns again, and at least every second.
#include "platform/Printers.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QObject>
#include <QPrinterInfo>
#include <QStringList>
#include <QTimer>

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

class QtPrinterService final : public PrinterService {
public:
    std::vector<std::string> PrinterNames() override
    {
        if (!fresh_ || age_.elapsed() > 1000) {
            names_ = ToStrings(QPrinterInfo::availablePrinterNames());
            fresh_ = true;
            age_.start();
            QTimer::singleShot(0, &turn_, [this] { fresh_ = false; });
        }
        return names_;
    }

    std::string DefaultPrinterName() override
    {
        return QPrinterInfo::defaultPrinterName().toUtf8().toStdString();
    }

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

private:
    std::vector<std::string> names_;
    bool fresh_ = false;
    QElapsedTimer age_;
    QObject turn_;   // the timer that ends the list's turn goes with the service
};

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
    return std::make_unique<QtPrinterService>();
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

}  // namespace plat
