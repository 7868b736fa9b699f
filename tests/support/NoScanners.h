// SANE reads its configuration once per process, at its first question: a test that needs SANE
// configured otherwise than the build's sane.d (no scanner at all, or the test backend set to fail
// or to be slow) runs again, alone, in a fresh process given a configuration of its own
// (support/FreshProcess.h).
//
//   if (!InFreshProcess()) {
//       RunWithoutScanners();                 // or RunWithTestBackend({"read-delay true"})
//       return;
//   }
#pragma once
#include <string>
#include <vector>

#include "support/FreshProcess.h"

// No backend listed: SANE finds no scanner.
void RunWithoutScanners();

// Only the test backend, with its usual settings and then `settings`, lines of its test.conf
// ("read-status-code SANE_STATUS_JAMMED") that take the place of the usual ones.
void RunWithTestBackend(const std::vector<std::string>& settings);
