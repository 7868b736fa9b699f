// Qt's printer list reads the CUPS destinations afresh at every call (the CUPS_SERVER variable
// chooses the scheduler), so the list follows queues added or removed while the program runs.
#include "platform/Printers.h"

#include <algorithm>

#include <QFontDatabase>
#include <QPrinterInfo>
#include <QStringList>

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
        return ToStrings(QPrinterInfo::availablePrinterNames());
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
