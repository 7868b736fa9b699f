// Menus addressed by name, as the old forms runtime had them: a top-level menu of a form's menu
// bar, submenus, entries and separators (caption "-"). Each has a caption with an & accelerator,
// enabled, visible and checked states, a shortcut and a help context. An entry is usable only
// while it is enabled and visible and every menu above it is enabled: a shortcut of an entry
// inside a disabled menu does nothing. A hidden top-level menu serves as a pop-up (Form::PopupMenu).
//
//   rt::Menu Medit{*this, "Medit", "&Edit"};
//   rt::Menu ClipCopy{Medit, "ClipCopy", "&Copy"};      // in Design(): ClipCopy.Shortcut("Ctrl+Ins");
//   ClipCopy.Click = [this] { Copy_Clip(); };           // in the constructor
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Form.h"

namespace rt {

namespace detail {
struct MenuImpl;
}

class Menu : public detail::FormPart {
public:
    Menu(Form& owner, std::string name, std::string caption);   // a top-level menu
    Menu(Menu& parent, std::string name, std::string caption);  // an entry or a submenu
    ~Menu() override;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& Name() const { return name_; }
    Form& Owner() const { return owner_; }
    Menu* Parent() const { return parent_; }
    const std::vector<Menu*>& Items() const { return items_; }
    Menu* Find(const std::string& name);        // this menu or one below it, by name

    // --- properties (each loads the form) ---
    std::string Caption();
    void Caption(const std::string& text);
    int16_t Enabled();
    void Enabled(bool on);
    int16_t Visible();
    void Visible(bool on);
    int16_t Checked();
    void Checked(bool on);
    std::string Shortcut();                     // "" for none
    void Shortcut(const std::string& keys);     // "Ctrl+Ins", "Shift+Del", "F1"...
    int32_t HelpContextID();
    void HelpContextID(int32_t id);
    int16_t WindowList();
    void WindowList(bool on);                   // lists the MDI children below its entries
    bool IsSeparator();

    // Enabled and visible, with every menu above it enabled.
    bool Usable();
    // Runs Click as the user's choice would: only when usable. True when it ran.
    bool Choose();

    std::function<void()> Click;

    // --- internal to the forms layer ---
    void PartLoad() override;
    void PartUnload() override;
    bool UsableUnder(const Menu& root);         // for a pop-up opened at `root`
    bool IsUnder(const Menu& root) const;
    void RunClick();
    detail::MenuImpl& Impl() { return *d_; }

private:
    void Sync();
    Form& owner_;
    Menu* parent_ = nullptr;
    std::string name_, designCaption_;
    std::vector<Menu*> items_;
    std::unique_ptr<detail::MenuImpl> d_;
    friend struct detail::MenuImpl;
};

// F1 pressed while a menu is open: the open menus close and `handler` gets the help context of the
// highlighted entry, or of the menu itself when no entry is highlighted (0 when neither has one).
// F1 pressed anywhere else in the program's windows (none of them behind a modal dialog) gives 0.
// One handler for the application; an empty one turns F1 off again.
void SetMenuHelpHandler(std::function<void(int32_t helpContext)> handler);

} // namespace rt
