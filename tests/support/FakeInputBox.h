// Input boxes for tests: every box shown is recorded (prompt, title, default) and answered from a
// script of texts or Cancel; with the script used up a box is cancelled. FakeInputBoxGuard
// installs it for one test and restores the service that was there before.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/InputBox.h"

class FakeInputBox final : public rt::InputBoxService {
public:
    struct Shown {
        std::string Prompt, Title, Default;
    };

    void Answer(const std::string& text) { script_.push_back(text); }
    void Cancel() { script_.push_back(std::nullopt); }

    const std::vector<Shown>& Boxes() const { return shown_; }

    std::optional<std::string> Show(const std::string& prompt, const std::string& title,
                                    const std::string& defaultText) override
    {
        shown_.push_back(Shown{prompt, title, defaultText});
        if (script_.empty())
            return std::nullopt;
        std::optional<std::string> answer = std::move(script_.front());
        script_.pop_front();
        return answer;
    }

private:
    std::deque<std::optional<std::string>> script_;
    std::vector<Shown> shown_;
};

class FakeInputBoxGuard {
public:
    FakeInputBoxGuard()
    {
        auto fake = std::make_unique<FakeInputBox>();
        fake_ = fake.get();
        previous_ = rt::SetInputBoxService(std::move(fake));
    }
    ~FakeInputBoxGuard() { rt::SetInputBoxService(std::move(previous_)); }
    FakeInputBoxGuard(const FakeInputBoxGuard&) = delete;
    FakeInputBoxGuard& operator=(const FakeInputBoxGuard&) = delete;

    FakeInputBox& fake() { return *fake_; }
    FakeInputBox* operator->() { return fake_; }

private:
    FakeInputBox* fake_;
    std::unique_ptr<rt::InputBoxService> previous_;
};
