// The MDI main window over QMainWindow and QMdiArea: children in its area, aligned panels at its
// edges, the active child, the old Arrange modes, and the caption the window system shows while
// a child is maximised.
#include "runtime/MDIForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "runtime/FormsImpl.h"
#include "runtime/Screen.h"

namespace rt {
namespace {

// The MDI form constructed last, or null. The pointer does not own the form.
MDIForm*& TheMdi()
{
    static MDIForm* mdi = nullptr;
    return mdi;
}

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(MDIForm& f) : form(&f) {}
    MDIForm* form;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && form && form->IsLoaded())
            form->Impl().Activated();
        return QMainWindow::event(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // Ignoring the event keeps Qt from closing the window by itself. The form may refuse to
        // unload, so RequestClose takes over the decision.
        e->ignore();
        if (form && form->IsLoaded())
            form->Impl().RequestClose();
    }
    void changeEvent(QEvent* e) override
    {
        QMainWindow::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange && form && form->IsLoaded())
            form->Impl().FireResize();
    }
};

// Watches a child's frame for state changes (minimise, maximise), which the caption follows.
class ChildFrameTap : public QObject {
public:
    ChildFrameTap(Form& child, QObject* parent) : QObject(parent), child(&child) {}
    Form* child;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A child's frame also marks its being active in its state: only minimising, maximising
        // and restoring are a change of the window's state.
        constexpr Qt::WindowStates sizeStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        // IsAlive must come first: the child may already be deleted, and IsLoaded would then read
        // freed memory.
        if (e->type() == QEvent::WindowStateChange && detail::IsAlive(child) && child->IsLoaded()) {
            auto* frame = qobject_cast<QWidget*>(watched);
            const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
            // The exclusive or leaves just the bits that changed. Going from maximised and active
            // to maximised alone leaves the active bit, which the mask removes, so the result is 0
            // and nothing is reported.
            if (frame && ((old ^ frame->windowState()) & sizeStates) == 0)
                return QObject::eventFilter(watched, e);
            // The title is renewed before the resize is fired, so a resize handler finds the main
            // window's caption up to date.
            if (MDIForm* mdi = MDIForm::Instance())
                mdi->RefreshTitle();
            child->Impl().FireResize();
        }
        return QObject::eventFilter(watched, e);
    }
};

Form* FormOf(QMdiSubWindow* sub)
{
    if (!sub)
        return nullptr;
    // Gives null for a frame whose inner widget is not a form's client area.
    auto* client = dynamic_cast<detail::ClientArea*>(sub->widget());
    return client ? client->form : nullptr;
}

} // namespace

MDIForm::MDIForm(std::string name) : Form(std::move(name)) { TheMdi() = this; }

MDIForm::~MDIForm()
{
    // A later MDI form may have taken the slot, and its entry must stay.
    if (TheMdi() == this)
        TheMdi() = nullptr;
}

MDIForm* MDIForm::Instance() { return TheMdi(); }

void MDIForm::CreateWindow()
{
    auto& d = Impl();
    auto* w = new MainWindow(*this);
    // The widgets nest as main window, client area, QMdiArea. The MDI area is not the central
    // widget itself, which leaves the client area room for aligned panels at its edges.
    auto* client = new detail::ClientArea(*this, w);
    auto* area = new QMdiArea(client);
    area->setBackground(ToQColor(static_cast<int32_t>(0x8000000C)));
    client->mdiArea = area;
    w->setCentralWidget(client);
    // The size is in twips: at 15 twips a pixel it comes to 640 by 480 pixels.
    w->resize(PixelsX(9600), PixelsY(7200));
    // Qt sends null when no child is active any more. No child handler runs then, but the title is
    // still renewed.
    QObject::connect(area, &QMdiArea::subWindowActivated, w, [this](QMdiSubWindow* sub) {
        if (sub)
            ChildActivated(FormOf(sub));
        RefreshTitle();
    });
    d.window = w;
    d.client = client;
    d.bar = w->menuBar();
    d.systemMenu = {"Restore", "Move", "Size", "Minimize", "Maximize", "-", "Close"};
    // The MDI form object can outlive its window, so what the last window left behind is cleared
    // for the new one.
    baseCaption_.clear();
    lastActive_ = nullptr;
    activating_ = nullptr;
}

void MDIForm::DestroyWindow()
{
    // The window lets go of the form before the teardown, so events that arrive during it find no
    // form and do nothing.
    if (auto* mw = dynamic_cast<MainWindow*>(Impl().window.data()))
        mw->form = nullptr;
    Form::DestroyWindow();
    lastActive_ = nullptr;
}

bool MDIForm::UnloadChildren(int16_t)
{
    // As the old runtime did: every child is asked first, then each is unloaded.
    auto children = Children();
    // A refusal in this first pass leaves all children loaded. The scope keeps each child from
    // being deleted while its own handler runs.
    for (Form* c : children) {
        int16_t cancel = 0;
        HandlerScope scope(*c);
        c->Form_QueryUnload(cancel, vbFormMDIForm);
        if (cancel)
            return false;
    }
    // The list is a snapshot, and one child's unload may take another with it, hence the checks.
    // QueryUnload is not run a second time, but a child can still refuse here, after earlier ones
    // have gone.
    for (Form* c : children)
        if (detail::IsAlive(c) && c->IsLoaded() && !c->UnloadWith(vbFormMDIForm, false))
            return false;
    return true;
}

