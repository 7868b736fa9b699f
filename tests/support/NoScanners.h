// SANE reads its configuration once per process, at its first question: a test that needs SANE
// without any scanner runs again, alone, in a fresh process given a configuration that lists no
// backend (support/FreshProcess.h).
//
//   if (!InFreshProcess()) {
//       RunWithoutScanners();
//       return;
//   }
#pragma once

#include "support/FreshProcess.h"

void RunWithoutScanners();
