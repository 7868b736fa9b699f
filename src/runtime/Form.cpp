// Forms: loading on first touch, showing modal and modeless, unloading (refusable, and never
// deleting anything of a form while one of its handlers or its modal loop runs), the registry of
// loaded forms and the default instances.
#include "runtime/Form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <typeindex>

#include "runtime/Controls.h"
#include "runtime/FormsImpl.h"
#include "runtime/MDIForm.h"
#include "runtime/Menu.h"
#include "runtime/Popup.h"
#include "runtime/Screen.h"

namespace rt {
namespace {

// Loaded forms in the order they began to load. Load appends, and unloading or destruction
// removes.
std::vector<Form*>& Loaded()
{
    static std::vector<Form*> forms;
    return forms;
}

// Every form between its constructor and its destructor. Callbacks and saved pointers are checked
// against it before they are used.
std::set<const Form*>& Alive()
{
    static std::set<const Form*> alive;
    return alive;
}

// One slot per form type for its default instance. ResetForms deletes the forms that the slots
// point to.
std::map<std::type_index, Form*>& Defaults()
{
    static std::map<std::type_index, Form*> defaults;
    return defaults;
}

// Forms handed over through AdoptDynamic. Each is deleted once, either by ReleaseIfIdle after its
// unload or by ResetForms, and leaves this list before that.
std::vector<Form*>& Dynamics()
{
    static std::vector<Form*> forms;
    return forms;
}

Form* activeTop = nullptr;   // the top-level form that was activated last

const std::vector<std::string> kTopSystemMenu = {"Restore", "Move", "Size", "Minimize", "Maximize", "-", "Close"};
// Separators take a position too, so "Close" is at position 6, counted from 0, as it is in the
// top-level menu.
const std::vector<std::string> kChildSystemMenu = {"Restore", "Move", "Size", "Minimize", "Maximize", "-", "Close", "-", "Next"};

} // namespace

namespace detail {

// Compares the address without reading through it, so it may be asked about a form that has
// already been deleted.
bool IsAlive(const Form* form) { return Alive().count(form) != 0; }

// Brings a pressed MDI child to the front before its own mouse handler runs. Without a frame, or
// when it is already the active child, nothing happens.
void ActivateChildOnPress(Form& form)
{
    if (!form.IsMDIChild() || !form.Impl().sub)
        return;
    MDIForm* mdi = MDIForm::Instance();
    if (mdi && mdi->ActiveForm() != &form)
        form.SetFocus();
}

// The first request for a type creates a null slot. The reference stays usable while other types
// are added, but not after ResetForms clears the map.
Form*& DefaultSlot(const std::type_info& type) { return Defaults()[std::type_index(type)]; }

void AdoptDynamic(Form* form) { Dynamics().push_back(form); }

// --- ClientArea ---

ClientArea::ClientArea(Form& f, QWidget* parent) : QWidget(parent), form(&f)
{
    // Lets move events arrive while no button is held, so Form_MouseMove fires for plain movement.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ClientArea::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    if (!form || !form->IsLoaded())
        return;
    ActivateChildOnPress(*form);
    // Activating the child can run handlers that unload this form, so its state is tested a second
    // time.
    if (!form || !form->IsLoaded())
        return;
    pressed_ = e->button() == Qt::LeftButton;
    // The counter is compared after the MouseDown handler; a change means that the handler opened
    // a pop-up. The guarded pointer shows whether this widget survived the handler.
    const int popups = popupsOpened;
    QPointer<ClientArea> self(this);
    form->Impl().FireMouse(0, e);
    // A pop-up opened by the press takes the release: the click comes when the pop-up is done.
    if (self && pressed_ && popupsOpened != popups && form && form->IsLoaded()) {
        pressed_ = false;
        HandlerScope scope(*form);
        form->Form_Click();
    }
}

void ClientArea::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (!form || !form->IsLoaded())
        return;
    form->Impl().FireMouse(1, e);
    // A click needs a left press that began here and a release inside the area. `form` is tested
    // again because the MouseUp handler may have unloaded the form, which sets it to null.
    if (pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && form) {
        pressed_ = false;
        HandlerScope scope(*form);
        form->Form_Click();
    }
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    if (!form || !form->IsLoaded() || e->button() != Qt::LeftButton)
        return;
    // Qt sends a double click in place of the second press, so no second Form_MouseDown fires. The
    // release after it still fires Form_MouseUp, but pressed_ was cleared by the first click, so
    // there is no second Form_Click.
    HandlerScope scope(*form);
    form->Form_DblClick();
}

void ClientArea::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (form && form->IsLoaded())
        form->Impl().FireMouse(2, e);
}

void ClientArea::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Aligned boxes are placed first, so Form_Resize finds them at their new sizes.
    LayoutAligned();
    if (form && form->IsLoaded()) {
        form->Impl().FireResize();
        form->Impl().SchedulePaint();
    }
}

void ClientArea::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    LayoutAligned();
    if (form && form->IsLoaded())
        form->Impl().SchedulePaint();
}

void ClientArea::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (form && form->IsLoaded()) {
        HandlerScope scope(*form);
        form->Form_GotFocus();
    }
}

void ClientArea::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (form && form->IsLoaded()) {
        HandlerScope scope(*form);
        form->Form_LostFocus();
    }
}

void ClientArea::closeEvent(QCloseEvent* e)
{
    // An MDI child's frame asks its widget first: the form decides, and unloads itself if it may.
    e->ignore();
    if (form && form->IsLoaded())
        form->Impl().RequestClose();
}

void ClientArea::paintEvent(QPaintEvent*)
{
    if (!form)
        return;
    QPainter p(this);
    // Paints the background alone. Form_Paint is not called from here but through SchedulePaint or
    // Refresh.
    p.fillRect(rect(), ToQColor(form->Impl().backColor));
}

