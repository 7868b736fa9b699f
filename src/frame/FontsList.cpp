/*
 * Keeps a text file of font names in step with a given list, rewriting it only when its first item
 * differs from the last index. A refresh reads that item, compares it, then sorts, writes and
 * commits. Nothing is shared between calls; the path, names and progress callback all come from
 * the caller.
 */
#include "frame/FontsList.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/Paths.h"
#include "platform/Printers.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "runtime/TextFile.h"

namespace {

// The last index the file records; none when the file is missing, empty or does not start with a
// number. Such a file is always rewritten: counting it as index 0 would leave a one-font machine
// without a list for good.
std::optional<int32_t> RecordedLastIndex(const std::string& path)
{
    rt::TextFileReader file;
    std::string item;
    if (!file.Open(path) || !file.InputItem(item))
        return std::nullopt;
    int32_t index = 0;
    if (rt::ParseNumber(item, rt::Width::Int32, index) != rt::ParseResult::Ok)
        return std::nullopt;
    return index;
}

}  // namespace

std::string FontsListFilePath()
{
    return plat::JoinPath(plat::DataFolder(), "Fonts.lst");
}

std::vector<std::string> SortFontNames(std::vector<std::string> names)
{
    // Each name travels with its lower-case key, so keys are made once and the original spelling
    // is what comes back: "Zapf", "arial", "Arial" gives "arial", "Arial", "Zapf".
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& n : names) {
        std::string key = rt::LCase(n);
        keyed.emplace_back(std::move(key), std::move(n));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    names.clear();
    for (auto& k : keyed)
        names.push_back(std::move(k.second));
    return names;
}

FontsListResult RefreshFontsList(const std::string& path, const std::vector<std::string>& fontNames,
                                 const FontsListProgress& progress, std::string* error)
{
    // Three fonts give 2; no fonts give -1, and then the loop below writes no names. The cast
    // comes before the subtraction to keep it signed.
    const int32_t lastIndex = static_cast<int32_t>(fontNames.size()) - 1;
    const std::optional<int32_t> recorded = RecordedLastIndex(path);
    if (recorded && *recorded == lastIndex)
        return FontsListResult::UpToDate;

    const std::vector<std::string> sorted = SortFontNames(fontNames);
    rt::TextFileWriter file(path);
    file.PrintNumber32(lastIndex);
    for (int32_t i = 0; i <= lastIndex; ++i) {
        file.PrintLine(sorted[size_t(i)]);
        // An empty std::function throws when called, and the default argument is empty.
        if (progress)
            progress(i, lastIndex);
    }
    return file.Commit(error) ? FontsListResult::Rewritten : FontsListResult::WriteFailed;
}

FontsListResult RefreshFontsList(const std::string& path, const FontsListProgress& progress, std::string* error)
{
    return RefreshFontsList(path, plat::Printers().FontNames(), progress, error);
}
