#include "platform/Scanner.h"

#include <sane/sane.h>

#include "platform/WorkerQuestion.h"

namespace plat {
namespace {

int QuerySane()
{
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        return 0;
    int count = 0;
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_TRUE) == SANE_STATUS_GOOD && devices) {
        while (devices[count])
            ++count;
    }
    sane_exit();
    return count;
}

detail::WorkerQuestion<int>& Question()
{
    static detail::WorkerQuestion<int> question;
    return question;
}

}  // namespace

void StartScannerProbe() { Question().Start(QuerySane); }

bool ScannerCountKnown() { return Question().Known(); }

int CountLocalScanners()
{
    if (!Question().Asked())
        StartScannerProbe();
    return Question().Wait();
}

void ScannerAnswer::Await(std::function<void(int count)> then)
{
    if (!Question().Asked())
        StartScannerProbe();
    Question().Await(Hold([then = std::move(then)](const int& count) { then(count); }));
}

}  // namespace plat
