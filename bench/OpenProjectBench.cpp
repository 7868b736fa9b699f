// Opening a project until every sheet is drawn, at 2 000, 8 000 and 32 000 objects (ten texts to one
// picture, over a simple cover, an inside cover and a CD-ROM label), against plain Qt building and
// drawing the same widgets from the same picture files, each the median of five runs in this run.
// Targets: within 2x of plain Qt at every size, and the time per object at 32 000 within 1.3x of the
// time per object at 2 000. Exits with 2 when a target is missed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "frame/MessageFile.h"
#include "platform/Paths.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "sheet/PictFold.h"
#include "sheet/ProjectFile.h"
#include "sheet/Records.h"
#include "Medians.h"
#include "Sheets.h"

namespace {

// main looks up 2000 and 32000 by value for the growth check, so both must stay in this list. The
// counts go into int16_t fields: 32000 objects make 29090 texts, below the limit of 32767, while
// 36045 objects would make 32768 and overflow.
constexpr int kSizes[] = {2000, 8000, 32000};
constexpr int kPictureFiles = 100;
// Indexed by i % 3, the same split that the plain Qt side uses for its three widgets, so both
// sides put the same objects together.
const int16_t kSheets[] = {SimpleCover, InsideCover, CdRomLabel};

QTemporaryDir* g_dir = nullptr;
std::vector<std::string> g_pictures;
std::map<int, std::string> g_projects;

// Integer division rounds down and Pictures takes the remainder, so the two always add up to the
// size: 2000 gives 1818 texts and 182 pictures.
int Texts(int objects) { return objects * 10 / 11; }
int Pictures(int objects) { return objects - Texts(objects); }

struct NoSink : MessageSink {
    void SetCaption(std::string_view, const std::string&) override {}
};

// Where object i lies on its sheet, in twips, and the same in pixels for plain Qt.
int LeftTwips(int i) { return 100 + (i * 37) % 5000; }
// Both offsets stay within 100 to 5099 twips, which at 15 twips to a pixel is 6 to 339 pixels,
// inside the 700 x 500 widgets of the Qt side.
int TopTwips(int i) { return 100 + (i * 53) % 5000; }

void MakePictures()
{
    for (int i = 0; i < kPictureFiles; ++i) {
        // 64 x 48 pixels are 960 x 720 twips, the size MakeProject gives each picture record.
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 360 / kPictureFiles, 200, 220));
        const std::string path = g_dir->filePath(QString("pic%1.png").arg(i)).toStdString();
        image.save(QString::fromStdString(path), "PNG");
        g_pictures.push_back(path);
    }
}

// Fills the shared records, writes them out as a project file and clears them again, so that no
// size inherits records from the one before. Needs g_pictures filled first.
void MakeProject(int objects)
{
    ResetShared();
    G.SheetMask = SimpleCover + InsideCover + CdRomLabel;
    const int texts = Texts(objects), pictures = Pictures(objects);
    // Records count from 1, and Grow(i) is called in rising order before the count is set.
    for (int i = 1; i <= texts; ++i) {
        TextRec* t = G.ObjRecs.Grow(i);
        t->SheetCode = kSheets[i % 3];
        t->Caption = "Track " + std::to_string(i);
        t->FontName = "DejaVu Sans";
        t->FontSize = 9;
        t->FontBold = i % 4 == 0 ? -1 : 0;
        // The remainder lies between 0 and 0xFFFFFE, so a text never takes the white of its own
        // background.
        t->ForeColor = i * 7919 % 0xFFFFFF;
        t->BackColor = 0xFFFFFF;
        t->Left = int16_t(LeftTwips(i));
        t->Top = int16_t(TopTwips(i));
        // 1500 x 300 twips are the 100 x 20 pixels of the plain Qt labels.
        t->Width = 1500;
        t->Height = 300;
    }
    G.ObjCount = int16_t(texts);
    for (int i = 1; i <= pictures; ++i) {
        PicRec* p = G.PicRecs.Grow(i);
        p->SheetCode = kSheets[i % 3];
        // The files are reused in turn: the 2910 pictures of the largest project share 100 files.
        p->FileName = g_pictures[size_t(i % kPictureFiles)];
        p->Left = int16_t(LeftTwips(i));
        p->Top = int16_t(TopTwips(i));
        p->Width = 960;
        p->Height = 720;
        p->AutoScale = 1;
    }
    G.PicCount = int16_t(pictures);
    G.FolderText = "Spine";
    const std::string path = g_dir->filePath(QString("project%1.prj").arg(objects)).toStdString();
    std::string error;
    if (!MDIForm1::WriteProjectFile(path, &error))
        std::fprintf(stderr, "cannot write the project: %s\n", error.c_str());
    g_projects[objects] = path;
    ResetShared();
}

