/*
 * Turns the old flag number into a modal Qt box and the pressed button back into an answer code.
 * AnswersOf fixes which buttons a box has and in what order, and the default button,
 * AnswerOfButton and EscapeAnswer all rest on that order. MsgBox and AboutBox go through MsgBoxes,
 * which makes the Qt service on first use and keeps it in one static slot. SetMsgBoxService swaps
 * that slot, so a replacement takes effect from the next call.
 */
#include "runtime/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace rt {

namespace {

// The list is never empty, since unknown button codes give OK alone; callers rely on this when
// they take answers[0].
std::vector<int> AnswersOf(int32_t flags)
{
    switch (ButtonsOf(flags)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

class QtMsgBoxService final : public MsgBoxService {
public:
    // For example, flags 292 (4 + 32 + 256) give Yes and No, the question icon and No as the
    // default button.
    int Show(const std::string& text, int32_t flags, const std::string& title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setText(QString::fromStdString(text));
        box.setWindowTitle(title.empty() ? QApplication::applicationName() : QString::fromStdString(title));
        // Plain text keeps Qt from reading a message that contains tags as rich text.
        box.setTextFormat(Qt::PlainText);
        switch (IconOf(flags)) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        const std::vector<int> answers = AnswersOf(flags);
        std::vector<QPushButton*> buttons;
        for (int a : answers) {
            QMessageBox::StandardButton b = QMessageBox::Ok;
            switch (a) {
            case vbCancel: b = QMessageBox::Cancel; break;
            case vbAbort: b = QMessageBox::Abort; break;
            case vbRetry: b = QMessageBox::Retry; break;
            case vbIgnore: b = QMessageBox::Ignore; break;
            case vbYes: b = QMessageBox::Yes; break;
            case vbNo: b = QMessageBox::No; break;
            default: break;
            }
            // buttons and answers stay parallel: the same index names a button and its code.
            buttons.push_back(box.addButton(b));
        }
        // The flags can name a button the box lacks: Yes and No with vbDefaultButton3 gives index
        // 2 of 2, so the first button is used.
        const size_t def = static_cast<size_t>(DefaultButtonOf(flags));
        box.setDefaultButton(buttons[def < buttons.size() ? def : 0]);
        const int escape = EscapeAnswer(flags);
        for (size_t i = 0; i < answers.size(); ++i)
            if (answers[i] == escape)
                box.setEscapeButton(buttons[i]);
        box.exec();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == static_cast<QAbstractButton*>(buttons[i]))
                return answers[i];
        // Reached when the box closed without one of these buttons being clicked.
        return escape != 0 ? escape : answers[0];
    }

    void About(const std::string& application, const std::string& details, const std::string& iconFile) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(QStringLiteral("About ") + QString::fromStdString(application));
        box.setTextFormat(Qt::PlainText);
        box.setText(QString::fromStdString(application));
        box.setInformativeText(QString::fromStdString(details));
        const QIcon icon(QString::fromStdString(iconFile));
        // An empty file name gives a null icon, and the information icon then takes its place.
        if (!icon.isNull()) {
            box.setIconPixmap(icon.pixmap(64, 64));
            box.setWindowIcon(icon);
        } else {
            box.setIcon(QMessageBox::Information);
        }
        box.addButton(QMessageBox::Ok);
        box.exec();
    }
};

std::unique_ptr<MsgBoxService>& Slot()
{
    static std::unique_ptr<MsgBoxService> service;
    return service;
}

} // namespace

// With vbYesNoCancel, index 1 gives vbNo (7), while index 5 or -1 gives vbYes (6).
int AnswerOfButton(int32_t flags, int index)
{
    const std::vector<int> answers = AnswersOf(flags);
    if (index < 0 || static_cast<size_t>(index) >= answers.size())
        return answers[0];
    return answers[static_cast<size_t>(index)];
}

// vbYesNoCancel gives 2 and vbOKOnly gives 1; vbYesNo and vbAbortRetryIgnore give 0.
int EscapeAnswer(int32_t flags)
{
    const std::vector<int> answers = AnswersOf(flags);
    for (int a : answers)
        if (a == vbCancel)
            return a;
    if (answers.size() == 1)
        return answers[0];
    return 0;
}

// The reference is good only while that service stays alive, so fetch it anew after a swap.
MsgBoxService& MsgBoxes()
{
    if (!Slot())
        Slot() = std::make_unique<QtMsgBoxService>();
    return *Slot();
}

std::unique_ptr<MsgBoxService> SetMsgBoxService(std::unique_ptr<MsgBoxService> service)
{
    // Null when no service has been used or installed yet, because the slot is filled on demand.
    std::unique_ptr<MsgBoxService> previous = std::move(Slot());
    Slot() = service ? std::move(service) : std::make_unique<QtMsgBoxService>();
    return previous;
}

int MsgBox(const std::string& text, int32_t flags, const std::string& title)
{
    return MsgBoxes().Show(text, flags, title);
}

void AboutBox(const std::string& application, const std::string& details, const std::string& iconFile)
{
    MsgBoxes().About(application, details, iconFile);
}

} // namespace rt