void ClientArea::LayoutAligned()
{
    if (!form)
        return;
    // Each visible aligned picture box takes a strip off the free rectangle, in stacking order. In
    // a 400 by 300 area, a top box 30 high gets the full width and leaves 270 rows from y 30; a
    // left box 100 wide then gets those 270 rows. The MDI area receives the remaining 300 by 270.
    QRect free = rect();
    for (Control* c : form->StackOrder()) {
        auto* pb = dynamic_cast<PictureBox*>(c);
        QWidget* w = c ? c->WidgetIfLoaded() : nullptr;
        if (!pb || !w || w->isHidden())
            continue;
        const int16_t align = pb->Align();
        if (align == vbAlignNone)
            continue;
        QRect r;
        switch (align) {
        // QRect's bottom() and right() name the last pixel inside, hence the steps of one: a strip
        // from 0 with height 30 has bottom 29, and the free part begins at 30.
        case vbAlignTop: r = QRect(free.left(), free.top(), free.width(), w->height()); free.setTop(r.bottom() + 1); break;
        case vbAlignBottom: r = QRect(free.left(), free.bottom() - w->height() + 1, free.width(), w->height()); free.setBottom(r.top() - 1); break;
        case vbAlignLeft: r = QRect(free.left(), free.top(), w->width(), free.height()); free.setLeft(r.right() + 1); break;
        default: r = QRect(free.right() - w->width() + 1, free.top(), w->width(), free.height()); free.setRight(r.left() - 1); break;
        }
        w->setGeometry(r);
    }
    if (mdiArea)
        mdiArea->setGeometry(free);
}

// --- FormWindow ---

FormWindow::FormWindow(Form& f, Qt::WindowFlags flags) : QWidget(nullptr, flags), form(&f)
{
    InstallAccessibleFactory();   // before anyone asks what this window is
    client = new ClientArea(f, this);
}

// Puts the menu bar at its preferred height on top and gives the client the rest: 300 high with a
// bar of 22 leaves 278. A window lower than its bar gives a client height of 0.
void FormWindow::Relayout()
{
    int top = 0;
    if (bar) {
        const int h = bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), h);
        top = h;
    }
    if (client)
        client->setGeometry(0, top, width(), std::max(0, height() - top));
}

bool FormWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && form && form->IsLoaded())
        form->Impl().Activated();
    return QWidget::event(e);
}

void FormWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Relayout();
}

void FormWindow::closeEvent(QCloseEvent* e)
{
    // The window never closes by itself. The form is asked, and if it agrees, its unloading hides
    // and buries the window.
    e->ignore();
    if (form && form->IsLoaded())
        form->Impl().RequestClose();
}

void FormWindow::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // A spontaneous hide comes from the window system, such as minimising, and must not end a
    // modal show. A hide made by the program does.
    if (!e->spontaneous() && form)
        form->Impl().Hidden();
}

void FormWindow::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && form && form->IsLoaded())
        form->Impl().FireResize();
}

void FormWindow::keyPressEvent(QKeyEvent* e)
{
    // Keys get here when the focused child left them unhandled. Plain Enter and Escape are
    // consumed even if no button answers them.
    if (form && form->IsLoaded() && e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            form->Impl().PressDefault(false);
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            form->Impl().PressDefault(true);
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

// --- FormImpl ---

QMenuBar* FormImpl::MenuBar()
{
    if (bar)
        return bar;
    // The bar is made on first request, and only for a window of type FormWindow. For an MDI child
    // the window is its frame, so the result is null.
    if (auto* fw = dynamic_cast<FormWindow*>(window.data())) {
        fw->bar = new QMenuBar(fw);
        fw->bar->show();
        bar = fw->bar;
        fw->Relayout();
    }
    return bar;
}

QWidget* FormImpl::ShortcutHost()
{
    if (sub)   // an MDI child's menus act through the main window
        return sub->window();
    return window;
}

void FormImpl::SchedulePaint()
{
    // Requests made before the queued paint runs are merged into it. The client is the timer's
    // context, so Qt drops the call when that widget is destroyed.
    if (paintPending || !client)
        return;
    paintPending = true;
    QTimer::singleShot(0, client, [this] {
        paintPending = false;
        FirePaint();
    });
}

void FormImpl::FirePaint()
{
    // Size and colour changes made during Design must not reach handlers before Form_Load; the
    // other Fire methods hold back in the same way.
    if (!loaded || loading)
        return;
    HandlerScope scope(form);
    form.Form_Paint();
}

void FormImpl::FireResize()
{
    if (!loaded || loading)
        return;
    HandlerScope scope(form);
    form.Form_Resize();
}

// Converts the pixel position to twips and then to the form's scale unit: 600 twips at 20 twips to
// a unit give 30. Kind 0 is a press, 1 a release, and any other a move. A press or release passes
// the button that changed, a move passes all buttons held.
void FormImpl::FireMouse(int kind, QMouseEvent* e)
{
    if (!loaded || loading)
        return;
    const double ux = TwipsPerUnit(scaleMode, true), uy = TwipsPerUnit(scaleMode, false);
    const float x = static_cast<float>(TwipsX(e->position().x()) / ux);
    const float y = static_cast<float>(TwipsY(e->position().y()) / uy);
    const int16_t shift = ShiftOf(e->modifiers());
    HandlerScope scope(form);
    if (kind == 0)
        form.Form_MouseDown(ButtonOf(e->button()), shift, x, y);
    else if (kind == 1)
        form.Form_MouseUp(ButtonOf(e->button()), shift, x, y);
    else
        form.Form_MouseMove(ButtonsOf(e->buttons()), shift, x, y);
}

void FormImpl::RequestClose()
{
    if (closeRemoved)
        return;   // no Close in its system menu: the window system cannot close it
    HandlerScope scope(form);
    // The mode reaches Form_QueryUnload, which can thus tell a close by the user from an unload by
    // code. Any handler on the way may refuse.
    form.UnloadWith(vbFormControlMenu);
}

void FormImpl::Hidden()
{
    // Lets the loop in Show(vbModal) return, so the caller of the modal show goes on.
    if (modalLoop)
        modalLoop->exit();
}

void FormImpl::Activated()
{
    if (activeTop == &form)
        return;
    Form* previous = activeTop;
    // Switched before any handler runs, so an activation caused by Form_Deactivate already
    // compares with the new form. The previous form is checked for life first, then for being
    // loaded.
    activeTop = &form;
    if (previous && IsAlive(previous) && previous->IsLoaded()) {
        HandlerScope scope(*previous);
        previous->Form_Deactivate();
    }
    HandlerScope scope(form);
    form.Form_Activate();
}

void FormImpl::PressDefault(bool cancel)
{
    // Searches depth first in stacking order, going into nested containers, and presses the first
    // visible, enabled button that is marked as default, or as cancel.
    std::function<bool(Container&)> search = [&](Container& box) -> bool {
        for (Control* c : box.StackOrder()) {
            if (auto* b = dynamic_cast<CommandButton*>(c)) {
                if ((cancel ? b->Cancel() : b->Default()) && b->Visible() && b->Enabled()) {
                    // The search ends right after the press. Its handler may add or remove
                    // controls, which changes the list this loop walks.
                    b->Press();
                    return true;
                }
            }
            if (auto* inner = dynamic_cast<Container*>(c))
                if (search(*inner))
                    return true;
        }
        return false;
    };
    search(form);
}

void FormImpl::Bury(QObject* widget)
{
    // Keeps the widget for later deletion, since one of its event handlers may still be running.
    // ReleaseIfIdle or the form's destructor deletes it.
    if (widget)
        deadWidgets.emplace_back(widget);
}

MDIForm* CurrentMdi() { return MDIForm::Instance(); }

void RepaintAfterShowing(QWidget* shown)
{
    // Below a few dozen widgets Qt's own way costs nothing worth saving.
    if (!shown || shown->findChildren<QWidget*>().size() < 32)
        return;
    // Drops the queued update requests of all widgets in one go. The full update of each visible
    // window that follows covers what they asked for, so the two steps belong together.
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateLater);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->update();
}

} // namespace detail

