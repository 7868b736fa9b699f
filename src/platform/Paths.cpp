// Program and user folders. The user's folders follow the XDG locations through QStandardPaths,
// named by the program rather than by the running binary, so a test binary finds the same folders.
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plat {
namespace {

const QString kAppFolder = QStringLiteral("kestrova");

std::string& ProgramOverride()
{
    static std::string path;
    return path;
}

std::string& UserRootOverride()
{
    static std::string root;
    return root;
}

std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }
QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string Clean(const QString& path)
{
    // cleanPath turns "/opt/bin/../share/kestrova" into "/opt/share/kestrova" and drops a trailing
    // slash. Empty stays empty, which stands for no folder.
    return path.isEmpty() ? std::string() : ToUtf8(QDir::cleanPath(path));
}

// A folder under the test root, or the real location; created on the way out.
std::string UserFolder(const char* testName, QStandardPaths::StandardLocation location, bool ownFolder)
{
    QString path;
    if (!UserRootOverride().empty()) {
        // With the root "/tmp/t" and the name "config" this gives "/tmp/t/config"; ownFolder plays
        // no part under the test root.
        path = FromUtf8(UserRootOverride()) + QLatin1Char('/') + QLatin1String(testName);
    } else {
        path = QStandardPaths::writableLocation(location);
        // Without this return a missing location would become "/kestrova" for config and data, a
        // folder at the root of the file system.
        if (path.isEmpty())
            return {};
        if (ownFolder)
            path += QLatin1Char('/') + kAppFolder;
    }
    QDir().mkpath(path);
    return Clean(path);
}

}  // namespace

std::string ProgramFolder()
{
    if (!ProgramOverride().empty())
        return ProgramOverride();
    // Needs the QCoreApplication to exist already, since Qt takes the folder from it.
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (QFileInfo(exeDir + QStringLiteral("/Default.msg")).isFile())
        return Clean(exeDir);
    const QString installed = exeDir + QStringLiteral("/../share/kestrova");
    if (QFileInfo(installed).isDir())
        return Clean(installed);
    // Neither place has the data: the executable's folder is still returned, so a caller gets a
    // path but no promise that the files are in it.
    return Clean(exeDir);
}

std::string ConfigFolder()
{
    return UserFolder("config", QStandardPaths::GenericConfigLocation, true);
}

std::string DataFolder()
{
    return UserFolder("data", QStandardPaths::GenericDataLocation, true);
}

std::string ProgramIconFile()
{
    return JoinPath(JoinPath(ProgramFolder(), "icons"), "kestrova.png");
}

std::string RuntimeFolder()
{
    return UserFolder("runtime", QStandardPaths::RuntimeLocation, false);
}

std::string DocumentsFolder()
{
    if (!UserRootOverride().empty())
        return UserFolder("documents", QStandardPaths::DocumentsLocation, false);
    // Not through UserFolder, which would create the folder; here a missing one gives way to the
    // home folder.
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        path = QDir::homePath();
    return Clean(path);
}

void SetProgramFolderForTests(const std::string& path)
{
    // Cleaned on the way in, because ProgramFolder returns the override as it stands.
    ProgramOverride() = path.empty() ? std::string() : Clean(FromUtf8(path));
}

void SetUserFolderRootForTests(const std::string& root)
{
    UserRootOverride() = root.empty() ? std::string() : Clean(FromUtf8(root));
}

bool MakeFolder(const std::string& path)
{
    return !path.empty() && QDir().mkpath(FromUtf8(path));
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // Without this, joining "" and "a.txt" would give "/a.txt", an absolute path.
    if (folder.empty())
        return name;
    // The root folder keeps its slash: "/" and "a.txt" join to "/a.txt", not "//a.txt".
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

}  // namespace plat
