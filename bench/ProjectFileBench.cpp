// Writing and reading the largest project a user can make (three sheets: simple cover, inside cover
// and CD-ROM label; 5 000 three-line texts, 2 000 fields, 500 pictures), each against a floor
// measured in the same run. The read floor reads the file's bytes and finds its lines, without a
// copy of each line; the write floor writes the same bytes through the same checked, synced and
// atomic path the program writes every file with. Target: each within 3x of its floor. Exits with 2
// when a target is missed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "app/Shared.h"
#include "runtime/MsgBox.h"
#include "frame/MDIForm1.h"
#include "runtime/WholeFile.h"
#include "sheet/ProjectFile.h"

namespace {

class SilentBoxes final : public rt::MsgBoxService {
public:
    int Show(const std::string& text, int32_t, const std::string&) override
    {
        std::cerr << "unexpected message: " << text << "\n";
        std::abort();
    }
};

std::string folder;
std::string projectPath;

std::string Path(const std::string& name) { return folder + "/" + name; }

void BuildLargeProject()
{
    ResetShared();
    G.SheetMask = SimpleCover + InsideCover + CdRomLabel;
    G.FolderFontName = "Arial";
    G.FolderText = "Collected Works, Vol. 12";
    G.FolderBackColor = 16777215;
    G.FolderFontSize = 10;
    G.BackgroundTable[1] = BackRec{1, Path("backgrounds/cover.bmp")};
    G.BackgroundTable[4] = BackRec{4, "~16777215"};
    G.BackgroundTable[8] = BackRec{8, Path("backgrounds/label.jpg")};
    const int16_t sheets[3] = {SimpleCover, InsideCover, CdRomLabel};

    // Twenty value lists shared by the character fields, as a user's few lists are.
    for (int l = 0; l < 20; ++l) {
        std::ofstream list(Path("list" + std::to_string(l) + ".txt"), std::ios::binary);
        for (int v = 0; v < 50; ++v)
            list << "Title " << l << "-" << v << "\r\n";
    }

    auto format = [](TextFormat& f, int i) {
        f.FontName = i % 2 ? "Times New Roman" : "Arial";
        f.FontSize = static_cast<int16_t>(8 + i % 10);
        f.FontBold = i % 3 ? 0 : -1;
        f.ForeColor = i * 97 % 16777216;
        f.BackColor = 16777215;
        f.Alignment = static_cast<int16_t>(i % 3);
        f.Top = static_cast<int16_t>(i * 7 % 9000);
        f.Left = static_cast<int16_t>(i * 13 % 9000);
        f.Width = 2400;
        f.Height = 600;
    };

    G.ObjCount = 5000;
    G.ObjRecs.Resize(5000);
    for (int i = 1; i <= 5000; ++i) {
        TextRec& t = *G.ObjRecs.Grow(i);
        format(t, i);
        t.SheetCode = sheets[i % 3];
        t.Caption = "Track " + std::to_string(i) + ", first line\r\nSecond line of text " + std::to_string(i) +
                    "\r\n3:45 \xE2\x80\x93 Caf\xC3\xA9";
    }
    G.CharFieldCount = 1000;
    G.NumFieldCount = 1000;
    for (int i = 1; i <= 1000; ++i) {
        CharFieldRec& c = *G.CharFieldRecs.Grow(i);
        format(c, i);
        c.SheetCode = sheets[i % 3];
        c.ListFile = Path("list" + std::to_string(i % 20) + ".txt");
        c.Caption = "Title";
        NumFieldRec& n = *G.NumFieldRecs.Grow(i);
        format(n, i);
        n.SheetCode = sheets[i % 3];
        n.Digits = static_cast<int16_t>(1 + i % 4);
        n.Value = static_cast<int16_t>(i);
        n.OnFolder = i == 1 ? 1 : 0;
    }
    G.PicCount = 500;
    for (int i = 1; i <= 500; ++i)
        *G.PicRecs.Grow(i) = PicRec{sheets[i % 3], Path("pictures/picture" + std::to_string(i) + ".jpg"),
                                   static_cast<int16_t>(i * 11 % 9000), static_cast<int16_t>(i * 17 % 9000), 1500, 1200, 1};
}

void BM_Write(benchmark::State& state)
{
    BuildLargeProject();
    for (auto _ : state) {
        std::string error;
        if (!MDIForm1::WriteProjectFile(projectPath, &error))
            state.SkipWithError(error.c_str());
    }
}

void BM_Read(benchmark::State& state)
{
    for (auto _ : state) {
        ResetShared();
        G.OpenRequestFile = projectPath;
        TheMDIForm1().ReadFile();
        if (!G.ProjectLoaded || G.ObjCount != 5000)
            state.SkipWithError("the project did not read back");
    }
}

// The read floor: the file's bytes read and its lines found, nothing else.
void BM_ReadFloor(benchmark::State& state)
{
    for (auto _ : state) {
        std::string bytes;
        if (FILE* f = std::fopen(projectPath.c_str(), "rb")) {
            std::fseek(f, 0, SEEK_END);
            bytes.resize(static_cast<size_t>(std::ftell(f)));
            std::fseek(f, 0, SEEK_SET);
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
            std::fclose(f);
        }
        std::vector<std::string_view> lines;
        lines.reserve(bytes.size() / 8);
        const std::string_view all(bytes);
        size_t start = 0;
        for (size_t nl; (nl = all.find('\n', start)) != std::string_view::npos; start = nl + 1)
            lines.push_back(all.substr(start, nl - start));
        benchmark::DoNotOptimize(lines.data());
    }
}

// The write floor: the project's bytes, already made, written the way the program writes a file.
void BM_WriteFloor(benchmark::State& state)
{
    BuildLargeProject();
    std::string bytes, error;
    if (!ComposeProject(MDIForm1::SharedProject(), bytes, &error))
        state.SkipWithError(error.c_str());
    const std::string path = Path("floor.prj");
    for (auto _ : state) {
        if (!rt::WriteWholeFile(path, bytes, &error))
            state.SkipWithError(error.c_str());
    }
}

// Five repetitions each and their medians: a synced write varies with the disk.
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps the median time per iteration of each benchmark, to put the figures against the floors.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times[r.run_name.function_name] = r.GetAdjustedRealTime() / 1e3;   // ms to seconds
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    char tmpl[] = "/tmp/kestrova-bench-XXXXXX";
    if (!::mkdtemp(tmpl))
        return 1;
    folder = tmpl;
    projectPath = Path("large.prj");
    rt::SetMsgBoxService(std::make_unique<SilentBoxes>());

    BuildLargeProject();
    std::string error;
    if (!MDIForm1::WriteProjectFile(projectPath, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::ifstream size(projectPath, std::ios::binary | std::ios::ate);
    std::cout << "project file: " << size.tellg() << " bytes\n";

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool ok = true;
    for (const auto& [name, floorName] : {std::pair{"BM_Read", "BM_ReadFloor"}, std::pair{"BM_Write", "BM_WriteFloor"}}) {
        const double floor = reporter.times[floorName];
        if (!reporter.times.count(name) || floor <= 0) {
            std::printf("%s: no figures\n", name);
            ok = false;
            continue;
        }
        const double ratio = reporter.times[name] / floor;
        std::printf("%s: %.2f ms, %.2fx its floor of %.2f ms (target 3x)%s\n", name, reporter.times[name] * 1e3, ratio,
                    floor * 1e3, ratio <= 3.0 ? "" : "  MISSED");
        ok = ok && ratio <= 3.0;
    }
    std::string cleanup = "rm -rf '" + folder + "'";
    (void)std::system(cleanup.c_str());
    return ok ? 0 : 2;
}
