// Command buttons, check boxes and option buttons.
#include "runtime/Controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

namespace {
// An arrow key being handled by an option button of ours.
bool arrowKeyMoving = false;
} // namespace

CommandButton::CommandButton(Form& owner, Container* container) : Control(owner, container) {}

QWidget* CommandButton::MakeWidget(QWidget* parent)
{
    // Both flags start over with each new widget, so a form that was unloaded and is loaded again
    // begins with neither set.
    default_ = cancel_ = false;
    auto* b = new QPushButton(parent);
    // In a dialog Qt makes push buttons auto-default, so Enter would click whichever one has the
    // focus.
    b->setAutoDefault(false);
    // Tab reaches the button, but a mouse click leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    // The button is also the context object, so the connection ends with the widget. Click is read
    // when the signal comes, so a handler set later is found.
    QObject::connect(b, &QPushButton::clicked, b, [this] { Fire(Click); });
    return b;
}

std::string CommandButton::Caption()
{
    Touch();
    auto* b = qobject_cast<QPushButton*>(WidgetIfLoaded());
    return b ? Utf8(b->text()) : std::string();
}

void CommandButton::Caption(const std::string& text)
{
    Touch();
    if (auto* b = qobject_cast<QPushButton*>(WidgetIfLoaded()))
        b->setText(detail::Text(text));
    // The accessible name depends on whether there is a caption, so it is worked out again after
    // the text is set.
    AccessibleChanged();
}

std::string CommandButton::AccessibleName() const
{
    auto* b = qobject_cast<QAbstractButton*>(WidgetIfLoaded());
    return b && !b->text().isEmpty() ? std::string() : Control::AccessibleName();
}

void CommandButton::Icon(const std::string& themeName, const std::string& fallbackFile)
{
    Touch();
    auto* b = qobject_cast<QPushButton*>(WidgetIfLoaded());
    if (!b)
        return;
    QIcon icon = themeName.empty() ? QIcon() : QIcon::fromTheme(detail::Text(themeName));
    // The file is tried only when the theme gave nothing. If neither source works, the null icon
    // is still set and clears the icon shown before.
    if (icon.isNull() && !fallbackFile.empty() && QFileInfo(detail::Text(fallbackFile)).isFile())
        icon = QIcon(detail::Text(fallbackFile));
    b->setIcon(icon);
    // The icon leaves 6 pixels of the shorter side free and is never under 8: a 32 by 24 button
    // gets 18, a 12 by 40 one gets 8. The size is taken now, so a later resize does not change it.
    const int side = std::max(8, std::min(b->width(), b->height()) - 6);
    b->setIconSize(QSize(side, side));
}

int16_t CommandButton::HasIcon()
{
    Touch();
    auto* b = qobject_cast<QPushButton*>(WidgetIfLoaded());
    return b && !b->icon().isNull() ? -1 : 0;
}

int16_t CommandButton::Default() { Touch(); return default_ ? -1 : 0; }
// Touch must come first: if it loads the form, the widget is made and MakeWidget clears both
// flags, so a value stored earlier would be lost.
void CommandButton::Default(bool on) { Touch(); default_ = on; }
int16_t CommandButton::Cancel() { Touch(); return cancel_ ? -1 : 0; }
void CommandButton::Cancel(bool on) { Touch(); cancel_ = on; }

void CommandButton::Press()
{
    // Going through click() sends the same clicked signal as the mouse does, so Click has run by
    // the time this returns. A disabled button does nothing.
    Touch();
    if (auto* b = qobject_cast<QPushButton*>(WidgetIfLoaded()))
        if (b->isEnabled())
            b->click();
}

void CommandButton::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const CommandButton*>(&other)) {
        auto* mine = qobject_cast<QPushButton*>(WidgetIfLoaded());
        auto* theirs = qobject_cast<QPushButton*>(o->WidgetIfLoaded());
        // Text and icon live in the Qt widgets, not in the common state, so both widgets must
        // exist. The Default and Cancel flags are not copied.
        if (mine && theirs) {
            mine->setText(theirs->text());
            mine->setIcon(theirs->icon());
            mine->setIconSize(theirs->iconSize());
        }
    }
}

// ---------------------------------------------------------------- CheckBox, OptionButton

CheckBox::CheckBox(Form& owner, Container* container) : Control(owner, container) {}

QWidget* CheckBox::MakeWidget(QWidget* parent)
{
    auto* b = new QCheckBox(parent);
    // stateChanged also comes when code sets the value, not just from the user, but not when the
    // state stays the same.
    QObject::connect(b, &QCheckBox::stateChanged, b, [this] { Fire(Click); });
    return b;
}

