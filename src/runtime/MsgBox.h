// Message boxes with the old flags: buttons, icon and default button added together in one number,
// the answer a button code. A service, so tests answer them from a script.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace rt {

// Buttons.
constexpr int32_t vbOKOnly = 0;
constexpr int32_t vbOKCancel = 1;
constexpr int32_t vbAbortRetryIgnore = 2;
constexpr int32_t vbYesNoCancel = 3;
constexpr int32_t vbYesNo = 4;
constexpr int32_t vbRetryCancel = 5;
// Icons.
constexpr int32_t vbCritical = 16;
constexpr int32_t vbQuestion = 32;
constexpr int32_t vbExclamation = 48;
constexpr int32_t vbInformation = 64;
// Default button.
constexpr int32_t vbDefaultButton1 = 0;
constexpr int32_t vbDefaultButton2 = 256;
constexpr int32_t vbDefaultButton3 = 512;
// Modality (every box is modal to the program; kept for the callers' flags).
constexpr int32_t vbApplicationModal = 0;
constexpr int32_t vbSystemModal = 4096;

// Answers.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

constexpr int32_t ButtonsOf(int32_t flags) { return flags & 0x0F; }
constexpr int32_t IconOf(int32_t flags) { return flags & 0x70; }
// 0 for the first button, 1 for the second, 2 for the third.
constexpr int DefaultButtonOf(int32_t flags) { return (flags >> 8) & 0x03; }
// The answer that pressing button `index` (0-based, in the box's order) gives for these buttons;
// the first button's answer for an index the box does not have.
int AnswerOfButton(int32_t flags, int index);
// What Escape or closing the box answers: Cancel where there is one, else the only button, else 0
// (the box cannot be dismissed without a choice).
int EscapeAnswer(int32_t flags);

class MsgBoxService {
public:
    virtual ~MsgBoxService() = default;
    // Shows a modal message box and returns the answer (vbOK ... vbNo). An empty title gives the
    // program's name.
    virtual int Show(const std::string& text, int32_t flags, const std::string& title) = 0;
    // The system's About box: titled "About" and the application's text, showing the picture
    // file as its icon, the application's text and the second text, with an OK button. A
    // service without a box of its own shows it as an information box.
    virtual void About(const std::string& application, const std::string& details, const std::string& iconFile)
    {
        (void)iconFile;
        Show(application + "\n\n" + details, vbOKOnly | vbInformation, "About " + application);
    }
};

// The service in use: Qt message boxes unless a test installed another.
MsgBoxService& MsgBoxes();
// Installs a service and returns the one it replaces; nullptr puts the Qt one back.
std::unique_ptr<MsgBoxService> SetMsgBoxService(std::unique_ptr<MsgBoxService> service);

// MsgBox text, flags, title.
int MsgBox(const std::string& text, int32_t flags = vbOKOnly, const std::string& title = {});
// The About box (MsgBoxService::About).
void AboutBox(const std::string& application, const std::string& details, const std::string& iconFile);

} // namespace rt
