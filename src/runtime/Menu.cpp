// Menus over QMenuBar, QMenu and QAction. Shortcuts are the form's own QShortcuts rather than the
// actions', so that a shortcut works only while the entry is usable: Qt alone would fire the
// shortcut of an entry whose menu is disabled.
#include "runtime/Menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "runtime/FormsImpl.h"
#include "runtime/MDIForm.h"

namespace rt {

namespace detail {

// While this is above zero, a top-level menu that opens runs no Click, and a triggered entry
// leaves its Click to the pop-up's caller. The handlers made in PartLoad read it and do not change
// it.
int popupDepth = 0;
int popupsOpened = 0;

// The plain fields hold what the properties report, and Sync copies them to the action. The
// QPointers turn null when Qt deletes their object, so code here must test or clear them rather
// than assume a widget exists.
struct MenuImpl {
    QPointer<QMenu> menu;          // a menu with entries
    QPointer<QAction> action;      // its entry in the bar or in the menu above
    QPointer<QShortcut> shortcut;
    // The separator and the child entries from the last opening of a window list, kept so that the
    // next opening can delete them.
    std::vector<QPointer<QAction>> windowEntries;
    std::string caption;
    bool enabled = true, visible = true, checked = false, windowList = false;
    std::string keys;
    int32_t help = 0;
};

// Null for an entry without items, and for a menu whose form is not loaded.
QMenu* QMenuOf(Menu& menu) { return menu.Impl().menu; }

Menu* MenuOfAction(QAction* action)
{
    if (!action)
        return nullptr;
    // An action without the property, such as one in the window list, gives an invalid QVariant
    // and so a null menu.
    return static_cast<Menu*>(action->property("kestrovaMenu").value<void*>());
}

} // namespace detail

Menu::Menu(Form& owner, std::string name, std::string caption)
    : owner_(owner), name_(std::move(name)), designCaption_(std::move(caption)), d_(std::make_unique<detail::MenuImpl>())
{
    owner_.RegisterPart(this);
    owner_.RegisterMenu(this);
}

Menu::Menu(Menu& parent, std::string name, std::string caption)
    : owner_(parent.owner_), parent_(&parent), name_(std::move(name)), designCaption_(std::move(caption)),
      d_(std::make_unique<detail::MenuImpl>())
{
    // PartLoad decides between a submenu and a plain entry by whether items_ is empty, so children
    // must be added here before the form loads.
    parent.items_.push_back(this);
    owner_.RegisterPart(this);
    owner_.RegisterMenu(this);
}

Menu::~Menu()
{
    owner_.DetachPart(this);
    // Widgets cannot be deleted once the application object is gone. Before that, deleting a null
    // pointer is harmless, so a menu that was never loaded passes here too.
    if (QCoreApplication::instance()) {
        delete d_->shortcut.data();
        delete d_->menu.data();
    }
}

// Depth first, this menu before its items: where two share a name, the one met first wins.
Menu* Menu::Find(const std::string& name)
{
    if (name_ == name)
        return this;
    for (Menu* m : items_)
        if (Menu* found = m->Find(name))
            return found;
    return nullptr;
}

void Menu::PartLoad()
{
    // Each load starts again from the design state, so values set before an unload do not come
    // back.
    auto& d = *d_;
    d.caption = designCaption_;
    d.enabled = d.visible = true;
    d.checked = d.windowList = false;
    d.keys.clear();
    d.help = 0;
    d.windowEntries.clear();

    QWidget* host = nullptr;
    QMenu* parentMenu = parent_ ? parent_->d_->menu.data() : nullptr;
    QMenuBar* bar = parent_ ? nullptr : owner_.Impl().MenuBar();
    if (parent_)
        host = parentMenu;
    else
        host = bar;
    // An entry whose parent has no QMenu yet gets no action, so the parent must be loaded before
    // its items.
    if (!host)
        return;
    if (!items_.empty()) {
        d.menu = new QMenu(host);
        d.action = parentMenu ? parentMenu->addMenu(d.menu) : bar->addMenu(d.menu);
        // Qt emits aboutToShow before the menu appears, so a Click that runs here can still change
        // the entries about to be seen.
        QObject::connect(d.menu, &QMenu::aboutToShow, d.menu, [this] {
            if (detail::popupDepth > 0 && !parent_)
                return;   // a pop-up being opened is not a click on its title
            // The list is rebuilt at each opening, which keeps the captions, the order and the
            // check mark current.
            if (d_->windowList)
                if (MDIForm* mdi = MDIForm::Instance()) {
                    for (auto& a : d_->windowEntries)
                        delete a.data();
                    d_->windowEntries.clear();
                    const auto children = mdi->Children();
                    if (!children.empty())
                        d_->windowEntries.emplace_back(d_->menu->addSeparator());
                    int n = 0;
                    for (Form* child : children) {
                        // The number is the accelerator: the second child, captioned Sales,
                        // becomes "&2 Sales".
                        QAction* a = d_->menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(detail::Text(child->Caption())));
                        a->setCheckable(true);
                        a->setChecked(child == mdi->ActiveForm());
                        // The child may be destroyed while its entry still exists, so IsAlive must
                        // be asked before the pointer is used.
                        QObject::connect(a, &QAction::triggered, a, [child] {
                            if (detail::IsAlive(child) && child->IsLoaded())
                                child->SetFocus();
                        });
                        d_->windowEntries.emplace_back(a);
                    }
                }
            RunClick();
        });
    } else {
        d.action = parentMenu ? parentMenu->addAction(QString()) : bar->addAction(QString());
        QObject::connect(d.action, &QAction::triggered, d.action, [this] {
            Sync();   // Qt toggles a checkable action itself; the check mark is ours to set
            if (detail::popupDepth > 0)
                return;   // PopupMenu runs the chosen entry itself
            Choose();
        });
    }
    // MenuOfAction reads this property back by the same name. A submenu's title action carries it
    // too, so F1 finds the menu when no entry is highlighted.
    d.action->setProperty("kestrovaMenu", QVariant::fromValue<void*>(this));
    Sync();
}