// --- Container ---

const std::vector<Control*>& Container::StackOrder() const
{
    // Rebuilt on demand after changes. Bands follow one another and keys are compared within a
    // band, so key 5 in the first band still comes before key 1 in the second. The returned
    // reference is to a shared list that a later rebuild overwrites.
    if (orderDirty_) {
        order_.clear();
        for (const auto& band : members_) {
            const size_t from = order_.size();
            order_.insert(order_.end(), band.begin(), band.end());
            std::sort(order_.begin() + std::ptrdiff_t(from), order_.end(),
                      [](const Control* a, const Control* b) { return a->stackKey_ < b->stackKey_; });
        }
        orderDirty_ = false;
    }
    return order_;
}

// The widget of the visible high-band child lowest in the order (above `above`, other than
// `except`) among the widgets of `parent`; null when there is none.
QWidget* Container::LowestVisibleHigh(QWidget* parent, const Control* except, int64_t above) const
{
    const Control* best = nullptr;
    for (const Control* c : members_[int(Control::Band::High)]) {
        // Keeps the smallest key above the bound: with keys 2, 5 and 9 all visible and `above` at
        // 2, the child with key 5 is found.
        if (c == except || c->stackKey_ <= above || (best && c->stackKey_ >= best->stackKey_))
            continue;
        QWidget* w = c->WidgetIfLoaded();
        // isHidden is false for a child that merely waits for its parent to be shown, so stacking
        // also works before the form appears.
        if (w && w->parentWidget() == parent && !w->isHidden())
            best = c;
    }
    return best ? best->WidgetIfLoaded() : nullptr;
}

void Container::Stack(Control* child, bool front)
{
    const int band = int(child->StackBand());
    // A child whose band changed must leave the old band's list first, as its slot number is valid
    // in that list alone.
    if (child->stackSlot_ >= 0 && child->stackBand_ != band)
        Unstack(child);
    if (child->stackSlot_ < 0) {
        child->stackSlot_ = int32_t(members_[band].size());
        child->stackBand_ = int8_t(band);
        members_[band].push_back(child);
    } else if (child->stackKey_ == (front ? front_[band] : back_[band])) {
        return;   // there already
    }
    // Front keys count up and back keys count down, so no other key has to change. A and B put in
    // front get 1 and 2; A sent to the back gets -1 and comes before B.
    child->stackKey_ = front ? ++front_[band] : --back_[band];
    orderDirty_ = true;

    // The widget to its place. Qt keeps siblings in a list that it searches: a move is left out
    // where the widget already is where it belongs (a new widget is on top of its siblings), and
    // the high band is only kept above the low band where it can be seen (ChildShown).
    QWidget* w = child->WidgetIfLoaded();
    QWidget* parent = w ? w->parentWidget() : nullptr;
    // Without a widget in a parent, the key alone records the order.
    if (!parent)
        return;
    const QObjectList& siblings = parent->children();
    // Qt keeps the topmost sibling last in this list.
    const bool onTop = !siblings.isEmpty() && siblings.last() == w;
    if (band == int(Control::Band::Low)) {
        // A low-band child in front still goes beneath the lowest visible high-band child, and to
        // the very top if there is none.
        if (!front)
            w->lower();
        else if (QWidget* high = LowestVisibleHigh(parent, nullptr, INT64_MIN))
            w->stackUnder(high);
        else if (!onTop)
            w->raise();
    } else {
        // To the back of the high band means beneath the lowest other visible member, not beneath
        // the low band.
        QWidget* high = front ? nullptr : LowestVisibleHigh(parent, child, INT64_MIN);
        if (high)
            w->stackUnder(high);
        else if (!onTop)
            w->raise();
    }
}