std::string CheckBox::Caption()
{
    Touch();
    auto* b = qobject_cast<QCheckBox*>(WidgetIfLoaded());
    return b ? Utf8(b->text()) : std::string();
}

void CheckBox::Caption(const std::string& text)
{
    Touch();
    if (auto* b = qobject_cast<QCheckBox*>(WidgetIfLoaded()))
        b->setText(detail::Text(text));
    AccessibleChanged();
}

std::string CheckBox::AccessibleName() const
{
    auto* b = qobject_cast<QAbstractButton*>(WidgetIfLoaded());
    return b && !b->text().isEmpty() ? std::string() : Control::AccessibleName();
}

int16_t CheckBox::Value()
{
    Touch();
    auto* b = qobject_cast<QCheckBox*>(WidgetIfLoaded());
    if (!b)
        return 0;
    switch (b->checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::Value(int16_t value)
{
    Touch();
    if (auto* b = qobject_cast<QCheckBox*>(WidgetIfLoaded())) {
        if (value == vbGrayed)
            b->setTristate(true);
        b->setCheckState(value == vbChecked ? Qt::Checked : value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    }
}

void CheckBox::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    // The check state is not copied, so copying runs no Click.
    if (auto* o = dynamic_cast<const CheckBox*>(&other))
        if (auto* theirs = qobject_cast<QCheckBox*>(o->WidgetIfLoaded()))
            Caption(Utf8(theirs->text()));
}

OptionButton::OptionButton(Form& owner, Container* container) : Control(owner, container) {}

QWidget* OptionButton::MakeWidget(QWidget* parent)
{
    auto* b = new QRadioButton(parent);
    QObject::connect(b, &QRadioButton::toggled, b, [this, b](bool on) {
        // Selecting one option also toggles the old one off. That signal is dropped, so only the
        // newly selected option runs Click.
        if (!on)
            return;
        // This runs in the option being moved to, while KeyEvent runs in the one being left, which
        // is why the flag is shared by the file. Setting the focus here sends FocusIn through this
        // option's tap, so GotFocus has finished before Fire(Click) below.
        if (arrowKeyMoving && !b->hasFocus())
            b->setFocus(Qt::TabFocusReason);
        Fire(Click);
    });
    return b;
}

// An arrow key moves to the next option of the group and selects it. Qt selects it before it
// gives it the focus; the old buttons took the focus first, so GotFocus ran before Click (a
// handler may rely on it). The button handles the key here, with that order.
bool OptionButton::KeyEvent(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right: break;
    default: return false;
    }
    QWidget* w = WidgetIfLoaded();
    if (!w || arrowKeyMoving)
        return false;
    arrowKeyMoving = true;
    // Event filters see only events sent through the application, so this direct call does not
    // come back into KeyEvent. The cast is needed because event() is public in QObject but
    // protected in QWidget.
    static_cast<QObject*>(w)->event(event);   // the button's own handling, past this filter
    arrowKeyMoving = false;
    // True stops the event in the filter. Otherwise Qt would handle the same key again and move
    // one option further.
    return true;
}

std::string OptionButton::Caption()
{
    Touch();
    auto* b = qobject_cast<QRadioButton*>(WidgetIfLoaded());
    return b ? Utf8(b->text()) : std::string();
}

void OptionButton::Caption(const std::string& text)
{
    Touch();
    if (auto* b = qobject_cast<QRadioButton*>(WidgetIfLoaded()))
        b->setText(detail::Text(text));
    AccessibleChanged();
}

std::string OptionButton::AccessibleName() const
{
    auto* b = qobject_cast<QAbstractButton*>(WidgetIfLoaded());
    return b && !b->text().isEmpty() ? std::string() : Control::AccessibleName();
}

int16_t OptionButton::Value()
{
    Touch();
    auto* b = qobject_cast<QRadioButton*>(WidgetIfLoaded());
    return b && b->isChecked() ? -1 : 0;
}

void OptionButton::Value(bool selected)
{
    Touch();
    auto* b = qobject_cast<QRadioButton*>(WidgetIfLoaded());
    if (!b)
        return;
    if (selected) {
        b->setChecked(true);
    } else {
        // A group may have none selected, as the old buttons allowed.
        b->setAutoExclusive(false);
        // Qt ignores unchecking the selected button of an exclusive group, so exclusivity is
        // lifted just for this call. The signal it causes is an "off" one, so no Click runs.
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void OptionButton::CopyFrom(const Control& other)
{
    Control::CopyFrom(other);
    if (auto* o = dynamic_cast<const OptionButton*>(&other))
        if (auto* theirs = qobject_cast<QRadioButton*>(o->WidgetIfLoaded()))
            Caption(Utf8(theirs->text()));
}

} // namespace rt
