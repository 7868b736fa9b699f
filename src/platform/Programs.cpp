/*
 * Starts programs and opens addresses or documents through Qt, behind one replaceable service
 * object. Callers reach it through Programs(), which builds the Qt service on first need;
 * SetProgramService swaps the object in the same slot and hands back the old one. ProgramExists
 * stands apart and asks the file system directly, so installing another service does not change
 * its answer.
 */
#include "platform/Programs.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace plat {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QStringList QArgs(const std::vector<std::string>& args)
{
    QStringList list;
    for (const std::string& a : args)
        list << Q(a);
    return list;
}

void SetError(std::string* error, const QString& text)
{
    if (error)
        *error = text.toUtf8().toStdString();
}

class QtProgramService final : public ProgramService {
public:
    bool Start(const std::string& program, const std::vector<std::string>& args, std::string* error) override
    {
        if (program.empty()) {
            SetError(error, QStringLiteral("no program given"));
            return false;
        }
        QProcess process;
        process.setProgram(Q(program));
        process.setArguments(QArgs(args));
        process.setStandardInputFile(QProcess::nullDevice());
        if (process.startDetached())
            return true;
        SetError(error, process.errorString());
        return false;
    }

    bool RunAndWait(const std::string& program, const std::vector<std::string>& args, int* exitCode,
                    std::string* error) override
    {
        // Set before anything can fail, so a failed start leaves -1 and not the caller's old
        // number.
        if (exitCode)
            *exitCode = -1;
        if (program.empty()) {
            SetError(error, QStringLiteral("no program given"));
            return false;
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setStandardInputFile(QProcess::nullDevice());
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        process.start(Q(program), QArgs(args), QIODevice::ReadOnly);
        // A very short program may end before the loop below runs. A quit sent to a loop not yet
        // running is lost, so the loop is entered only while the program still runs.
        if (!process.waitForStarted(-1)) {
            SetError(error, process.errorString());
            return false;
        }
        // Paints and timers go on; the user's clicks and keys wait until the program has ended,
        // so no command of ours runs in the middle of another.
        if (process.state() == QProcess::Running)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        // A crash gives -1 and the call still returns true; false means the program never started.
        if (exitCode)
            *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return true;
    }

    bool OpenUrl(const std::string& url) override
    {
        // Strict parsing refuses a malformed address instead of repairing it. A name without a
        // scheme can still parse, as a relative path, hence the separate scheme test.
        const QUrl u(Q(url), QUrl::StrictMode);
        return u.isValid() && !u.scheme().isEmpty() && QDesktopServices::openUrl(u);
    }

    bool OpenDocument(const std::string& path) override
    {
        return !path.empty() && QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
    }
};

std::unique_ptr<ProgramService>& Current()
{
    static std::unique_ptr<ProgramService> service;
    return service;
}

}  // namespace

ProgramService& Programs()
{
    auto& service = Current();
    if (!service)
        service = MakeSystemProgramService();
    return *service;
}

std::unique_ptr<ProgramService> SetProgramService(std::unique_ptr<ProgramService> service)
{
    // References taken earlier from Programs() point to this old service, so they last only while
    // the caller keeps the returned pointer.
    std::unique_ptr<ProgramService> previous = std::move(Current());
    Current() = service ? std::move(service) : MakeSystemProgramService();
    return previous;
}

std::unique_ptr<ProgramService> MakeSystemProgramService()
{
    return std::make_unique<QtProgramService>();
}

bool ProgramExists(const std::string& folder, const std::string& name)
{
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos)
        return false;
    const QDir dir(Q(folder));
    // Compare against the folder's real entries: a case-blind file system would otherwise answer
    // for "VIZORA" when only "vizora" is there.
    if (!dir.entryList(QDir::Files | QDir::Executable | QDir::Hidden | QDir::System).contains(Q(name)))
        return false;
    // The System filter also lists broken links and special files such as FIFOs, so the entry
    // found must still prove to be a regular file.
    const QFileInfo info(dir.filePath(Q(name)));
    return info.isFile() && info.isExecutable();
}

}  // namespace plat
