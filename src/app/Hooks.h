// Calls from the model into the main window. The model needs them before the main window exists
// (reading a project, rebuilding the spine text); each does nothing until the main window installs
// its own with Hooks().
#pragma once
#include <functional>
#include <string>

struct MainWindowHooks {
    // MDIForm1.Rafraichir: redraws both spine strips of the active sheet.
    std::function<void()> Rafraichir;
    // A main-window menu entry's Enabled, by the entry's name ("Exportshhet", "Mremove", ...).
    std::function<void(const std::string& entry, bool enabled)> SetMenuEnabled;
    // A main-window menu entry's Caption, by the entry's name ("FMSP", ...).
    std::function<void(const std::string& entry, const std::string& caption)> SetMenuCaption;
};

// The installed hooks; the main window fills them when it loads.
MainWindowHooks& Hooks();
// Back to doing nothing (tests, and the main window when it unloads).
void ResetHooks();

void CallRafraichir();
void SetMenuEnabled(const std::string& entry, bool enabled);
void SetMenuCaption(const std::string& entry, const std::string& caption);
