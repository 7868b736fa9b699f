// EPS through Ghostscript, with our own argument list.
#include "platform/decoder/Ghostscript.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/PictureFormat.h"
#include "platform/decoder/Scan.h"

namespace plat::decoder {
namespace {

// Turns an EPS into pixels by running Ghostscript as a child process inside the work folder.
// RenderEps takes the PostScript part and its bounding box from FindEps, settles the sizes, writes
// the part out, starts the program, waits for it and reads the page back through ReadPage. Both
// file names are fixed and the input must not exist yet, so the folder has to be emptied between
// pictures, as the decoder's main loop does after each one. Failures come back as a Result with ok
// false and a reason.
Result Failed(std::string reason)
{
    Result r;
    r.error = std::move(reason);
    return r;
}

bool WriteWhole(const std::string& path, const uint8_t* data, size_t size)
{
    // O_EXCL refuses a name that already exists, a link included, so a leftover picture makes the
    // call fail instead of being overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    // The close comes first so that it runs even after a short write, and an error it reports
    // counts as failure too.
    return ::close(fd) == 0 && done == size;
}

// A binary PPM (P6, 8 bits) of exactly the size asked for, as 0xFFRRGGBB words.
bool ReadPage(const std::string& path, PixelSize size, std::vector<uint32_t>* pixels, std::string* error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "Ghostscript drew no page";
        return false;
    }
    struct stat info {};
    std::vector<uint8_t> bytes;
    // Three bytes a pixel, widened before multiplying so the product is not taken in int: 200 x
    // 100 gives 60000.
    const size_t expected = size_t(size.width) * size_t(size.height) * 3;
    // The size is judged before memory is taken, with 4096 bytes to spare for the header. Anything
    // larger, or not a regular file, leaves the buffer empty and fails at the "P6" check.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) <= expected + 4096) {
        bytes.resize(size_t(info.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += size_t(n);
        }
        bytes.resize(done);
    }
    ::close(fd);

    // Header: "P6", width, height, 255, each after white space or comment lines, then one blank.
    size_t at = 0;
    // Reads the next number and moves `at` just past it; -1 when no digit is there. Stopping at
    // nine digits keeps the value from overflowing.
    auto token = [&]() -> long {
        for (;;) {
            while (at < bytes.size() && std::strchr(" \t\r\n", bytes[at]))
                ++at;
            if (at < bytes.size() && bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n')
                    ++at;
                continue;
            }
            break;
        }
        long value = 0;
        int digits = 0;
        for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && digits < 9; ++at, ++digits)
            value = value * 10 + (bytes[at] - '0');
        return digits ? value : -1;
    };
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') {
        *error = "Ghostscript's page cannot be read";
        return false;
    }
    at = 2;
    const long width = token(), height = token(), depth = token();
    // `at` now stands on the single blank after 255, hence the 1 taken off. Testing it against the
    // size first keeps the subtraction from wrapping, and the exact match keeps the pixel loop
    // inside the buffer.
    if (width != size.width || height != size.height || depth != 255 || at >= bytes.size() ||
        bytes.size() - at - 1 != expected) {
        *error = "Ghostscript's page is not the size asked for";
        return false;
    }
    const uint8_t* p = bytes.data() + at + 1;
    pixels->resize(size_t(size.width) * size_t(size.height));
    for (uint32_t& px : *pixels) {
        px = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        p += 3;
    }
    return true;
}

// Fixed notation, never an exponent, for the PostScript text built in RenderEps.
std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);   // the decoder never sets a locale: a point
    return text;
}

}  // namespace

// To be called in the child between fork and exec; both settings carry over into the program
// started.
void LimitChild(unsigned cpuSeconds)
{
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Had the decoder died before the prctl, its death signal would never arrive; a changed parent
    // shows that.
    if (::getppid() != parent)
        ::_exit(127);
    const rlimit cpu{cpuSeconds, cpuSeconds};
    ::setrlimit(RLIMIT_CPU, &cpu);
}

