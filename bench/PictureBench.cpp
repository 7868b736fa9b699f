// Pictures, against floors measured in the same run:
// - loading a 4000 x 3000 JPEG into a picture control, its first paint and its repaints, against
//   decoding the file with Qt alone;
// - what the decoder program costs: one small TIFF through it (started, and kept running) against
//   the picture library in the program's own process;
// - a project of 20 picture objects showing that JPEG at 5 x 5 cm, opened and drawn: peak resident
//   memory (VmHWM, at most 150 MiB, measured in a process of its own) and the time, against 20 full
//   decodes by Qt alone;
// - a project of 200 pictures in BMP, JPEG, PNG, GIF, TIFF, PCX, EPS and WMF, opened and drawn,
//   against decoding the same files in the program's process as before the decoder program
//   (Qt for its formats and TIFF, the picture library for the rest), target within 1.5 times.
// Run: build/<dir>/bench/bench_PictureBench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../tests/platform/PictureTestFixtures.h"
#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "frame/MessageFile.h"
#include "platform/ImageMan.h"
#include "platform/Paths.h"
#include "platform/PictureDecoder.h"
#include "platform/PictureFile.h"
#include "platform/SingleInstance.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "sheet/PictFold.h"
#include "sheet/ProjectFile.h"
#include "sheet/Records.h"
#include "Sheets.h"

namespace {

using Steady = std::chrono::steady_clock;

QTemporaryDir* g_dir = nullptr;
std::string g_photo;

double Since(Steady::time_point start) { return std::chrono::duration<double>(Steady::now() - start).count(); }

// A photo-like picture (smooth gradients with fine detail), so the JPEG has a camera's file size.
QImage Photo(int width, int height, uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t noise = seed;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 28);   // 0..15, like a sensor's
            line[x] = qRgb((x / 16 + y / 23 + grain) % 256, (x * y / 5000 + grain) % 256,
                           ((x ^ y) & 0x3F) + y * 150 / std::max(1, height) + grain);
        }
    }
    return image;
}

void MakePhoto()
{
    g_photo = g_dir->filePath("photo.jpg").toStdString();
    Photo(4000, 3000, 12345).save(QString::fromStdString(g_photo), "JPEG", 90);
}

class Host : public rt::Form {
public:
    Host() : rt::Form("Host") {}
    plat::ImageMan Pic{*this};

protected:
    void Design() override
    {
        ClientSize(464 * 15, 452 * 15);
        Pic.Move(0, 0, 464 * 15, 452 * 15);   // a simple cover's surface: 12.3 x 11.95 cm at 96 dpi
    }
};

QImage Draw(plat::ImageMan& control)
{
    QImage target(control.Widget()->size(), QImage::Format_RGB32);
    control.Widget()->render(&target);
    return target;
}

