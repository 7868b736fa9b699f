// The choice of an entry in a pop-up menu: a service, so that tests script the person's choice.
// Form::PopupMenu asks it which entry was chosen and then runs that entry's Click itself, before
// PopupMenu returns.
#pragma once
#include <memory>

namespace rt {

class Menu;

class PopupService {
public:
    virtual ~PopupService() = default;
    // Shows `popup`'s entries at the screen point (pixels) and returns the chosen entry (one below
    // `popup`), or null when none was chosen. It does not run the entry's Click.
    virtual Menu* Choose(Menu& popup, int screenX, int screenY) = 0;
};

// The service in use: Qt's QMenu::exec unless a test installed another.
PopupService& Popups();
// Installs a service and returns the one it replaces; nullptr puts Qt's back.
std::unique_ptr<PopupService> SetPopupService(std::unique_ptr<PopupService> service);
std::unique_ptr<PopupService> MakeQtPopupService();

} // namespace rt
