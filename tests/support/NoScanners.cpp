#include "support/NoScanners.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

void RunWithoutScanners()
{
    QTemporaryDir conf;
    ASSERT_TRUE(conf.isValid());
    QFile dll(conf.filePath("dll.conf"));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
    dll.close();
    // Only this folder (no trailing colon): the system's backends are not listed either.
    RunInFreshProcess({{"SANE_CONFIG_DIR", conf.path().toStdString()}});
}
