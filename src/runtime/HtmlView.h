// A view of local HTML pages (the program's help): shows a page file scrolled to an anchor,
// follows links between the local pages with a back and forward history, and hands every other
// link (a web address, mail) to its owner instead of fetching it. Nothing in a page is run.
#pragma once
#include <functional>
#include <string>

#include "runtime/Controls.h"

namespace rt {

class HtmlView : public Control {
public:
    explicit HtmlView(Form& owner) : HtmlView(owner, nullptr) {}
    HtmlView(Form& owner, Container& container) : HtmlView(owner, &container) {}
    HtmlView(Form& owner, Container* container);

    // Shows the page file at `path`, scrolled to the anchor `anchor` when one is given. False, and
    // the page shown stays, when the file is not a readable file.
    bool Open(const std::string& path, const std::string& anchor = {});
    // Follows `href` as a click on a link of the page shown would (relative to that page).
    void FollowLink(const std::string& href);
    std::string Source();          // the page file shown, "" when none
    std::string Anchor();          // the anchor it was opened or followed to, "" when none
    std::string DocumentTitle();   // the page's <title>
    std::string PlainText();       // the page's text without markup
    bool Back();                   // false when there is no earlier page
    bool Forward();
    int16_t BackAvailable();
    int16_t ForwardAvailable();

    std::function<void()> SourceChange;                          // another page or anchor shown
    std::function<void(const std::string& url)> ExternalLink;    // a link that leaves the local pages

protected:
    void DefaultState(Common& c) override;
    QWidget* MakeWidget(QWidget* parent) override;
    QWidget* MouseWidget() override;
};

} // namespace rt
