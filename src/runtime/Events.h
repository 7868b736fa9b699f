// Letting the window system run: the old DoEvents, for handlers that wait or report progress.
#pragma once

namespace rt {

// Processes every pending event (input, timers, paints, posted calls) and returns.
void DoEvents();

} // namespace rt