void BM_QtBuildAndDraw(benchmark::State& state)
{
    const int objects = int(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<QWidget>> sheets;
        for (int s = 0; s < 3; ++s) {
            auto w = std::make_unique<QWidget>();
            w->resize(700, 500);
            sheets.push_back(std::move(w));
        }
        QFont font("DejaVu Sans", 9);
        for (int i = 1; i <= Texts(objects); ++i) {
            auto* l = new QLabel(QString("Track %1").arg(i), sheets[size_t(i % 3)].get());
            QFont f = font;
            f.setBold(i % 4 == 0);
            l->setFont(f);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(i * 7919 % 0xFFFFFF)));
            l->setPalette(pal);
            l->setGeometry(LeftTwips(i) / 15, TopTwips(i) / 15, 100, 20);
        }
        for (int i = 1; i <= Pictures(objects); ++i) {
            // Each object decodes its file anew, even when an earlier object used the same one, so
            // the baseline's decoding grows with the number of pictures.
            QImageReader reader(QString::fromStdString(g_pictures[size_t(i % kPictureFiles)]), "png");
            auto* l = new QLabel(sheets[size_t(i % 3)].get());
            l->setPixmap(QPixmap::fromImage(reader.read()).scaled(64, 48, Qt::KeepAspectRatio));
            l->setGeometry(LeftTwips(i) / 15, TopTwips(i) / 15, 64, 48);
        }
        for (auto& w : sheets) {
            w->show();
            benchmark::DoNotOptimize(w->grab());
        }
        // Destroying the widgets, which own their labels, and handling the events left over stay
        // out of the measured time.
        state.PauseTiming();
        sheets.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_OpenProjectDrawn(benchmark::State& state)
{
    const int objects = int(state.range(0));
    NoSink sink;
    for (auto _ : state) {
        state.PauseTiming();
        ReadMessageFile(MessageFilePath(KESTROVA_PROGRAM_DIR), sink);
        MDIForm1& m = TheMDIForm1();
        // The main window is shown and its events handled while the clock is stopped, so only
        // opening and drawing count.
        m.Show();
        rt::DoEvents();
        state.ResumeTiming();

        G.OpenRequestFile = g_projects[objects];
        m.Ouvrir_Fichier();
        // Without this check a project that failed to open would pass for a very fast one.
        if (PictFold::OpenSheets().size() != 3 || G.ObjCount != Texts(objects))
            state.SkipWithError("the project did not open");
        // Work that opening left in the event queue is part of the measured time.
        rt::DoEvents();
        for (PictFold* sheet : PictFold::OpenSheets())
            benchmark::DoNotOptimize(sheet->Window()->grab());

        state.PauseTiming();
        DropEverything();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);
    plat::SetUserFolderRootForTests(dir.filePath("user").toStdString());
    // The pictures come first because MakeProject stores their paths.
    MakePictures();
    for (int objects : kSizes)
        MakeProject(objects);

    // Registering size by size runs the two benchmarks of one size next to each other, under
    // similar conditions.
    for (int objects : kSizes) {
        for (auto* b : {benchmark::RegisterBenchmark("QtBuildAndDraw", BM_QtBuildAndDraw),
                        benchmark::RegisterBenchmark("OpenProjectDrawn", BM_OpenProjectDrawn)})
            b->Arg(objects)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool ok = true;
    std::map<int, double> perObject;
    for (int objects : kSizes) {
        std::string arg = "/";
        arg += std::to_string(objects);
        // Must match the Iterations and Repetitions set above, since the library builds them into
        // the run's name: "QtBuildAndDraw/2000/iterations:1/repeats:5".
        arg += "/iterations:1/repeats:5";
        // A name with no median, as when a filter left it out, yields 0 here and is caught by the
        // test below.
        const double qt = reporter.medians["QtBuildAndDraw" + arg];
        const double mine = reporter.medians["OpenProjectDrawn" + arg];
        if (qt <= 0 || mine <= 0) {
            std::printf("%d objects: no figures\n", objects);
            ok = false;
            continue;
        }
        const double ratio = mine / qt;
        // Milliseconds per object: 3200 ms for 32000 objects is 0.1, printed further down as 100
        // us.
        perObject[objects] = mine / objects;
        std::printf("%5d objects: open and draw %.1f ms, plain Qt %.1f ms: %.2fx (target 2x)%s\n", objects, mine, qt,
                    ratio, ratio <= 2.0 ? "" : "  MISSED");
        ok = ok && ratio <= 2.0;
    }
    // If either end has no figures, ok is already false and the growth is not computed.
    if (perObject.count(2000) && perObject.count(32000)) {
        const double growth = perObject[32000] / perObject[2000];
        std::printf("time per object at 32000 against 2000: %.1f us / %.1f us = %.2fx (target 1.3x)%s\n",
                    perObject[32000] * 1e3, perObject[2000] * 1e3, growth, growth <= 1.3 ? "" : "  MISSED");
        ok = ok && growth <= 1.3;
    }
    return ok ? 0 : 2;
}
