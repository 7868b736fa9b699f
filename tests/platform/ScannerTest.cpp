// Scanner count from SANE: the test backend of the build's private sane.d, and a configuration
// that lists no backend.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>
#include <QThread>

#include <cstdlib>

#include "platform/Scanner.h"
#include "support/NoScanners.h"

TEST(ScannerCount, TestBackendGivesAtLeastOne)
{
    const char* dir = std::getenv("SANE_CONFIG_DIR");
    if (!dir || !*dir)
        GTEST_SKIP() << "SANE_CONFIG_DIR is not set (ctest sets it to the build's sane.d)";
    EXPECT_GE(plat::CountLocalScanners(), 1);
}

// SANE reads its configuration once per process: the one without backends goes to a fresh process.
TEST(ScannerCount, NoBackendGivesZero)
{
    if (!InFreshProcess()) {
        RunWithoutScanners();
        return;
    }
    EXPECT_EQ(plat::CountLocalScanners(), 0);
}

// The program can end while SANE is still asking its drivers: it waits for them to answer instead
// of ending beneath them, where a network driver's TLS library, shut down by the exit, crashes it.
// Ends at a few moments into the question, each in a process of its own.
TEST(ScannerCount, EndingWhileSaneAsksEveryDriverEndsCleanly)
{
    if (!InFreshProcess()) {
        if (!QFile::exists("/etc/sane.d/dll.conf"))
            GTEST_SKIP() << "no system SANE configuration";
        for (const char* ms : {"0", "10", "20", "30", "40", "60"})
            RunInFreshProcess({{"SANE_CONFIG_DIR", "/etc/sane.d"}, {"KESTROVA_END_AFTER_MS", ms}});
        return;
    }
    plat::StartScannerProbe();
    QThread::msleep(static_cast<unsigned long>(std::atoi(std::getenv("KESTROVA_END_AFTER_MS"))));
}
