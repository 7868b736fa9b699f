// The pop-up chooser over QMenu::exec, which runs its own modal loop while the menu is open.
#include "runtime/Popup.h"

#include <QAction>
#include <QMenu>

#include "runtime/FormsImpl.h"
#include "runtime/Menu.h"

namespace rt {
namespace {

class QtPopups final : public PopupService {
public:
    Menu* Choose(Menu& popup, int screenX, int screenY) override
    {
        QMenu* menu = detail::QMenuOf(popup);
        // An entry without items, or a menu that is not loaded, shows nothing and counts as no
        // choice.
        if (!menu)
            return nullptr;
        // exec returns null when the menu is dismissed, and MenuOfAction passes that on as null.
        QAction* chosen = menu->exec(QPoint(screenX, screenY));
        return detail::MenuOfAction(chosen);
    }
};

std::unique_ptr<PopupService>& Installed()
{
    static std::unique_ptr<PopupService> service;
    return service;
}

} // namespace

PopupService& Popups()
{
    auto& s = Installed();
    if (!s)
        s = MakeQtPopupService();
    return *s;
}

std::unique_ptr<PopupService> SetPopupService(std::unique_ptr<PopupService> service)
{
    auto previous = std::move(Installed());
    // Null just empties the slot; Popups then makes the Qt service at its next call.
    Installed() = std::move(service);
    return previous;
}

std::unique_ptr<PopupService> MakeQtPopupService() { return std::make_unique<QtPopups>(); }

} // namespace rt
