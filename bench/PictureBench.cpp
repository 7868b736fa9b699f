// Loading a 4000 x 3000 JPEG into a picture control, against decoding the same file with Qt alone
// (the floor), plus the first paint of the loaded photo into a sheet-sized box.
// Run: build/<dir>/bench/bench_PictureBench   (the ratio is ImageManLoad / QtDecode)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>

#include "platform/ImageMan.h"
#include "platform/Paths.h"

namespace {

QTemporaryDir* g_dir = nullptr;
std::string g_photo;

// A photo-like picture (smooth gradients with fine detail), so the JPEG has a camera's file size.
void MakePhoto()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    uint32_t noise = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 28);   // 0..15, like a sensor's
            line[x] = qRgb((x / 16 + y / 23 + grain) % 256, (x * y / 5000 + grain) % 256,
                           ((x ^ y) & 0x3F) + y * 150 / 3000 + grain);
        }
    }
    g_photo = g_dir->filePath("photo.jpg").toStdString();
    image.save(QString::fromStdString(g_photo), "JPEG", 90);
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
    plat::ImageMan control;
    control.resize(464, 452);   // a simple cover's surface: 12.3 x 11.95 cm at 96 dpi
    for (auto _ : state) {
        if (!control.SetPicture(g_photo))
            state.SkipWithError(control.LastError().c_str());
        state.PauseTiming();
        control.SetPicture("");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImageManLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Loading and the first paint, which scales the photo once into the box.
void BM_ImageManLoadAndFirstPaint(benchmark::State& state)
{
    plat::ImageMan control;
    control.resize(464, 452);
    control.SetAutoScale(2);
    QImage target(control.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        control.SetPicture(g_photo);
        control.render(&target);
        benchmark::DoNotOptimize(target.constBits());
        state.PauseTiming();
        control.SetPicture("");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImageManLoadAndFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Later paints reuse the scaled picture.
void BM_ImageManRepaint(benchmark::State& state)
{
    plat::ImageMan control;
    control.resize(464, 452);
    control.SetAutoScale(2);
    control.SetPicture(g_photo);
    QImage target(control.size(), QImage::Format_RGB32);
    control.render(&target);
    for (auto _ : state) {
        control.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_ImageManRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);   // the benchmark runs from bench/, beside bin/
    QTemporaryDir dir;
    g_dir = &dir;
    MakePhoto();
    std::fprintf(stderr, "photo: %s, %lld bytes\n", g_photo.c_str(), (long long)QFileInfo(QString::fromStdString(g_photo)).size());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
