// Program and user folders: the XDG locations with a folder of the program's own, made when first
// asked for, and the overrides the other tests use.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Paths.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // Saves the old value before writing the new one. The name is kept as a bare pointer, so it
    // must outlive the guard; the tests here pass literals.
    void Set(const char* name, const QString& value)
    {
        saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvGuard()
    {
        // Goes backwards so that a name set twice ends with its first saved value: after setting
        // HOME to a and then b, the list holds the original and a, and the original is put back
        // last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    // wasSet tells an unset variable from an empty one, since qgetenv gives an empty array for
    // both.
    struct Saved { const char* name; QByteArray value; bool wasSet; };
    std::vector<Saved> saved_;
};

std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

TEST(Paths, UserFoldersFollowXdgAndAreMadeWhenAsked)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Declared after tmp, so it is destroyed first: the variables stop naming the folder before it
    // is removed.
    EnvGuard env;
    env.Set("HOME", tmp.filePath("home"));
    env.Set("XDG_CONFIG_HOME", tmp.filePath("xdg config"));
    env.Set("XDG_DATA_HOME", tmp.filePath("xdg data"));

    EXPECT_EQ(plat::ConfigFolder(), S(tmp.filePath("xdg config/kestrova")));
    EXPECT_EQ(plat::DataFolder(), S(tmp.filePath("xdg data/kestrova")));
    // Nothing else in the test makes these folders or their parents, so the two calls above must
    // have.
    EXPECT_TRUE(QFileInfo(tmp.filePath("xdg config/kestrova")).isDir());
    EXPECT_TRUE(QFileInfo(tmp.filePath("xdg data/kestrova")).isDir());
}

TEST(Paths, DocumentsFolderFromUserDirsElseHome)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    EnvGuard env;
    env.Set("HOME", tmp.filePath("home"));
    env.Set("XDG_CONFIG_HOME", tmp.filePath("config"));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("home")));
    // No documents folder on disk: the home folder stands in.
    EXPECT_EQ(plat::DocumentsFolder(), S(tmp.filePath("home")));

    ASSERT_TRUE(QDir().mkpath(tmp.filePath("home/Mes documents")));
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("config")));
    QFile dirs(tmp.filePath("config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // $HOME is written literally, so the lookup has to put the home folder in its place.
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n");
    dirs.close();
    EXPECT_EQ(plat::DocumentsFolder(), S(tmp.filePath("home/Mes documents")));
}

TEST(Paths, OverridesForTests)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    plat::SetProgramFolderForTests(S(tmp.path()) + "/prog/");
    // The trailing slash is dropped, and the folder need not exist.
    EXPECT_EQ(plat::ProgramFolder(), S(tmp.path()) + "/prog");
    plat::SetProgramFolderForTests({});
    EXPECT_NE(plat::ProgramFolder(), S(tmp.path()) + "/prog");

    plat::SetUserFolderRootForTests(S(tmp.path()));
    EXPECT_EQ(plat::ConfigFolder(), S(tmp.filePath("config")));
    EXPECT_EQ(plat::DataFolder(), S(tmp.filePath("data")));
    EXPECT_EQ(plat::RuntimeFolder(), S(tmp.filePath("runtime")));
    EXPECT_EQ(plat::DocumentsFolder(), S(tmp.filePath("documents")));
    for (const char* sub : {"config", "data", "runtime", "documents"})
        EXPECT_TRUE(QFileInfo(tmp.filePath(sub)).isDir()) << sub;
    // An empty root takes the override away. Left in place, it would send later tests in this
    // process to a removed folder.
    plat::SetUserFolderRootForTests({});
    EXPECT_NE(plat::ConfigFolder(), S(tmp.filePath("config")));
}

TEST(Paths, ProgramFolderIsWhereTheShippedDataIs)
{
    // A test program lives in build/tests, without Default.msg beside it: its own folder is used.
    plat::SetProgramFolderForTests({});
    EXPECT_EQ(plat::ProgramFolder(), S(QDir::cleanPath(QCoreApplication::applicationDirPath())));
}

TEST(Paths, JoinPath)
{
    EXPECT_EQ(plat::JoinPath("/a/b", "c"), "/a/b/c");
    // A folder that already ends in a slash gets no second one, and an empty folder leaves the
    // name relative.
    EXPECT_EQ(plat::JoinPath("/", "c"), "/c");
    EXPECT_EQ(plat::JoinPath("", "c"), "c");
}
