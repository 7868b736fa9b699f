// The project file: one text file holding the spine settings, the kinds of the project's sheets,
// the backgrounds and every live object of the record tables, one value per line (a text object's
// text between two "~@&" lines). Written in format version 3; read in version 3 and in the older
// layout without the version line.
//
// Two plain functions, bytes to data and data to bytes. They know neither the shared state nor
// dialogs nor messages: the main window reads and writes the file, says what went wrong and takes
// the data over (MDIForm1::ReadFile, MDIForm1::SaveFile).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/Records.h"

// Format version of the project files this program writes.
constexpr int16_t FileVersion = 3;

// The largest project file that is read or written. A file is read whole into memory, so a bound
// is needed; no project a person makes comes near it.
constexpr size_t MaxProjectFileBytes = 64 * 1024 * 1024;

// What a project file holds.
struct ProjectData {
    int16_t KindSum = 0;                        // the kinds of the project's sheets (SheetMask)
    SpineSettings Spine;
    // Indexed by the kind code. Written: the kinds 1, 2, 4, 8 and 16 with a file name. Read: the
    // entries the file names, with SheetCode set to their kind; the others keep SheetCode 0.
    std::array<BackRec, 17> BackgroundTable{};
    // Character fields come without their values (Caption): those are in the fields' list files.
    ProjectTables Tables;

    // Set by reading.
    bool Version3 = true;                       // false: the older layout
    std::vector<int64_t> ListFileLines;         // [i - 1]: the line naming field i's list file
};

// A place in the file and what is wrong there.
struct ProjectFault {
    int64_t Line = 0;                           // 1-based
    std::string Description;
};

struct ParsedProject {
    // Empty when the file is damaged (a count or the kind sum that cannot be read, the file
    // ending where more is expected, a line too long): Damage then says where.
    std::optional<ProjectData> Project;
    ProjectFault Damage;
    // The first value that could not be taken (the field keeps its value, reading went on).
    std::optional<ProjectFault> Skipped;
};

// Reads a project from the bytes of its file. The tables come sized as for reading (and grown to
// the file's counts), filled from index 1, with counters equal to the file's counts; a file of the
// older layout gives the default spine colours, size and flags, pictures with AutoScale 0 and the
// spine shown.
ParsedProject ParseProject(std::string_view bytes);

// The file's bytes for `project`. Negative Top and Left of text objects are written as 0. False,
// with the reason, when a value cannot be stored: a line break in a one-line value, a line too
// long to be read back, a file larger than MaxProjectFileBytes.
bool ComposeProject(const ProjectData& project, std::string& bytes, std::string* refusal = nullptr);
// The same for a project whose parts are kept elsewhere (the shared state), without a copy of them.
bool ComposeProject(int16_t kindSum, const SpineSettings& spine, const std::array<BackRec, 17>& backgrounds,
                    const ProjectTables& tables, std::string& bytes, std::string* refusal = nullptr);

// Whether the project file can hold a text object's text: no line of it (the text split at each CR
// or LF) longer than the reader takes. ComposeProject measures every text so.
bool TextFitsProjectFile(std::string_view text);
