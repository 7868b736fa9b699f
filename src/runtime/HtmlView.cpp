/*
 * Wraps a QTextBrowser as a control and decides for itself where a link may lead. A click goes to
 * FollowLink, which resolves the link against the page shown, then either shows a local page or
 * passes the address to ExternalLink. Open and FollowLink both put a file through IsLocalPage
 * before the browser gets it. The public methods call Touch before asking for the widget, and
 * answer false, 0 or an empty string if there is none. Page, anchor and history live in the
 * browser alone.
 */
#include "runtime/HtmlView.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include "runtime/FormsImpl.h"

namespace rt {
namespace {

// Null in gives null out, so callers need just one test after WidgetIfLoaded.
QTextBrowser* Browser(QWidget* w) { return qobject_cast<QTextBrowser*>(w); }

// Only the program's own pages are shown in the view: HTML files that exist.
bool IsLocalPage(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    const QString suffix = info.suffix().toLower();
    // The suffix is what follows the last dot, in lower case: INDEX.HTM passes, page.html.txt does
    // not.
    return info.isFile() && info.isReadable() && (suffix == QLatin1String("html") || suffix == QLatin1String("htm"));
}

} // namespace

HtmlView::HtmlView(Form& owner, Container* container) : Control(owner, container) {}

void HtmlView::DefaultState(Common& c)
{
    c.back = static_cast<int32_t>(0x80000005);
    c.fore = static_cast<int32_t>(0x80000008);
}

QWidget* HtmlView::MakeWidget(QWidget* parent)
{
    auto* b = new QTextBrowser(parent);
    // Links are followed here, so that nothing outside the local pages is ever fetched into the view.
    b->setOpenLinks(false);
    b->setOpenExternalLinks(false);
    // This signal still comes with link opening turned off. Naming b as the context ends the
    // connection when the widget goes.
    QObject::connect(b, &QTextBrowser::anchorClicked, b, [this](const QUrl& url) {
        FollowLink(detail::Utf8(url.toString()));
    });
    // After the history has moved too, so that a handler reads the back and forward states right.
    QObject::connect(b, &QTextBrowser::historyChanged, b, [this] { Fire(SourceChange); });
    return b;
}

QWidget* HtmlView::MouseWidget()
{
    // A text browser is a scroll area, so mouse events reach its viewport and not the browser
    // widget.
    auto* b = Browser(WidgetIfLoaded());
    return b ? b->viewport() : nullptr;
}

bool HtmlView::Open(const std::string& path, const std::string& anchor)
{
    Touch();
    auto* b = Browser(WidgetIfLoaded());
    if (!b || path.empty())
        return false;
    // A relative path is taken from the current directory. The page needs a full URL, because its
    // own relative links are resolved against it.
    QUrl url = QUrl::fromLocalFile(QFileInfo(detail::Text(path)).absoluteFilePath());
    if (!IsLocalPage(url))
        return false;
    if (!anchor.empty())
        url.setFragment(detail::Text(anchor));
    b->setSource(url);
    return true;
}

void HtmlView::FollowLink(const std::string& href)
{
    Touch();
    auto* b = Browser(WidgetIfLoaded());
    if (!b || href.empty())
        return;
    const QUrl link(detail::Text(href));
    // From /help/a.html, the link b.html#x becomes /help/b.html#x, and #x alone stays on a.html.
    const QUrl target = b->source().isEmpty() ? link : b->source().resolved(link);
    // A relative link with no page shown has no scheme. It ends here, as does a local file that is
    // not a page, so neither reaches ExternalLink.
    if (target.isLocalFile() || target.scheme().isEmpty()) {
        if (IsLocalPage(target))
            b->setSource(target);
        return;
    }
    if (ExternalLink) {
        const std::string url = detail::Utf8(target.toString());
        Fire([this, url] { ExternalLink(url); });
    }
}

std::string HtmlView::Source()
{
    Touch();
    auto* b = Browser(WidgetIfLoaded());
    return b && b->source().isLocalFile() ? detail::Utf8(b->source().toLocalFile()) : std::string();
}

std::string HtmlView::Anchor()
{
    Touch();
    auto* b = Browser(WidgetIfLoaded());
    return b ? detail::Utf8(b->source().fragment()) : std::string();
}

std::string HtmlView::DocumentTitle()
{
    Touch();
    auto* b = Browser(WidgetIfLoaded());
    return b ? detail::Utf8(b->documentTitle()) : std::string();
}

std::string HtmlView::PlainText()
{
    Touch();
    auto* b = Browser(WidgetIfLoaded());
    return b ? detail::Utf8(b->toPlainText()) : std::string();
}

bool HtmlView::Back()
{
    Touch();
    auto* b = Browser(WidgetIfLoaded());
    if (!b || !b->isBackwardAvailable())
        return false;
    b->backward();
    return true;
}

bool HtmlView::Forward()
{
    Touch();
    auto* b = Browser(WidgetIfLoaded());
    if (!b || !b->isForwardAvailable())
        return false;
    b->forward();
    return true;
}

int16_t HtmlView::BackAvailable()
{
    Touch();
    auto* b = Browser(WidgetIfLoaded());
    // True is -1 here, as in the old runtime.
    return b && b->isBackwardAvailable() ? -1 : 0;
}

int16_t HtmlView::ForwardAvailable()
{
    Touch();
    auto* b = Browser(WidgetIfLoaded());
    return b && b->isForwardAvailable() ? -1 : 0;
}

} // namespace rt
