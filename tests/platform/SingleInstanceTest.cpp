// The instance lock: a live holder blocks; a dead one, or anything else found at the lock's place,
// does not. The other process is this test program itself, started in its helper role.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"
#include "platform/SingleInstance.h"

namespace {
const char* kHelperVar = "KESTROVA_LOCK_HELPER";
}

// Helper role: holds the lock named in the variable until it is killed.
TEST(SingleInstanceHelper, HoldLock)
{
    const char* path = std::getenv(kHelperVar);
    if (!path)
        GTEST_SKIP() << "only run as the other process of the lock tests";
    plat::InstanceLock lock(path);
    ASSERT_TRUE(lock.TryAcquire());
    std::cout << "held" << std::endl;
    for (;;)
        QThread::sleep(1);
}

TEST(SingleInstance, SecondHolderInTheSameProcessIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("kestrova.lock").toStdString();
    plat::InstanceLock first(path), second(path);
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.TryAcquire());   // holding it already is not a second copy
    std::string error;
    EXPECT_FALSE(second.TryAcquire(&error));
    EXPECT_TRUE(second.HeldByAnother());
    EXPECT_FALSE(error.empty());
    first.Release();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_TRUE(second.TryAcquire());
}

TEST(SingleInstance, LiveProcessBlocksAndItsStaleLockDoesNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("kestrova.lock");

    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kHelperVar, path);
    other.setProcessEnvironment(env);
    other.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SingleInstanceHelper.HoldLock"});
    ASSERT_TRUE(other.waitForStarted());
    QByteArray out;
    while (!out.contains("held") && other.waitForReadyRead(60000))
        out += other.readAllStandardOutput();
    ASSERT_TRUE(out.contains("held")) << out.toStdString();

    plat::InstanceLock mine(path.toStdString());
    EXPECT_FALSE(mine.TryAcquire());
    EXPECT_TRUE(mine.HeldByAnother());

    // A killed holder leaves its file behind; it must not block the next start.
    other.kill();
    ASSERT_TRUE(other.waitForFinished());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(mine.TryAcquire());
}

// What a crash, a full disk, a person or another program may leave at the lock's place.
struct LeftoverCase {
    const char* name;
    void (*make)(const std::string& lock, const std::string& folder);
};

void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

const LeftoverCase leftovers[] = {
    {"EmptyFile", [](const std::string& lock, const std::string&) { Write(lock, ""); }},
    {"RandomBytes", [](const std::string& lock, const std::string&) { Write(lock, std::string("\x93\0\xffz\n\x01", 6)); }},
    {"AnotherPid", [](const std::string& lock, const std::string&) { Write(lock, "1\nkestrova\nsomehost\n"); }},
    {"DanglingLink", [](const std::string& lock, const std::string& folder) {
         ASSERT_EQ(::symlink((folder + "/nowhere").c_str(), lock.c_str()), 0);
     }},
    {"LinkToAFileOfTheUser", [](const std::string& lock, const std::string& folder) {
         Write(folder + "/letter.txt", "Dear all");
         ASSERT_EQ(::symlink((folder + "/letter.txt").c_str(), lock.c_str()), 0);
     }},
    {"Folder", [](const std::string& lock, const std::string&) {
         ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
         Write(lock + "/inside", "x");
     }},
    {"Fifo", [](const std::string& lock, const std::string&) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
};

class LockLeftover : public ::testing::TestWithParam<LeftoverCase> {};

// Taken over at once (a pipe would block a plain open for ever), and the program's lock again.
TEST_P(LockLeftover, IsTakenOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string path = folder + "/kestrova.lock";
    GetParam().make(path, folder);

    plat::InstanceLock mine(path);
    std::string error;
    ASSERT_TRUE(mine.TryAcquire(&error)) << error;
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    plat::InstanceLock second(path);
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_TRUE(second.HeldByAnother());

    std::ifstream letter(folder + "/letter.txt");
    std::string text;
    std::getline(letter, text);
    EXPECT_TRUE(text.empty() || text == "Dear all") << "a file a link pointed to is left alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, LockLeftover, ::testing::ValuesIn(leftovers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SingleInstance, ProgramLockLivesInTheRuntimeFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    plat::SetUserFolderRootForTests(root.path().toStdString());
    EXPECT_TRUE(plat::AcquireSingleInstance());
    EXPECT_TRUE(QFile::exists(root.filePath("runtime/kestrova.lock")));
    plat::InstanceLock another(plat::JoinPath(plat::RuntimeFolder(), "kestrova.lock"));
    EXPECT_FALSE(another.TryAcquire());
    plat::ReleaseSingleInstance();
    EXPECT_FALSE(QFile::exists(root.filePath("runtime/kestrova.lock")));
    plat::SetUserFolderRootForTests({});
}

// A runtime folder the lock cannot be made in is no reason to refuse the first copy.
TEST(SingleInstance, UnusableFolderStillRuns)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile blocker(root.filePath("runtime"));   // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    plat::SetUserFolderRootForTests(root.path().toStdString());
    std::string error;
    EXPECT_TRUE(plat::AcquireSingleInstance(&error));
    EXPECT_FALSE(error.empty());
    plat::ReleaseSingleInstance();
    plat::SetUserFolderRootForTests({});
}