void Container::ChildShown(Control* child)
{
    if (child->stackSlot_ < 0 || child->stackBand_ != int(Control::Band::High))
        return;
    QWidget* w = child->WidgetIfLoaded();
    QWidget* parent = w ? w->parentWidget() : nullptr;
    if (!parent)
        return;
    // Hidden high-band widgets are not kept in place, so one that appears is put directly under
    // the next visible one with a larger key, or on top when none is above it.
    if (QWidget* above = LowestVisibleHigh(parent, child, child->stackKey_))
        w->stackUnder(above);
    else if (parent->children().last() != w)
        w->raise();
}

void Container::Unstack(Control* child)
{
    if (child->stackSlot_ < 0)
        return;
    auto& band = members_[child->stackBand_];
    const size_t slot = size_t(child->stackSlot_);
    if (slot < band.size() && band[slot] == child) {
        // The last entry fills the gap and learns its new slot, which avoids shifting the others.
        // Order within the list does not matter, since StackOrder sorts by key.
        band[slot] = band.back();
        band[slot]->stackSlot_ = int32_t(slot);
        band.pop_back();
    }
    // Must follow the swap: when the child is itself the last entry, the swap has just written its
    // old slot back.
    child->stackSlot_ = -1;
    orderDirty_ = true;
}

void Container::ClearStack()
{
    for (auto& band : members_) {
        for (Control* c : band)
            c->stackSlot_ = -1;
        band.clear();
    }
    // Both counters of each band start again, so a reloaded form hands out the same keys as at its
    // first load.
    front_[0] = front_[1] = back_[0] = back_[1] = 0;
    order_.clear();
    orderDirty_ = false;
}

// --- Form ---

Form::Form(std::string name) : name_(std::move(name)), d_(std::make_unique<detail::FormImpl>(*this))
{
    Alive().insert(this);
}

Form::~Form()
{
    // Removed first, so a callback already posted for this form finds it gone.
    Alive().erase(this);
    auto& loaded = Loaded();
    loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
    if (activeTop == this)
        activeTop = nullptr;
    if (d_->sub)
        if (MDIForm* mdi = MDIForm::Instance(); mdi && mdi != this)
            mdi->DetachChild(*this);
    // Widgets are deleted only while the application object exists. Buried parts go before the
    // widgets, then the window takes its child widgets with it.
    if (QCoreApplication::instance()) {
        d_->graveyard.clear();
        for (auto& w : d_->deadWidgets)
            delete w.data();
        delete d_->window.data();
    }
}

bool Form::IsDefaultInstance() const { return d_->isDefault; }
void Form::MarkDefault() { d_->isDefault = true; }
void Form::MarkDynamic() { d_->isDynamic = true; }
bool Form::IsLoaded() const { return d_->loaded; }
bool Form::Loading() const { return d_->loading; }
bool Form::InModalLoop() const { return d_->modalLoop != nullptr; }

// The order of registration counts: Load goes through the parts forwards, UnloadWith backwards.
void Form::RegisterPart(detail::FormPart* part) { parts_.push_back(part); }

void Form::DetachPart(detail::FormPart* part)
{
    parts_.erase(std::remove(parts_.begin(), parts_.end(), part), parts_.end());
}

void Form::RegisterMenu(Menu* menu) { menus_.push_back(menu); }

void Form::Bury(std::unique_ptr<detail::FormPart> part)
{
    // Takes ownership of the part and keeps it until no handler runs, because the part may be
    // removed by its own event handler.
    d_->graveyard.push_back(std::move(part));
    ReleaseIfIdle();
}

// Handlers nest, so this is a count. Nothing buried is freed before it is back at zero.
void Form::EnterHandler() { ++d_->handlerDepth; }

void Form::LeaveHandler()
{
    --d_->handlerDepth;
    ReleaseIfIdle();
}

void Form::ReleaseIfIdle()
{
    auto& d = *d_;
    // Nothing is freed inside a handler or a modal show, and one posted call at a time is enough.
    if (d.handlerDepth > 0 || d.modalDepth > 0 || d.idlePosted)
        return;
    if (d.graveyard.empty() && d.deadWidgets.empty() && !d.pendingDelete)
        return;
    if (!QCoreApplication::instance())
        return;
    d.idlePosted = true;
    // Posted, so that the code that called us (a widget's event handler) has returned first.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        // The form may have been deleted between posting and now, so no member may be read before
        // this test.
        if (!detail::IsAlive(this))
            return;
        auto& d = *d_;
        d.idlePosted = false;
        if (d.handlerDepth > 0 || d.modalDepth > 0)
            return;   // the last handler to end posts again
        // Moved to a local list first, so a widget buried by one of these destructors joins a
        // fresh list instead of changing the one being walked.
        auto dead = std::move(d.deadWidgets);
        for (auto& w : dead)
            delete w.data();
        auto parts = std::move(d.graveyard);
        parts.clear();
        // A form that was loaded again after its unload is kept. Leaving Dynamics first stops
        // ResetForms from deleting it again, and nothing may touch the form after the delete.
        if (d.pendingDelete && !d.loaded) {
            auto& dyn = Dynamics();
            dyn.erase(std::remove(dyn.begin(), dyn.end(), this), dyn.end());
            delete this;
        }
    });
}

