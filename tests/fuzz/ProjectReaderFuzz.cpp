// Fuzz target for the project-file parser, from memory. Whatever the bytes, parsing must not
// crash, hang or grow without bound, and a project it did read must compose, parse back and
// compose again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sheet/ProjectFile.h"

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void CheckTables(const ProjectTables& t)
{
    Check(t.ObjCount >= 0 && t.ObjInCount >= 0 && t.CharFieldCount >= 0 && t.NumFieldCount >= 0 && t.PicCount >= 0,
          "negative counter");
    Check(t.ObjRecs.UBound() >= t.ObjCount && t.PicRecs.UBound() >= t.PicCount &&
              t.CharFieldRecs.UBound() >= t.CharFieldCount && t.NumFieldRecs.UBound() >= t.NumFieldCount &&
              t.ObjInRecs.UBound() >= t.ObjInCount,
          "counter past its table");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ParsedProject read = ParseProject(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.Project) {
        Check(read.Damage.Line >= 1, "damage without a place");
        return 0;
    }
    CheckTables(read.Project->Tables);
    Check(read.Project->ListFileLines.size() == static_cast<size_t>(read.Project->Tables.CharFieldCount),
          "a character field without the line of its list");

    // What was read can be saved, and saving what that reads back changes nothing more.
    std::string first, second, refusal;
    Check(ComposeProject(*read.Project, first, &refusal), "a project that was read cannot be saved");
    const ParsedProject again = ParseProject(first);
    Check(again.Project.has_value(), "a saved project does not read back");
    Check(!again.Skipped, "a saved project has a value that cannot be taken");
    CheckTables(again.Project->Tables);
    Check(ComposeProject(*again.Project, second, &refusal), "a re-read project cannot be saved");
    Check(first == second, "saving a re-read project changes the file");
    return 0;
}
