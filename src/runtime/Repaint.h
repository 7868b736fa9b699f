// Painting a control at once, as the old Refresh did, for a progress line that a long step updates
// while it holds the thread (the splash window's loader).
#pragma once

namespace rt {

class Control;

// Paints `control` now instead of at the next turn of the event loop. A window that was just shown
// and is not on screen yet is put there first: its pending expose and paint events run, while the
// user's input keeps waiting.
void RepaintNow(Control& control);

} // namespace rt
