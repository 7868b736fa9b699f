// QLockFile writes the holder's pid, program name and host into the file and holds a native lock
// on it, so a lock of a dead process is recognised as stale and taken over.
#include "platform/SingleInstance.h"

#include <QLockFile>

#include "platform/Paths.h"

namespace plat {

struct InstanceLock::Impl {
    explicit Impl(const QString& path) : file(path) { file.setStaleLockTime(0); }
    QLockFile file;
};

InstanceLock::InstanceLock(std::string lockPath)
    : path_(lockPath.empty() ? JoinPath(RuntimeFolder(), "kestrova.lock") : std::move(lockPath)),
      impl_(std::make_unique<Impl>(QString::fromUtf8(path_.c_str())))
{
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::TryAcquire(std::string* error)
{
    heldByAnother_ = false;
    if (impl_->file.isLocked())
        return true;
    if (impl_->file.tryLock(0))
        return true;
    heldByAnother_ = impl_->file.error() == QLockFile::LockFailedError;
    if (error) {
        switch (impl_->file.error()) {
        case QLockFile::LockFailedError: *error = "another copy of the program holds " + path_; break;
        case QLockFile::PermissionError: *error = "no permission to create " + path_; break;
        default: *error = "cannot create " + path_; break;
        }
    }
    return false;
}

bool InstanceLock::IsHeld() const { return impl_->file.isLocked(); }

void InstanceLock::Release() { impl_->file.unlock(); }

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
    // Only a live holder makes this a second copy; a folder we cannot write must not stop the program.
    return !lock->HeldByAnother();
}

void ReleaseSingleInstance() { ProgramLock().reset(); }

}  // namespace plat
