// Switching to the inside cover (Tools pop-up > Inside) and tiling the sheet windows, on a project
// of three sheets (simple cover, CD-ROM label, inside cover) holding 2 000 objects, until the
// windows have repainted; against the same walk over the same controls on plain forms that have no
// handler of ours (the floor), each the median of five runs in this run. Every activation of a
// sheet lists the printers: bench/run.sh starts the private CUPS queues of scripts/test-services.sh
// first (KESTROVA_BENCH_NO_PRINTERS=1 lets it run without any printer).
// Target: within 2x of the floor. Exits with 2 when it is missed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Medians.h"
#include "Sheets.h"
#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "platform/ImageMan.h"
#include "platform/Paths.h"
#include "platform/Printers.h"
#include "runtime/ControlArray.h"
#include "runtime/Controls.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "runtime/MDIForm.h"
#include "sheet/PictFold.h"

namespace {

constexpr int kObjects = 2000;
const int16_t kSheets[] = {SimpleCover, CdRomLabel, InsideCover};
std::vector<std::string> g_pictures;

bool IsText(int i) { return i % 11 != 0; }   // ten texts to one picture
int16_t SheetOf(int i) { return kSheets[i % 3]; }
int16_t LeftOf(int i) { return int16_t(100 + (i * 37) % 5000); }
int16_t TopOf(int i) { return int16_t(100 + (i * 53) % 5000); }

// A sheet window with the same controls as a sheet but no handler of ours: the floor.
class BareSheet : public rt::Form {
public:
    BareSheet() : rt::Form("BareSheet") { MDIChild(true); }
    plat::ImageMan Surface{*this};
    rt::ControlArray<plat::ImageMan> Pic{*this, Surface};
    rt::ControlArray<rt::Label> OBJ{*this, Surface};

protected:
    void Design() override
    {
        ClientSize(8760, 7620);
        Surface.Move(0, 0, 6975, 6765);
        OBJ(0)->Visible(false);
        Pic(0)->Visible(false);
    }
};

void FillRecords()
{
    ResetShared();
    for (int i = 1, t = 0, p = 0; i <= kObjects; ++i) {
        if (IsText(i)) {
            TextRec* r = G.ObjRecs.Grow(++t);
            r->SheetCode = SheetOf(i);
            r->Caption = "Track " + std::to_string(i);
            r->FontName = "DejaVu Sans";
            r->FontSize = 9;
            r->BackColor = 0xFFFFFF;
            r->Left = LeftOf(i);
            r->Top = TopOf(i);
            r->Width = 1500;
            r->Height = 300;
            G.ObjCount = int16_t(t);
        } else {
            PicRec* r = G.PicRecs.Grow(++p);
            r->SheetCode = SheetOf(i);
            r->FileName = g_pictures[size_t(p) % g_pictures.size()];
            r->Left = LeftOf(i);
            r->Top = TopOf(i);
            r->Width = 960;
            r->Height = 720;
            r->AutoScale = 1;
            G.PicCount = int16_t(p);
        }
    }
}

void OpenProgramSheets()
{
    FillRecords();
    MDIForm1& m = TheMDIForm1();
    m.Show();
    m.WindowState(rt::vbMaximized);
    for (int16_t kind : kSheets) {
        G.SheetKindCode = kind;
        G.NewSheetCaption = "Sheet " + std::to_string(kind);
        G.SheetMask = int16_t(G.SheetMask | kind);
        G.InsertKind = 1;
        m.NewSheetWindow();
    }
    rt::DoEvents();
}

std::vector<BareSheet*> OpenBareSheets()
{
    FillRecords();
    MDIForm1& m = TheMDIForm1();
    m.Show();
    m.WindowState(rt::vbMaximized);
    std::vector<BareSheet*> sheets;
    for (int16_t kind : kSheets) {
        BareSheet& s = rt::NewForm<BareSheet>();
        s.Tag(std::to_string(kind));
        s.Show();
        for (int i = 1; i <= G.ObjCount; ++i)
            if (const TextRec* r = G.ObjRecs.Find(i); r->SheetCode == kind && s.OBJ.Load(i) == rt::ElementResult::Ok) {
                rt::Label& l = *s.OBJ(i);
                l.Font({r->FontName, float(r->FontSize)});
                l.Caption(r->Caption);
                l.Move(r->Left, r->Top, r->Width, r->Height);
                l.Visible(true);
            }
        for (int i = 1; i <= G.PicCount; ++i)
            if (const PicRec* r = G.PicRecs.Find(i); r->SheetCode == kind && s.Pic.Load(i) == rt::ElementResult::Ok) {
                plat::ImageMan& p = *s.Pic(i);
                p.Move(r->Left, r->Top, r->Width, r->Height);
                p.SetAutoScale(r->AutoScale);
                p.SetPicture(r->FileName);
                p.Visible(true);
            }
        sheets.push_back(&s);
    }
    rt::DoEvents();
    return sheets;
}

void BM_SwitchAndTile(benchmark::State& state)
{
    OpenProgramSheets();
    MDIForm1& m = TheMDIForm1();
    for (auto _ : state) {
        m.FMInside_Click();
        m.WtileH_Click();
        rt::DoEvents();
    }
    if (PictFold* active = PictFold::ActiveSheet(m); !active || active->Kind() != InsideCover || (G.PrinterAvailable != 1 && !qEnvironmentVariableIsSet("KESTROVA_BENCH_NO_PRINTERS")))
        state.SkipWithError("the walk did not end on the inside cover with the printers listed");
    DropEverything();
}

// The same walk, step by step, without the commands and the sheets' handlers.
void BM_SwitchAndTileFloor(benchmark::State& state)
{
    const std::vector<BareSheet*> sheets = OpenBareSheets();
    MDIForm1& m = TheMDIForm1();
    for (auto _ : state) {
        for (BareSheet* s : sheets)
            s->WindowState(rt::vbMinimized);
        for (BareSheet* s : sheets) {
            s->SetFocus();
            if (s->Tag() == std::to_string(InsideCover)) {
                s->WindowState(rt::vbMaximized);
                break;
            }
        }
        rt::Form* active = m.ActiveForm();
        for (BareSheet* s : sheets)
            s->WindowState(rt::vbNormal);
        if (active && m.ActiveForm() != active)
            active->SetFocus();
        m.Arrange(rt::vbTileHorizontal);
        rt::DoEvents();
    }
    DropEverything();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);
    plat::SetUserFolderRootForTests(dir.filePath("user").toStdString());
    for (int i = 0; i < 20; ++i) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 18, 200, 220));
        const std::string path = dir.filePath(QString("pic%1.png").arg(i)).toStdString();
        image.save(QString::fromStdString(path), "PNG");
        g_pictures.push_back(path);
    }
    const size_t printers = plat::Printers().PrinterNames().size();
    std::printf("printers listed at each activation: %zu%s\n", printers,
                printers ? "" : " (start the private CUPS queues of scripts/test-services.sh)");

    for (auto* b : {benchmark::RegisterBenchmark("SwitchAndTileFloor", BM_SwitchAndTileFloor),
                    benchmark::RegisterBenchmark("SwitchAndTile", BM_SwitchAndTile)})
        b->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double floor = reporter.medians["SwitchAndTileFloor/iterations:20/repeats:5"];
    const double mine = reporter.medians["SwitchAndTile/iterations:20/repeats:5"];
    if (floor <= 0 || mine <= 0)
        return 0;   // a filter left one out: nothing to compare
    const bool met = mine <= 2 * floor;
    std::printf("\nswitch to the inside cover and tile, %d objects: %.2f ms, the same walk without our handlers "
                "%.2f ms: %.2fx, target within 2x  %s\n",
                kObjects, mine, floor, mine / floor, met ? "met" : "MISSED");
    return met ? 0 : 2;
}
