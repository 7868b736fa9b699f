// Enters the picture decoder's confinement (the decoder's own code) and reports what is left:
//   sandbox_probe FILE [--no-namespaces]
// prints "flags N", "net <its network namespace>", "socket OK|<errno name>" and
// "read OK|<errno name>" (opening FILE).
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/decoder/Sandbox.h"

namespace {

const char* Outcome(int result) { return result >= 0 ? "OK" : strerrorname_np(errno); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    plat::decoder::SandboxOptions options;
    options.namespaces = !(argc > 2 && std::strcmp(argv[2], "--no-namespaces") == 0);
    const plat::decoder::SandboxReport report = plat::decoder::EnterSandbox(options);
    std::printf("flags %u\n", report.flags);
    char net[128] = {};
    if (::readlink("/proc/self/ns/net", net, sizeof net - 1) < 0)
        std::strcpy(net, "?");
    std::printf("net %s\n", net);
    std::printf("socket %s\n", Outcome(::socket(AF_INET, SOCK_STREAM, 0)));
    std::printf("read %s\n", Outcome(::open(argv[1], O_RDONLY)));
    if (report.privateFolder)
        ::rmdir(report.workFolder.c_str());
    return 0;
}