Result RenderEps(const Request& request, const uint8_t* bytes, size_t size, const Options& options)
{
    EpsPart eps;
    std::string error;
    if (!FindEps(bytes, size, &eps, &error))
        return Failed(error);

    // The natural size, checked before anything is drawn: a huge box would otherwise make
    // Ghostscript fill the disk and the memory first.
    const double width = std::floor((eps.urx - eps.llx) * kVectorDensity / 72 + 0.5);
    // At 96 pixels per inch a 200 x 100 box gives 267 x 133. The sizes stay double until checked,
    // since coordinates up to 1e7 could make a product far beyond int.
    const double height = std::floor((eps.ury - eps.lly) * kVectorDensity / 72 + 0.5);
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide ||
        width * height > double(kMaxPicturePixels)) {
        char reason[160];
        std::snprintf(reason, sizeof reason,
                      "the EPS picture would be %.0f x %.0f pixels, more than a picture may have", width, height);
        return Failed(reason);
    }
    const PixelSize natural{int(width), int(height)};
    const PixelSize shown = ShownSize(natural, {request.boxWidth, request.boxHeight}, request.keepProportions != 0);
    if (options.ghostscript.empty())
        return Failed("EPS pictures are not drawn here");

    const std::string input = options.workFolder + "/picture.eps";
    const std::string output = options.workFolder + "/page.ppm";
    if (!WriteWhole(input, bytes + eps.offset, eps.length))
        return Failed("the EPS picture cannot be handed to Ghostscript");

    // The page is exactly the size shown; the picture's bounding box is scaled onto it at every
    // page start, whatever the PostScript does to its own page set-up.
    const std::string place = "<</BeginPage {pop " + Number(shown.width / (eps.urx - eps.llx)) + " " +
                              Number(shown.height / (eps.ury - eps.lly)) + " scale " + Number(-eps.llx) + " " +
                              Number(-eps.lly) + " translate}>> setpagedevice";
    // At -r72 one PostScript unit is one pixel, so the scale is simply shown pixels per box unit:
    // 267 / 200 = 1.335000. The translation, applied in box units, brings the lower left corner to
    // the origin.
    const std::string pageSize = "-g" + std::to_string(shown.width) + "x" + std::to_string(shown.height);
    const std::string outputFile = "-sOutputFile=" + output;
    // The -c text runs before the file named after -f, so BeginPage is in place when the picture
    // starts. The pointers borrow from the strings above, which must live until execv.
    const char* args[] = {options.ghostscript.c_str(), "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNOPROMPT",
                          "-sDEVICE=ppmraw", "-r72", pageSize.c_str(), "-dFIXEDMEDIA", "-dTextAlphaBits=4",
                          "-dGraphicsAlphaBits=4", outputFile.c_str(), "-c", place.c_str(), "-f", input.c_str(),
                          nullptr};

    const pid_t child = ::fork();
    if (child < 0)
        return Failed("Ghostscript cannot be started");
    if (child == 0) {
        LimitChild(request.cpuSeconds);
        // Its output, errors included (it prints them on standard output), joins the decoder's
        // captured messages.
        const int null = ::open("/dev/null", O_RDONLY);
        // Descriptors 0 and 1 are the line to the program: a child reading 0 could swallow the
        // next request, and printing to 1 would corrupt the replies.
        if (null >= 0)
            ::dup2(null, 0);
        ::dup2(2, 1);
        if (::chdir(options.workFolder.c_str()) != 0)
            ::_exit(126);
        ::execv(args[0], const_cast<char* const*>(args));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // With soft and hard CPU limits equal, the kernel may end the child with SIGKILL rather than
    // SIGXCPU, so both are reported as the time limit.
    if (WIFSIGNALED(status))
        return Failed(WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL
                          ? "Ghostscript took longer than its time limit"
                          : "Ghostscript stopped (signal " + std::to_string(WTERMSIG(status)) + ")");
    // The child's own exits, 126 for the folder and 127 for a failed start, end here as well.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Failed("Ghostscript could not draw the picture");

    Result result;
    if (!ReadPage(output, shown, &result.pixels, &error))
        return Failed(error);
    // Alpha keeps its default of false, as the page read back is opaque throughout.
    result.ok = true;
    result.naturalWidth = natural.width;
    result.naturalHeight = natural.height;
    result.width = shown.width;
    result.height = shown.height;
    return result;
}

}  // namespace plat::decoder
