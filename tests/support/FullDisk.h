// Writes that meet a full disk, on a real file system and with the system's real error.
//
// Where the test command mounted its small tmpfs (it does when it runs as root, and names it in
// KESTROVA_TEST_SMALL_FS), the test's folder is made on it and, for the length of Run, the file
// system is filled until only `freeBytes` are left: writes fail with ENOSPC. Tests that use it take
// turns (a lock on the file system), since they share its room.
//
// Elsewhere the test runs again in a fresh process of its own (support/FreshProcess.h) on the same
// folder, and there Run sets the file size limit (RLIMIT_FSIZE) to `freeBytes`, with SIGXFSZ
// ignored, so a write past it fails with EFBIG; the action runs in that process and what it
// returns comes back to the test. Either way the action's result is all the test gets back: what
// it wants to check of the program's state goes into that text.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

class FullDisk {
public:
    explicit FullDisk(size_t freeBytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // An empty folder of the test's own; put the old files here before Run.
    const std::string& Folder() const { return folder_; }
    // The text the system gives for the failure these writes meet.
    std::string ExpectedError() const;
    // "tmpfs" or "file size limit", for the test's trace.
    const char* Kind() const { return onTmpfs_ ? "tmpfs" : "file size limit"; }

    // Runs `action` with the disk full and gives back what it returned.
    std::string Run(const std::function<std::string()>& action);

private:
    size_t free_;
    bool onTmpfs_ = false;
    bool limited_ = false;   // the fresh process that meets the file size limit
    int lock_ = -1;
    std::string root_, folder_;
};
