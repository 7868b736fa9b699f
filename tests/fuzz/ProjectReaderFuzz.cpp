// Fuzz target for the project-file reader. Whatever the bytes, the reader must not crash, hang or
// grow without bound, must show at most one message, and a project it did read must save and read
// back to the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Hooks.h"
#include "app/Shared.h"
#include "runtime/CommonDialog.h"
#include "runtime/MsgBox.h"
#include "sheet/ProjectFile.h"

namespace {

class CountingBoxes final : public rt::MsgBoxService {
public:
    int Show(const std::string&, int32_t, const std::string&) override
    {
        ++count;
        return rt::vbOK;
    }
    int count = 0;
};

class NoDialogs final : public rt::CommonDialogService {
public:
    rt::FileDialogAnswer ShowFileDialog(const rt::FileDialogRequest&) override { return {}; }
};

CountingBoxes* boxes = nullptr;
std::string root, folder;

void RemoveRoot()
{
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool WriteInput(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

std::string ReadAll(const std::string& path)
{
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

bool Read(const std::string& path)
{
    ResetShared();
    G.OpenRequestFile = path;
    boxes->count = 0;
    ProjectFile::ReadFile();
    Check(boxes->count <= 1, "more than one message in one read");
    return G.ProjectLoaded != 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    auto counting = std::make_unique<CountingBoxes>();
    boxes = counting.get();
    rt::SetMsgBoxService(std::move(counting));
    rt::SetCommonDialogService(std::make_unique<NoDialogs>());
    char tmpl[] = "/tmp/kestrova-fuzz-XXXXXX";
    if (!::mkdtemp(tmpl))
        std::abort();
    root = tmpl;
    std::atexit(RemoveRoot);
    folder = std::string(tmpl) + "/projects";
    const std::string lists = std::string(tmpl) + "/lists";
    // Relative list-file names resolve inside an empty folder, away from the project files, so a
    // list cannot be one of the files this target rewrites.
    if (::mkdir(folder.c_str(), 0700) != 0 || ::mkdir(lists.c_str(), 0700) != 0 || ::chdir(lists.c_str()) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = folder + "/input.prj", first = folder + "/first.prj", second = folder + "/second.prj";
    if (!WriteInput(input, data, size))
        return 0;
    if (!Read(input)) {
        Check(G.ProjectFile.empty(), "a failed read keeps a project name");
        Check(G.ObjRecs.UBound() == 100, "a failed read changed the tables");
        return 0;
    }
    Check(G.ObjCount >= 0 && G.ObjInCount >= 0 && G.CharFieldCount >= 0 && G.NumFieldCount >= 0 && G.PicCount >= 0,
          "negative counter");
    Check(G.ObjRecs.UBound() >= G.ObjCount && G.PicRecs.UBound() >= G.PicCount &&
              G.CharFieldRecs.UBound() >= G.CharFieldCount && G.NumFieldRecs.UBound() >= G.NumFieldCount &&
              G.ObjInRecs.UBound() >= G.ObjInCount,
          "counter past its table");

    // What was read can be saved, and saving what that reads back changes nothing more.
    G.SheetMask = static_cast<int16_t>((G.NewPrjSimple ? 1 : 0) + (G.NewPrjDouble ? 2 : 0) + (G.NewPrjInside ? 4 : 0) +
                                       (G.NewPrjCDROM ? 8 : 0) + (G.NewPrjJacket ? 16 : 0));
    std::string error;
    Check(ProjectFile::Write(first, &error), "a project that was read cannot be saved");
    Check(Read(first), "a saved project does not read back");
    G.SheetMask = static_cast<int16_t>((G.NewPrjSimple ? 1 : 0) + (G.NewPrjDouble ? 2 : 0) + (G.NewPrjInside ? 4 : 0) +
                                       (G.NewPrjCDROM ? 8 : 0) + (G.NewPrjJacket ? 16 : 0));
    Check(ProjectFile::Write(second, &error), "a re-read project cannot be saved");
    Check(Read(second), "a re-saved project does not read back");
    G.SheetMask = static_cast<int16_t>((G.NewPrjSimple ? 1 : 0) + (G.NewPrjDouble ? 2 : 0) + (G.NewPrjInside ? 4 : 0) +
                                       (G.NewPrjCDROM ? 8 : 0) + (G.NewPrjJacket ? 16 : 0));
    std::string third;
    Check(ProjectFile::Compose(third, &error), "compose failed");
    Check(third == ReadAll(second), "saving a re-read project changes the file");
    return 0;
}
