/*
 * Tears windows down in a fixed order: sheets, other forms, the main window, pending events, then
 * the form and shared-state resets.
 */
#include "support/Windows.h"

#include "app/Shared.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "sheet/PictFold.h"

void UnloadEveryWindow(rt::Form* main)
{
    G.BlockSheetClose = 0;
    PictFold::CloseAllSheets();
    for (rt::Form* f : rt::Forms())
        if (f != main)
            f->Unload();
    if (main && main->IsLoaded())
        main->Unload();
    rt::DoEvents();
    rt::ResetForms();
    ResetShared();
}
