#include "support/FakeFontDialog.h"

#include <QString>

#include "runtime/FormsQt.h"

namespace {

// The family as the window's list spells it, or empty when the window could not give it.
std::optional<std::string> Offered(const rt::FontDialogRequest& request, const std::string& name)
{
    const QString wanted = rt::ToQString(name).trimmed();
    for (const std::string& family : request.Families)
        if (!wanted.isEmpty() && rt::ToQString(family).compare(wanted, Qt::CaseInsensitive) == 0)
            return family;
    if (!wanted.isEmpty() && rt::ToQString(request.Font.Name).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
        return request.Font.Name;
    return std::nullopt;
}

} // namespace

void FakeFontDialog::Choose(const rt::FontChoice& font)
{
    script_.push_back(Change([font](rt::FontChoice& f) { f = font; }));
}

rt::FontDialogAnswer FakeFontDialog::ShowFontDialog(const rt::FontDialogRequest& request)
{
    requests_.push_back(request);
    while (!script_.empty()) {
        std::optional<Change> step = std::move(script_.front());
        script_.pop_front();
        if (!step)
            return {};
        rt::FontChoice font = request.Font;
        font.Size = rt::ClampFontSize(font.Size, request.MinSize, request.MaxSize);
        font.Color &= 0xFFFFFF;
        if (*step)
            (*step)(font);
        const std::optional<std::string> family = Offered(request, font.Name);
        if (!family || !(font.Size >= request.MinSize && font.Size <= request.MaxSize)) {
            refused_.push_back(font);
            continue;
        }
        font.Name = *family;
        return rt::FontDialogAnswer{true, font};
    }
    return {};
}

FakeFontDialogGuard::FakeFontDialogGuard()
{
    auto fake = std::make_unique<FakeFontDialog>();
    fake_ = fake.get();
    previous_ = rt::SetFontDialogService(std::move(fake));
}

FakeFontDialogGuard::~FakeFontDialogGuard()
{
    rt::SetFontDialogService(std::move(previous_));
}
