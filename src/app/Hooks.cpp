/*
 * Holds one set of callbacks for the whole program; the Call and Set functions test a callback
 * before using it, because invoking an empty std::function throws std::bad_function_call.
 */
#include "app/Hooks.h"

MainWindowHooks& Hooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

void ResetHooks()
{
    Hooks() = MainWindowHooks{};
}

void CallRafraichir()
{
    if (Hooks().Rafraichir)
        Hooks().Rafraichir();
}

void SetMenuEnabled(const std::string& entry, bool enabled)
{
    if (Hooks().SetMenuEnabled)
        Hooks().SetMenuEnabled(entry, enabled);
}

void SetMenuCaption(const std::string& entry, const std::string& caption)
{
    if (Hooks().SetMenuCaption)
        Hooks().SetMenuCaption(entry, caption);
}
