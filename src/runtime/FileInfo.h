// What the file system tells of a file or folder without opening it: its length and the local date
// and time of its last change. Nothing when the entry cannot be read.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Clock.h"

namespace rt {

std::optional<int64_t> FileLen(const std::string& path);
std::optional<DateTime> FileDateTime(const std::string& path);

} // namespace rt
