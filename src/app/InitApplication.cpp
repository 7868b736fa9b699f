/*
 * Stores the main window's handle in the shared state G.
 */
#include "app/InitApplication.h"

#include "app/Shared.h"

void InitApplication(int32_t hWnd)
{
    G.MainHwnd = hWnd;
}
