// The fonts list Fonts.lst: the last font index (count less one), then the names of the fonts the
// program can print with, sorted without regard to case. Kept up to date at start-up for other
// programs; the program itself reads only its first line.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Where the fonts list lives: Fonts.lst in the user's data folder (made when first asked for).
std::string FontsListFilePath();

enum class FontsListResult {
    UpToDate,    // the recorded count matched: nothing read, nothing written
    Rewritten,   // the whole list was written anew
    WriteFailed  // the new list could not be written; the old file is as it was
};

// Called after each name of a list being written: the name's index and the last index.
using FontsListProgress = std::function<void(int index, int lastIndex)>;

// Rewrites the list at `path` from `fontNames` unless the file already records their count. The
// new list is built whole and then put in place at once, so an interrupted start never leaves a
// list that looks current. `error` gets the system's text when the write fails.
FontsListResult RefreshFontsList(const std::string& path, const std::vector<std::string>& fontNames,
                                 const FontsListProgress& progress = {}, std::string* error = nullptr);

// The same with the fonts of the printer service.
FontsListResult RefreshFontsList(const std::string& path, const FontsListProgress& progress = {},
                                 std::string* error = nullptr);

// Font names in the list's order: without regard to case, names equal but for case in the order given.
std::vector<std::string> SortFontNames(std::vector<std::string> names);
