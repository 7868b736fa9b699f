// The program's side of the decoder program.
#include "platform/PictureDecoder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Paths.h"
#include "platform/decoder/Protocol.h"

// Runs one child process that decodes pictures and talks to it over a socket pair. Decode starts
// the child when none is running, sends a request header and the picture's bytes, then reads back
// a reply header, two texts and the pixels, all against one deadline. The socket, the process id
// and the folder name are shared by the methods, and Kill resets them together after a failure, so
// the next call starts afresh. Nothing locks this state, so calls have to come one at a time.
extern char** environ;

namespace plat::detail {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kDecoderName = "kestrova-decode";
constexpr int kStartMs = 10000;   // starting it: the library reads its configuration first

std::string DecoderProgram()
{
    // Without an application object there is no executable folder to ask for; the empty string is
    // skipped below.
    const std::string besideExecutable =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toStdString() : std::string();
    for (const std::string& folder : {besideExecutable, ProgramFolder()}) {
        if (folder.empty())
            continue;
        const std::string path = JoinPath(folder, kDecoderName);
        if (::access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

// Removes a folder the decoder worked in and left behind when it was killed: only a real folder of
// its own name, and nothing a link inside it points at.
void RemoveLeftFolder(const std::string& folder)
{
    const auto slash = folder.find_last_of('/');
    // The 16 characters compared are the whole prefix: "/tmp/kestrova-decode-x1" passes,
    // "/tmp/other" is refused, and so is a relative path.
    if (folder.empty() || folder[0] != '/' || slash == std::string::npos ||
        folder.compare(slash + 1, 16, "kestrova-decode-") != 0)
        return;
    // lstat does not follow a link, so a link that bears the folder's name is left alone.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    if (DIR* dir = ::opendir(folder.c_str())) {
        const int fd = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            ::unlinkat(fd, entry->d_name, 0);   // the decoder makes no folders of its own
        }
        ::closedir(dir);
    }
    ::rmdir(folder.c_str());
}

class Decoder {
public:
    ~Decoder() { Stop(); }

    DecoderReply Decode(const QByteArray& bytes, PictureFormat format, PixelSize box, bool keep)
    {
        DecoderReply out;
        // Started before the deadline is set, so the time the start takes is not charged to the
        // picture.
        if (!Running() && !Start(&out.error))
            return out;
        const int limitMs = DecodeTimeLimitMs(box);
        const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);

        decoder::Request request;
        request.format = uint32_t(format);
        request.boxWidth = box.width;
        request.boxHeight = box.height;
        request.keepProportions = keep ? 1 : 0;
        // Rounded up to whole seconds: a box of 3000 x 2000 gives 4750 ms, which becomes 5 seconds
        // of CPU time.
        request.cpuSeconds = unsigned((limitMs + 999) / 1000);
        request.length = uint64_t(bytes.size());
        decoder::Reply reply;
        Io io = Send(&request, sizeof request, deadline);
        if (io == Io::Done)
            io = Send(bytes.constData(), size_t(bytes.size()), deadline);
        if (io == Io::Done)
            io = Receive(&reply, sizeof reply, deadline);
        // The lengths are checked before the two strings below are sized by them.
        if (io == Io::Done && (reply.magic != decoder::kReplyMagic || reply.errorLength > decoder::kMaxText ||
                               reply.messageLength > decoder::kMaxText))
            io = Io::Broken;
        // An empty text needs no special case: receiving zero bytes is done at once, without
        // waiting.
        std::string error(io == Io::Done ? reply.errorLength : 0, '\0');
        std::string message(io == Io::Done ? reply.messageLength : 0, '\0');
        if (io == Io::Done)
            io = Receive(error.data(), error.size(), deadline);
        if (io == Io::Done)
            io = Receive(message.data(), message.size(), deadline);
        // Nothing the decoder says is taken on trust: the size it names is checked before any
        // memory is given to it.
        const PixelSize size{reply.width, reply.height};
        const PixelSize natural{reply.naturalWidth, reply.naturalHeight};
        if (io == Io::Done && reply.ok && (!WithinLimits(size) || !WithinLimits(natural)))
            io = Io::Broken;
        QImage image;
        if (io == Io::Done && reply.ok) {
            // Both formats take four bytes a pixel, so rows have no padding and the pixels arrive
            // as one block: 100 x 50 is 20000 bytes.
            image = QImage(size.width, size.height, reply.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            io = image.isNull() ? Io::Broken
                                : Receive(image.bits(), size_t(image.sizeInBytes()), deadline);
        }
        // After a broken or late exchange the rest of an old reply could still arrive and be read
        // as the next picture's, so the process cannot be kept.
        if (io != Io::Done) {
            Kill();
            out.error = Failure(io, limitMs);
            return out;
        }
        out.natural = natural;
        // A refusal that arrived whole is an ordinary answer: the decoder stays up for the next
        // picture.
        out.error = reply.ok ? std::string() : (error.empty() ? "the picture could not be decoded" : error);
        out.message = message;
        if (reply.ok)
            out.image = std::move(image);
        return out;
    }

    // A failed start leaves pid_ at 0, which is what the caller gets; the reason is dropped.
    pid_t Pid()
    {
        std::string error;
        if (!Running())
            Start(&error);
        return pid_;
    }

    uint32_t Sandbox()
    {
        Pid();
        return sandbox_;
    }

    std::string PrivateFolder()
    {
        Pid();
        return folder_;
    }

    void SetExtraArguments(const std::vector<std::string>& arguments)
    {
        // The arguments are read only in Start, so a running decoder has to go first.
        Stop();
        extra_ = arguments;
    }

    // The line closed: the decoder empties its folder and ends; killed if it does not.
    void Stop()
    {
        if (pid_ <= 0)
            return;
        ::close(fd_);
        // Marked as closed, so that Kill below does not close the same number again.
        fd_ = -1;
        // Up to 100 waits of 10 ms, about a second in all, before it is killed.
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                RemoveLeftFolder(folder_);
                return;
            }
            ::usleep(10000);
        }
        Kill();
    }

private:
    enum class Io { Done, TimedOut, Broken };

