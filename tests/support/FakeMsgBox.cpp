/*
 * Settles the answer to each message box first and then records the box with it, so a test can
 * check both together.
 */
#include "support/FakeMsgBox.h"

int FakeMsgBox::Show(const std::string& text, int32_t flags, const std::string& title)
{
    // Stands only when the script is empty; a scripted answer is taken as it is, without checking
    // that the box has such a button.
    int answer = rt::AnswerOfButton(flags, rt::DefaultButtonOf(flags));
    if (!script_.empty()) {
        answer = script_.front();
        script_.pop_front();
    }
    shown_.push_back(Shown{text, flags, rt::IconOf(flags), rt::ButtonsOf(flags), title, answer, {}});
    return answer;
}

void FakeMsgBox::About(const std::string& application, const std::string& details, const std::string& iconFile)
{
    // Takes nothing from the script, so an About box does not shift later answers.
    shown_.push_back(Shown{application + "\n\n" + details, rt::vbOKOnly, 0, rt::vbOKOnly, "About " + application,
                           rt::vbOK, iconFile});
}

FakeMsgBoxGuard::FakeMsgBoxGuard()
{
    auto fake = std::make_unique<FakeMsgBox>();
    fake_ = fake.get();
    previous_ = rt::SetMsgBoxService(std::move(fake));
}

FakeMsgBoxGuard::~FakeMsgBoxGuard()
{
    rt::SetMsgBoxService(std::move(previous_));
}
