/*
 * Every wait reads one file-local length, 2000 ms until changed, negatives stored as 0.
 */
#include "sheet/Wait.h"

#include "runtime/Clock.h"

namespace {
int32_t waitLength = 2000;
}

void WaitTwoSeconds()
{
    rt::WaitProcessingEvents(waitLength);
}

void SetTwoSecondWaitLength(int32_t ms)
{
    waitLength = ms < 0 ? 0 : ms;
}

int32_t TwoSecondWaitLength()
{
    return waitLength;
}
