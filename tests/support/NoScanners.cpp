/*
 * Builds a throwaway SANE configuration folder and runs the current test again in a child process
 * that is pointed at it. Both entry points write dll.conf, the list of backends to load, and the
 * second adds test.conf for the test backend. RunInFreshProcess waits for the child, so the
 * temporary folder outlives its use.
 */
#include "support/NoScanners.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns void because the ASSERT macros leave with a plain return. The file is closed on return,
// so its text is written out before the child starts.
void Write(const QTemporaryDir& dir, const char* name, const std::string& text)
{
    QFile f(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(text.data(), qint64(text.size())), qint64(text.size()));
}

} // namespace

void RunWithoutScanners()
{
    QTemporaryDir conf;
    ASSERT_TRUE(conf.isValid());
    Write(conf, "dll.conf", "");
    // Only this folder (no trailing colon): the system's backends are not listed either.
    RunInFreshProcess({{"SANE_CONFIG_DIR", conf.path().toStdString()}});
}

void RunWithTestBackend(const std::vector<std::string>& settings)
{
    QTemporaryDir conf;
    ASSERT_TRUE(conf.isValid());
    Write(conf, "dll.conf", "test\n");
    // The settings Debian ships; a later line of the same name wins.
    std::string testConf =
        "number_of_devices 2\nmode Gray\ndepth 8\nhand-scanner false\nthree-pass false\nthree-pass-order RGB\n"
        "resolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\nresolution 50.0\n"
        "test-picture \"Solid black\"\ninvert-endianess false\nread-limit false\nread-limit-size 1\n"
        "read-delay false\nread-delay-duration 1000\nread-status-code \"Default\"\nfuzzy-parameters false\n"
        "ppl-loss 0\nnon-blocking false\nselect-fd false\nenable-test-options false\ngeometry_min 0.0\n"
        "geometry_max 200.0\ngeometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n";
    // Passing "read-delay true" leaves the earlier "read-delay false" in the file and adds the new
    // line after it.
    for (const std::string& line : settings)
        testConf += line + "\n";
    Write(conf, "test.conf", testConf);
    RunInFreshProcess({{"SANE_CONFIG_DIR", conf.path().toStdString()}});
}
