// The instance lock: a live holder blocks, a dead one does not. The other process is this test
// program itself, started in its helper role.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <iostream>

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
