// The scanners SANE finds, and the one chosen in Select source.
#include "platform/Scanner.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <sane/sane.h>

#include "platform/Paths.h"
#include "platform/ScannerSane.h"
#include "runtime/FileBytes.h"
#include "runtime/WholeFile.h"

namespace plat {
namespace detail {

std::mutex& SaneLock()
{
    static std::mutex lock;
    return lock;
}

void WaitPainted(const std::function<bool()>& ready)
{
    QCoreApplication* app = QCoreApplication::instance();
    const bool onGuiThread = app && QThread::currentThread() == app->thread();
    while (!ready()) {
        if (onGuiThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(onGuiThread ? 5 : 20));
    }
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
        for (int i = 0; devices[i]; ++i)
            found.push_back({Text(devices[i]->name), Text(devices[i]->vendor), Text(devices[i]->model),
                             Text(devices[i]->type)});
    }
    sane_exit();
    return found;
}

bool Ready(const std::shared_future<Devices>& f)
{
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// One question at a time. Everything but the worker's own run is touched on the GUI thread only.
struct Probe {
    std::shared_future<Devices> answer;
    std::thread worker;
    std::vector<std::weak_ptr<std::function<void(int)>>> waiting;

    ~Probe()
    {
        if (worker.joinable())
            worker.join();
    }
};

Probe& TheProbe()
{
    static Probe probe;
    return probe;
}

// Hands the answer to everyone waiting for it.
void Deliver()
{
    Probe& p = TheProbe();
    if (!Ready(p.answer))
        return;
    const int count = static_cast<int>(p.answer.get().size());
    std::vector<std::weak_ptr<std::function<void(int)>>> waiting;
    waiting.swap(p.waiting);
    for (auto& weak : waiting) {
        const auto pending = weak.lock();
        if (!pending || !*pending)
            continue;
        auto call = std::move(*pending);
        *pending = nullptr;
        call(count);
    }
}

// The question on its way, or the last one, its answer waited for.
const Devices& Answer()
{
    Probe& p = TheProbe();
    if (!p.answer.valid())
        StartScannerProbe();
    detail::WaitPainted([&] { return Ready(p.answer); });
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        Deliver();
    return p.answer.get();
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
    if (!device.model.empty())
        label += (label.empty() ? "" : " ") + device.model;
    return label.empty() ? device.name : label + " (" + device.name + ")";
}

void StartScannerProbe()
{
    Probe& p = TheProbe();
    if (p.answer.valid() && !Ready(p.answer))
        return;   // on its way
    if (p.worker.joinable())
        p.worker.join();
    std::promise<Devices> promise;
    p.answer = promise.get_future().share();
    p.worker = std::thread([promise = std::move(promise)]() mutable {
        promise.set_value(QuerySane());
        // The answer is in before the GUI thread is told, so it finds it there.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { Deliver(); }, Qt::QueuedConnection);
    });
}

bool ScannerCountKnown() { return Ready(TheProbe().answer); }

int CountLocalScanners() { return static_cast<int>(Answer().size()); }

std::vector<ScannerDevice> LocalScanners() { return Answer(); }

ScannerAnswer::ScannerAnswer() = default;

ScannerAnswer::~ScannerAnswer() { Cancel(); }

void ScannerAnswer::Await(std::function<void(int count)> then)
{
    Cancel();
    Probe& p = TheProbe();
    if (!p.answer.valid())
        StartScannerProbe();
    pending_ = std::make_shared<std::function<void(int)>>(std::move(then));
    p.waiting.push_back(pending_);
    if (Ready(p.answer))
        Deliver();
}

void ScannerAnswer::Cancel()
{
    if (pending_)
        *pending_ = nullptr;
    pending_.reset();
}

bool ScannerAnswer::Waiting() const { return pending_ && *pending_; }

std::string ChosenScanner()
{
    const std::string file = ChoiceFile();
    std::string bytes;
    if (file.empty() || rt::ReadFileBytes(file, bytes, nullptr, 4096) != rt::ReadBytesResult::Ok)
        return {};
    std::string name = bytes.substr(0, bytes.find('\n'));
    if (!name.empty() && name.back() == '\r')
        name.pop_back();
    return PlausibleName(name) ? name : std::string();
}

bool KeepChosenScanner(const std::string& device, std::string* error)
{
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
    const bool listed = std::any_of(devices.begin(), devices.end(), [&](const ScannerDevice& d) { return d.name == chosen; });
    return listed ? chosen : devices.front().name;
}

}  // namespace plat