    bool Running()
    {
        if (pid_ <= 0)
            return false;
        int status = 0;
        // Zero means the child is still alive; after any other result there is no child left to
        // wait for.
        if (::waitpid(pid_, &status, WNOHANG) == 0)
            return true;
        lastStatus_ = status;
        // It died between two pictures: what it leaves goes with it.
        pid_ = 0;
        // With pid_ already 0 this sends no signal, since the reaped id may belong to another
        // process by now; it only closes the socket and clears the folder.
        Kill();
        return false;
    }

    bool Start(std::string* error)
    {
        const std::string program = DecoderProgram();
        if (program.empty()) {
            *error = std::string("the picture decoder (") + kDecoderName + ") is missing beside the program";
            return false;
        }
        int sockets[2];
        // Close-on-exec on both ends: the child keeps only the copies made as its descriptors 0
        // and 1. If it also held the program's end, closing that end here would never reach it as
        // an end of input.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
            *error = std::string("the picture decoder cannot be started: ") + std::strerror(errno);
            return false;
        }
        std::vector<std::string> args = {program, "--parent", std::to_string(::getpid()), "--config", ProgramFolder()};
        args.insert(args.end(), extra_.begin(), extra_.end());
        // Holds pointers into the strings of args, which must therefore be complete by now and
        // outlive the spawn.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // A clean environment: the search path (for Ghostscript) and what the sanitizers read.
        std::vector<std::string> env = {"LC_ALL=C"};
        for (const char* name : {"PATH", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name))
                env.push_back(std::string(name) + "=" + value);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, sockets[1], 0);
        posix_spawn_file_actions_adddup2(&actions, sockets[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // A session of its own: one kill ends it and everything it started.
        sigset_t none, defaults;
        // An exec passes on blocked and ignored signals, so the mask is emptied and these signals
        // go back to their defaults, whatever the program has set for itself.
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int sig : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ})
            sigaddset(&defaults, sig);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        pid_t pid = 0;
        // posix_spawn returns the error number itself, so the message below is made from that and
        // not from errno.
        const int failed = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(sockets[1]);
        if (failed != 0) {
            ::close(sockets[0]);
            *error = std::string("the picture decoder cannot be started: ") + std::strerror(failed);
            return false;
        }
        // Set before the greeting is read, so that Kill can end the child and close the socket if
        // the greeting fails.
        pid_ = pid;
        fd_ = sockets[0];
        folder_.clear();
        sandbox_ = 0;

        const auto deadline = Clock::now() + std::chrono::milliseconds(kStartMs);
        decoder::Hello hello;
        Io io = Receive(&hello, sizeof hello, deadline);
        // The length is bounded before a string of that size is made.
        if (io == Io::Done && (hello.magic != decoder::kHelloMagic || hello.folderLength > 4096))
            io = Io::Broken;
        std::string folder(io == Io::Done ? hello.folderLength : 0, '\0');
        if (io == Io::Done)
            io = Receive(folder.data(), folder.size(), deadline);
        if (io != Io::Done) {
            // Kill comes first because Failure reads the exit status that Kill collects.
            Kill();
            *error = "the picture decoder did not start (" + Failure(io, kStartMs) + ")";
            return false;
        }
        sandbox_ = hello.sandbox;
        if (!(sandbox_ & decoder::kOwnNamespaces))
            folder_ = folder;   // a folder of the real file system: removed if it is left behind
        return true;
    }

    // Kills the decoder's whole session (Ghostscript with it) and removes what it left.
    void Kill()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        lastStatus_ = 0;
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::kill(pid_, SIGKILL);
            // A child that had already died keeps its own exit status despite the signals above,
            // so the real cause is what is collected here.
            while (::waitpid(pid_, &lastStatus_, 0) < 0 && errno == EINTR) {
            }
            pid_ = 0;
        }
        RemoveLeftFolder(folder_);
        folder_.clear();
    }

    // Why a picture failed, once Kill has reaped the decoder.
    std::string Failure(Io io, int limitMs) const
    {
        if (io == Io::TimedOut)
            return "the picture took longer than " + std::to_string((limitMs + 999) / 1000) + " seconds to decode";
        if (WIFSIGNALED(lastStatus_) && WTERMSIG(lastStatus_) == SIGXCPU)
            return "the picture took more CPU time than it may to decode";
        // SIGKILL is what Kill itself sends, so it says nothing about the cause and gets the
        // general message below.
        if (WIFSIGNALED(lastStatus_) && WTERMSIG(lastStatus_) != SIGKILL)
            return "the picture decoder stopped (signal " + std::to_string(WTERMSIG(lastStatus_)) + ")";
        return "the picture decoder stopped";
    }

    Io Send(const void* data, size_t size, Clock::time_point deadline)
    {
        return Transfer(const_cast<void*>(data), size, POLLOUT, deadline);
    }

    Io Receive(void* data, size_t size, Clock::time_point deadline) { return Transfer(data, size, POLLIN, deadline); }

    // Sends (POLLOUT) or receives (POLLIN) the whole buffer by the deadline.
    Io Transfer(void* data, size_t size, short direction, Clock::time_point deadline)
    {
        auto* p = static_cast<char*>(data);
        // A stream socket may take or give fewer bytes than asked, so this goes on until the whole
        // buffer is through.
        while (size > 0) {
            const Io ready = Wait(direction, deadline);
            if (ready != Io::Done)
                return ready;
            // MSG_DONTWAIT keeps a call from blocking past the deadline, and MSG_NOSIGNAL turns a
            // closed line into an error instead of a SIGPIPE that could end the program.
            const ssize_t n = direction == POLLOUT
                                  ? ::send(fd_, p, std::min<size_t>(size, 1 << 20), MSG_NOSIGNAL | MSG_DONTWAIT)
                                  : ::recv(fd_, p, size, MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            // Zero from recv means the other end has closed before the buffer was full.
            if (n <= 0)
                return Io::Broken;
            p += n;
            size -= size_t(n);
        }
        return Io::Done;
    }

    Io Wait(short events, Clock::time_point deadline)
    {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return Io::TimedOut;
            pollfd p{fd_, events, 0};
            // Waits at most a second at a time; when nothing happens, poll gives 0 and the loop
            // works out the time left again.
            const int n = ::poll(&p, 1, int(std::min<long long>(left, 1000)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Io::Broken;
            // Data still waiting on a line that has hung up counts as ready, so a last reply can
            // be read before the end shows.
            if (n > 0)
                return (p.revents & events) ? Io::Done : Io::Broken;
        }
    }

    int fd_ = -1;
    // 0 while no decoder runs; the child leads its own session, so this is also its process
    // group's id.
    pid_t pid_ = 0;
    // The wait status Failure explains; meaningful only just after Kill.
    int lastStatus_ = 0;
    uint32_t sandbox_ = 0;
    // Empty when there is nothing to remove, which RemoveLeftFolder accepts.
    std::string folder_;
    std::vector<std::string> extra_;
};

Decoder& TheDecoder()
{
    // Made on first use and destroyed at the program's normal exit, where the destructor stops the
    // child.
    static Decoder decoder;
    return decoder;
}

}  // namespace

int DecodeTimeLimitMs(PixelSize shown)
{
    // The cap bounds the time and keeps the result within an int; a box of 4000 x 2000 gets 4000 +
    // 1000 = 5000 ms.
    const long long pixels = shown.Empty() ? kMaxPicturePixels : std::min(shown.Pixels(), kMaxPicturePixels);
    return 4000 + int(pixels / 8000);   // and a second more per 8 megapixels
}

DecoderReply DecodeInDecoder(const QByteArray& bytes, PictureFormat format, PixelSize box, bool keepProportions)
{
    return TheDecoder().Decode(bytes, format, box, keepProportions);
}

pid_t DecoderProcessId() { return TheDecoder().Pid(); }
uint32_t DecoderSandbox() { return TheDecoder().Sandbox(); }
std::string DecoderPrivateFolder() { return TheDecoder().PrivateFolder(); }
void SetDecoderArgumentsForTests(const std::vector<std::string>& arguments) { TheDecoder().SetExtraArguments(arguments); }
void StopDecoder() { TheDecoder().Stop(); }

}  // namespace plat::detail
