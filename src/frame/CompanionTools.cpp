#include "frame/CompanionTools.h"

#include <iostream>

#include "app/Shared.h"
#include "platform/Paths.h"
#include "platform/Programs.h"
#include "runtime/Form.h"
#include "sheet/Wait.h"

std::string CompanionToolPath(const std::string& name)
{
    return plat::JoinPath(plat::ProgramFolder(), name);
}

bool CompanionToolExists(const std::string& name)
{
    return plat::ProgramExists(plat::ProgramFolder(), name);
}

bool StartCompanionTool(const std::string& name)
{
    G.ShellCmd = CompanionToolPath(name);
    std::string error;
    if (plat::Programs().Start(G.ShellCmd, {}, &error))
        return true;
    std::cerr << "Kestrova: cannot start " << G.ShellCmd << " (" << error << ")\n";
    return false;
}

void RunCaptureTool(rt::Form& window)
{
    window.WindowState(rt::vbMinimized);
    G.ShellCmd = CompanionToolPath(CaptureToolName);
    std::string error;
    // Waiting for the tool's end, not for a window title: nothing else can hold the program up.
    if (!plat::Programs().RunAndWait(G.ShellCmd, {}, nullptr, &error)) {
        std::cerr << "Kestrova: cannot start " << G.ShellCmd << " (" << error << ")\n";
        // The user sees the program step aside and come back rather than a flicker.
        WaitTwoSeconds();
    }
    window.WindowState(rt::vbMaximized);
}
