// Value-list files of character fields: a text file with one value per line, taken item by item
// (blanks in front dropped, a quoted value may hold commas, a comma also separates values, an
// empty line is an empty value). Only regular files are read; a value longer than 64 KiB ends the
// read as damaged.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ValueList {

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
