/*
 * Turns scanned entries into the text of a listing. FilesListing and DirectoriesListing filter and
 * sort through ListingOrder, then add one line per entry from FileLine or DirectoryLine. TrackLine
 * serves audio discs and shares SizeColumn with the file lines. Columns are made with blanks
 * counted from the text's length, so they line up only in a fixed-width font.
 */
#include "dialogs/DiscListing.h"

#include <algorithm>

#include "runtime/Convert.h"
#include "runtime/DateFormats.h"
#include "runtime/Strings.h"

namespace {

std::string Blanks(int n)
{
    // A negative count means the text already passed its column; converted to size_t it would ask
    // for a huge string.
    return n > 0 ? std::string(size_t(n), ' ') : std::string();
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The entries of one kind, dot entries left out, in the order of `key` without regard to case;
// keys equal but for case in byte order, so the folder's reading order does not show.
template <class Key>
std::vector<ScanEntry> ListingOrder(std::vector<ScanEntry> entries, bool folders, Key key)
{
    struct Keyed {
        std::string folded, shown;
        ScanEntry entry;
    };
    std::vector<Keyed> keyed;
    for (ScanEntry& e : entries) {
        const std::string name = NameOf(e.Path);
        if (e.IsFolder != folders || name.empty() || name[0] == '.')
            continue;
        // The key is taken before the entry is moved away, since it reads the entry's path.
        std::string shown = key(e);
        std::string folded = rt::LCase(shown);
        keyed.push_back({std::move(folded), std::move(shown), std::move(e)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // "b" and "B" fold to the same key, and byte order then puts "B" first. std::sort does not
        // keep the order of equal elements, so the second comparison is what makes the result
        // repeatable.
        return a.folded != b.folded ? a.folded < b.folded : a.shown < b.shown;
    });
    std::vector<ScanEntry> out;
    for (Keyed& k : keyed)
        out.push_back(std::move(k.entry));
    return out;
}

} // namespace

bool IsAudioDiscListing(const std::vector<std::string>& fileNames)
{
    // The size test comes first, so a shorter list is not indexed at 1.
    return fileNames.size() >= 2 && EndsWith(fileNames[1], "cda");
}

std::string SizeColumn(const std::string& name, int64_t size)
{
    const std::string s = rt::Str(size);
    // "readme.txt" (10) with " 1234" (5) gets 13 - 10 + 10 - 5 = 8 blanks, and 10 + 8 + 5 = 23.
    return name + Blanks(13 - rt::Len(name) + 10 - rt::Len(s)) + s + " Bytes";
}

std::string DateText(const rt::DateTime& t)
{
    if (rt::Len(rt::GeneralDate(t)) <= 8)
        return rt::DayMonthYear(t) + " 12:00:00 AM";
    return rt::DayMonthYear(t) + " " + rt::Time12(t);
}

std::string FileLine(const ScanEntry& file, bool withSize, bool withDate)
{
    const std::string name = NameOf(file.Path);
    std::string line = withSize ? SizeColumn(name, file.Size) : name;
    if (withDate && file.Time) {
        const int general = rt::Len(rt::GeneralDate(*file.Time));
        // A general date of 8 characters gets 12 blanks before it, one that also has a time gets
        // 2.
        line += Blanks(general <= 8 ? 20 - general : 2) + DateText(*file.Time);
    }
    return line;
}

std::string PathFromVolumeRoot(const std::string& path, const std::string& volumeRoot)
{
    // The closing slash keeps "/media/cd" from matching "/media/cd2/x". The root folder itself
    // lacks it, so its path is returned whole.
    std::string root = volumeRoot;
    if (root.empty() || root.back() != '/')
        root += '/';
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

std::string DirectoryLine(const ScanEntry& folder, const std::string& volumeRoot, bool withDate)
{
    std::string line = PathFromVolumeRoot(folder.Path, volumeRoot);
    // A path of 5 characters gets 18 blanks, so the date starts right after column 23.
    if (withDate && folder.Time)
        line += Blanks(23 - rt::Len(line)) + DateText(*folder.Time);
    return line;
}

std::string TrackLine(const std::string& name, int64_t size, bool withSize, const std::optional<std::string>& length)
{
    std::string line = withSize ? SizeColumn(name, size) : name;
    // A bare name is followed by 40 - 30 = 10 blanks whatever its length; with the size column,
    // the line's real length counts.
    if (length)
        line += Blanks(40 - (withSize ? rt::Len(line) : 30)) + *length;
    return line;
}

std::string FilesListing(std::vector<ScanEntry> entries, bool withSize, bool withDate)
{
    std::string listing;
    for (const ScanEntry& e : ListingOrder(std::move(entries), false, [](const ScanEntry& e) { return NameOf(e.Path); }))
        listing += FileLine(e, withSize, withDate) + ListingLineEnd;
    return listing;
}

std::string DirectoriesListing(std::vector<ScanEntry> entries, const std::string& volumeRoot, bool withDate)
{
    std::string listing;
    auto shown = [&](const ScanEntry& e) { return PathFromVolumeRoot(e.Path, volumeRoot); };
    for (const ScanEntry& e : ListingOrder(std::move(entries), true, shown))
        listing += DirectoryLine(e, volumeRoot, withDate) + ListingLineEnd;
    return listing;
}
