// Value-list files of character fields: a text file with one value per line, taken item by item
// (blanks in front dropped, a quoted value may hold commas, a comma also separates values, an
// empty line is an empty value). Only regular files are read; a file larger than MaxListBytes is
// refused as damaged before anything is read, and a value longer than 64 KiB ends the read as
// damaged. Every read stops as soon as it has the value it wants.
//
// Written from the field dialog's list box: its lines as they stand, CR LF after each, one line end
// added when the text has none at its end (an empty box writes one empty line). A line that holds
// a comma and no double quote is written between double quotes, so that it reads back as the one
// value it shows; every other line is written unchanged.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ValueList {

// The largest list file read: far beyond any list a person keeps, small enough to read at once.
constexpr long long MaxListBytes = 64LL * 1024 * 1024;

// Hands each value to `take` in file order until it returns false or the file ends. False when the
// file cannot be opened or the read ended on an error (errorText then says why, naming the file);
// the values handed over before the error stay handed over.
bool ForEachValue(const std::string& path, const std::function<bool(const std::string&)>& take,
                  std::string* errorText = nullptr);

// Every value of the file.
bool ReadAll(const std::string& path, std::vector<std::string>& values, std::string* errorText = nullptr);

// The first value that is not empty; empty when the file holds none.
bool FirstNonEmpty(const std::string& path, std::string& value, std::string* errorText = nullptr);

// Where a shown value stands in a list, for the steps from it to the next one.
enum class NextValue {
    Found,        // `next` holds the value after the first one equal to the shown value
    Last,         // the shown value is the list's last
    Absent,       // no value of the list equals it
    Unreadable,   // the list cannot be opened or is damaged (errorText says why)
};
// The value after the first one equal to `shown` (exactly: case and blanks count).
NextValue ValueAfter(const std::string& path, const std::string& shown, std::string& next,
                     std::string* errorText = nullptr);

// The bytes of a list file holding `text`, the list box's text (lines ended by CR LF, LF or CR).
std::string ComposeList(std::string_view text);
// Writes ComposeList(text) whole over `path`. On failure the old file is as it was and errorText
// holds the system's text and the path.
bool WriteList(const std::string& path, std::string_view text, std::string* errorText = nullptr);

} // namespace ValueList
