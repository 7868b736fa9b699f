// The pictures log.
#include "platform/PictureLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include "platform/Paths.h"

namespace plat::detail {
namespace {

// Appends picture messages to a log of limited size, and holds back Qt's own messages while a
// capture object lives. Handle stores the first message in the innermost QtReaderMessages; nothing
// here logs it, so a caller passes it to LogPictureMessage. Captures nest through outer_, so they
// must end in reverse order.
constexpr qint64 kLogLimit = 1 << 20;   // then it starts again, the last one kept as pictures.log.1

QtReaderMessages* g_capture = nullptr;
QtMessageHandler g_previous = nullptr;

// One line: no line breaks or control characters from a library, and not too long.
std::string OneLine(const std::string& text, size_t limit)
{
    std::string out;
    for (const char c : text) {
        if (out.size() >= limit)
            break;
        // Without the cast, UTF-8 bytes would be negative where char is signed and turn into
        // spaces.
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
    }
    return out;
}

}  // namespace

struct QtReaderMessagesAccess {
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (g_capture) {
            if (g_capture->first_.empty())
                g_capture->first_ = text.toStdString();
            return;
        }
        if (g_previous)
            g_previous(type, context, text);
    }
};

QtReaderMessages::QtReaderMessages()
{
    outer_ = g_capture;
    // Only the outermost capture installs the handler; a nested one would save Handle as
    // g_previous, and Handle would then forward to itself.
    if (!outer_)
        g_previous = qInstallMessageHandler(&QtReaderMessagesAccess::Handle);
    g_capture = this;
}

QtReaderMessages::~QtReaderMessages()
{
    g_capture = outer_;
    if (!outer_)
        qInstallMessageHandler(g_previous);
}

std::string PictureLogPath()
{
    const std::string folder = DataFolder();
    return folder.empty() ? std::string() : JoinPath(folder, "pictures.log");
}

void LogPictureMessage(const std::string& file, const std::string& message)
{
    if (file.empty() || message.empty())
        return;
    const std::string path = PictureLogPath();
    if (path.empty())
        return;
    const QString name = QString::fromStdString(path);
    // A missing file has size 0, so the first message skips this.
    if (QFileInfo(name).size() > kLogLimit) {
        // QFile::rename does not overwrite, so the older copy has to go first.
        QFile::remove(name + QStringLiteral(".1"));
        QFile::rename(name, name + QStringLiteral(".1"));
    }
    QFile log(name);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const std::string line = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() + " " +
                             OneLine(file, 1024) + ": " + OneLine(message, 300) + "\n";
    log.write(line.data(), qint64(line.size()));
}

}  // namespace plat::detail