void Form::CreateWindow()
{
    auto& d = *d_;
    // An MDI child gets a frame inside the MDI form's area, which is loaded and shown first if
    // need be. If there is no MDI form or it has no area, the child becomes a top-level window
    // below.
    if (mdiChild_) {
        MDIForm* mdi = MDIForm::Instance();
        if (mdi && mdi != this) {
            mdi->Load();
            if (mdi->IsLoaded() && !mdi->Loading() && mdi->Window() && !mdi->Window()->isVisible())
                mdi->Show();
            auto* area = mdi->Impl().client ? mdi->Impl().client->mdiArea : nullptr;
            if (area) {
                auto* client = new detail::ClientArea(*this, nullptr);
                client->setFocusPolicy(Qt::StrongFocus);
                Qt::WindowFlags flags = Qt::SubWindow;
                auto* sub = area->addSubWindow(client, flags);
                // The frame's life is the form's concern: DestroyWindow buries it, so Qt must not
                // delete it on close.
                sub->setAttribute(Qt::WA_DeleteOnClose, false);
                // Stays hidden until Show, so the child does not appear half designed.
                sub->hide();
                d.client = client;
                d.sub = sub;
                d.window = sub;
                d.systemMenu = kChildSystemMenu;
                mdi->AttachChild(*this);
                return;
            }
        }
    }
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
    case vbBSNone: flags |= Qt::FramelessWindowHint; break;
    case vbFixedDialog: flags = Qt::Dialog; break;
    case vbFixedToolWindow: case vbSizableToolWindow: flags = Qt::Tool; break;
    default: break;
    }
    // As soon as one of the three is off, the title bar's parts are listed one by one instead of
    // taking the default set. Without a control box, the minimise and maximise buttons are left
    // out as well.
    if (!controlBox_ || !minButton_ || !maxButton_) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (controlBox_) {
            flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
            if (minButton_) flags |= Qt::WindowMinimizeButtonHint;
            if (maxButton_) flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    auto* w = new detail::FormWindow(*this, flags);
    w->resize(PixelsX(4800), PixelsY(3600));
    if (borderStyle_ == vbFixedSingle || borderStyle_ == vbFixedDialog || borderStyle_ == vbFixedToolWindow)
        w->setProperty("kestrovaFixed", true);
    d.window = w;
    d.client = w->client;
    d.systemMenu = kTopSystemMenu;
}

void Form::DestroyWindow()
{
    auto& d = *d_;
    if (d.sub) {
        if (MDIForm* mdi = MDIForm::Instance()) {
            mdi->DetachChild(*this);
            if (auto* area = mdi->Impl().client ? mdi->Impl().client->mdiArea : nullptr)
                area->removeSubWindow(d.sub);
        }
        d.sub->hide();
    }
    // The widgets live on until the form is idle. Cutting their link to the form keeps late events
    // from reaching it.
    if (d.window) {
        d.window->hide();
        if (auto* fw = dynamic_cast<detail::FormWindow*>(d.window.data()))
            fw->form = nullptr;
    }
    if (d.client)
        d.client->form = nullptr;
    // Buried before the pointers are cleared, since this one holds the widget to delete. The
    // client is a child of the window and goes with it.
    d.Bury(d.window);
    d.window = nullptr;
    d.client = nullptr;
    d.bar = nullptr;
    d.sub = nullptr;
}

