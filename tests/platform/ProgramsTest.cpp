// Starting programs: the arguments reach the program exactly as given and no shell ever reads
// them; the wait keeps the program's own events running.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "platform/Programs.h"

namespace {

// Arguments a shell would expand, split, redirect or run.
const std::vector<std::string> kNastyArgs = {
    "two words", "$(touch pwned)", "`touch pwned`", "; touch pwned", "a && touch pwned", "| cat",
    "> redirected", "*", "'single'", "\"double\"", "$HOME", "back\\slash", "", "ünïcødé", "-n"};

// A folder with a blank in its name, holding a script that writes each argument, NUL-ended, to
// args.out beside it, then exits with the status in its first line of code.
class ProgramsTest : public testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs without its folder.
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        folder_ = tmp_.filePath("tool folder");
        ASSERT_TRUE(QDir().mkpath(folder_));
    }

    // Closes the file before it is run, since Linux refuses to execute a file that is still open
    // for writing. The checks inside are EXPECT because ASSERT needs a function that returns void.
    std::string MakeScript(const QString& name, const QByteArray& body)
    {
        const QString path = folder_ + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path.toStdString();
    }

    // The script changes to its own folder first, so the output lands there whatever directory it
    // was started from. It writes to args.tmp and renames that at the end, so once args.out exists
    // it is complete; the polling in the Start test relies on this.
    std::string ArgDumper(int exitStatus = 0)
    {
        return MakeScript("arg dump",
                          "cd \"$(dirname \"$0\")\"\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > args.tmp\n"
                          "mv args.tmp args.out\nexit " + QByteArray::number(exitStatus) + "\n");
    }

    // Cuts at each NUL, so empty arguments survive: the bytes a, NUL, NUL, b, NUL give "a", "" and
    // "b". Without the file the result is a marker entry, which shows up in the failed comparison.
    std::vector<std::string> DumpedArgs()
    {
        QFile f(folder_ + "/args.out");
        if (!f.open(QIODevice::ReadOnly))
            return {{"<no args.out>"}};
        std::vector<std::string> args;
        const QByteArray all = f.readAll();
        qsizetype start = 0;
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i] == '\0') {
                args.push_back(all.mid(start, i - start).toStdString());
                start = i + 1;
            }
        return args;
    }

    // A shell reading the arguments would leave files such as "pwned" or "redirected" behind. Call
    // this only once args.out is there, because a leftover args.tmp counts as stray too.
    void ExpectNoShellRan()
    {
        const QStringList stray = QDir(folder_).entryList(QDir::Files | QDir::NoDotAndDotDot);
        for (const QString& name : stray)
            EXPECT_TRUE(name == "arg dump" || name == "args.out") << name.toStdString();
        EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/pwned"));
    }

    QTemporaryDir tmp_;
    QString folder_;
};

}  // namespace

TEST_F(ProgramsTest, RunAndWaitPassesEveryArgumentUnchanged)
{
    const std::string dumper = ArgDumper(3);
    // A start value the script never exits with, so the 3 below must come from the script. A
    // nonzero status still counts as a successful run.
    int code = -99;
    std::string error;
    ASSERT_TRUE(plat::Programs().RunAndWait(dumper, kNastyArgs, &code, &error)) << error;
    EXPECT_EQ(code, 3);
    EXPECT_EQ(DumpedArgs(), kNastyArgs);
    ExpectNoShellRan();
}

TEST_F(ProgramsTest, StartReturnsAtOnceAndPassesTheArguments)
{
    const std::string dumper = ArgDumper();
    std::string error;
    ASSERT_TRUE(plat::Programs().Start(dumper, kNastyArgs, &error)) << error;
    QElapsedTimer waited;
    waited.start();
    // If the script never finishes, the loop gives up after 30 seconds and the comparison below
    // fails on the marker entry.
    while (!QFile::exists(folder_ + "/args.out") && waited.elapsed() < 30000)
        QThread::msleep(20);
    EXPECT_EQ(DumpedArgs(), kNastyArgs);
    ExpectNoShellRan();
}

// The started program waits for a file that only a timer of ours creates: it can end well only if
// our events run during the wait.
TEST_F(ProgramsTest, WaitKeepsOurEventsRunning)
{
    // Gives up with status 9 after 600 sleeps of 0.05 seconds, about 30 seconds, so a blocked
    // event loop fails the test instead of hanging it.
    const std::string waiter = MakeScript(
        "waiter", "i=0\nwhile [ ! -e \"$1\" ]; do i=$((i+1)); [ $i -gt 600 ] && exit 9; sleep 0.05; done\nexit 0\n");
    const QString go = folder_ + "/go";
    QTimer::singleShot(100, [&] {
        QFile f(go);
        // Opening for writing is enough to create the empty file the script looks for.
        f.open(QIODevice::WriteOnly);
    });
    int code = -99;
    ASSERT_TRUE(plat::Programs().RunAndWait(waiter, {go.toStdString()}, &code));
    EXPECT_EQ(code, 0);
}

TEST_F(ProgramsTest, MissingProgramFailsWithAReason)
{
    const std::string missing = (folder_ + "/vizora").toStdString();
    for (bool wait : {false, true}) {
        std::string error;
        // Starts at 0 so that the -1 expected below has to be written by the failed call.
        int code = 0;
        const bool ok = wait ? plat::Programs().RunAndWait(missing, {}, &code, &error)
                             : plat::Programs().Start(missing, {}, &error);
        EXPECT_FALSE(ok) << "wait=" << wait;
        EXPECT_FALSE(error.empty()) << "wait=" << wait;
        if (wait) {
            EXPECT_EQ(code, -1);
        }
    }
}

TEST_F(ProgramsTest, ExistsOnlyUnderTheExactNameAsAnExecutableFile)
{
    MakeScript("vizora", "exit 0\n");
    QFile plain(folder_ + "/glifaro");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir().mkpath(folder_ + "/movartik"));
    const std::string dir = folder_.toStdString();
    // The "../tool folder/vizora" row leads to the real script and is still refused: a name has to
    // be a plain file name, not a path.
    struct Case { std::string folder, name; bool exists; } cases[] = {
        {dir, "vizora", true},
        {dir, "Vizora", false},
        {dir, "VIZORA", false},
        {dir, "vizora.exe", false},
        {dir, "glifaro", false},       // not executable
        {dir, "movartik", false},      // a folder
        {dir, "../tool folder/vizora", false},
        {dir, "", false},
        {dir + "/nowhere", "vizora", false},
        {"", "vizora", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::ProgramExists(c.folder, c.name), c.exists) << c.folder << " | " << c.name;
}
