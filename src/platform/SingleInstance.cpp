// The lock is the system's lock on an open file (flock), not what the file holds: it lasts exactly
// as long as the process that took it, so a lock file left by a copy that died, or one with any
// content at all, stands in nobody's way. Only a copy that runs holds it.
#include "platform/SingleInstance.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace plat {

struct InstanceLock::Impl {
    int fd = -1;
};

namespace {

// Clears the lock's place of anything that is not a plain file: a folder, a pipe, a link (never
// followed: it could name any file of the user's), a device node or a socket.
bool ClearPlace(const std::string& path, std::string* error)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return true;
    std::error_code ec;
    if (S_ISDIR(st.st_mode))
        std::filesystem::remove_all(path, ec);
    else if (::unlink(path.c_str()) != 0)
        ec = std::error_code(errno, std::generic_category());
    if (ec && error)
        *error = "cannot remove what stands at " + path + ": " + ec.message();
    return !ec;
}

bool SameFile(int fd, const std::string& path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

InstanceLock::InstanceLock(std::string lockPath)
    : path_(lockPath.empty() ? JoinPath(RuntimeFolder(), "kestrova.lock") : std::move(lockPath)),
      impl_(std::make_unique<Impl>())
{
}

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::TryAcquire(std::string* error)
{
    heldByAnother_ = false;
    if (impl_->fd >= 0)
        return true;
    // Something may be put at the place between two steps; a few rounds settle it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!ClearPlace(path_, error))
            return false;
        // Not blocking and not following a link: a pipe put there meanwhile cannot hold the start.
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0) {
            if (errno == ELOOP || errno == ENXIO || errno == EISDIR)
                continue;   // a link, a pipe or a folder came first: clear it again
            if (error)
                *error = "cannot create " + path_ + ": " + std::strerror(errno);
            return false;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK) {
                heldByAnother_ = true;
                if (error)
                    *error = "another copy of the program is running (it holds " + path_ + ")";
            } else if (error) {
                *error = "cannot lock " + path_ + ": " + std::strerror(e);
            }
            return false;
        }
        // The file may have been removed or replaced since it was opened: a lock on a file no one
        // can find again locks nobody out.
        if (!SameFile(fd, path_)) {
            ::close(fd);
            continue;
        }
        // For a person who looks: which process holds it.
        const std::string note = std::to_string(::getpid()) + "\nkestrova\n";
        if (::ftruncate(fd, 0) == 0)
            (void)!::write(fd, note.data(), note.size());
        impl_->fd = fd;
        return true;
    }
    if (error)
        *error = "cannot take " + path_ + ": something keeps being put in its place";
    return false;
}

bool InstanceLock::IsHeld() const { return impl_->fd >= 0; }

void InstanceLock::Release()
{
    if (impl_->fd < 0)
        return;
    // Removed while still locked, so no one takes over a file that is about to go.
    if (SameFile(impl_->fd, path_))
        ::unlink(path_.c_str());
    ::close(impl_->fd);
    impl_->fd = -1;
}

namespace {
std::unique_ptr<InstanceLock>& ProgramLock()
{
    static std::unique_ptr<InstanceLock> lock;
    return lock;
}
}  // namespace

bool AcquireSingleInstance(std::string* error)
{
    auto& lock = ProgramLock();
    if (!lock)
        lock = std::make_unique<InstanceLock>();
    if (lock->TryAcquire(error))
        return true;
    // Only a running holder makes this a second copy; a folder we cannot write must not stop the program.
    return !lock->HeldByAnother();
}

void ReleaseSingleInstance() { ProgramLock().reset(); }

}  // namespace plat