void Form::Load()
{
    auto& d = *d_;
    // Most accessors call Load, so this test makes them cheap on a loaded form and keeps those
    // used during Design from starting a second load.
    if (d.loaded || d.loading || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The resets below give a reloaded form the state of a new one, whatever the last run left.
    // Clearing pendingDelete also saves a dynamic form whose deletion was already queued.
    d.loading = true;
    d.pendingDelete = false;
    d.scaleMode = vbTwips;
    d.tag.clear();
    d.backColor = static_cast<int32_t>(0x8000000F);
    d.pointer = vbDefault;
    d.topMost = false;
    d.enabled = true;
    d.closeRemoved = false;
    d.clientSize.reset();
    iconFile_.clear();
    Loaded().push_back(this);
    // The window comes before the parts because ChildHost hands them its client as parent.
    CreateWindow();
    ClearStack();
    const auto parts = parts_;   // parts may register more parts while they load
    for (auto* part : parts)
        part->PartLoad();
    Design();
    // Set before Form_Load, so what the handler does to the form fires events as usual.
    d.loaded = true;
    d.loading = false;
    {
        HandlerScope scope(*this);
        Form_Load();
    }
    // An MDI child appears by being loaded, unless Form_Load has unloaded it or shown it already.
    if (d.loaded && d.sub && !d.sub->isVisible())
        Show();
}

void Form::Show(int16_t modal)
{
    Load();
    auto& d = *d_;
    if (!d.loaded || !d.window)
        return;
    if (d.sub) {
        // An MDI child is never modal. It is the active child from the start of its show.
        MDIForm* mdi = MDIForm::Instance();
        std::optional<MDIForm::Activating> activating;
        if (mdi)
            activating.emplace(*mdi, *this);
        // True when this call makes the frame appear; a child already on screen needs no repaint.
        const bool shown = !d.sub->isVisible();
        d.sub->show();
        d.client->show();
        if (shown)
            detail::RepaintAfterShowing(d.sub);
        if (!mdi)
            return;
        if (auto* area = mdi->Impl().client ? mdi->Impl().client->mdiArea : nullptr)
            area->setActiveSubWindow(d.sub);
        return;
    }
    QWidget* w = d.window;
    if (modal != vbModal) {
        w->show();
        w->raise();
        w->activateWindow();
        return;
    }
    // The form is already shown modally further up the call stack; a second loop is not started.
    if (d.modalLoop)
        return;
    // Qt applies a change of modality when a window is shown, so a visible window is hidden first.
    if (w->isVisible())
        w->hide();
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
    QEventLoop loop;
    d.modalLoop = &loop;
    // Keeps ReleaseIfIdle from deleting the form or its widgets while this call still uses them.
    ++d.modalDepth;
    // Handlers run by the show may already have hidden the window. Nothing would then end the
    // loop, so it is not entered.
    if (w->isVisible())
        loop.exec(QEventLoop::DialogExec);
    d.modalLoop = nullptr;
    --d.modalDepth;
    // The window is null if the form was unloaded in the loop. A form that was just hidden goes
    // back to non-modal, ready for a modeless show.
    if (d.window && !d.window->isVisible())
        d.window->setWindowModality(Qt::NonModal);
    // Frees what was buried during the loop, which modalDepth had held back.
    ReleaseIfIdle();
}

void Form::Hide()
{
    // Hiding a form that is not loaded loads it, Form_Load included, and leaves it hidden.
    Load();
    auto& d = *d_;
    if (d.sub)
        d.sub->hide();
    else if (d.window)
        d.window->hide();
    if (d.modalLoop)
        d.modalLoop->exit();
}

bool Form::Unload() { return UnloadWith(vbFormCode); }

// Returning false here makes UnloadWith stop and leave the form loaded.
bool Form::UnloadChildren(int16_t) { return true; }

bool Form::UnloadWith(int16_t mode, bool askFirst)
{
    auto& d = *d_;
    // Returns true when there is nothing to unload, and also when a handler of the running unload
    // asks again, which prevents recursion.
    if (!d.loaded || d.unloading)
        return true;
    d.unloading = true;
    HandlerScope scope(*this);
    int16_t cancel = 0;
    if (askFirst)
        Form_QueryUnload(cancel, mode);
    // Refusal is possible in three places, in this order: Form_QueryUnload, the children,
    // Form_Unload. Up to the last of them the form's own window and parts are untouched, so a
    // refusal leaves it loaded.
    if (cancel || !UnloadChildren(mode)) {
        d.unloading = false;
        return false;
    }
    cancel = 0;
    Form_Unload(cancel);
    if (cancel) {
        d.unloading = false;
        return false;
    }
    if (d.modalLoop)
        d.modalLoop->exit();
    auto& loaded = Loaded();
    loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
    if (activeTop == this)
        activeTop = nullptr;
    // A copy, because parts may leave the list while they unload. Going backwards takes them down
    // in the reverse of their loading order.
    const auto parts = parts_;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        (*it)->PartUnload();
    ClearStack();
    // Comes after the parts, whose widgets sit in this window.
    DestroyWindow();
    d.loaded = false;
    d.unloading = false;
    if (d.isDynamic)
        d.pendingDelete = true;
    return true;
}

// --- properties ---

std::string Form::Caption()
{
    Load();
    return d_->window ? detail::Utf8(d_->window->windowTitle()) : std::string();
}

void Form::Caption(const std::string& text)
{
    Load();
    if (d_->window)
        d_->window->setWindowTitle(detail::Text(text));
    if (d_->sub)
        if (MDIForm* mdi = MDIForm::Instance())
            mdi->RefreshTitle();
}

std::string Form::Tag() { Load(); return d_->tag; }
void Form::Tag(const std::string& text) { Load(); d_->tag = text; }

int16_t Form::WindowState()
{
    Load();
    QWidget* w = d_->window;
    if (!w)
        return vbNormal;
    // Tested before maximised, since Qt can report both for a window minimised from the maximised
    // state.
    if (w->isMinimized())
        return vbMinimized;
    if (w->isMaximized())
        return vbMaximized;
    return vbNormal;
}

void Form::WindowState(int16_t state)
{
    Load();
    QWidget* w = d_->window;
    if (!w)
        return;
    const Qt::WindowStates s = state == vbMinimized ? Qt::WindowMinimized
                             : state == vbMaximized ? Qt::WindowMaximized : Qt::WindowNoState;
    if (d_->sub) {
        if (state == vbMinimized) d_->sub->showMinimized();
        else if (state == vbMaximized) d_->sub->showMaximized();
        else d_->sub->showNormal();
        if (MDIForm* mdi = MDIForm::Instance())
            mdi->RefreshTitle();
        // A child's frame is no FormWindow, so no changeEvent reports its new state to the form;
        // the event is fired by hand.
        d_->FireResize();
    } else {
        // Without a window manager (a bare X server, a kiosk session) nobody acts on the
        // maximised state: give the window the screen's free area ourselves as well.
        if (state == vbMaximized)
            if (QScreen* screen = w->screen())
                w->setGeometry(screen->availableGeometry());
        // A hidden window just records the state for its next show. The show calls below would
        // make it visible.
        if (!w->isVisible())
            w->setWindowState(s);
        else if (state == vbMinimized) w->showMinimized();
        else if (state == vbMaximized) w->showMaximized();
        else w->showNormal();
    }
}

float Form::Left()
{
    Load();
    QWidget* w = d_->window;
    // A top-level position includes the frame that the window manager draws. A child's frame is
    // the widget itself, so its plain geometry already includes it.
    return w ? static_cast<float>(TwipsX(d_->sub ? w->x() : w->frameGeometry().x())) : 0.f;
}

float Form::Top()
{
    Load();
    QWidget* w = d_->window;
    return w ? static_cast<float>(TwipsY(d_->sub ? w->y() : w->frameGeometry().y())) : 0.f;
}

float Form::Width()
{
    Load();
    QWidget* w = d_->window;
    return w ? static_cast<float>(TwipsX(d_->sub ? w->width() : w->frameGeometry().width())) : 0.f;
}

float Form::Height()
{
    Load();
    QWidget* w = d_->window;
    return w ? static_cast<float>(TwipsY(d_->sub ? w->height() : w->frameGeometry().height())) : 0.f;
}

void Form::Left(float twips) { Move(twips); }
// Move requires a left position, so the other setters pass the current one along.
void Form::Top(float twips) { Move(Left(), twips); }
void Form::Width(float twips) { Move(Left(), Top(), twips); }
void Form::Height(float twips) { Move(Left(), Top(), Width(), twips); }

void Form::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height)
{
    Load();
    QWidget* w = d_->window;
    if (!w)
        return;
    const int x = PixelsX(left);
    const int y = top ? PixelsY(*top) : (d_->sub ? w->y() : w->frameGeometry().y());
    w->move(x, y);
    if (width || height) {
        // Width and Height include the frame: take the frame's own share off for the client.
        const int frameW = d_->sub ? 0 : w->frameGeometry().width() - w->width();
        const int frameH = d_->sub ? 0 : w->frameGeometry().height() - w->height();
        // With a frame 16 pixels wider than the client, a width of 200 pixels leaves 184 for the
        // window. Widths smaller than the frame give 0.
        const int cw = width ? std::max(0, PixelsX(*width) - frameW) : w->width();
        const int ch = height ? std::max(0, PixelsY(*height) - frameH) : w->height();
        w->resize(cw, ch);
    }
}

