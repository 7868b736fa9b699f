/*
 * Holds one replaceable input box service for the process and sends each InputBox call through it.
 * The built-in service runs a modal Qt dialog and returns nothing after Cancel. InputBox turns
 * that into an empty string, so its callers cannot tell Cancel from an empty answer, while callers
 * of Show can.
 */
#include "runtime/InputBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QWidget>

namespace rt {

namespace {

class QtInputBoxService final : public InputBoxService {
public:
    std::optional<std::string> Show(const std::string& prompt, const std::string& title,
                                    const std::string& defaultText) override
    {
        QInputDialog box(QApplication::activeWindow());
        box.setInputMode(QInputDialog::TextInput);
        box.setWindowTitle(title.empty() ? QApplication::applicationName() : QString::fromStdString(title));
        box.setLabelText(QString::fromStdString(prompt));
        box.setTextValue(QString::fromStdString(defaultText));
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return box.textValue().toStdString();
    }
};

std::unique_ptr<InputBoxService>& Slot()
{
    static std::unique_ptr<InputBoxService> service;
    return service;
}

} // namespace

InputBoxService& InputBoxes()
{
    if (!Slot())
        Slot() = std::make_unique<QtInputBoxService>();
    return *Slot();
}

std::unique_ptr<InputBoxService> SetInputBoxService(std::unique_ptr<InputBoxService> service)
{
    // This is null if no service was in use yet. Handing that null back later still works, as it
    // installs the Qt service.
    std::unique_ptr<InputBoxService> previous = std::move(Slot());
    Slot() = service ? std::move(service) : std::make_unique<QtInputBoxService>();
    return previous;
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    return InputBoxes().Show(prompt, title, defaultText).value_or(std::string());
}

} // namespace rt