void MDIForm::AttachChild(Form& child)
{
    // The frame owns the tap, so both go together.
    if (auto* sub = child.Impl().sub.data())
        sub->installEventFilter(new ChildFrameTap(child, sub));
}

void MDIForm::DetachChild(Form& child)
{
    // Both pointers are dropped here so that neither is left pointing at a child that has gone.
    if (lastActive_ == &child)
        lastActive_ = nullptr;
    if (activating_ == &child)
        activating_ = nullptr;
}

void MDIForm::ChildActivated(Form* child)
{
    // Since a null activation leaves lastActive_ alone, coming back to the same child does not
    // raise Form_Activate again.
    if (!child || child == lastActive_ || !child->IsLoaded())
        return;
    Form* previous = lastActive_;
    // Set before the handlers run, so an activation started inside Form_Deactivate is compared
    // with the new child and not the old one.
    lastActive_ = child;
    if (previous && detail::IsAlive(previous) && previous->IsLoaded()) {
        HandlerScope scope(*previous);
        previous->Form_Deactivate();
    }
    HandlerScope scope(*child);
    child->Form_Activate();
}

Form* MDIForm::ActiveForm()
{
    Load();
    // A child in the middle of being activated counts as the active one, ahead of what Qt reports.
    if (activating_ && detail::IsAlive(activating_) && activating_->IsLoaded())
        return activating_;
    auto* client = Impl().client.data();
    if (!client || !client->mdiArea)
        return nullptr;
    // currentSubWindow still names the child when another window is in front, where
    // activeSubWindow may give null.
    return FormOf(client->mdiArea->currentSubWindow());
}

std::vector<Form*> MDIForm::Children()
{
    // Unlike ActiveForm, this does not load the MDI form; without a window the list is empty.
    std::vector<Form*> out;
    auto* client = Impl().client.data();
    if (!client || !client->mdiArea)
        return out;
    for (QMdiSubWindow* sub : client->mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (Form* f = FormOf(sub); f && f->IsLoaded())
            out.push_back(f);
    return out;
}

void MDIForm::Arrange(int16_t mode)
{
    Load();
    auto* client = Impl().client.data();
    if (!client || !client->mdiArea)
        return;
    QMdiArea* area = client->mdiArea;
    if (mode == vbCascade) {
        area->cascadeSubWindows();
        return;
    }
    // Topmost first, as the window system tiles them.
    auto subs = area->subWindowList(QMdiArea::StackingOrder);
    // Qt lists the topmost window last.
    std::reverse(subs.begin(), subs.end());
    QList<QMdiSubWindow*> open, icons;
    for (QMdiSubWindow* s : subs) {
        if (!s->isVisible())
            continue;
        (s->isMinimized() ? icons : open).push_back(s);
    }
    const QRect all = area->viewport()->rect();
    if (mode == vbArrangeIcons) {
        int x = 0;
        for (QMdiSubWindow* s : icons) {
            // Icons stand in a row along the bottom edge: two that are 160 wide go to x 0 and 160.
            s->move(x, all.height() - s->height());
            x += s->width();
        }
        return;
    }
    if (open.isEmpty())
        return;
    // Tiling leaves the bottom row free if there are minimised children.
    const int iconRow = icons.isEmpty() ? 0 : icons.front()->height();
    const int n = open.size();
    const int h = std::max(1, all.height() - iconRow);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* s = open[i];
        if (s->isMaximized())
            s->showNormal();
        // Each size is the difference of two rounded edges, so no gap is left. With h 100 and 3
        // windows, the tops are 0, 33 and 66 and the heights 33, 33 and 34. Any mode not handled
        // above tiles side by side.
        if (mode == vbTileHorizontal)
            s->setGeometry(0, i * h / n, all.width(), (i + 1) * h / n - i * h / n);
        else
            s->setGeometry(i * all.width() / n, 0, (i + 1) * all.width() / n - i * all.width() / n, h);
    }
}

std::string MDIForm::Caption()
{
    Load();
    // The child's title is added to a copy, as in Main - [Sheet], so baseCaption_ stays plain and
    // the addition vanishes once the child is restored.
    std::string shown = baseCaption_;
    if (Form* child = ActiveForm()) {
        QWidget* frame = child->Window();
        if (frame && frame->isMaximized())
            shown += " - [" + detail::Utf8(frame->windowTitle()) + "]";
    }
    return shown;
}

void MDIForm::Caption(const std::string& text)
{
    Load();
    baseCaption_ = text;
    RefreshTitle();
}

void MDIForm::RefreshTitle()
{
    // A child's window can go after the frame itself was unloaded; reading the caption then
    // must not load the frame again.
    if (!IsLoaded())
        return;
    if (QWidget* w = Impl().window)
        w->setWindowTitle(detail::Text(Caption()));
}

double MDIForm::ChildUnitTwips(bool horizontal) { return Form::ChildUnitTwips(horizontal); }

Form* ActiveChildOf(Form& frm)
{
    auto* mdi = dynamic_cast<MDIForm*>(&frm);
    // A form that is not an MDI form gives null and is not loaded by the question.
    return mdi ? mdi->ActiveForm() : nullptr;
}

} // namespace rt
