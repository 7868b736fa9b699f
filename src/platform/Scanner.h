// The scanners SANE can reach on this machine. Only the count for now; scanning comes with the
// picture selector.
#pragma once

namespace plat {

// Number of local scanner devices (network backends are not asked); 0 when SANE fails or finds none.
// SANE can probe its backends for seconds, so the query runs on a worker thread; a caller on the GUI
// thread keeps its windows painted meanwhile (user input waits until the count is known).
int CountLocalScanners();

}  // namespace plat