void Menu::PartUnload()
{
    auto& d = *d_;
    delete d.shortcut.data();
    d.shortcut = nullptr;
    if (d.action && !parent_)
        if (QMenuBar* bar = owner_.Impl().bar)
            bar->removeAction(d.action);
    d.menu = nullptr;      // the window's deletion takes the widgets
    // With no action, Sync returns at once until the next load.
    d.action = nullptr;
    d.windowEntries.clear();
}

void Menu::Sync()
{
    auto& d = *d_;
    QAction* a = d.action;
    if (!a)
        return;
    const bool separator = d.caption == "-";
    a->setSeparator(separator);
    QString text = detail::Text(d.caption);
    // QMenu shows the text after a tab in its shortcut column. The action itself gets no shortcut,
    // since the QShortcut does that work.
    if (!d.keys.empty() && items_.empty())
        text += QChar('\t') + QKeySequence(detail::Text(d.keys), QKeySequence::PortableText).toString(QKeySequence::NativeText);
    a->setText(separator ? QString() : text);   // a separator with text shows a stray "-"
    if (d.menu)
        d.menu->setTitle(detail::Text(d.caption));
    a->setEnabled(d.enabled);
    a->setVisible(d.visible);
    if (items_.empty()) {
        // Checkable comes first, because QAction takes a check mark only while it is checkable.
        a->setCheckable(d.checked);
        a->setChecked(d.checked);
    }
}

// The accessors load the form before they touch a field: PartLoad resets the fields, so a value
// stored ahead of it would be lost.
std::string Menu::Caption() { owner_.Load(); return d_->caption; }
void Menu::Caption(const std::string& text) { owner_.Load(); d_->caption = text; Sync(); }
int16_t Menu::Enabled() { owner_.Load(); return d_->enabled ? -1 : 0; }
void Menu::Enabled(bool on) { owner_.Load(); d_->enabled = on; Sync(); }
int16_t Menu::Visible() { owner_.Load(); return d_->visible ? -1 : 0; }
void Menu::Visible(bool on) { owner_.Load(); d_->visible = on; Sync(); }
int16_t Menu::Checked() { owner_.Load(); return d_->checked ? -1 : 0; }
void Menu::Checked(bool on) { owner_.Load(); d_->checked = on; Sync(); }
std::string Menu::Shortcut() { owner_.Load(); return d_->keys; }
int32_t Menu::HelpContextID() { owner_.Load(); return d_->help; }
void Menu::HelpContextID(int32_t id) { owner_.Load(); d_->help = id; }
int16_t Menu::WindowList() { owner_.Load(); return d_->windowList ? -1 : 0; }
// No Sync is needed, as the flag is read when the menu next opens.
void Menu::WindowList(bool on) { owner_.Load(); d_->windowList = on; }
bool Menu::IsSeparator() { owner_.Load(); return d_->caption == "-"; }