void Form::ClientSize(float widthTwips, float heightTwips)
{
    Load();
    auto& d = *d_;
    if (!d.window || !d.client)
        return;
    const int cw = PixelsX(widthTwips), ch = PixelsY(heightTwips);
    if (d.sub) {
        const QMargins m = d.sub->contentsMargins();
        d.sub->resize(cw + m.left() + m.right(), ch + m.top() + m.bottom());
        d.client->resize(cw, ch);
    } else {
        // The menu bar shares the window with the client, so its height is added: a client 300
        // high with a bar of 22 needs a window of 322.
        const int barH = d.bar ? d.bar->sizeHint().height() : 0;
        d.window->resize(cw, ch + barH);
    }
    if (d.window->property("kestrovaFixed").toBool())
        d.window->setFixedSize(d.window->size());
    d.clientSize = std::make_pair(double(widthTwips), double(heightTwips));
}

int16_t Form::ScaleMode() { Load(); return d_->scaleMode; }
void Form::ScaleMode(int16_t mode) { Load(); d_->scaleMode = mode; }

float Form::ScaleWidth()
{
    Load();
    QWidget* c = d_->client;
    return c ? static_cast<float>(TwipsX(c->width()) / TwipsPerUnit(d_->scaleMode, true)) : 0.f;
}

float Form::ScaleHeight()
{
    Load();
    QWidget* c = d_->client;
    return c ? static_cast<float>(TwipsY(c->height()) / TwipsPerUnit(d_->scaleMode, false)) : 0.f;
}

float Form::ScaleX(float value, int16_t fromMode, int16_t toMode)
{
    return static_cast<float>(ScaleConvert(value, fromMode, toMode, true));
}

float Form::ScaleY(float value, int16_t fromMode, int16_t toMode)
{
    return static_cast<float>(ScaleConvert(value, fromMode, toMode, false));
}

int16_t Form::Visible()
{
    Load();
    // True is -1, as in the old program's 16-bit flags; Enabled and TopMost return it too.
    return d_->window && d_->window->isVisible() ? -1 : 0;
}

void Form::Visible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

int16_t Form::Enabled() { Load(); return d_->enabled ? -1 : 0; }

void Form::Enabled(bool enabled)
{
    Load();
    d_->enabled = enabled;
    if (d_->client)
        d_->client->setEnabled(enabled);
}

int32_t Form::BackColor() { Load(); return d_->backColor; }

void Form::BackColor(int32_t color)
{
    Load();
    d_->backColor = color;
    if (d_->client)
        d_->client->update();
}

int16_t Form::MousePointer() { Load(); return d_->pointer; }

void Form::MousePointer(int16_t pointer)
{
    Load();
    d_->pointer = pointer;
    if (d_->client) {
        if (pointer == vbDefault)
            d_->client->unsetCursor();
        else
            d_->client->setCursor(detail::CursorFor(pointer));
    }
}

int16_t Form::TopMost() { Load(); return d_->topMost ? -1 : 0; }

void Form::TopMost(bool topMost)
{
    Load();
    d_->topMost = topMost;
    if (d_->window && !d_->sub) {
        const bool shown = d_->window->isVisible();
        d_->window->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
        if (shown)
            d_->window->show();   // changing the flags hides a window
    }
}

void Form::Refresh()
{
    Load();
    if (d_->client)
        d_->client->update();
    // Form_Paint runs at once, before the queued repaint of the background.
    d_->FirePaint();
}

std::string Form::Icon() { Load(); return iconFile_; }

void Form::Icon(const std::string& pictureFile)
{
    Load();
    iconFile_ = pictureFile;
    if (QWidget* w = d_->window)
        w->setWindowIcon(iconFile_.empty() ? QIcon() : QIcon(detail::Text(iconFile_)));
}

void Form::SetFocus()
{
    Load();
    if (d_->sub) {
        if (MDIForm* mdi = MDIForm::Instance()) {
            MDIForm::Activating activating(*mdi, *this);
            if (auto* area = mdi->Impl().client ? mdi->Impl().client->mdiArea : nullptr)
                area->setActiveSubWindow(d_->sub);
        }
    } else if (d_->window) {
        d_->window->activateWindow();
        d_->window->raise();
    }
}

