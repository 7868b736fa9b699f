/*
 * Records a pop-up's whole entry tree, shows it to the test's callback, then picks the entry named
 * by the next script step.
 */
#include "support/FakePopup.h"

#include <gtest/gtest.h>

#include "runtime/Menu.h"

const PopupEntrySeen* PopupSeen::Entry(const std::string& name) const
{
    for (const auto& e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

namespace {
// Goes depth first: an entry is followed by its own sub-entries before its next sibling, and the
// pop-up itself is not listed.
void Collect(rt::Menu& m, std::vector<PopupEntrySeen>& out)
{
    for (rt::Menu* e : m.Items()) {
        out.push_back({e->Name(), e->Caption(), e->Enabled() != 0, e->Visible() != 0, e->Checked() != 0});
        Collect(*e, out);
    }
}
} // namespace

rt::Menu* FakePopup::Choose(rt::Menu& popup, int, int)
{
    PopupSeen seen;
    seen.menu = popup.Name();
    Collect(popup, seen.entries);
    opened_.push_back(std::move(seen));
    // Runs before the script is read, and also when the pop-up ends up dismissed.
    if (OnOpen)
        OnOpen(opened_.back());
    if (script_.empty())
        return nullptr;
    const std::string name = script_.front();
    script_.pop_front();
    // An empty name is a scripted dismissal and uses up its step.
    if (name.empty())
        return nullptr;
    rt::Menu* entry = nullptr;
    // The first top-level entry whose search succeeds ends the loop, so the earlier branch wins
    // over a duplicate name.
    for (rt::Menu* e : popup.Items())
        if ((entry = e->Find(name)))
            break;
    // Marks the test failed but does not stop it; the caller gets null, as for a dismissal.
    if (!entry)
        ADD_FAILURE() << "pop-up " << popup.Name() << " has no entry " << name;
    return entry;
}

FakePopupGuard::FakePopupGuard()
{
    auto fake = std::make_unique<FakePopup>();
    fake_ = fake.get();
    previous_ = rt::SetPopupService(std::move(fake));
}

FakePopupGuard::~FakePopupGuard() { rt::SetPopupService(std::move(previous_)); }
