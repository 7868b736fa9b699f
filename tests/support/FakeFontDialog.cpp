/*
 * Plays scripted steps against a fresh copy of the requested font until one gives a known family
 * and a size in range. Refused steps are used up too, so the next request carries on after them.
 */
#include "support/FakeFontDialog.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    // Empty names match nothing, so a font without a name is refused. The unsigned char parameters
    // keep tolower defined for bytes above 127.
    return !a.empty() && a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The family as the window's list spells it, or nothing when the window could not give it.
std::optional<std::string> Offered(const rt::FontDialogRequest& request, const std::string& name)
{
    // The list comes first so that its spelling wins: "ARIAL" is answered as "Arial" if the list
    // has it so.
    for (const std::string& family : request.Families)
        if (SameName(family, name))
            return family;
    if (SameName(request.Font.Name, name))
        return request.Font.Name;
    return std::nullopt;
}

} // namespace

void FakeFontDialog::Choose(const rt::FontChoice& font)
{
    // Overwrites the whole font, the clamped size included, so a chosen size outside the limits is
    // refused, not clamped.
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
        // Keeps the low 24 bits: 0x12345678 becomes 0x345678.
        font.Color &= 0xFFFFFF;
        // An empty function means OK without changes; calling it would throw.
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
