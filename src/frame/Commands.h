// What the main window's command handlers share: the sheet class's default instance, whose
// procedures act on the main window's active sheet, and the two checks made before they act.
#pragma once
#include "runtime/Form.h"
#include "sheet/PictFold.h"

namespace commands {

inline PictFold& Sheets() { return rt::Default<PictFold>(); }

// No sheet window is open: the commands on a sheet then do nothing at all.
inline bool NoSheetOpen(rt::Form& main) { return PictFold::ActiveSheet(main) == nullptr; }

// The selected object is no longer on the active sheet in the layer it was selected in.
inline bool SelectionGone(rt::Form& main) { return PictFold::SelectionSheet(main) == nullptr; }

// Calls the operation on the selected object while it is there.
inline void OnSelection(rt::Form& main, void (PictFold::*operation)(rt::Form&))
{
    if (!SelectionGone(main))
        (Sheets().*operation)(main);
}

} // namespace commands
