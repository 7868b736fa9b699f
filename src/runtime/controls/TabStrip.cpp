// Tab strips.
#include "runtime/Controls.h"

#include <QTabWidget>

#include <algorithm>

#include "runtime/FormsImpl.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"

namespace rt {

using detail::EventTap;
using detail::Text;
using detail::Utf8;

// Runs a tab strip on a QTabWidget, with one container for each page. The constructor fixes the
// number of pages, and MakeWidget adds a plain widget for each in the same order, so a page finds
// its widget by index alone. When the current page changes, TabClick is told which page was left,
// which previous_ remembers.
class TabStrip::PageContainer : public Container {
public:
    PageContainer(TabStrip& strip, int index) : strip_(strip), index_(index) {}
    Form& OwnerForm() override { return strip_.Owner(); }
    QWidget* ChildHost() override
    {
        // A control may be put on a page before the strip has a widget, so the strip is made
        // first.
        strip_.Touch();
        strip_.EnsureCreated();
        auto* tabs = qobject_cast<QTabWidget*>(strip_.WidgetIfLoaded());
        return tabs ? tabs->widget(index_) : nullptr;
    }
    // Positions on a page are in twips, one to the unit, both ways.
    double ChildUnitTwips(bool) override { return 1.0; }

private:
    TabStrip& strip_;
    int index_;
};

TabStrip::TabStrip(Form& owner, Container* container, int tabs) : Control(owner, container)
{
    // There is at least one page, even for 0 or a negative count; Page relies on it.
    for (int i = 0; i < std::max(1, tabs); ++i)
        pages_.push_back(std::make_unique<PageContainer>(*this, i));
}

TabStrip::~TabStrip() = default;

QWidget* TabStrip::MakeWidget(QWidget* parent)
{
    auto* t = new QTabWidget(parent);
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->ClearStack();
        t->addTab(new QWidget(t), QString());
    }
    // Adding the first tab makes it current and signals that, so the signal is connected only
    // afterwards and building the strip runs no TabClick.
    previous_ = 0;
    QObject::connect(t, &QTabWidget::currentChanged, t, [this](int now) {
        const int16_t before = previous_;
        // Updated before the handler runs, which may itself switch pages. Going from 0 to 2
        // reports 0; if the handler then goes to 1, that reports 2.
        previous_ = static_cast<int16_t>(now);
        if (TabClick && Owner().IsLoaded()) {
            HandlerScope scope(Owner());
            // A copy, so the handler may replace TabClick while it runs.
            auto h = TabClick;
            h(before);
        }
    });
    return t;
}

int16_t TabStrip::Tab()
{
    Touch();
    auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded());
    return t ? static_cast<int16_t>(t->currentIndex()) : 0;
}

void TabStrip::Tab(int16_t tab)
{
    Touch();
    if (auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded()))
        if (tab >= 0 && tab < t->count())
            t->setCurrentIndex(tab);
}

std::string TabStrip::TabCaption(int tab)
{
    Touch();
    auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded());
    return t && tab >= 0 && tab < t->count() ? Utf8(t->tabText(tab)) : std::string();
}

void TabStrip::TabCaption(int tab, const std::string& text)
{
    Touch();
    if (auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded()))
        if (tab >= 0 && tab < t->count())
            t->setTabText(tab, detail::Text(text));
}

int16_t TabStrip::TabEnabled(int tab)
{
    Touch();
    auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded());
    return t && tab >= 0 && tab < t->count() && t->isTabEnabled(tab) ? -1 : 0;
}

void TabStrip::TabEnabled(int tab, bool on)
{
    Touch();
    if (auto* t = qobject_cast<QTabWidget*>(WidgetIfLoaded()))
        if (tab >= 0 && tab < t->count())
            t->setTabEnabled(tab, on);
}

Container& TabStrip::Page(int tab)
{
    // A number out of range gives the nearest page: of three, 7 gives the last and -1 the first.
    return *pages_[static_cast<size_t>(std::clamp(tab, 0, Tabs() - 1))];
}

} // namespace rt
