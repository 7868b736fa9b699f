// kestrova-decode: the program's picture decoder. Started by the program with an argument list,
//   kestrova-decode --parent PID --config FOLDER [--no-namespaces]
// it confines itself, says hello, then decodes one request after the other from standard input,
// replying on standard output (Protocol.h), until its input ends. What the libraries print goes to
// a buffer of its own; each reply carries its first line.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PictureFormat.h"
#include "platform/decoder/Decode.h"
#include "platform/decoder/Protocol.h"
#include "platform/decoder/Sandbox.h"

using namespace plat::decoder;

namespace {

// Reads or writes the whole buffer; false when the line ends or breaks first.
bool Transfer(int fd, void* buffer, size_t size, bool write)
{
    auto* p = static_cast<uint8_t*>(buffer);
    while (size > 0) {
        const ssize_t n = write ? ::write(fd, p, size) : ::read(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool ReadAll(int fd, void* buffer, size_t size) { return Transfer(fd, buffer, size, false); }
bool WriteAll(int fd, const void* buffer, size_t size) { return Transfer(fd, const_cast<void*>(buffer), size, true); }

// The first line the libraries printed since the last call (libwmf alone can print tens of
// thousands), and the buffer emptied.
std::string TakeFirstMessage(int messages)
{
    char text[kMaxText] = {};
    const ssize_t n = ::pread(messages, text, sizeof text - 1, 0);
    ::ftruncate(messages, 0);
    ::lseek(messages, 0, SEEK_SET);
    std::string line;
    for (ssize_t i = 0; i < n; ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            if (!line.empty())
                break;
            continue;
        }
        line += text[i];
    }
    return line;
}

std::string FindProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path && *path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/') {
            const std::string candidate = folder + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

bool SendReply(const Result& result)
{
    plat::decoder::Reply reply;
    const std::string error = result.error.substr(0, kMaxText);
    const std::string message = result.message.substr(0, kMaxText);
    reply.ok = result.ok ? 1 : 0;
    reply.naturalWidth = result.naturalWidth;
    reply.naturalHeight = result.naturalHeight;
    if (result.ok) {
        reply.width = result.width;
        reply.height = result.height;
        reply.alpha = result.alpha ? 1 : 0;
    }
    reply.errorLength = uint32_t(error.size());
    reply.messageLength = uint32_t(message.size());
    return WriteAll(1, &reply, sizeof reply) && WriteAll(1, error.data(), error.size()) &&
           WriteAll(1, message.data(), message.size()) &&
           (!result.ok || WriteAll(1, result.pixels.data(), result.pixels.size() * sizeof(uint32_t)));
}

}  // namespace

int main(int argc, char** argv)
{
    SandboxOptions sandbox;
    std::string config;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--parent" && i + 1 < argc)
            sandbox.parent = pid_t(std::atol(argv[++i]));
        else if (arg == "--config" && i + 1 < argc)
            config = argv[++i];
        else if (arg == "--no-namespaces")
            sandbox.namespaces = false;
    }
    // Only standard input, output and error come from the program.
    ::close_range(3, ~0U, 0);

    // The shipped font map, reached through a handle opened now: the folder may lie under /tmp,
    // which the sandbox replaces, or on a path the decoder may no longer walk.
    std::string configPath;
    if (!config.empty()) {
        const int folder = ::open(config.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0)
            configPath = "/proc/self/fd/" + std::to_string(folder);
    }
    const int messages = ::memfd_create("kestrova-decode-messages", MFD_CLOEXEC);
    if (messages >= 0)
        ::dup2(messages, 2);

    const SandboxReport report = EnterSandbox(sandbox);
    Options options;
    options.workFolder = report.workFolder;
    options.ghostscript = FindProgram("gs");
    if (!report.workFolder.empty()) {
        ::chdir(report.workFolder.c_str());
        for (const char* name : {"TMPDIR", "TMP", "TEMP", "MAGICK_TMPDIR"})
            ::setenv(name, report.workFolder.c_str(), 1);
    } else {
        options.ghostscript.clear();   // nowhere to work in: EPS fails with a reason
    }
    if (!configPath.empty())
        ::setenv("MAGICK_CONFIGURE_PATH", configPath.c_str(), 1);
    ::setenv("OMP_NUM_THREADS", "1", 1);
    InitPictureLibrary(argv[0]);

    Hello hello;
    hello.sandbox = report.flags;
    hello.folderLength = uint32_t(report.workFolder.size());
    if (!WriteAll(1, &hello, sizeof hello) || !WriteAll(1, report.workFolder.data(), report.workFolder.size()))
        return 1;

    std::vector<uint8_t> bytes;
    for (;;) {
        Request request;
        if (!ReadAll(0, &request, sizeof request))
            break;   // the program closed the line: done
        if (request.magic != kRequestMagic || request.length > uint64_t(plat::kMaxPictureFileBytes))
            return 2;
        bytes.resize(size_t(request.length));
        bytes.shrink_to_fit();
        if (!ReadAll(0, bytes.data(), bytes.size()))
            break;
        LimitCpuForNextPicture(request.cpuSeconds);
        Result result = Decode(request, bytes.data(), bytes.size(), options);
        if (!report.workFolder.empty())
            EmptyFolder(report.workFolder);
        const std::string printed = messages >= 0 ? TakeFirstMessage(messages) : std::string();
        if (!printed.empty())
            result.message = printed;
        if (!SendReply(result))
            break;
    }
    if (report.privateFolder) {
        EmptyFolder(report.workFolder);
        ::rmdir(report.workFolder.c_str());
    }
    return 0;
}
