// The scanners SANE can reach on this machine. Only the count for now; scanning comes with the
// picture selector.
//
// SANE probes every configured driver to answer (tens of milliseconds with a few dozen drivers,
// seconds with a network scanner), so the question runs on a worker thread: start-up asks at once
// and goes on, and whatever shows the answer takes it when it arrives.
//
// SANE reads the folder of its configuration (SANE_CONFIG_DIR) once per process, at the first
// question; a later change of the variable is not seen by that process.
#pragma once
#include <functional>

#include "platform/WorkerAnswer.h"

namespace plat {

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

// The count for one waiting party: the answer of the question on its way, or of the last one when
// none is on its way (a question is asked when none was asked yet). Await's call comes on the GUI
// thread once that answer is in (within Await when it is in already).
class ScannerAnswer : public WorkerAnswer<int> {
public:
    // Calls `then` with the count; replaces a call still waiting.
    void Await(std::function<void(int count)> then);
};

}  // namespace plat
