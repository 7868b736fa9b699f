// Makes `path`, a folder inside the test's own temporary folder `root`, one the test cannot write
// into, also when the tests run as root: root ignores the mode bits, so the test then acts with the
// rights of "nobody" until the guard ends. Use it around the write only.
#pragma once
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class UnwritableFolder {
public:
    UnwritableFolder(const std::string& root, const std::string& path) : path_(path)
    {
        ::chmod(path_.c_str(), 0555);
        if (::geteuid() == 0) {
            ::chmod(root.c_str(), 0755); // nobody may pass through, not write
            asRoot_ = ::seteuid(65534) == 0;
        }
    }
    ~UnwritableFolder()
    {
        if (asRoot_)
            (void)::seteuid(0);
        ::chmod(path_.c_str(), 0755);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    std::string path_;
    bool asRoot_ = false;
};
