#include "app/Help.h"

#include <array>
#include <iostream>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "frame/HelpWindow.h"
#include "platform/Paths.h"
#include "runtime/FormsImpl.h"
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

// The forms layer's menus carry their help context; Qt's menus only know their actions.
class MenuHelpKey final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu)
            return false;
        rt::Menu* entry = rt::detail::MenuOfAction(menu->activeAction());
        if (!entry)
            entry = rt::detail::MenuOfAction(menu->menuAction());
        const int32_t context = entry ? entry->HelpContextID() : 0;
        // The open menus go first, so the help window is not left behind them.
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            if (!popup->close())
                break;
        ShowHelpContext(context);
        return true;
    }
};

} // namespace

void InstallMenuHelpKey()
{
    static MenuHelpKey* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new MenuHelpKey(qApp);
    qApp->installEventFilter(filter);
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
