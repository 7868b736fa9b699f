// For the few tests that need a process of their own: a library that reads its configuration once
// per process (SANE), or a limit set on the whole process (the file size limit of the full-disk
// tests). The test runs itself again, alone, in a fresh process of the same test program:
//
//   if (!InFreshProcess()) {
//       RunInFreshProcess({{"SANE_CONFIG_DIR", emptyFolder}});
//       return;
//   }
//   ... the test itself, in the fresh process ...
#pragma once
#include <string>
#include <utility>
#include <vector>

// True in the fresh process that RunInFreshProcess started for the test running now.
bool InFreshProcess();

// Runs the test running now again in a fresh process with `env` added to the environment and
// returns what it printed. The test fails when that process fails or does not end in time.
std::string RunInFreshProcess(const std::vector<std::pair<std::string, std::string>>& env);
