/*
 * Answers each colour request with the next scripted step, after recording it.
 */
#include "support/FakeColorDialog.h"

rt::ColorDialogAnswer FakeColorDialog::ShowColorDialog(const rt::ColorDialogRequest& request)
{
    requests_.push_back(request);
    if (script_.empty())
        return {};
    const std::optional<int32_t> step = script_.front();
    script_.pop_front();
    // An empty step is a scripted Cancel, while colour 0 still counts as a choice because only the
    // optional is tested.
    if (!step)
        return {};
    return rt::ColorDialogAnswer{true, *step};
}

FakeColorDialogGuard::FakeColorDialogGuard()
{
    auto fake = std::make_unique<FakeColorDialog>();
    fake_ = fake.get();
    previous_ = rt::SetColorDialogService(std::move(fake));
}

FakeColorDialogGuard::~FakeColorDialogGuard()
{
    rt::SetColorDialogService(std::move(previous_));
}
