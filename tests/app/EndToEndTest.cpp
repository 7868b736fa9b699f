// The real program on a real X server (Xvfb): started with a project file it shows that project's
// sheets, a second copy started meanwhile stands down at once, and Files > Quit ends it. Needs
// Xvfb, ImageMagick's import (the screenshot) and xdotool (the mouse and keys); skipped without.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "sheet/Records.h"

namespace {

using Clock = std::chrono::steady_clock;

bool WaitFor(const std::function<bool()>& done, int seconds)
{
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        if (done())
            return true;
        QThread::msleep(200);
    }
    return done();
}

// Pixels of exactly this colour in the picture.
int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        xvfb_ = QStandardPaths::findExecutable("Xvfb");
        import_ = QStandardPaths::findExecutable("import");
        xdotool_ = QStandardPaths::findExecutable("xdotool");
        program_ = QString(KESTROVA_PROGRAM_DIR) + "/kestrova";
        if (xvfb_.isEmpty() || import_.isEmpty() || xdotool_.isEmpty())
            GTEST_SKIP() << "needs Xvfb, ImageMagick's import and xdotool";
        ASSERT_TRUE(QFile::exists(program_)) << program_.toStdString();
        ASSERT_TRUE(dir_.isValid());

        for (int n = 73; n < 200 && display_.isEmpty(); ++n)
            if (!QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) && !QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
                display_ = QString(":%1").arg(n);
        ASSERT_FALSE(display_.isEmpty());
        server_.start(xvfb_, {display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        ASSERT_TRUE(server_.waitForStarted(10000));
        const QString socket = "/tmp/.X11-unix/X" + display_.mid(1);
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(socket); }, 15)) << "Xvfb did not come up";

        // The program's own folders, so it finds no settings, lock or fonts list of a real user.
        env_ = QProcessEnvironment::systemEnvironment();
        for (const char* sub : {"home", "config", "data", "runtime"})
            QDir().mkpath(dir_.filePath(sub));
        QFile::setPermissions(dir_.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env_.insert("DISPLAY", display_);
        env_.insert("QT_QPA_PLATFORM", "xcb");
        env_.insert("HOME", dir_.filePath("home"));
        env_.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
        env_.insert("XDG_DATA_HOME", dir_.filePath("data"));
        env_.insert("XDG_RUNTIME_DIR", dir_.filePath("runtime"));
    }

    void TearDown() override
    {
        for (QProcess* p : {&first_, &second_})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000))
                server_.kill();
        }
    }

    // A project of a simple cover (magenta background) and a CD-ROM label (cyan background).
    std::string WriteProject()
    {
        ResetShared();
        G.SheetMask = SimpleCover + CdRomLabel;
        G.BackgroundTable[SimpleCover].SheetCode = SimpleCover;
        G.BackgroundTable[SimpleCover].FileName = "~" + std::to_string(0xFF00FF);
        G.BackgroundTable[CdRomLabel].SheetCode = CdRomLabel;
        G.BackgroundTable[CdRomLabel].FileName = "~" + std::to_string(0xFFFF00);
        G.FolderText = "Spine";
        const std::string path = dir_.filePath("e2e-project.prj").toStdString();
        std::string error;
        EXPECT_TRUE(MDIForm1::WriteProjectFile(path, &error)) << error;
        ResetShared();
        return path;
    }

    QImage Screenshot(const QString& file)
    {
        QProcess shot;
        shot.setProcessEnvironment(env_);
        shot.start(import_, {"-display", display_, "-window", "root", file});
        if (!shot.waitForFinished(20000) || shot.exitCode() != 0)
            return {};
        return QImage(file);
    }

    QString Xdotool(const QStringList& args)
    {
        QProcess x;
        x.setProcessEnvironment(env_);
        x.start(xdotool_, args);
        x.waitForFinished(10000);
        return QString::fromUtf8(x.readAllStandardOutput()).trimmed();
    }

    QString xvfb_, import_, xdotool_, program_, display_;
    QTemporaryDir dir_;
    QProcessEnvironment env_;
    QProcess server_, first_, second_;
};

TEST_F(EndToEnd, OpensTheProjectOnItsCommandLineAndQuitsThroughTheMenu)
{
    const std::string project = WriteProject();
    first_.setProcessEnvironment(env_);
    first_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first_.start(program_, {QString::fromStdString(project)});
    ASSERT_TRUE(first_.waitForStarted(10000));

    // Both sheets show: their backgrounds are on the screen.
    const QString shotFile = QString(KESTROVA_PROGRAM_DIR) + "/../tests/end-to-end.png";
    QImage shot;
    const bool shown = WaitFor([&] {
        shot = Screenshot(shotFile);
        return !shot.isNull() && CountColour(shot, qRgb(255, 0, 255)) > 2000 && CountColour(shot, qRgb(0, 255, 255)) > 2000;
    }, 60);
    ASSERT_TRUE(shown) << "the sheets did not show; last screenshot in " << shotFile.toStdString();
    ASSERT_EQ(first_.state(), QProcess::Running);

    // The main window carries the project's path in its caption.
    const QString window = Xdotool({"search", "--name", "e2e-project"}).section('\n', 0, 0);
    ASSERT_FALSE(window.isEmpty());

    // A second copy started now shows nothing and ends at once; the first runs on.
    second_.setProcessEnvironment(env_);
    second_.start(program_, {QString::fromStdString(project)});
    ASSERT_TRUE(second_.waitForFinished(30000));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_EQ(first_.state(), QProcess::Running);

    // Files > Quit: the menu opens at the menu bar's first title, Up wraps to its last entry.
    Xdotool({"mousemove", "--window", window, "15", "8", "click", "1"});
    QThread::msleep(700);
    Xdotool({"key", "Up"});
    QThread::msleep(300);
    Xdotool({"key", "Return"});
    ASSERT_TRUE(first_.waitForFinished(30000)) << "the program did not end";
    EXPECT_EQ(first_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first_.exitCode(), 0);
}

} // namespace
