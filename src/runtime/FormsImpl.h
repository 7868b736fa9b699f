// Inside the forms layer: the Qt widgets that stand for forms, the event tap every control's
// widget carries, and the state a loaded form keeps. Not for use outside src/runtime.
#pragma once
#include <QEventLoop>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Controls.h"
#include "runtime/Form.h"
#include "runtime/FormsQt.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QShortcut;

namespace rt {

class MDIForm;

namespace detail {

struct PictureImpl {
    QImage image;
};

int16_t ButtonOf(Qt::MouseButton button);
int16_t ButtonsOf(Qt::MouseButtons buttons);
int16_t ShiftOf(Qt::KeyboardModifiers modifiers);
int16_t VbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
QString Text(const std::string& s);          // UTF-8 to QString
std::string Utf8(const QString& s);
QString Lines(const std::string& s);         // CR LF and lone CR as line feeds
QString ScreenFamily(const std::string& name);   // the face that shows a stored font name
Qt::CursorShape CursorFor(int16_t pointer);
// After `shown`, a window or container holding many widgets, has just been shown: Qt has asked for
// a repaint of every one of its widgets on its own, and repaints each such widget after comparing
// it with all of its siblings. Those requests go, and each window is repainted whole once instead.
void RepaintAfterShowing(QWidget* shown);

// The control a widget stands for, for what assistive tools are told (controls/Accessible.cpp);
// null for any other widget, or once the control has let its widget go.
void InstallAccessibleFactory();
void RegisterControlWidget(QWidget* widget, Control* control);
void UnregisterControlWidget(QWidget* widget);
Control* ControlOfWidget(const QObject* widget);

// The client area of a form: its mouse events, paints and resizes go to the form's handlers.
class ClientArea : public QWidget {
public:
    ClientArea(Form& form, QWidget* parent);
    Form* form;
    QMdiArea* mdiArea = nullptr;   // only in an MDI form
    void LayoutAligned();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool pressed_ = false;
};

// The top-level window of a form that is neither an MDI form nor an MDI child.
class FormWindow : public QWidget {
public:
    FormWindow(Form& form, Qt::WindowFlags flags);
    Form* form;
    ClientArea* client = nullptr;
    QMenuBar* bar = nullptr;
    void Relayout();

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Watches a control's widget: mouse, focus, keys, shows and resizes go to the control.
class EventTap : public QObject {
public:
    EventTap(Control* control, QObject* parent) : QObject(parent), control(control) {}
    Control* control;
    bool mouse = true;        // handles mouse events (false: they arrive at a viewport instead)
    bool mouseOnly = false;   // a viewport's tap: only mouse events

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

struct FormImpl {
    explicit FormImpl(Form& f) : form(f) {}
    Form& form;
    QPointer<QWidget> window;        // FormWindow, the MDI form's main window, or the MDI child's frame
    QPointer<ClientArea> client;
    QPointer<QMenuBar> bar;
    QPointer<QMdiSubWindow> sub;     // MDI children
    QEventLoop* modalLoop = nullptr;
    int handlerDepth = 0, modalDepth = 0;
    bool loaded = false, loading = false, unloading = false;
    bool isDefault = false, isDynamic = false, pendingDelete = false, idlePosted = false;
    std::vector<std::unique_ptr<FormPart>> graveyard;
    std::vector<QPointer<QObject>> deadWidgets;
    int16_t scaleMode = 1;
    std::string tag;
    int32_t backColor = static_cast<int32_t>(0x8000000F);
    int16_t pointer = 0;
    bool topMost = false, enabled = true;
    std::vector<std::string> systemMenu;
    bool closeRemoved = false;
    std::optional<std::pair<double, double>> clientSize;   // twips
    bool paintPending = false;

    QMenuBar* MenuBar();             // made when the first top-level menu needs it
    QWidget* ShortcutHost();         // where a menu's shortcut listens
    void Layout();
    void SchedulePaint();
    void FirePaint();
    void FireResize();
    void FireMouse(int kind, QMouseEvent* e);
    void RequestClose();             // the window system asked
    void Hidden();
    void Activated();
    void PressDefault(bool cancel);
    void Bury(QObject* widget);
};

// Alive forms, for posted calls that must not touch a deleted one.
bool IsAlive(const Form* form);
MDIForm* CurrentMdi();
// Menus: the QMenu of a menu with entries, and the menu a QAction stands for.
QMenu* QMenuOf(Menu& menu);
Menu* MenuOfAction(QAction* action);
extern int popupDepth;
// Pop-ups opened so far in the run: a handler can tell whether one opened while it ran.
extern int popupsOpened;
// A press on an MDI child that is not the active one makes it active first, as a press does on
// the window system's own windows.
void ActivateChildOnPress(Form& form);

} // namespace detail
} // namespace rt
