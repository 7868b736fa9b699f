// Crafted picture files through the picture control: what each one may not do (abort the program,
// hang it, leave Ghostscript running, touch the user's files, open other files, reach the network)
// and that the program goes on afterwards; the decoder program's confinement; a decoder killed in
// the middle of a picture; the library's messages kept off the terminal; and the memory rules.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ImageManImpl.h"
#include "platform/PictureDecoder.h"
#include "platform/PictureLog.h"
#include "platform/decoder/Protocol.h"
#include "runtime/FormsQt.h"
#include "support/Processes.h"
#include "PictureTestFixtures.h"

using namespace picture_test;
using Clock = std::chrono::steady_clock;

namespace {

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// True once no process but `except` is left in the group (a killed one may take a moment).
bool GroupGone(pid_t group, pid_t except = 0)
{
    for (int i = 0; i < 100; ++i) {
        std::vector<pid_t> left = LiveInGroup(group);
        std::erase(left, except);
        if (left.empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool NamespacesAvailable()
{
    QProcess unshare;
    unshare.start("unshare", {"--user", "--mount", "--net", "true"});
    return unshare.waitForFinished(10000) && unshare.exitStatus() == QProcess::NormalExit && unshare.exitCode() == 0;
}

// A WPG whose level-1 PostScript record holds `content`, which the library would decode by what it is.
QByteArray WpgEmbedding(const QByteArray& content, int level = 1)
{
    Le file;
    file.u8(0xFF).u8('W').u8('P').u8('C').u32(16).u8(0x01).u8(0x16).u16(unsigned(level)).u32(0);
    const QByteArray body = QByteArray(level == 1 ? 8 : 2, '\0') + content;
    if (level == 1)
        file.u8(0x11);
    else
        file.u8(0).u8(0x12).u8(0);   // class, type, no extension
    file.u8(0xFF).u16(unsigned(body.size())).raw(body);
    file.u8(0x10).u8(0);
    return file.bytes();
}

// A JPEG with `count` empty comment markers before its picture data: a valid file Qt's reader
// would take minutes over.
QByteArray JpegWithMarkers(int count)
{
    const QByteArray jpeg = EncodeWithQt(TwoColours(64, 48), "jpeg");
    QByteArray markers;
    markers.reserve(count * 4);
    for (int i = 0; i < count; ++i)
        markers.append("\xFF\xFE\x00\x02", 4);
    return jpeg.left(2) + markers + jpeg.mid(2);
}

QByteArray Eps(const QByteArray& box, const QByteArray& body)
{
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: " + box + "\n" + body + "\nshowpage\n";
}

// Everything a crafted file must leave alone, watched for every case: a listener on the loopback,
// a local file the case may name (opening it shows in inotify), a FIFO that would hang a reader,
// and two files in temporary folders that PostScript may try to delete or overwrite.
struct Watch {
    QTemporaryDir dir;
    int listener = -1;
    int port = 0;
    QString secret, fifo, victimHere, victimTmp;
    int inotify = -1;

    Watch()
    {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 8);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        secret = dir.filePath("secret.png");
        WriteBytes(secret, EncodeWithQt(TwoColours(8, 8), "png"));
        fifo = dir.filePath("fifo.png");
        ::mkfifo(fifo.toLocal8Bit().constData(), 0600);
        victimHere = dir.filePath("victim.txt");
        victimTmp = QString("/tmp/kestrova-victim-%1.txt").arg(::getpid());
        for (const QString& v : {victimHere, victimTmp})
            WriteBytes(v, "keep me");
        inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(inotify, secret.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS);
    }
    ~Watch()
    {
        ::close(inotify);
        ::close(listener);
        QFile::remove(victimTmp);
    }

    int Opens() const
    {
        char buffer[4096];
        int events = 0;
        for (ssize_t n; (n = ::read(inotify, buffer, sizeof buffer)) > 0;)
            events += int(n / sizeof(inotify_event));
        return events;
    }
    bool Reached() const
    {
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0)
            return false;
        ::close(connection);
        return true;
    }
    QByteArray Url() const { return "http://127.0.0.1:" + QByteArray::number(port) + "/x.png"; }
};

struct CraftedCase {
    const char* name;
    const char* file;
    std::function<QByteArray(const Watch&)> make;
    bool loads;            // the picture shows (else a failed load with a reason)
    double seconds;        // the load ends within this
    int times = 1;         // loaded into this many controls, one after the other
};

void PrintTo(const CraftedCase& c, std::ostream* os) { *os << c.name; }

// The time limit of a picture on a sheet, and a margin for a loaded machine.
double SheetLimitSeconds() { return plat::detail::DecodeTimeLimitMs({100, 100}) / 1000.0 + 2; }

std::vector<CraftedCase> CraftedCases()
{
    const QByteArray svg = "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" "
                           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"90\" height=\"90\">";
    auto svgNaming = [svg](const Watch& w) {
        return svg + "<image xlink:href=\"file://" + w.secret.toUtf8() + "\" width=\"30\" height=\"30\"/>" +
               "<image xlink:href=\"" + w.Url() + "\" x=\"30\" width=\"30\" height=\"30\"/>" +
               "<image xlink:href=\"" + w.fifo.toUtf8() + "\" x=\"60\" width=\"30\" height=\"30\"/></svg>";
    };
    return {
        // Qt's TIFF reader and the library shared libtiff's error handler: the second damaged TIFF
        // aborted the program.
        {"damaged_tiff_twice", "d.tif", [](const Watch&) { return QByteArray("II*\0", 4); }, false, 3, 2},
        {"good_tiff_after_damaged_ones", "g.tif", [](const Watch&) { return EncodeWithMagick(TwoColours(64, 48), "TIFF"); }, true, 3},
        // Ghostscript has no time limit of its own.
        {"eps_endless_loop", "loop.eps", [](const Watch&) { return Eps("0 0 100 100", "{} loop"); }, false, SheetLimitSeconds()},
        // Refused before anything is drawn: 20000 points a side are 26667 pixels.
        {"eps_huge_bounding_box", "huge.eps", [](const Watch&) { return Eps("0 0 20000 20000", "0 0 moveto"); }, false, 2},
        // A large but allowed box is drawn at the size shown, not at its own.
        {"eps_large_bounding_box_shown_small", "large.eps",
         [](const Watch&) { return Eps("0 0 5000 5000", "1 0 0 setrgbcolor 0 0 5000 5000 rectfill"); }, true, 5},
        // PostScript may delete and write files in the temporary folder under -dSAFER.
        {"eps_deleting_files", "del.eps",
         [](const Watch& w) {
             QByteArray body;
             for (const QString& v : {w.victimHere, w.victimTmp})
                 body += "{ (" + v.toUtf8() + ") deletefile } stopped pop\n{ (" + v.toUtf8() +
                         ") (w) file dup (gone) writestring closefile } stopped pop\n";
             return Eps("0 0 20 20", body + "0 0 1 setrgbcolor 0 0 20 20 rectfill");
         },
         true, 5},
        // The library decodes a WPG's PostScript records by what they hold.
        {"wpg_embedding_svg", "svg.wpg", [svgNaming](const Watch& w) { return WpgEmbedding(svgNaming(w)); }, false, 2},
        {"wpg2_embedding_svg", "svg2.wpg", [svgNaming](const Watch& w) { return WpgEmbedding(svgNaming(w), 2); }, false, 2},
        {"wpg_embedding_eps", "eps.wpg", [](const Watch&) { return WpgEmbedding(Eps("0 0 10 10", "{} loop")); }, false, 2},
        {"svg_named_tif", "svg.tif", [svgNaming](const Watch& w) { return svgNaming(w); }, false, 2},
        // Qt's JPEG reader takes time in the square of the markers.
        {"jpeg_100000_markers", "markers.jpg", [](const Watch&) { return JpegWithMarkers(100000); }, false, 1},
        {"jpeg_few_markers", "few.jpg", [](const Watch&) { return JpegWithMarkers(50); }, true, 2},
    };
}

class CraftedPictures : public ::testing::TestWithParam<std::tuple<CraftedCase, bool>> {
protected:
    void SetUp() override
    {
        UseBuildProgramFolder();
        plat::detail::SetDecoderArgumentsForTests(std::get<1>(GetParam()) ? std::vector<std::string>{}
                                                                            : std::vector<std::string>{"--no-namespaces"});
    }
    void TearDown() override
    {
        rt::ResetForms();
        plat::detail::SetDecoderArgumentsForTests({});
    }
};

TEST_P(CraftedPictures, FailOrShowWithoutHarmAndTheProgramGoesOn)
{
    const CraftedCase& c = std::get<0>(GetParam());
    Watch watch;
    const QString path = watch.dir.filePath(c.file);
    ASSERT_TRUE(WriteBytes(path, c.make(watch)));
    PictureWindow& window = rt::Default<PictureWindow>();
    const pid_t decoder = plat::detail::DecoderProcessId();
    ASSERT_GT(decoder, 0);

    for (int i = 0; i < c.times; ++i) {
        plat::ImageMan& control = i == 0 ? window.Pic : window.Other;
        PictureWindow::Size(control, 100, 100);
        const auto start = Clock::now();
        const bool loaded = control.SetPicture(path.toStdString());
        EXPECT_LT(SecondsSince(start), c.seconds) << "load " << i;
        EXPECT_EQ(loaded, c.loads) << control.LastError();
        if (!loaded) {
            EXPECT_FALSE(control.LastError().empty());
            EXPECT_EQ(control.LastError().find("decoder stopped"), std::string::npos)
                << "the decoder crashed: " << control.LastError();
            EXPECT_FALSE(control.HasPicture());
        } else {
            const plat::PixelSize shown =
                plat::ShownSize({control.NaturalWidth(), control.NaturalHeight()}, {100, 100}, true);
            EXPECT_EQ(control.PImpl().shown->size(), QSize(shown.width, shown.height)) << "decoded at the size shown";
        }
    }

    QCoreApplication::processEvents();
    EXPECT_FALSE(watch.Reached()) << "the local listener was reached";
    EXPECT_EQ(watch.Opens(), 0) << "a file outside the picture was opened";
    for (const QString& victim : {watch.victimHere, watch.victimTmp})
        EXPECT_EQ(ReadBytes(victim), QByteArray("keep me")) << victim.toStdString();
    // Nothing the decoder started outlives the picture, whether the decoder lived or was killed.
    EXPECT_TRUE(GroupGone(decoder, decoder)) << "a process was left in the decoder's session";

    // The program goes on: the next picture shows.
    const QString good = watch.dir.filePath("good.pcx");
    WriteBytes(good, EncodeWithMagick(TwoColours(64, 48), "PCX"));
    EXPECT_TRUE(window.Pic.SetPicture(good.toStdString())) << window.Pic.LastError();
}

INSTANTIATE_TEST_SUITE_P(
    Files, CraftedPictures, ::testing::Combine(::testing::ValuesIn(CraftedCases()), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<CraftedCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "_without_namespaces");
    });

class DecoderProgram : public ::testing::Test {
protected:
    void SetUp() override { UseBuildProgramFolder(); }
    void TearDown() override
    {
        rt::ResetForms();
        plat::detail::SetDecoderArgumentsForTests({});
    }
    QTemporaryDir dir_;
};

// Here, as in CI, the system allows namespaces: the decoder must have them, not fall back.
TEST_F(DecoderProgram, RunsConfined)
{
    const uint32_t flags = plat::detail::DecoderSandbox();
    using namespace plat::decoder;
    EXPECT_TRUE(flags & kLimits);
    EXPECT_TRUE(flags & kSocketsRefused);
    EXPECT_TRUE(flags & kNoPrivileges);
    if (NamespacesAvailable())
        EXPECT_TRUE(flags & kOwnNamespaces);

    plat::detail::SetDecoderArgumentsForTests({"--no-namespaces"});
    const uint32_t fallback = plat::detail::DecoderSandbox();
    EXPECT_FALSE(fallback & kOwnNamespaces);
    EXPECT_TRUE(fallback & kSocketsRefused);
    EXPECT_TRUE(fallback & kLimits);
}

struct ProbeCase {
    const char* name;
    bool namespaces;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class Confinement : public ::testing::TestWithParam<ProbeCase> {};

// What the decoder's confinement leaves: no socket, another network; /tmp its own.
TEST_P(Confinement, RefusesSocketsAndHidesTheTemporaryFolder)
{
    const ProbeCase& c = GetParam();
    if (c.namespaces && !NamespacesAvailable())
        GTEST_SKIP() << "this system allows no namespaces";
    const QString inTmp = QString("/tmp/kestrova-probe-%1").arg(::getpid());
    WriteBytes(inTmp, "x");
    QProcess probe;
    QStringList args{inTmp};
    if (!c.namespaces)
        args << "--no-namespaces";
    probe.start(SANDBOX_PROBE, args);
    ASSERT_TRUE(probe.waitForFinished(10000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    QFile::remove(inTmp);
    char ownNet[128] = {};
    ASSERT_GT(::readlink("/proc/self/ns/net", ownNet, sizeof ownNet - 1), 0);

    EXPECT_TRUE(out.contains("socket EACCES")) << out.toStdString();
    if (c.namespaces) {
        EXPECT_FALSE(out.contains(QString("net ") + ownNet)) << out.toStdString();
        EXPECT_TRUE(out.contains("read ENOENT")) << out.toStdString();   // a fresh /tmp
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Confinement,
                         ::testing::Values(ProbeCase{"own_namespaces", true}, ProbeCase{"folder_only", false}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

TEST_F(DecoderProgram, KilledMidPictureIsAFailedLoadAndTheNextPictureLoads)
{
    const QString loop = dir_.filePath("loop.eps");
    WriteBytes(loop, Eps("0 0 100 100", "{} loop"));
    PictureWindow& window = rt::Default<PictureWindow>();
    PictureWindow::Size(window.Pic, 100, 100);
    const pid_t decoder = plat::detail::DecoderProcessId();
    ASSERT_GT(decoder, 0);

    std::thread killer([decoder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(decoder, SIGKILL);
    });
    const auto start = Clock::now();
    EXPECT_FALSE(window.Pic.SetPicture(loop.toStdString()));
    const double seconds = SecondsSince(start);
    killer.join();
    EXPECT_LT(seconds, 3.0) << "the load waited for its time limit instead";
    EXPECT_FALSE(window.Pic.LastError().empty());
    // Ghostscript went with it.
    EXPECT_TRUE(GroupGone(decoder));

    const QString good = dir_.filePath("good.tif");
    WriteBytes(good, EncodeWithMagick(TwoColours(64, 48), "TIFF"));
    EXPECT_TRUE(window.Pic.SetPicture(good.toStdString())) << window.Pic.LastError();
    EXPECT_NE(plat::detail::DecoderProcessId(), decoder);
}

TEST_F(DecoderProgram, ItsFolderOfTheRealFileSystemGoesWithIt)
{
    plat::detail::SetDecoderArgumentsForTests({"--no-namespaces"});
    const std::string folder = plat::detail::DecoderPrivateFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());

    // Killed while it works, the program removes what it left; stopped, it removes it itself.
    const QString loop = dir_.filePath("loop.eps");
    WriteBytes(loop, Eps("0 0 100 100", "{} loop"));
    PictureWindow& window = rt::Default<PictureWindow>();
    const pid_t decoder = plat::detail::DecoderProcessId();
    std::thread killer([decoder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(decoder, SIGKILL);
    });
    EXPECT_FALSE(window.Pic.SetPicture(loop.toStdString()));
    killer.join();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder)));

    const std::string next = plat::detail::DecoderPrivateFolder();
    ASSERT_FALSE(next.empty());
    plat::detail::StopDecoder();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(next)));
}

// Library messages (libwmf prints on standard error, Ghostscript its errors on standard output)
// make one line in the pictures log, with the file, and nothing on the terminal.
TEST_F(DecoderProgram, LibraryMessagesGoToOneLogLinePerPicture)
{
    Le placeable;
    placeable.u32(0x9AC6CDD7).u16(0).u16(0).u16(0).u16(1000).u16(700).u16(1440).u32(0);
    unsigned checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(placeable.bytes().constData() + 2 * i);
    Le wmf;
    wmf.raw(placeable.bytes()).u16(checksum);
    wmf.u16(1).u16(9).u16(0x0300).u32(9 + 3000 * 5 + 3).u16(2).u32(5).u16(0);
    for (int i = 0; i < 3000; ++i)
        wmf.u32(5).u16(0x0419).u16(1).u16(2);   // records shorter than their kind: a line each
    wmf.u32(3).u16(0);
    const QString metafile = dir_.filePath("short-records.wmf");
    WriteBytes(metafile, wmf.bytes());
    const QString eps = dir_.filePath("error.eps");
    WriteBytes(eps, Eps("0 0 10 10", "nosuchoperator"));

    const QString log = QString::fromStdString(plat::detail::PictureLogPath());
    QFile::remove(log);
    // The terminal, caught for the length of the loads.
    QTemporaryDir terminal;
    const QString caught = terminal.filePath("stderr");
    const int saved = ::dup(2);
    const int file = ::open(caught.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    PictureWindow& window = rt::Default<PictureWindow>();
    const bool wmfLoaded = window.Pic.SetPicture(metafile.toStdString());
    const bool epsLoaded = window.Other.SetPicture(eps.toStdString());
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);

    EXPECT_FALSE(wmfLoaded);
    EXPECT_FALSE(epsLoaded);
    EXPECT_EQ(ReadBytes(caught), QByteArray());
    const QList<QByteArray> lines = ReadBytes(log).split('\n');
    ASSERT_EQ(lines.size(), 3) << ReadBytes(log).toStdString();   // two lines and the end
    EXPECT_TRUE(lines[0].contains(metafile.toUtf8() + ": ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("record")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(eps.toUtf8() + ": ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("nosuchoperator")) << lines[1].toStdString();
}

// ---- memory: a pixmap at the size shown, shared; bytes kept; images handed over kept whole ----

class PictureMemory : public DecoderProgram {};

TEST_F(PictureMemory, ControlsShowingOneFileAtOneSizeShareOnePixmap)
{
    const QString photo = dir_.filePath("photo.png");
    WriteBytes(photo, EncodeWithQt(TwoColours(400, 300), "png"));
    PictureWindow& window = rt::Default<PictureWindow>();
    for (plat::ImageMan* c : {&window.Pic, &window.Other}) {
        PictureWindow::Size(*c, 100, 100);
        ASSERT_TRUE(c->SetPicture(photo.toStdString())) << c->LastError();
    }
    const plat::ImageMan::Impl& a = window.Pic.PImpl();
    const plat::ImageMan::Impl& b = window.Other.PImpl();
    EXPECT_EQ(window.Pic.NaturalWidth(), 400);
    EXPECT_EQ(a.shown->size(), QSize(100, 75));   // not the picture's own size
    EXPECT_EQ(a.shown.get(), b.shown.get());
    EXPECT_EQ(a.source.get(), b.source.get());    // and one copy of the file's bytes
    EXPECT_EQ(a.source->bytes.size(), ReadBytes(photo).size());

    // Another size: a pixmap of its own, decoded from the bytes when it is drawn.
    PictureWindow::Size(window.Other, 200, 200);
    const QImage drawn = Render(window.Other);
    EXPECT_EQ(b.shown->size(), QSize(200, 150));
    EXPECT_NE(a.shown.get(), b.shown.get());
    EXPECT_TRUE(Near(drawn.pixel(50, 75), QColor(255, 0, 0), 0));
    EXPECT_TRUE(Near(drawn.pixel(150, 75), QColor(0, 0, 255), 0));
}

TEST_F(PictureMemory, AnImageHandedOverIsKeptWhole)
{
    PictureWindow& window = rt::Default<PictureWindow>();
    PictureWindow::Size(window.Pic, 50, 50);
    window.Pic.SetImage(rt::FromQImage(TwoColours(800, 600)));
    Render(window.Pic);
    EXPECT_EQ(window.Pic.PImpl().shown->size(), QSize(50, 38));
    const QImage whole = rt::ToQImage(window.Pic.Image());
    EXPECT_EQ(whole.size(), QSize(800, 600));
    EXPECT_TRUE(Near(whole.pixel(10, 10), QColor(255, 0, 0), 0));
}

}  // namespace
