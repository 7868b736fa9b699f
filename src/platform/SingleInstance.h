// Tells a second running copy of the program apart from a first one, with a lock file in the
// user's runtime folder. Only a copy that runs holds the lock: a file left behind by a process that
// died, a file with any content, or anything else found at the lock's place (a folder, a pipe, a
// link) is taken over.
#pragma once
#include <memory>
#include <string>

namespace plat {

class InstanceLock {
public:
    // The lock file; by default "kestrova.lock" in the runtime folder.
    explicit InstanceLock(std::string lockPath = {});
    ~InstanceLock();   // releases the lock
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock (or already held it); false while another
    // live process holds it, or when the lock file cannot be made (error says why in both cases).
    bool TryAcquire(std::string* error = nullptr);
    bool IsHeld() const;
    // After a failed TryAcquire: true when a live process holds the lock (not a folder problem).
    bool HeldByAnother() const { return heldByAnother_; }
    void Release();
    const std::string& Path() const { return path_; }

private:
    struct Impl;
    std::string path_;
    bool heldByAnother_ = false;
    std::unique_ptr<Impl> impl_;
};

// The program's own lock, held until the process ends: true for the first running copy, false for
// a second one. A lock file that cannot be made at all lets the program run (error says why).
bool AcquireSingleInstance(std::string* error = nullptr);
void ReleaseSingleInstance();

}  // namespace plat
