// The decoder program's confinement.
#include "platform/decoder/Sandbox.h"

#include <seccomp.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/decoder/Protocol.h"

namespace plat::decoder {
namespace {

constexpr uid_t kNobody = 65534;

bool SetLimit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    return ::setrlimit(resource, &limit) == 0;
}

bool WriteFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    return ::close(fd) == 0 && ok;
}

// A root caller's decoder becomes nobody: root would own every file it could reach.
bool LeaveRoot()
{
    if (::geteuid() != 0)
        return true;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0)
        return false;
    // The change of identity hands /proc/self to root; the decoder needs it (its namespace maps,
    // the font map's folder handle) as any process of its own has it.
    return ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0) == 0;
}

// Own user, mount and network namespaces: no network device but a downed loopback, and a fresh
// tmpfs over /tmp that is gone, whatever it holds, when the decoder and its children are.
bool EnterNamespaces()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0)
        return false;
    if (!WriteFile("/proc/self/setgroups", "deny") ||
        !WriteFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
        return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    return ::mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=1g,mode=0700") == 0;
}

std::string MakePrivateFolder()
{
    for (const char* base : {static_cast<const char*>(std::getenv("TMPDIR")), "/tmp"}) {
        if (!base || !*base)
            continue;
        std::string path = std::string(base) + "/kestrova-decode-XXXXXX";
        if (::mkdtemp(path.data()))
            return path;
    }
    return {};
}

bool DropCapabilities()
{
    // Nothing the decoder starts can gain a capability back: the bounding set goes first.
    for (int cap = 0; cap <= CAP_LAST_CAP; ++cap)
        ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    return ::syscall(SYS_capset, &header, data) == 0;
}

bool RefuseSockets()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        return false;
    const bool ok = seccomp_rule_add(filter, SCMP_ACT_ERRNO(EACCES), SCMP_SYS(socket), 0) == 0 &&
                    seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok;
}

}  // namespace

SandboxReport EnterSandbox(const SandboxOptions& options)
{
    SandboxReport report;
    // A file that grows past its limit fails its write rather than ending the decoder.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    const bool limits = SetLimit(RLIMIT_CORE, 0) && SetLimit(RLIMIT_AS, options.addressSpace) &&
                        SetLimit(RLIMIT_FSIZE, options.fileSize) && SetLimit(RLIMIT_NOFILE, 256);
    if (limits)
        report.flags |= kLimits;

    const bool unprivileged = LeaveRoot();
    if (options.namespaces && EnterNamespaces()) {
        report.flags |= kOwnNamespaces;
        report.workFolder = "/tmp";
    } else {
        report.workFolder = MakePrivateFolder();
        report.privateFolder = !report.workFolder.empty();
    }
    const bool noCapabilities = DropCapabilities();
    const bool noNewPrivileges = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    if (unprivileged && noCapabilities && noNewPrivileges)
        report.flags |= kNoPrivileges;
    if (RefuseSockets())
        report.flags |= kSocketsRefused;

    // Set last: a change of identity clears it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (options.parent != 0 && ::getppid() != options.parent)
        std::_Exit(0);
    return report;
}

void LimitCpuForNextPicture(unsigned seconds)
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const rlim_t used = rlim_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1;
    rlimit cpu{};
    ::getrlimit(RLIMIT_CPU, &cpu);
    cpu.rlim_cur = cpu.rlim_max == RLIM_INFINITY ? used + seconds : std::min<rlim_t>(used + seconds, cpu.rlim_max);
    ::setrlimit(RLIMIT_CPU, &cpu);
}

void EmptyFolder(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (::unlinkat(fd, entry->d_name, 0) != 0 && (errno == EISDIR || errno == EPERM)) {
            const std::string inner = folder + "/" + entry->d_name;
            EmptyFolder(inner);
            ::unlinkat(fd, entry->d_name, AT_REMOVEDIR);
        }
    }
    ::closedir(dir);
}

}  // namespace plat::decoder
