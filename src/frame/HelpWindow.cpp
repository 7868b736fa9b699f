/*
 * Shows a help page and keeps the window's title and buttons in step with it. ShowPage has View
 * open the page before it shows the window, so a page that cannot be read never brings up an empty
 * one. View reports a change of page through View_SourceChange, which renames the window and
 * refreshes Back and Forward.
 */
#include "frame/HelpWindow.h"

#include <algorithm>

#include "app/Help.h"
#include "platform/Paths.h"
#include "platform/Programs.h"

namespace {

constexpr float ButtonRowTwips = 480;   // the row of buttons above the page
constexpr float MarginTwips = 60;

} // namespace

HelpWindow::HelpWindow() : rt::Form("HelpWindow")
{
    Contents.Click = [this] { ShowPage(HelpContentsPage); };
    Back.Click = [this] { View.Back(); };
    Forward.Click = [this] { View.Forward(); };
    Close.Click = [this] { Unload(); };
    View.SourceChange = [this] { View_SourceChange(); };
    // A link to the web leaves the help for the desktop's browser.
    View.ExternalLink = [](const std::string& url) { plat::Programs().OpenUrl(url); };
}

void HelpWindow::Design()
{
    Caption("Kestrova Help");
    ClientSize(9000, 7200);
    Icon(plat::ProgramIconFile());
    Contents.Caption("&Contents");
    Back.Caption("&Back");
    Forward.Caption("&Forward");
    Close.Caption("C&lose");
    Close.Cancel(true);   // Escape
    Contents.Move(MarginTwips, MarginTwips, 1200, 360);
    Back.Move(MarginTwips + 1260, MarginTwips, 1200, 360);
    Forward.Move(MarginTwips + 2520, MarginTwips, 1200, 360);
    Close.Move(MarginTwips + 3780, MarginTwips, 1200, 360);
}

void HelpWindow::Form_Load()
{
    UpdateButtons();
}

void HelpWindow::Form_Resize()
{
    // Clamped at zero because a very narrow window would give a negative size: 100 twips wide
    // leaves 100 - 120 = -20.
    const float w = std::max(0.0f, ScaleWidth() - 2 * MarginTwips);
    const float h = std::max(0.0f, ScaleHeight() - ButtonRowTwips - MarginTwips);
    View.Move(MarginTwips, ButtonRowTwips, w, h);
}

bool HelpWindow::ShowPage(const std::string& page, const std::string& anchor)
{
    const std::string path = plat::JoinPath(HelpFolder(), page);
    // Noted before View.Open, which loads the window; asked afterwards, it could not tell a new
    // window from one already open.
    const bool wasLoaded = IsLoaded();
    if (!View.Open(path, anchor)) {
        if (!wasLoaded)
            Unload();   // the touch above loaded a window that has nothing to show
        return false;
    }
    // Only a newly loaded window is maximised; one already open keeps the state the user gave it.
    if (!wasLoaded)
        WindowState(rt::vbMaximized);
    Form_Resize();
    Show();
    ZOrder(0);
    SetFocus();
    return true;
}

void HelpWindow::View_SourceChange()
{
    const std::string title = View.DocumentTitle();
    Caption(title.empty() ? "Kestrova Help" : "Kestrova Help - " + title);
    UpdateButtons();
}

void HelpWindow::UpdateButtons()
{
    Back.Enabled(View.BackAvailable() != 0);
    Forward.Enabled(View.ForwardAvailable() != 0);
}