void BM_QtDecode(benchmark::State& state)
{
    for (auto _ : state) {
        QImageReader reader(QString::fromStdString(g_photo), "jpeg");
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QtDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ImageManLoad(benchmark::State& state)
{
    plat::ImageMan& control = rt::Default<Host>().Pic;
    for (auto _ : state) {
        if (!control.SetPicture(g_photo))
            state.SkipWithError(control.LastError().c_str());
        state.PauseTiming();
        control.SetPicture("");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImageManLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ImageManLoadAndFirstPaint(benchmark::State& state)
{
    plat::ImageMan& control = rt::Default<Host>().Pic;
    control.SetAutoScale(2);
    for (auto _ : state) {
        control.SetPicture(g_photo);
        benchmark::DoNotOptimize(Draw(control).constBits());
        state.PauseTiming();
        control.SetPicture("");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImageManLoadAndFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Later paints draw the pixmap held.
void BM_ImageManRepaint(benchmark::State& state)
{
    plat::ImageMan& control = rt::Default<Host>().Pic;
    control.SetAutoScale(2);
    control.SetPicture(g_photo);
    QImage target(control.Widget()->size(), QImage::Format_RGB32);
    control.Widget()->render(&target);
    for (auto _ : state) {
        control.Widget()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_ImageManRepaint)->Unit(benchmark::kMicrosecond);

// ---- what the decoder program costs ----

QByteArray SmallTiff()
{
    static const QByteArray bytes = picture_test::EncodeWithMagick(Photo(640, 480, 7), "TIFF");
    return bytes;
}

void BM_TiffInProcessLibrary(benchmark::State& state)
{
    const QByteArray bytes = SmallTiff();
    for (auto _ : state) {
        Magick::Image picture;
        picture.quiet(true);
        picture.read(Magick::Blob(bytes.constData(), size_t(bytes.size())), Magick::Geometry(), "TIFF");
        const QImage image = plat::ToQImage(picture).scaled(96, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TiffInProcessLibrary)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_TiffThroughTheDecoder(benchmark::State& state)
{
    const QByteArray bytes = SmallTiff();
    for (auto _ : state) {
        const plat::DecodedPicture decoded = plat::DecodePicture(bytes, plat::PictureFormat::Tiff, {96, 96});
        if (!decoded.ok())
            state.SkipWithError(decoded.error.c_str());
        benchmark::DoNotOptimize(decoded.image.constBits());
    }
}
BENCHMARK(BM_TiffThroughTheDecoder)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same with the decoder started first each time (the first picture of a session).
void BM_TiffThroughAFreshDecoder(benchmark::State& state)
{
    const QByteArray bytes = SmallTiff();
    for (auto _ : state) {
        state.PauseTiming();
        plat::detail::StopDecoder();
        state.ResumeTiming();
        benchmark::DoNotOptimize(plat::DecodePicture(bytes, plat::PictureFormat::Tiff, {96, 96}).image.constBits());
    }
}
BENCHMARK(BM_TiffThroughAFreshDecoder)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- projects, opened and drawn as the program does ----

struct NoSink : MessageSink {
    void SetCaption(std::string_view, const std::string&) override {}
};

void WriteProject(const std::string& path, const std::vector<std::string>& pictures, int16_t size)
{
    ResetShared();
    G.SheetMask = SimpleCover;
    for (size_t i = 1; i <= pictures.size(); ++i) {
        PicRec* p = G.PicRecs.Grow(int(i));
        p->SheetCode = SimpleCover;
        p->FileName = pictures[i - 1];
        p->Left = int16_t(100 + (i * 37) % 4000);
        p->Top = int16_t(100 + (i * 53) % 4000);
        p->Width = size;
        p->Height = size;
        p->AutoScale = 1;
    }
    G.PicCount = int16_t(pictures.size());
    std::string error;
    if (!MDIForm1::WriteProjectFile(path, &error))
        std::fprintf(stderr, "cannot write the project: %s\n", error.c_str());
    ResetShared();
}

// Opens the project in the main window and draws its sheet; the seconds it took.
double OpenAndDraw(const std::string& project)
{
    NoSink sink;
    ReadMessageFile(MessageFilePath(KESTROVA_PROGRAM_DIR), sink);
    MDIForm1& m = TheMDIForm1();
    m.Show();
    rt::DoEvents();
    const auto start = Steady::now();
    G.OpenRequestFile = project;
    m.Ouvrir_Fichier();
    rt::DoEvents();
    for (PictFold* sheet : PictFold::OpenSheets())
        benchmark::DoNotOptimize(sheet->Window()->grab());
    const double seconds = Since(start);
    DropEverything();
    return seconds;
}

long VmHwmKiB()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// In a process of its own (the peak of the others would count): 20 objects, one photo, 5 x 5 cm.
int TwentyObjectsChild()
{
    const std::string project = g_dir->filePath("twenty.prj").toStdString();
    WriteProject(project, std::vector<std::string>(20, g_photo), 2835);
    const double seconds = OpenAndDraw(project);
    std::printf("seconds=%.4f vmhwm_kib=%ld\n", seconds, VmHwmKiB());
    return 0;
}

// A figure past its target: the program says so in its exit status, after every figure.
bool g_missed = false;

const char* Verdict(bool met)
{
    g_missed = g_missed || !met;
    return met ? "met" : "MISSED";
}

void ReportTwentyObjects(const std::string& self)
{
    const int decodes = 20;
    const auto start = Steady::now();
    for (int i = 0; i < decodes; ++i) {
        QImageReader reader(QString::fromStdString(g_photo), "jpeg");
        benchmark::DoNotOptimize(reader.read().constBits());
    }
    const double floor = Since(start);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTROVA_BENCH_PHOTO", QString::fromStdString(g_photo));
    child.setProcessEnvironment(env);
    child.start(QString::fromStdString(self), {"--twenty-objects"});
    child.waitForFinished(300000);
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const double seconds = out.section("seconds=", 1).section(' ', 0, 0).toDouble();
    const double mib = out.section("vmhwm_kib=", 1).trimmed().toDouble() / 1024;
    std::printf("\n20 objects of one 4000 x 3000 JPEG at 5 x 5 cm, opened and drawn:\n");
    std::printf("  peak resident memory (VmHWM)  %7.1f MiB   target at most 150 MiB      %s\n", mib,
                Verdict(mib > 0 && mib <= 150));
    std::printf("  load and first paint          %7.3f s     20 full decodes by Qt %.3f s   %s (%.2fx)\n", seconds,
                floor, Verdict(seconds > 0 && seconds < floor), floor > 0 ? seconds / floor : 0);
}

// Decoded in the program's process as before the decoder program, then scaled to the box as the
// control did at its first paint.
QImage DecodeAsBefore(const std::string& path, QSize box)
{
    const QString name = QString::fromStdString(path);
    const QString suffix = QFileInfo(name).suffix().toLower();
    QImage image;
    if (suffix == "bmp" || suffix == "jpg" || suffix == "png" || suffix == "gif" || suffix == "tif") {
        QImageReader reader(name, suffix == "jpg" ? "jpeg" : suffix == "tif" ? "tiff" : suffix.toLatin1());
        image = reader.read();
    } else {
        plat::InitMagick(KESTROVA_PROGRAM_DIR);
        QFile file(name);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        Magick::Image picture;
        picture.quiet(true);
        picture.density(Magick::Geometry(96, 96));
        try {
            picture.read(Magick::Blob(bytes.constData(), size_t(bytes.size())), Magick::Geometry(),
                         suffix == "pcx" ? "PCX" : suffix == "eps" ? "EPS" : "WMF");
        } catch (const Magick::Warning&) {
        }
        image = plat::ToQImage(picture);
    }
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ReportMixedProject()
{
    const char* formats[] = {"bmp", "jpg", "png", "gif", "tif", "pcx", "eps", "wmf"};
    std::vector<std::string> pictures;
    for (int i = 0; i < 200; ++i) {
        const char* format = formats[i % 8];
        const QImage photo = Photo(640, 480, uint32_t(i + 1));
        QByteArray bytes;
        if (std::string(format) == "wmf")
            bytes = picture_test::RedMetafileWithText();
        else if (std::string(format) == "jpg")
            bytes = picture_test::EncodeWithQt(photo, "jpeg");
        else if (std::string(format) == "png")
            bytes = picture_test::EncodeWithQt(photo, "png");
        else
            bytes = picture_test::EncodeWithMagick(photo, std::string(format) == "bmp"   ? "BMP3"
                                                          : std::string(format) == "tif" ? "TIFF"
                                                          : std::string(format) == "gif" ? "GIF"
                                                          : std::string(format) == "pcx" ? "PCX"
                                                                                         : "EPS");
        const std::string path = g_dir->filePath(QString("mixed%1.%2").arg(i).arg(format)).toStdString();
        picture_test::WriteBytes(QString::fromStdString(path), bytes);
        pictures.push_back(path);
    }
    const std::string project = g_dir->filePath("mixed.prj").toStdString();
    WriteProject(project, pictures, 1440);   // 1 inch: 96 x 96 pixels

    auto start = Steady::now();
    for (const std::string& p : pictures)
        benchmark::DoNotOptimize(DecodeAsBefore(p, QSize(96, 96)).constBits());
    const double before = Since(start);
    const double now = OpenAndDraw(project);
    std::printf("\n200 pictures (BMP, JPEG, PNG, GIF, TIFF, PCX, EPS, WMF, 640 x 480), opened and drawn:\n");
    std::printf("  with the decoder program      %7.3f s     in the process as before %.3f s   %.2fx, target within "
                "1.5x   %s\n\n",
                now, before, before > 0 ? now / before : 0, Verdict(before > 0 && now <= 1.5 * before));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool child = argc > 1 && std::string(argv[1]) == "--twenty-objects";
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);   // the benchmark runs from bench/, beside bin/
    plat::SetUserFolderRootForTests(dir.filePath("user").toStdString());
    picture_test::UseBuildProgramFolder();   // the picture library makes the mixed project's files
    int status = 0;
    if (child) {
        g_photo = qEnvironmentVariable("KESTROVA_BENCH_PHOTO").toStdString();
        status = TwentyObjectsChild();
    } else {
        MakePhoto();
        std::fprintf(stderr, "photo: %s, %lld bytes\n", g_photo.c_str(),
                     (long long)QFileInfo(QString::fromStdString(g_photo)).size());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        rt::ResetForms();
        ReportTwentyObjects(QCoreApplication::applicationFilePath().toStdString());
        ReportMixedProject();
        status = g_missed ? 2 : 0;
    }
    plat::ReleaseSingleInstance();   // before its folder goes
    return status;
}
