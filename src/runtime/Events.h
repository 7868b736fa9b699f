// Letting the window system run: the old DoEvents, for handlers that wait or report progress.
#pragma once
#include <functional>

namespace rt {

// Processes every pending event (input, timers, paints, posted calls) and returns.
void DoEvents();

// Runs `work` once the event being handled now is done and the event loop is back.
void RunLater(std::function<void()> work);

} // namespace rt
