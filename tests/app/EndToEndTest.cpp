// The real program on a real X server (Xvfb): started with a project file it shows that project's
// sheets, a second copy started meanwhile stands down at once, and Files > Quit ends it; a project
// naming hostile pictures opens with one message each and nothing left running. Needs Xvfb,
// ImageMagick's import (the screenshot) and xdotool (the mouse and keys); skipped without.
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
#include <set>
#include <string>


#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "sheet/Records.h"
#include "platform/PictureTestFixtures.h"
#include "support/Processes.h"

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

        // The server picks a free display itself and says which: tests started together do not
        // take the same one.
        server_.start(xvfb_, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        ASSERT_TRUE(server_.waitForStarted(10000));
        ASSERT_TRUE(WaitFor([&] {
            server_.waitForReadyRead(100);
            display_ += QString::fromLatin1(server_.readAllStandardOutput());
            return display_.endsWith('\n');
        }, 15)) << "Xvfb named no display";
        display_ = ":" + display_.trimmed();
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

    // A project of a simple cover with a TIFF background (red) and three pictures the program must
    // refuse (a damaged TIFF twice, an EPS that never ends), and a CD-ROM label with a PCX
    // background (cyan): every one of them goes through the decoder program.
    std::string WriteHostileProject()
    {
        picture_test::UseBuildProgramFolder();
        auto solid = [](QColor colour) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(colour);
            return image;
        };
        const QString red = dir_.filePath("red.tif"), cyan = dir_.filePath("cyan.pcx");
        const QString damaged = dir_.filePath("damaged.tif"), loop = dir_.filePath("loop.eps");
        picture_test::WriteBytes(red, picture_test::EncodeWithMagick(solid(Qt::red), "TIFF"));
        picture_test::WriteBytes(cyan, picture_test::EncodeWithMagick(solid(Qt::cyan), "PCX"));
        picture_test::WriteBytes(damaged, QByteArray("II*\0", 4));
        picture_test::WriteBytes(loop, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n{} loop\n");

        ResetShared();
        G.SheetMask = SimpleCover + CdRomLabel;
        G.BackgroundTable[SimpleCover].SheetCode = SimpleCover;
        G.BackgroundTable[SimpleCover].FileName = red.toStdString();
        G.BackgroundTable[CdRomLabel].SheetCode = CdRomLabel;
        G.BackgroundTable[CdRomLabel].FileName = cyan.toStdString();
        const QString pictures[] = {damaged, damaged, loop};
        for (int i = 1; i <= 3; ++i) {
            PicRec* p = G.PicRecs.Grow(i);
            p->SheetCode = SimpleCover;
            p->FileName = pictures[i - 1].toStdString();
            p->Left = int16_t(300 * i);
            p->Top = 300;
            p->Width = 600;
            p->Height = 600;
            p->AutoScale = 1;
        }
        G.PicCount = 3;
        const std::string path = dir_.filePath("hostile.prj").toStdString();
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

    // Starts the program on a project, as a user would from a shell.
    void StartProgram(const std::string& project)
    {
        first_.setProcessEnvironment(env_);
        first_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first_.start(program_, {QString::fromStdString(project)});
        ASSERT_TRUE(first_.waitForStarted(10000));
    }

    // Files > Quit: the menu opens at the menu bar's first title, Up wraps to its last entry.
    void QuitThroughTheMenu(const QString& window)
    {
        Xdotool({"mousemove", "--window", window, "15", "8", "click", "1"});
        QThread::msleep(700);
        Xdotool({"key", "Up"});
        QThread::msleep(300);
        Xdotool({"key", "Return"});
        ASSERT_TRUE(first_.waitForFinished(30000)) << "the program did not end";
        EXPECT_EQ(first_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first_.exitCode(), 0);
    }

    QString xvfb_, import_, xdotool_, program_, display_;
    QTemporaryDir dir_;
    QProcessEnvironment env_;
    QProcess server_, first_, second_;
};

TEST_F(EndToEnd, OpensTheProjectOnItsCommandLineAndQuitsThroughTheMenu)
{
    const std::string project = WriteProject();
    ASSERT_NO_FATAL_FAILURE(StartProgram(project));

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

    QuitThroughTheMenu(window);
}

// The decoder programs the program has started: its children of that name.
std::set<pid_t> DecodersOf(pid_t parent)
{
    std::set<pid_t> found;
    for (const ProcessInfo& p : Processes())
        if (p.name == "kestrova-decode" && p.parent == parent)
            found.insert(p.pid);
    return found;
}

TEST_F(EndToEnd, HostilePicturesInAProjectGiveAMessageEachAndLeaveNothingRunning)
{
    const std::string project = WriteHostileProject();
    ASSERT_NO_FATAL_FAILURE(StartProgram(project));
    const pid_t program = pid_t(first_.processId());

    // One message per picture that cannot be loaded, answered as they come; the decoders the
    // program starts are noted on the way.
    std::set<pid_t> decoders;
    int messages = 0;
    const QString shotFile = QString(KESTROVA_PROGRAM_DIR) + "/../tests/end-to-end-pictures.png";
    QImage shot;
    const bool shown = WaitFor([&] {
        for (pid_t d : DecodersOf(program))
            decoders.insert(d);
        // A message box carries the product name alone, as the main window does until its project
        // is open; the box is the small one.
        for (const QString& id : Xdotool({"search", "--onlyvisible", "--name", "^Kestrova$"}).split('\n', Qt::SkipEmptyParts)) {
            const QString geometry = Xdotool({"getwindowgeometry", id}).section("Geometry: ", 1).section('\n', 0, 0);
            if (geometry.section('x', 0, 0).toInt() > 0 && geometry.section('x', 0, 0).toInt() < 800) {
                Xdotool({"windowfocus", "--sync", id});
                Xdotool({"key", "Return"});
                ++messages;
                QThread::msleep(300);
                return false;
            }
        }
        shot = Screenshot(shotFile);
        return messages >= 3 && !shot.isNull() && CountColour(shot, qRgb(255, 0, 0)) > 2000 &&
               CountColour(shot, qRgb(0, 255, 255)) > 2000;
    }, 90);
    ASSERT_TRUE(shown) << messages << " messages; last screenshot in " << shotFile.toStdString();
    EXPECT_EQ(messages, 3);
    ASSERT_EQ(first_.state(), QProcess::Running);

    // The decoder killed over the endless EPS took Ghostscript with it; the one running now is
    // alone in its session.
    EXPECT_GE(decoders.size(), 2u);
    const std::set<pid_t> running = DecodersOf(program);
    for (pid_t d : decoders)
        EXPECT_EQ(LiveInGroup(d).size(), running.count(d) ? 1u : 0u) << "decoder " << d;

    const QString window = Xdotool({"search", "--name", "hostile"}).section('\n', 0, 0);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_NO_FATAL_FAILURE(QuitThroughTheMenu(window));
    for (pid_t d : decoders)
        EXPECT_TRUE(LiveInGroup(d).empty()) << "decoder " << d << " outlived the program";
}

} // namespace
