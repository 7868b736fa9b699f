/*
 * Reruns the current gtest test in a child process of the same program. The parent puts the test's
 * full name in an environment variable, and the child compares it with its own running test. The
 * child's output returns to the parent, which turns a failed start, a timeout or a bad exit into
 * failures of its own test.
 */
#include "support/FreshProcess.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* kMarker = "KESTROVA_FRESH_PROCESS";

std::string CurrentTest()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Joined as --gtest_filter expects it, Suite.Name, and empty when no test is running.
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

} // namespace

bool InFreshProcess()
{
    const char* mine = std::getenv(kMarker);
    return mine && *mine && CurrentTest() == mine;
}

std::string RunInFreshProcess(const std::vector<std::pair<std::string, std::string>>& env)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kMarker, QString::fromStdString(CurrentTest()));
    for (const auto& [name, value] : env)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    QProcess child;
    child.setProcessEnvironment(environment);
    // Merged so that messages on stderr are in the returned text as well.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromStdString("--gtest_filter=" + CurrentTest())});
    if (!child.waitForStarted()) {
        ADD_FAILURE() << "the fresh process did not start";
        return {};
    }
    if (!child.waitForFinished(90000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "the fresh process did not end in time";
    }
    const std::string output = child.readAll().toStdString();
    EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << "the test failed in its fresh process:\n" << output;
    return output;
}
