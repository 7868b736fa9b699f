// The input box: a prompt, a line to type an answer on, OK and Cancel. A service, so tests answer
// it from a script.
#pragma once
#include <memory>
#include <optional>
#include <string>

namespace rt {

class InputBoxService {
public:
    virtual ~InputBoxService() = default;
    // Shows a modal input box; the answer typed, or nothing after Cancel. An empty title gives the
    // program's name.
    virtual std::optional<std::string> Show(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) = 0;
};

// The service in use: a Qt input box unless a test installed another.
InputBoxService& InputBoxes();
// Installs a service and returns the one it replaces; nullptr puts the Qt one back.
std::unique_ptr<InputBoxService> SetInputBoxService(std::unique_ptr<InputBoxService> service);

// InputBox$(prompt, title, default): the answer, empty after Cancel.
std::string InputBox(const std::string& prompt, const std::string& title = {}, const std::string& defaultText = {});

} // namespace rt
