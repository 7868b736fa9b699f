// The real program as assistive tools meet it over AT-SPI: started under Xvfb on a private D-Bus
// session with the accessibility bus, a project given on the command line; a walk of the tree
// (tests/accessibility/check.py) finds the sheets by their captions and their texts by name,
// reads the step box's value and presses the tool panel's Help button by its name. Needs Xvfb,
// xvfb-run, dbus-run-session, the AT-SPI bus launcher and Python's pyatspi; skipped without.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "sheet/Records.h"

namespace {

bool HavePyatspi()
{
    QProcess python;
    python.start("/usr/bin/python3", {"-c", "import pyatspi"});
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

TEST(Accessibility, SheetsTextsAndToolButtonsAreFoundAndUsedByName)
{
    for (const char* tool : {"Xvfb", "xvfb-run", "xauth", "dbus-run-session"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << "needs " << tool;
    if (!QFile::exists("/usr/libexec/at-spi-bus-launcher") || !HavePyatspi())
        GTEST_SKIP() << "needs at-spi2-core and python3-pyatspi";
    const QString program = QString(KESTROVA_PROGRAM_DIR) + "/kestrova";
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ResetShared();
    G.SheetMask = SimpleCover + CdRomLabel;
    struct Text {
        int16_t sheet;
        const char* caption;
    };
    for (const Text& t : {Text{SimpleCover, "Vol. 1, 1999"}, Text{CdRomLabel, "Track list"}}) {
        TextRec* rec = G.ObjRecs.Grow(++G.ObjCount);
        rec->SheetCode = t.sheet;
        rec->Caption = t.caption;
        rec->FontName = "DejaVu Sans";
        rec->FontSize = 12;
        rec->Top = 300;
        rec->Left = 300;
        rec->Width = 3000;
        rec->Height = 400;
    }
    const std::string project = dir.filePath("a11y.prj").toStdString();
    std::string error;
    ASSERT_TRUE(MDIForm1::WriteProjectFile(project, &error)) << error;
    ResetShared();

    // The program's own folders, so it meets no settings, lock or fonts list of a real user.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* sub : {"home", "config", "data", "runtime"})
        QDir().mkpath(dir.filePath(sub));
    QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("HOME", dir.filePath("home"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.remove("AT_SPI_BUS_ADDRESS");

    QProcess drive;
    drive.setProcessEnvironment(env);
    drive.setProcessChannelMode(QProcess::MergedChannels);
    drive.start("bash", {QStringLiteral(KESTROVA_SOURCE_DIR "/tests/accessibility/drive.sh"), program,
                         QString::fromStdString(project)});
    ASSERT_TRUE(drive.waitForStarted(10000));
    const bool ended = drive.waitForFinished(110000);
    if (!ended)
        drive.kill();
    const std::string output = drive.readAll().toStdString();
    ASSERT_TRUE(ended) << "the walk did not end in time:\n" << output;
    EXPECT_EQ(drive.exitCode(), 0) << output;
}

} // namespace
