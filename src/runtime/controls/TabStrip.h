// Tab strips.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/controls/Control.h"

namespace rt {

// A tab strip with pages; each page is a container. Positions on a page are relative to the
// page's top left corner.
class TabStrip : public Control {
public:
    TabStrip(Form& owner, int tabs) : TabStrip(owner, nullptr, tabs) {}
    TabStrip(Form& owner, Container& container, int tabs) : TabStrip(owner, &container, tabs) {}
    TabStrip(Form& owner, Container* container, int tabs);
    ~TabStrip() override;

    int Tabs() const { return static_cast<int>(pages_.size()); }
    int16_t Tab();
    void Tab(int16_t tab);                  // brings the page to the front; runs Click
    std::string TabCaption(int tab);
    void TabCaption(int tab, const std::string& text);
    int16_t TabEnabled(int tab);
    void TabEnabled(int tab, bool on);
    Container& Page(int tab);

    std::function<void(int16_t PreviousTab)> TabClick;

    class PageContainer;

protected:
    QWidget* MakeWidget(QWidget* parent) override;

private:
    std::vector<std::unique_ptr<PageContainer>> pages_;
    int16_t previous_ = 0;
};

} // namespace rt