void Form::ZOrder(int16_t position)
{
    Load();
    if (QWidget* w = d_->window) {
        if (position == 0)
            w->raise();
        else
            w->lower();
    }
}

int64_t Form::hWnd()
{
    Load();
    QWidget* w = Window();
    // winId creates the native window if there is none yet. The number belongs to this load of the
    // form; the next one makes a new window.
    return w ? static_cast<int64_t>(w->winId()) : 0;
}

QWidget* Form::Window() { return d_->window; }
QWidget* Form::ClientWidget() { return d_->client; }

QWidget* Form::ChildHost()
{
    Load();
    return d_->client;
}

double Form::ChildUnitTwips(bool horizontal) { return TwipsPerUnit(d_->scaleMode, horizontal); }

void Form::ChildLayoutChanged()
{
    if (d_->client)
        d_->client->LayoutAligned();
}

// --- system menu ---

std::vector<std::string> Form::SystemMenuItems()
{
    Load();
    return d_->systemMenu;
}

bool Form::RemoveSystemMenuItem(int position)
{
    Load();
    auto& items = d_->systemMenu;
    if (position < 0 || position >= static_cast<int>(items.size()))
        return false;
    const std::string item = items[position];
    // Later positions move down by one, so a caller removing several entries by their first-seen
    // positions must go from the highest to the lowest.
    items.erase(items.begin() + position);
    if (d_->sub) {
        if (QMenu* sys = d_->sub->systemMenu()) {
            // Maps each name to its place in Qt's own menu. That menu's entries are hidden, not
            // removed, so these places hold even after our list has shrunk.
            static const std::map<std::string, int> order = {{"Restore", 0}, {"Move", 1}, {"Size", 2},
                                                             {"Minimize", 3}, {"Maximize", 4}, {"Close", 7}};
            auto it = order.find(item);
            const auto actions = sys->actions();
            if (it != order.end() && it->second < actions.size())
                actions[it->second]->setVisible(false);
        }
    }
    if (item == "Close") {
        // From now on RequestClose ignores the window system. Unload called by the program still
        // works.
        d_->closeRemoved = true;
        if (QWidget* w = d_->window) {
            const bool shown = w->isVisible();
            // An MDI child draws its own title bar, with a close button whenever it has a system
            // menu hint; its remaining entries stay reachable through its buttons.
            if (d_->sub)
                w->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowMinMaxButtonsHint);
            else
                w->setWindowFlag(Qt::WindowCloseButtonHint, false);
            if (shown && !d_->sub)
                w->show();
        }
    }
    return true;
}

// --- pop-up menus ---

void Form::PopupMenu(Menu& menu, int16_t flags)
{
    (void)flags;
    // Read first, since loading can run handlers while the mouse moves on.
    const QPoint at = QCursor::pos();
    Load();
    menu.Owner().Load();
    // One pop-up at a time; a request made while one is open is dropped, as is an empty menu.
    if (menu.Items().empty() || detail::popupDepth > 0)
        return;
    // Both forms count as busy while the pop-up is open, so neither can be deleted under it even
    // if it is unloaded.
    HandlerScope mine(*this);
    HandlerScope owners(menu.Owner());
    Menu* chosen = nullptr;
    ++detail::popupDepth;
    // ClientArea's press handler compares this count to learn that a pop-up took the release.
    ++detail::popupsOpened;
    chosen = Popups().Choose(menu, at.x(), at.y());
    --detail::popupDepth;
    // popupDepth is already lowered here, so the chosen item's handler may open another pop-up.
    if (chosen && chosen->IsUnder(menu) && chosen->UsableUnder(menu))
        chosen->RunClick();
}

void Form::PopupMenu(Menu& menu, int16_t flags, float x, float y)
{
    Load();
    if (!d_->client)
        return PopupMenu(menu, flags);
    const QPoint local(PixelsX(x * TwipsPerUnit(d_->scaleMode, true)), PixelsY(y * TwipsPerUnit(d_->scaleMode, false)));
    // The other overload opens the menu at the mouse position, so the mouse is moved to the
    // requested point first.
    QCursor::setPos(d_->client->mapToGlobal(local));
    PopupMenu(menu, flags);
}

Menu* Form::MenuByName(const std::string& name)
{
    for (Menu* m : menus_)
        if (m->Name() == name)
            return m;
    return nullptr;
}

// --- registry ---

std::vector<Form*> Forms() { return Loaded(); }
// Counts a form from the start of its load, before Form_Load has run.
int FormsCount() { return static_cast<int>(Loaded().size()); }
bool Unload(Form& form) { return form.Unload(); }

void ResetForms()
{
    // Children first, then whatever is left; no handler runs.
    auto dropWidgets = [](Form* f) {
        auto& d = f->Impl();
        if (!d.loaded)
            return;
        // With the flag cleared, the guards in the event methods hold back handlers during what
        // follows. A running modal loop is told to end.
        d.loaded = false;
        if (d.modalLoop)
            d.modalLoop->exit();
    };
    for (Form* f : Loaded())
        dropWidgets(f);
    Loaded().clear();
    activeTop = nullptr;
    // The forms are gathered in a list of their own and the registries emptied before the first
    // delete, so no destructor runs while a registry is being walked.
    std::vector<Form*> all;
    for (auto& [t, f] : Defaults())
        if (f)
            all.push_back(f);
    for (Form* f : Dynamics())
        all.push_back(f);
    Defaults().clear();
    Dynamics().clear();
    // MDI children before the MDI form, so their frames leave its area first.
    std::stable_partition(all.begin(), all.end(), [](Form* f) { return f->IsMDIChild(); });
    for (Form* f : all)
        delete f;
}

} // namespace rt
