// What the picture libraries say, kept out of the terminal: one quiet line per picture in the
// pictures log (pictures.log in the user's data folder). Inside the platform layer only.
#pragma once
#include <string>

namespace plat::detail {

// Appends "<time> <file>: <message>" to the pictures log; nothing without a file or a message.
void LogPictureMessage(const std::string& file, const std::string& message);

// The log's path (for tests).
std::string PictureLogPath();

// Catches what Qt's picture readers print (their libraries' warnings) while it lives.
class QtReaderMessages {
public:
    QtReaderMessages();
    ~QtReaderMessages();
    QtReaderMessages(const QtReaderMessages&) = delete;
    QtReaderMessages& operator=(const QtReaderMessages&) = delete;
    const std::string& First() const { return first_; }

private:
    friend struct QtReaderMessagesAccess;
    std::string first_;
    QtReaderMessages* outer_ = nullptr;
};

}  // namespace plat::detail
