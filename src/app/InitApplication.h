// The first step of start-up, in the shared module: the program notes its main window.
#pragma once
#include <cstdint>

// Records the main window's handle in MainHwnd. The help needs no file name of its own here: its
// pages live in the program folder's help folder (app/Help.h).
void InitApplication(int32_t hWnd);
