#include "runtime/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

bool Fail(std::string* errorText, int error)
{
    if (errorText)
        *errorText = std::strerror(error);
    return false;
}

// The file that is really replaced: the target of a symbolic link, so the link stays a link.
std::string Target(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;   // a dangling link is replaced by the file
    std::string out(real);
    std::free(real);
    return out;
}

// A new, empty file beside `target` with a name no one else uses; -1 with errno set on failure.
// Created with the usual mode less the umask, as any new file of the user.
int CreateTemporary(const std::string& target, std::string& name)
{
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    // Short enough for any file system's name limit, whatever the length of the target's name.
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    base.resize(std::min<size_t>(base.size(), 120));
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int i = 0; i < 8; ++i)
            suffix += digits[random() % (sizeof digits - 1)];
        name = folder + "." + base + "." + suffix + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, std::min<size_t>(left, size_t(1) << 30));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* errorText)
{
    if (path.empty())
        return Fail(errorText, ENOENT);
    if (path.find('\0') != std::string::npos)
        return Fail(errorText, EINVAL);
    const std::string target = Target(path);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return Fail(errorText, EISDIR);
    if (exists && !S_ISREG(old.st_mode)) {
        if (errorText)
            *errorText = "Not a regular file";
        return false;
    }

    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return Fail(errorText, errno);
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(errorText, error);
    };
    // The replacement keeps the old file's permissions.
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon(errno);
    // Every byte written, then on the disk: a full disk or a failing one shows here at the latest.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Fail(errorText, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Fail(errorText, error);
    }
    // The rename itself on the disk; a folder that cannot be synced has the file all the same.
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, std::max<size_t>(slash, 1));
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace rt
