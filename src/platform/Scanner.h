// The scanners SANE can reach on this machine: how many there are and which, the one the user
// chose in Select source, and scanning a page on it.
//
// SANE probes every configured driver to answer (tens of milliseconds with a few dozen drivers,
// seconds with a network scanner), so the question runs on a worker thread: start-up asks at once
// and goes on, and whatever shows the answer takes it when it arrives. Opening a device and
// scanning block as well, and run on worker threads too.
//
// SANE keeps its state from sane_init to sane_exit for the whole process, so every use of it (a
// question, a look at a device, a scan) takes the layer's one lock and has its own sane_init and
// sane_exit; only a scan's cancel goes past that lock, so that it reaches a scan that holds it.
//
// SANE reads the folder of its configuration (SANE_CONFIG_DIR) once per process, at the first
// question; a later change of the variable is not seen by that process.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/WorkerAnswer.h"
#include "runtime/controls/Control.h"

namespace plat {

// One scanner as SANE names and describes it.
struct ScannerDevice {
    std::string name;                  // SANE's name, used to open it: "test:0"
    std::string vendor, model, type;
    bool operator==(const ScannerDevice&) const = default;
};

// How the scanner windows show a device: "Noname frontend-tester (test:0)".
std::string DeviceLabel(const ScannerDevice& device);

// Starts asking SANE for the local scanners (network backends are not asked), unless a question
// is on its way already. Returns at once.
void StartScannerProbe();

// True once the question on its way, or the last one, has its answer.
bool ScannerCountKnown();

// The number of local scanners; 0 when SANE fails or finds none. Waits for the question on its
// way (asking one when none was asked); on the GUI thread the windows stay painted meanwhile
// (user input waits until the count is known), and every waiting ScannerAnswer gets the count
// before this returns.
int CountLocalScanners();

// The local scanners themselves, in SANE's order; waits as CountLocalScanners does.
std::vector<ScannerDevice> LocalScanners();

// The count for one waiting party: the answer of the question on its way, or of the last one when
// none is on its way (a question is asked when none was asked yet). Await's call comes on the GUI
// thread once that answer is in (within Await when it is in already).
class ScannerAnswer : public WorkerAnswer<std::vector<ScannerDevice>> {
public:
    // Calls `then` with the count; replaces a call still waiting.
    void Await(std::function<void(int count)> then);
};

// --- the scanner chosen in Select source ---
// Kept in the file "scanner" of ConfigFolder(), the device's name on one line, and nowhere else.

// The device chosen; "" when none was, or when the file cannot be read or does not hold a name.
std::string ChosenScanner();
// Keeps `device` as the choice, the file written whole or not at all; false with the system's
// text in *error when it cannot be written (the earlier choice is then kept).
bool KeepChosenScanner(const std::string& device, std::string* error);
// The device scans use: the chosen one when it is among `devices`, else the first of them; ""
// when there is none.
std::string ScannerToUse(const std::vector<ScannerDevice>& devices);

// --- scanning ---

enum class ScanMode { Colour, Grey };

// What a device offers the scan window.
struct ScannerSetup {
    ScannerDevice device;
    std::vector<ScanMode> modes;       // those of colour and grey it has, colour first
    ScanMode mode = ScanMode::Colour;  // the one it is set to
    // The resolutions offered, in dots per inch, ascending: those of the device's list or range at
    // which its whole area fits the picture limits (PictureFormat.h), so that every scan can be
    // put on a sheet. Empty when the device has no resolution to choose.
    std::vector<int> resolutions;
    int resolution = 0;                // its own default, or the nearest offered below it
    std::string error;                 // why it cannot scan (not opened, no resolution fits)
    bool ok() const { return error.empty(); }
};

// Opens the device and reads what it offers, on a worker thread; on the GUI thread the windows
// stay painted meanwhile.
ScannerSetup ReadScannerSetup(const ScannerDevice& device);

struct ScanRequest {
    std::string device;
    std::optional<ScanMode> mode;      // none: as the device is set
    int resolution = 0;                // 0: as the device is set
};

// One scan of the device's whole area, running on a worker thread from the moment it is made.
// Frames of 1 or 16 bits a sample and three-pass colour are brought to one 8-bit picture.
class ScanJob {
public:
    explicit ScanJob(ScanRequest request);
    ~ScanJob();   // cancels a scan still running and waits for its end
    ScanJob(const ScanJob&) = delete;
    ScanJob& operator=(const ScanJob&) = delete;

    // Asks the device to stop (sane_cancel); returns at once. The job then ends cancelled.
    void Cancel();
    bool Finished() const;
    // The part of the image read so far, 0 to 1; below 0 while its length is not known.
    double Progress() const;

    struct Result {
        rt::PictureData image;
        std::string error;             // the device's status text when it failed
        bool cancelled = false;
        bool ok() const { return !cancelled && error.empty(); }
    };
    // The end of the scan, waited for (on the GUI thread the windows stay painted meanwhile).
    Result Outcome();

    struct State;

private:
    std::shared_ptr<State> state_;
    std::thread worker_;
};

// --- the scanner windows, a service so that tests answer them from a script ---

struct SourceChoice {
    bool accepted = false;
    std::string device;
};

struct ScanOutcome {
    bool accepted = false;             // a scan finished and its image is here
    rt::PictureData image;
};

class ScannerDialogService {
public:
    virtual ~ScannerDialogService() = default;
    // Select source: the devices listed, `current` chosen at first when it is among them.
    virtual SourceChoice ChooseSource(const std::vector<ScannerDevice>& devices, const std::string& current) = 0;
    // The scan window of one device, as a scanner's own window: its mode and resolution, Scan and
    // Cancel, the progress of a scan and the device's status text when one fails (the window then
    // stays open). Cancel stops a scan that runs. Accepted once a scan has finished.
    virtual ScanOutcome Scan(const ScannerSetup& setup) = 0;
};

// The service in use: the windows of this layer unless a test installed another.
ScannerDialogService& ScannerDialogs();
// Installs a service and returns the one it replaces; nullptr puts the windows back.
std::unique_ptr<ScannerDialogService> SetScannerDialogService(std::unique_ptr<ScannerDialogService> service);

}  // namespace plat
