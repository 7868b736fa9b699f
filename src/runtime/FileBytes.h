// A whole file's bytes as they are, for writers that keep what a file held and add to it.
#pragma once
#include <cstdint>
#include <string>

namespace rt {

enum class ReadBytesResult { Ok, Missing, Failed };

// Reads the regular file at `path` whole into `bytes`. Missing when there is no file of that name;
// Failed when it cannot be read, is no regular file or is larger than `maxBytes` (errorText then
// holds the system's text). A pipe or a device at the path is never waited on.
ReadBytesResult ReadFileBytes(const std::string& path, std::string& bytes, std::string* errorText = nullptr,
                              int64_t maxBytes = 64 * 1024 * 1024);

} // namespace rt
