/*
 * Asks the file system for a file's length and local modification time through one shared stat
 * helper.
 */
#include "runtime/FileInfo.h"

#include <ctime>
#include <sys/stat.h>

namespace rt {

namespace {

std::optional<struct stat> Stat(const std::string& path)
{
    struct stat info {};
    // A path with an embedded zero byte is refused, since c_str() would end there and name another
    // file.
    if (path.empty() || path.find('\0') != std::string::npos || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

} // namespace

std::optional<int64_t> FileLen(const std::string& path)
{
    const std::optional<struct stat> info = Stat(path);
    if (!info)
        return std::nullopt;
    return static_cast<int64_t>(info->st_size);
}

std::optional<DateTime> FileDateTime(const std::string& path)
{
    const std::optional<struct stat> info = Stat(path);
    if (!info)
        return std::nullopt;
    std::tm local {};
    if (!::localtime_r(&info->st_mtime, &local))
        return std::nullopt;
    // tm counts years from 1900 and months from 0: 99 and 5 mean June 1999.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace rt
