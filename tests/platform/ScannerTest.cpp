// Scanner count from SANE: the test backend of the build's private sane.d, and a configuration
// that lists no backend. SANE reads its configuration folder once per process, and every test runs
// in its own process under ctest.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

#include <cstdlib>

#include "platform/Scanner.h"

TEST(ScannerCount, TestBackendGivesAtLeastOne)
{
    const char* dir = std::getenv("SANE_CONFIG_DIR");
    if (!dir || !*dir)
        GTEST_SKIP() << "SANE_CONFIG_DIR is not set (ctest sets it to the build's sane.d)";
    EXPECT_GE(plat::CountLocalScanners(), 1);
}

TEST(ScannerCount, NoBackendGivesZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile conf(dir.filePath("dll.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.close();
    // No trailing colon: only this folder, so the system's backends are not listed either.
    const QByteArray saved = qgetenv("SANE_CONFIG_DIR");
    qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
    EXPECT_EQ(plat::CountLocalScanners(), 0);
    if (saved.isNull())
        qunsetenv("SANE_CONFIG_DIR");
    else
        qputenv("SANE_CONFIG_DIR", saved);
}
