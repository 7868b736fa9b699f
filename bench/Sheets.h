// What the benchmarks that open projects share: closing everything the program opened.
#pragma once

#include "app/Shared.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "sheet/PictFold.h"

// Every sheet and window closed, the shared state as at start.
inline void DropEverything()
{
    G.BlockSheetClose = 0;
    PictFold::CloseAllSheets();
    for (rt::Form* f : rt::Forms())
        f->Unload();
    rt::DoEvents();
    rt::ResetForms();
    ResetShared();
}
