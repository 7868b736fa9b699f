// Value-list files of character fields: a text file with one value per line, taken item by item
// (blanks in front dropped, a quoted value may hold commas, a comma also separates values, an
// empty line is an empty value). Only regular files are read; a file larger than MaxListBytes is
// refused as damaged before anything is read, and a value longer than 64 KiB ends the read as
// damaged. Every read stops as soon as it has the value it wants.
#pragma once
#include <functional>
#include <string>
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

} // namespace ValueList
