/*
 * Builds a disc's section of the title file and adds it to the file. DiscId makes the name for the
 * section's heading, Section formats the text in memory, and AppendSection writes the old bytes
 * and the new text together.
 */
#include "dialogs/CdPlayerFile.h"

#include <vector>

#include "runtime/FileBytes.h"
#include "runtime/Strings.h"
#include "runtime/TextFile.h"

namespace CdPlayerFile {

std::string DiscId(std::string_view volumeSerial)
{
    std::string id;
    bool met = false;   // a character other than "0" seen
    for (char c : rt::Trim(volumeSerial)) {
        if (c == '0' && !met)
            continue;
        // From here on zeros are kept, so "-0A" gives "0A".
        met = true;
        if (c != '-')
            id += c;
    }
    return id;
}

std::string Section(const std::string& discId, const std::string& artist, const std::string& title, int numTracks,
                    std::string_view trackText)
{
    if (numTracks < 2)
        return {};
    std::vector<std::string> lines;
    std::string line;
    for (char c : trackText) {
        if (c == '\r') {
            lines.push_back(std::move(line));
            line.clear();
            if (int(lines.size()) == numTracks)
                break;
        } else if (c != '\n') {
            line += c;
        }
    }
    // Missing lines become empty ones, which keeps the index in the loop below in range.
    lines.resize(size_t(numTracks));

    const std::string end = "\r\n";
    std::string s = "[" + discId + "]" + end;
    s += "Artist=" + artist + end;
    s += "Title=" + title + end;
    s += "numtracks=" + std::to_string(numTracks) + end;
    std::string order = "order=";
    // Tracks count from 0: three tracks give keys 0 to 2 and "order=0 1 2 ".
    for (int k = 0; k < numTracks; ++k) {
        s += std::to_string(k) + "=" + lines[size_t(k)] + end;
        order += std::to_string(k) + " ";
    }
    s += order + end;
    s += "numplay= " + std::to_string(numTracks) + end;
    return s;
}

bool AppendSection(const std::string& path, std::string_view section, std::string* errorText)
{
    std::string old;
    // Without the old bytes, writing would lose the earlier sections.
    if (rt::ReadFileBytes(path, old, errorText) == rt::ReadBytesResult::Failed)
        return false;
    rt::TextFileWriter file(path);
    file.Print(old);
    file.Print(section);
    return file.Commit(errorText);
}

} // namespace CdPlayerFile
