/*
 * Reads a regular file whole, up to a size limit, and reports a missing file apart from other
 * failures.
 */
#include "runtime/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

ReadBytesResult ReadFileBytes(const std::string& path, std::string& bytes, std::string* errorText, int64_t maxBytes)
{
    bytes.clear();
    auto fail = [&](const char* why) {
        if (errorText)
            *errorText = why;
        return ReadBytesResult::Failed;
    };
    if (path.empty() || path.find('\0') != std::string::npos)
        return fail(std::strerror(ENOENT));
    // O_NONBLOCK lets the open of a pipe without a writer return at once; the fstat below then
    // refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadBytesResult::Missing;
        return fail(std::strerror(errno));
    }
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    // Saved before close, which may change errno.
    const int statError = errno;
    if (!stated || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        ::close(fd);
        if (!stated)
            return fail(std::strerror(statError));
        if (S_ISDIR(st.st_mode))
            return fail(std::strerror(EISDIR));
        return fail(S_ISREG(st.st_mode) ? std::strerror(EFBIG) : "Not a regular file");
    }
    bytes.resize(size_t(st.st_size));
    size_t done = 0;
    for (;;) {
        // A full buffer always gets room for another read, as only a read of 0 bytes proves the
        // end. A 10-byte file reads 10, grows to 4106, reads 0 and is cut back to 10.
        if (done == bytes.size())
            bytes.resize(done + 4096);   // it grew since it was measured
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            bytes.clear();
            return fail(std::strerror(e));
        }
        if (n == 0)
            break;
        done += size_t(n);
        // The limit is tested again because the file may have grown past its measured size.
        if (int64_t(done) > maxBytes) {
            ::close(fd);
            bytes.clear();
            return fail(std::strerror(EFBIG));
        }
    }
    ::close(fd);
    bytes.resize(done);
    return ReadBytesResult::Ok;
}

} // namespace rt
