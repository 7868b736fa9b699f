// What assistive tools are told of the forms layer's own widgets (labels, picture boxes, shapes,
// lines, hosted pictures, and the top-level windows of forms): Qt knows them only as blank widgets,
// so a factory gives them the role and the name of the control or window they stand for. Qt's own
// widgets tell theirs themselves.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

#include "runtime/FormsImpl.h"

namespace rt {
namespace detail {
namespace {

QHash<const QObject*, Control*>& Registry()
{
    static QHash<const QObject*, Control*> registry;
    return registry;
}

class ControlAccessible : public QAccessibleWidget {
public:
    explicit ControlAccessible(QWidget* w) : QAccessibleWidget(w) {}

    QAccessible::Role role() const override
    {
        const Control* c = ControlOfWidget(widget());
        switch (c ? c->Accessibility() : Control::AccessRole::Standard) {
        case Control::AccessRole::Label: return QAccessible::StaticText;
        case Control::AccessRole::Picture: return QAccessible::Graphic;
        case Control::AccessRole::Pane: return QAccessible::Pane;
        case Control::AccessRole::Graphic: return QAccessible::Graphic;
        case Control::AccessRole::Separator: return QAccessible::Separator;
        default: return QAccessibleWidget::role();
        }
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            if (const Control* c = ControlOfWidget(widget()))
                return Lines(c->AccessibleName());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object)
{
    // A form's own top-level window: a window, or a dialog, named by its caption.
    if (auto* window = dynamic_cast<FormWindow*>(object))
        return new QAccessibleWidget(window, window->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                                : QAccessible::Window);
    const Control* c = ControlOfWidget(object);
    if (!c || c->Accessibility() == Control::AccessRole::Standard)
        return nullptr;
    return new ControlAccessible(static_cast<QWidget*>(object));
}

} // namespace

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

void RegisterControlWidget(QWidget* widget, Control* control)
{
    InstallAccessibleFactory();
    Registry().insert(widget, control);
}

void UnregisterControlWidget(QWidget* widget)
{
    Registry().remove(widget);
}

Control* ControlOfWidget(const QObject* widget)
{
    return Registry().value(widget, nullptr);
}

} // namespace detail
} // namespace rt
