// A selecting press on a text of a sheet holding 2000 objects, from the press to the sheet
// repainted, with the pop-up's chooser answering at once; against one repaint of that same sheet,
// every control of it drawn (the floor).
// Run: build/<dir>/bench/bench_SelectBench   (the ratio is SelectingPressRepainted / SheetRepaint,
//   target within 2 times; a miss shows in the exit status)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "platform/Paths.h"
#include "runtime/Events.h"
#include "runtime/Popup.h"
#include "sheet/PictFold.h"
#include "Sheets.h"

namespace {

// The person chooses nothing, at once.
class NoChoice : public rt::PopupService {
public:
    rt::Menu* Choose(rt::Menu&, int, int) override { return nullptr; }
};

PictFold* g_sheet = nullptr;

// A double cover: 1000 texts on the sheet layer, 400 on its Pictext layer, 200 character fields,
// 200 numeric fields and 200 pictures.
void BuildSheet(const std::string& picture)
{
    auto look = [](TextFormat& f, int i) {
        f.FontName = "DejaVu Sans";
        f.FontSize = 9;
        f.BackStyle = 0;
        f.BorderStyle = int16_t(i % 7 == 0);
        f.Left = int16_t(100 + (i * 37) % 5500);
        f.Top = int16_t(100 + (i * 53) % 5500);
        f.Width = 1500;
        f.Height = 300;
    };
    for (int i = 1; i <= 1000; ++i) {
        TextRec* t = G.ObjRecs.Grow(i);
        look(*t, i);
        t->SheetCode = DoubleCover;
        t->Caption = "Track " + std::to_string(i);
    }
    G.ObjCount = 1000;
    for (int i = 1; i <= 400; ++i) {
        TextRec* t = G.ObjInRecs.Grow(i);
        look(*t, i);
        t->SheetCode = DoubleCover;
        t->Caption = "Note " + std::to_string(i);
    }
    G.ObjInCount = 400;
    for (int i = 1; i <= 200; ++i) {
        CharFieldRec* c = G.CharFieldRecs.Grow(i);
        look(*c, i);
        c->SheetCode = DoubleCover;
        c->Caption = "Value";
        c->ListFile = "values.txt";
        NumFieldRec* n = G.NumFieldRecs.Grow(i);
        look(*n, i + 1);
        n->SheetCode = DoubleCover;
        n->Digits = 3;
        n->Value = 1;
        PicRec* p = G.PicRecs.Grow(i);
        p->SheetCode = DoubleCover;
        p->FileName = picture;
        p->Left = int16_t(200 + (i * 41) % 4000);
        p->Top = int16_t(200 + (i * 29) % 4000);
        p->Width = 600;
        p->Height = 450;
        p->AutoScale = 1;
    }
    G.CharFieldCount = G.NumFieldCount = G.PicCount = 200;

    MDIForm1& main = TheMDIForm1();
    main.Show();
    G.SheetKindCode = DoubleCover;
    G.NewSheetCaption = "Double cover";
    G.SheetMask = DoubleCover;
    G.InsertKind = 1;
    main.NewSheetWindow();
    g_sheet = PictFold::SheetOfKind(DoubleCover);
    G.EditLayer = 1;
    rt::Default<PictFold>().Choisir(main);   // the sheet layer, whose texts are pressed
    QWidget* w = main.Window();
    while (!w->windowHandle() || !w->windowHandle()->isExposed())
        QCoreApplication::processEvents();
    rt::DoEvents();
}

// The whole sheet drawn once, every control of it (the widgets' own update requests coalesce
// into the next paint; a repaint of the window paints only what is marked).
void Repaint()
{
    benchmark::DoNotOptimize(g_sheet->ClientWidget()->grab());
}

void BM_SheetRepaint(benchmark::State& state)
{
    for (auto _ : state)
        Repaint();
}
BENCHMARK(BM_SheetRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SelectingPressRepainted(benchmark::State& state)
{
    QWidget* text = g_sheet->OBJ(500)->Widget();
    const QPointF at(5, 5);
    for (auto _ : state) {
        G.ObjSelected = 0;   // every press selects
        QMouseEvent press(QEvent::MouseButtonPress, at, text->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, text->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(text, &press);
        QApplication::sendEvent(text, &release);
        QCoreApplication::processEvents();   // the paints the press asked for
        Repaint();
    }
    if (G.CurIndex != 500 || G.SelectedArray != ObjectArray::OBJ)
        state.SkipWithError("the press did not select the text");
}
BENCHMARK(BM_SelectingPressRepainted)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The console's report, with each benchmark's time kept for the ratio.
class Keeping : public benchmark::ConsoleReporter {
public:
    Keeping() : ConsoleReporter(OO_Tabular) {}   // no colours, as in a log
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            times[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);
    QTemporaryDir dir;
    const std::string picture = dir.filePath("pic.png").toStdString();
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    image.save(QString::fromStdString(picture), "PNG");
    rt::SetPopupService(std::make_unique<NoChoice>());
    BuildSheet(picture);
    benchmark::Initialize(&argc, argv);
    Keeping report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    DropEverything();

    const double floor = report.times["BM_SheetRepaint"], press = report.times["BM_SelectingPressRepainted"];
    if (floor <= 0 || press <= 0)
        return 0;   // a filter left one out: nothing to compare
    const bool met = press <= 2 * floor;
    std::printf("\nselecting press to the sheet repainted %.2f ms, one repaint %.2f ms: %.2fx, target within 2x  %s\n",
                press, floor, press / floor, met ? "met" : "MISSED");
    return met ? 0 : 2;
}
