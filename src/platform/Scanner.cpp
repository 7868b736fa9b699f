// The scanners SANE finds, and the one chosen in Select source.
#include "platform/Scanner.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <sane/sane.h>

#include "platform/Paths.h"
#include "platform/ScannerSane.h"
#include "platform/WorkerQuestion.h"
#include "runtime/FileBytes.h"
#include "runtime/WholeFile.h"

namespace plat {
namespace detail {

// Finds the local scanners and remembers which one the user picked. QuerySane runs as the job of a
// single process-wide question object. StartScannerProbe starts it, and the count, the list and
// ScannerAnswer all take their result from that same object, starting it first if nothing was
// asked yet. The query holds the lock that scans hold too, so a probe waits while a scan runs. The
// choice lives apart from this in a one-line settings file, and ScannerToUse matches it against a
// list the caller supplies.
std::mutex& SaneLock()
{
    static std::mutex lock;
    return lock;
}

}  // namespace detail

namespace {

using Devices = std::vector<ScannerDevice>;

std::string Text(const char* s) { return s ? s : ""; }

Devices QuerySane()
{
    std::lock_guard<std::mutex> sane(detail::SaneLock());
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        return {};
    Devices found;
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_TRUE) == SANE_STATUS_GOOD && devices) {
        // SANE ends the array with a null pointer. The array and its strings stay SANE's, so they
        // are copied into `found` before sane_exit makes them invalid.
        for (int i = 0; devices[i]; ++i)
            found.push_back({Text(devices[i]->name), Text(devices[i]->vendor), Text(devices[i]->model),
                             Text(devices[i]->type)});
    }
    sane_exit();
    return found;
}

detail::WorkerQuestion<Devices>& Question()
{
    static detail::WorkerQuestion<Devices> question;
    return question;
}

// The question on its way, or the last one, its answer waited for.
Devices Answer()
{
    if (!Question().Asked())
        StartScannerProbe();
    return Question().Wait();
}

std::string ChoiceFile()
{
    const std::string folder = ConfigFolder();
    return folder.empty() ? std::string() : JoinPath(folder, "scanner");
}

// A device name as SANE gives it: printable, on one line, of a sane length.
bool PlausibleName(const std::string& name)
{
    return !name.empty() && name.size() <= 1024 &&
           std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

std::string DeviceLabel(const ScannerDevice& device)
{
    std::string label = device.vendor;
    // A model without a vendor gets no leading space, and a device with neither is shown by its
    // bare name, without brackets.
    if (!device.model.empty())
        label += (label.empty() ? "" : " ") + device.model;
    return label.empty() ? device.name : label + " (" + device.name + ")";
}

void StartScannerProbe() { Question().Start(QuerySane); }

bool ScannerCountKnown() { return Question().Known(); }

int CountLocalScanners() { return static_cast<int>(Answer().size()); }

std::vector<ScannerDevice> LocalScanners() { return Answer(); }

void ScannerAnswer::Await(std::function<void(int count)> then)
{
    if (!Question().Asked())
        StartScannerProbe();
    Question().Await(Hold([then = std::move(then)](const Devices& devices) { then(static_cast<int>(devices.size())); }));
}

std::string ChosenScanner()
{
    const std::string file = ChoiceFile();
    std::string bytes;
    if (file.empty() || rt::ReadFileBytes(file, bytes, nullptr, 4096) != rt::ReadBytesResult::Ok)
        return {};
    // Without a newline, find gives npos and the whole content is the name. "test:0\r\n" is first
    // cut to "test:0\r", and the carriage return must go too, or PlausibleName would refuse the
    // name as holding a control character.
    std::string name = bytes.substr(0, bytes.find('\n'));
    if (!name.empty() && name.back() == '\r')
        name.pop_back();
    return PlausibleName(name) ? name : std::string();
}

bool KeepChosenScanner(const std::string& device, std::string* error)
{
    // The same test is applied on reading, so a name that ChosenScanner would reject or cut at a
    // newline is never written.
    if (!PlausibleName(device)) {
        if (error)
            *error = "not a scanner's name";
        return false;
    }
    const std::string file = ChoiceFile();
    if (file.empty()) {
        if (error)
            *error = "the system names no folder for the program's settings";
        return false;
    }
    return rt::WriteWholeFile(file, device + "\n", error);
}

std::string ScannerToUse(const std::vector<ScannerDevice>& devices)
{
    if (devices.empty())
        return {};
    const std::string chosen = ChosenScanner();
    // A chosen scanner that is absent now falls back to the first one listed, but the file is left
    // alone, so the choice counts again once the device is back.
    const bool listed = std::any_of(devices.begin(), devices.end(), [&](const ScannerDevice& d) { return d.name == chosen; });
    return listed ? chosen : devices.front().name;
}

}  // namespace plat
