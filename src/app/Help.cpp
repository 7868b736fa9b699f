#include "app/Help.h"

#include <array>
#include <iostream>

#include "frame/HelpWindow.h"
#include "platform/Paths.h"
#include "runtime/Menu.h"

namespace {

struct ContextTopic {
    int32_t Context;
    const char* Page;
};

// The help context numbers of the main window's menus and pop-ups, and the page of each.
constexpr std::array<ContextTopic, 9> contextTopics = {{
    {210, "files.html"},
    {220, "edit.html"},
    {230, "tools.html"},
    {240, "windows.html"},
    {250, "help.html"},
    {260, "popups.html"},
    {270, "popups.html"},
    {280, "popups.html"},
    {290, "popups.html"},
}};

} // namespace

void InstallMenuHelpKey()
{
    rt::SetMenuHelpHandler([](int32_t context) { ShowHelpContext(context); });
}

std::string HelpFolder()
{
    return plat::JoinPath(plat::ProgramFolder(), "help");
}

HelpTopic HelpTopicOf(int32_t helpContext)
{
    for (const ContextTopic& t : contextTopics)
        if (t.Context == helpContext)
            return {t.Page, std::to_string(helpContext)};
    return {HelpContentsPage, ""};
}

bool ShowHelp(const std::string& page, const std::string& anchor)
{
    if (rt::Default<HelpWindow>().ShowPage(page, anchor))
        return true;
    // Help reports nothing to the user, but a missing page should not go unnoticed.
    std::cerr << "Kestrova: cannot show the help page " << plat::JoinPath(HelpFolder(), page) << "\n";
    return false;
}

bool ShowHelpContext(int32_t helpContext)
{
    const HelpTopic topic = HelpTopicOf(helpContext);
    return ShowHelp(topic.Page, topic.Anchor);
}

void CloseHelp()
{
    HelpWindow& help = rt::Default<HelpWindow>();
    if (help.IsLoaded())
        help.Unload();
}
