// The two-second wait: lets a sheet just made active, or a program just started, paint itself
// before the caller goes on. Every event, menu commands included, is handled meanwhile.
#pragma once
#include <cstdint>

// Returns once the wait's length (two seconds unless changed) has passed on the monotonic clock,
// so setting the system clock neither stretches nor cuts it.
void WaitTwoSeconds();

// The wait's length in milliseconds; tests shorten it. A negative length counts as 0.
void SetTwoSecondWaitLength(int32_t ms);
int32_t TwoSecondWaitLength();