void Menu::Shortcut(const std::string& keys)
{
    owner_.Load();
    auto& d = *d_;
    d.keys = keys;
    // The old shortcut must go before the new one is made: two with the same keys are ambiguous to
    // Qt, and neither would send activated.
    delete d.shortcut.data();
    d.shortcut = nullptr;
    QWidget* host = owner_.Impl().ShortcutHost();
    const QKeySequence seq(detail::Text(keys), QKeySequence::PortableText);
    if (host && !keys.empty() && !seq.isEmpty()) {
        d.shortcut = new QShortcut(seq, host);
        d.shortcut->setContext(Qt::WindowShortcut);
        // Choose tests the menu's state at the key press, so the QShortcut need not follow changes
        // of Enabled or Visible.
        QObject::connect(d.shortcut, &QShortcut::activated, d.shortcut, [this] { Choose(); });
    }
    Sync();
}

bool Menu::Usable()
{
    if (!owner_.IsLoaded())
        return false;
    if (!d_->enabled || !d_->visible || d_->caption == "-")
        return false;
    // Only the enabled state counts above the entry, so the shortcuts inside a hidden pop-up menu
    // still work.
    for (Menu* p = parent_; p; p = p->parent_)
        if (!p->d_->enabled)
            return false;
    return true;
}

bool Menu::IsUnder(const Menu& root) const
{
    for (const Menu* p = parent_; p; p = p->parent_)
        if (p == &root)
            return true;
    return false;
}

bool Menu::UsableUnder(const Menu& root)
{
    if (!owner_.IsLoaded() || d_->caption == "-")
        return false;
    // The walk stops before the root, whose own state does not matter. Unlike in Usable, a hidden
    // submenu on the way rules the entry out.
    for (Menu* m = this; m && m != &root; m = m->parent_)
        if (!m->d_->enabled || !m->d_->visible)
            return false;
    return true;
}

// True means the entry was usable, even when it has no Click to run.
bool Menu::Choose()
{
    if (!Usable())
        return false;
    RunClick();
    return true;
}

void Menu::RunClick()
{
    if (!Click || !owner_.IsLoaded())
        return;
    HandlerScope scope(owner_);
    // The copy keeps the function alive if the handler assigns a new Click while it runs.
    auto h = Click;
    h();
}

namespace {

// The layer's menus carry their help context; Qt's menus only know their actions.
class MenuHelpKey final : public QObject {
public:
    using QObject::QObject;
    std::function<void(int32_t)> handler;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!handler || event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        // A key press passes the filter for the native window before it does for the widget. Only
        // the widget counts, so one press calls the handler once.
        if (!menu) {
            // Outside the menus: the help's contents, from any window of the program that takes
            // input now (not behind a modal dialog, not under another pop-up).
            if (!watched->isWidgetType() || QApplication::activePopupWidget() || QApplication::activeModalWidget())
                return false;
            handler(0);
            return true;
        }
        // With nothing highlighted, or an entry that is not the layer's own, the open menu itself
        // supplies the context.
        Menu* entry = detail::MenuOfAction(menu->activeAction());
        if (!entry)
            entry = detail::MenuOfAction(menu->menuAction());
        const int32_t context = entry ? entry->HelpContextID() : 0;
        // The open menus go first, so the help is not left behind them.
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            if (!popup->close())
                break;
        handler(context);
        return true;
    }
};

} // namespace

void SetMenuHelpHandler(std::function<void(int32_t helpContext)> handler)
{
    static MenuHelpKey* filter = nullptr;
    if (!qApp)
        return;
    if (!filter) {
        filter = new MenuHelpKey(qApp);
        qApp->installEventFilter(filter);
    }
    // An empty handler leaves the filter installed, but it then lets every event through.
    filter->handler = std::move(handler);
}

} // namespace rt
