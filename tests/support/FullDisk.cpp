/*
 * Gives a test a folder where writes run out of room, in one of two ways. The constructor picks
 * the way: a small file system that it locks and Run fills, or an ordinary folder with a file size
 * limit. In the second way Run starts the same test again, the child builds its own FullDisk on
 * the shared folder, and its Run prints the action's result for the parent to read back.
 */
#include "support/FullDisk.h"

#include "support/FreshProcess.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string MakeFolder(const std::string& parent)
{
    std::string pattern = parent + "/full-disk-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    return ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

// A write may store only part of the bytes, so this goes on from where it stopped. On a full file
// system the last chunk is thus stored as far as it fits before the failure is returned.
bool WriteAllTo(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace

FullDisk::FullDisk(size_t freeBytes) : free_(freeBytes)
{
    const char* small = std::getenv("KESTROVA_TEST_SMALL_FS");
    struct stat st {};
    if (small && *small && ::stat(small, &st) == 0 && S_ISDIR(st.st_mode) && ::access(small, W_OK) == 0) {
        root_ = small;
        lock_ = ::open((root_ + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Waits until another holder lets go of the lock. If the lock can't be had, the file
        // system is not used and the code falls through to the other way.
        onTmpfs_ = lock_ >= 0 && ::flock(lock_, LOCK_EX) == 0;
    }
    const char* shared = std::getenv("KESTROVA_FULL_DISK_FOLDER");
    if (onTmpfs_) {
        folder_ = MakeFolder(root_);
    } else if (InFreshProcess() && shared && *shared) {
        folder_ = shared;   // the test's own folder, made by the process that started this one
        limited_ = true;
    } else {
        const char* tmp = std::getenv("TMPDIR");
        folder_ = MakeFolder(tmp && *tmp ? tmp : "/tmp");
    }
    EXPECT_FALSE(folder_.empty()) << "cannot make the test's folder";
}

FullDisk::~FullDisk()
{
    if (limited_)
        return;   // the folder belongs to the test's first process
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
    if (lock_ >= 0)
        ::close(lock_);   // and with it the lock
}

std::string FullDisk::ExpectedError() const
{
    return std::strerror(onTmpfs_ ? ENOSPC : EFBIG);
}

std::string FullDisk::Run(const std::function<std::string()>& action)
{
    if (onTmpfs_) {
        // Fill the file system, then give back what the test wants left free.
        const std::string filler = root_ + "/.filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0) << std::strerror(errno);
        const std::string chunk(64 * 1024, 'f');
        while (fd >= 0 && WriteAllTo(fd, chunk)) {
        }
        if (fd >= 0) {
            struct stat st {};
            ::fstat(fd, &st);
            // With a filler of 1048576 bytes and 4096 to leave free, the filler is cut to 1044480.
            // A filler smaller than the wanted room is cut to nothing.
            const off_t keep = st.st_size > off_t(free_) ? st.st_size - off_t(free_) : 0;
            EXPECT_EQ(::ftruncate(fd, keep), 0);
            ::close(fd);
        }
        std::string result = action();
        ::unlink(filler.c_str());
        return result;
    }

    constexpr const char* marker = "\n[full-disk result] ";
    if (limited_) {
        // The limit is on the size a file may reach, not on the total written. It does not touch
        // the pipe that carries stdout back to the parent.
        struct rlimit limit {rlim_t(free_), rlim_t(free_)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
        const std::string result = action();
        // Hex keeps line breaks and odd bytes of the result intact within one line of output:
        // "A\n" travels as 410a.
        std::string hex;
        for (unsigned char c : result) {
            static constexpr char digits[] = "0123456789abcdef";
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        std::printf("%s%s\n", marker, hex.c_str());
        std::fflush(stdout);
        // Leaves at once with status 0, which the parent needs to see a success, and without
        // running the rest of the test or any destructors.
        _exit(0);   // the test's checks run in the process that started this one
    }

    const std::string output = RunInFreshProcess({{"KESTROVA_FULL_DISK_FOLDER", folder_}});
    // The last marker is taken, since the output before it may hold other text.
    const size_t at = output.rfind(marker);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no result from the fresh process:\n" << output;
        return {};
    }
    std::string result;
    // Reads two digits at a time and stops at the line break after the hex.
    for (size_t i = at + std::strlen(marker); i + 1 < output.size() && std::isxdigit(static_cast<unsigned char>(output[i]));
         i += 2)
        result += static_cast<char>(std::stoi(output.substr(i, 2), nullptr, 16));
    return result;
}
