/*
 * Swaps the test screen in and restores the previous service when the guard dies.
 */
#include "support/FakeScreen.h"

FakeScreenGuard::FakeScreenGuard()
{
    auto fake = std::make_unique<FakeScreen>();
    fake_ = fake.get();
    previous_ = rt::SetScreenService(std::move(fake));
}

FakeScreenGuard::~FakeScreenGuard() { rt::SetScreenService(std::move(previous_)); }
