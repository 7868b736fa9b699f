// Scanner count from SANE: the test backend of the build's private sane.d, and a configuration
// that lists no backend.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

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
