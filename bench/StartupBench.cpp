// The main window shown and captioned, and start-up to the new-project dialog (both without the
// splash's two seconds), against the bare Qt floor of showing an empty main window; and opening a project of three sheets with 2000 texts and 200
// pictures until every sheet is drawn, against plain Qt building and drawing the same widgets.
// Run: build/<dir>/bench/bench_StartupBench
//   ratios: MainWindowShownAndCaptioned / QtShowWindow, StartupToNewProjectDialog / QtShowWindow,
//           OpenProjectDrawn / QtBuildAndDrawSame
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "frame/Creeprojet.h"
#include "frame/MDIForm1.h"
#include "frame/MessageFile.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "runtime/Clock.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "sheet/PictFold.h"
#include "sheet/ProjectFile.h"
#include "sheet/Records.h"
#include "Sheets.h"

namespace {

using Steady = std::chrono::steady_clock;

QTemporaryDir* g_dir = nullptr;
std::string g_project;
std::vector<std::string> g_pictures;

// Every wait ends at once: each reading of the clock is ten seconds after the last. Only the
// splash waits during start-up, so this takes out exactly its two seconds.
class SkippingClock : public rt::ClockService {
public:
    int64_t MonotonicMs() override
    {
        offset_ += 10000;
        return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch()).count() + offset_;
    }
    rt::DateTime Now() override { return {2024, 1, 1, 12, 0, 0}; }

private:
    int64_t offset_ = 0;
};

struct NoSink : MessageSink {
    void SetCaption(std::string_view, const std::string&) override {}
};

// --- start-up ---

void BM_QtShowWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto w = std::make_unique<QMainWindow>();
        w->setWindowTitle("Kestrova");
        w->resize(800, 600);
        w->show();
        while (!w->windowHandle() || !w->windowHandle()->isExposed())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->grab());   // drawn, as the program's window is
        state.PauseTiming();
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QtShowWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartupToNewProjectDialog(benchmark::State& state)
{
    auto previous = rt::SetClockService(std::make_unique<SkippingClock>());
    MDIForm1::RunStartupOnLoad = true;
    MDIForm1::SetCommandLine(0, nullptr);
    for (auto _ : state) {
        const auto start = Steady::now();
        Steady::time_point shown{};
        // The clock stops when the dialog is up; the dialog is then closed without a choice.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible() && rt::Default<Creeprojet>().IsLoaded()) {
                shown = Steady::now();
                poll.stop();
                rt::Default<Creeprojet>().Unload();
            }
        });
        poll.start(0);
        TheMDIForm1().Load();
        if (shown == Steady::time_point{})
            state.SkipWithError("the new-project dialog did not show");
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        DropEverything();
    }
    MDIForm1::RunStartupOnLoad = false;
    rt::SetClockService(std::move(previous));
}
BENCHMARK(BM_StartupToNewProjectDialog)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The main window alone: loaded, captioned from the message file and shown, drawn once; the
// splash and the rest of start-up left out.
void BM_MainWindowShownAndCaptioned(benchmark::State& state)
{
    MDIForm1::RunStartupOnLoad = false;
    const std::string messages = MessageFilePath(KESTROVA_PROGRAM_DIR);
    for (auto _ : state) {
        MDIForm1& main = TheMDIForm1();
        main.Load();
        ReadMessageFile(messages, main);
        main.Show();
        QWidget* w = main.Window();
        while (!w->windowHandle() || !w->windowHandle()->isExposed())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->grab());
        state.PauseTiming();
        DropEverything();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowShownAndCaptioned)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// --- opening a project ---

constexpr int Texts = 2000;
constexpr int Pictures = 200;
const int16_t sheetKinds[] = {SimpleCover, InsideCover, CdRomLabel};

void MakeProject()
{
    ResetShared();
    for (int i = 0; i < Pictures; ++i) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 360 / Pictures, 200, 220));
        const std::string path = g_dir->filePath(QString("pic%1.png").arg(i)).toStdString();
        image.save(QString::fromStdString(path), "PNG");
        g_pictures.push_back(path);
    }
    G.SheetMask = SimpleCover + InsideCover + CdRomLabel;
    for (int i = 1; i <= Texts; ++i) {
        TextRec* t = G.ObjRecs.Grow(i);
        t->SheetCode = sheetKinds[i % 3];
        t->Caption = "Track " + std::to_string(i);
        t->FontName = "DejaVu Sans";
        t->FontSize = 9;
        t->Left = int16_t(100 + (i * 37) % 5000);
        t->Top = int16_t(100 + (i * 53) % 5000);
        t->Width = 1500;
        t->Height = 300;
    }
    G.ObjCount = Texts;
    for (int i = 1; i <= Pictures; ++i) {
        PicRec* p = G.PicRecs.Grow(i);
        p->SheetCode = sheetKinds[i % 3];
        p->FileName = g_pictures[size_t(i - 1)];
        p->Left = int16_t(200 + (i * 41) % 4000);
        p->Top = int16_t(200 + (i * 29) % 4000);
        p->Width = 960;
        p->Height = 720;
        p->AutoScale = 1;
    }
    G.PicCount = Pictures;
    G.FolderText = "Spine";
    g_project = g_dir->filePath("big.prj").toStdString();
    std::string error;
    if (!MDIForm1::WriteProjectFile(g_project, &error))
        std::fprintf(stderr, "cannot write the project: %s\n", error.c_str());
    ResetShared();
}

void BM_QtBuildAndDrawSame(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<QWidget>> sheets;
        for (int s = 0; s < 3; ++s) {
            auto w = std::make_unique<QWidget>();
            w->resize(700, 500);
            sheets.push_back(std::move(w));
        }
        for (int i = 1; i <= Texts; ++i) {
            auto* l = new QLabel(QString("Track %1").arg(i), sheets[size_t(i % 3)].get());
            l->setGeometry(7 + (i * 37) % 5000 / 15, 7 + (i * 53) % 5000 / 15, 100, 20);
        }
        for (int i = 1; i <= Pictures; ++i) {
            QImageReader reader(QString::fromStdString(g_pictures[size_t(i - 1)]), "png");
            auto* l = new QLabel(sheets[size_t(i % 3)].get());
            l->setPixmap(QPixmap::fromImage(reader.read()).scaled(64, 48, Qt::KeepAspectRatio));
            l->setGeometry(13 + (i * 41) % 4000 / 15, 13 + (i * 29) % 4000 / 15, 64, 48);
        }
        for (auto& w : sheets) {
            w->show();
            benchmark::DoNotOptimize(w->grab());
        }
        state.PauseTiming();
        sheets.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QtBuildAndDrawSame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenProjectDrawn(benchmark::State& state)
{
    NoSink sink;
    for (auto _ : state) {
        state.PauseTiming();
        ReadMessageFile(MessageFilePath(KESTROVA_PROGRAM_DIR), sink);
        MDIForm1& m = TheMDIForm1();
        m.Show();
        rt::DoEvents();
        state.ResumeTiming();

        G.OpenRequestFile = g_project;
        m.Ouvrir_Fichier();
        if (PictFold::OpenSheets().size() != 3)
            state.SkipWithError("the project did not open");
        rt::DoEvents();
        for (PictFold* sheet : PictFold::OpenSheets())
            benchmark::DoNotOptimize(sheet->Window()->grab());

        state.PauseTiming();
        DropEverything();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenProjectDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);
    plat::SetUserFolderRootForTests(dir.filePath("user").toStdString());
    MakeProject();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plat::ReleaseSingleInstance();   // before its folder goes
    return 0;
}
