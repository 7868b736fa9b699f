// Scanning a page: what a device offers, one scan on a worker thread, and its frames made into a
// picture.
#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <cmath>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include "platform/PictureFormat.h"
#include "platform/Scanner.h"
#include "platform/ScannerSane.h"
#include "runtime/FormsQt.h"

namespace plat {
namespace {

// Reads what a device offers and scans a page from it, turning SANE's frames into a QImage. Both
// uses run on worker threads inside a SaneSession, which holds the SANE lock until the device is
// closed. RunScan sets mode, resolution and area in that order, then starts, reads and cancels one
// frame after another, and builds the picture once the session is over. ScanJob shares a State
// with its worker: atomics carry progress and the cancel request, a small lock guards the device
// handle, and the results are read only after `finished` is set.
constexpr double kMmPerInch = 25.4;

// Resolutions offered from a range: the usual steps of scanners that lie in it.
constexpr int kResolutionSteps[] = {50, 75, 100, 150, 200, 300, 400, 600, 800, 1200, 1600, 2400, 3200, 4800, 9600};

std::string Status(SANE_Status status) { return sane_strstatus(status); }

// One use of SANE: the lock, sane_init and, once it is done, sane_exit.
class SaneSession {
public:
    SaneSession() : lock_(detail::SaneLock())
    {
        SANE_Int version = 0;
        status_ = sane_init(&version, nullptr);
    }
    // The body runs before the members are destroyed, so sane_exit is done while the lock is still
    // held.
    ~SaneSession()
    {
        if (status_ == SANE_STATUS_GOOD)
            sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
    bool ok() const { return status_ == SANE_STATUS_GOOD; }
    std::string Error() const { return "The scanners cannot be reached (" + Status(status_) + ")."; }

private:
    std::lock_guard<std::mutex> lock_;
    SANE_Status status_;
};

// An option looked up by its name (the numbers differ from device to device and may change when
// another option is set), active and settable.
struct Option {
    SANE_Int index = -1;
    // Belongs to the backend and is usable only while the device is open.
    const SANE_Option_Descriptor* d = nullptr;
    explicit operator bool() const { return d != nullptr; }
};

Option FindOption(SANE_Handle h, const char* name)
{
    SANE_Int count = 0;
    // SANE reserves option 0 for the number of options, itself included, so the search starts at
    // 1.
    const SANE_Option_Descriptor* first = sane_get_option_descriptor(h, 0);
    if (!first || sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return {};
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        // Options may have no name, so the pointer is tested before strcmp. An inactive or
        // read-only option counts as absent, which makes the callers treat it as something the
        // device does not offer.
        if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap) &&
            SANE_OPTION_IS_SETTABLE(d->cap) && d->type != SANE_TYPE_GROUP)
            return {i, d};
    }
    return {};
}

// A fixed-point word holds the value times 65536, so the word 1638400 stands for 25.0; an integer
// word is taken as it is.
double FromWord(const Option& o, SANE_Word w) { return o.d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w); }
SANE_Word ToWord(const Option& o, double v)
{
    return o.d->type == SANE_TYPE_FIXED ? SANE_FIX(v) : static_cast<SANE_Word>(std::lround(v));
}

std::optional<double> GetNumber(SANE_Handle h, const Option& o)
{
    if (!o || (o.d->type != SANE_TYPE_INT && o.d->type != SANE_TYPE_FIXED) || o.d->size < SANE_Int(sizeof(SANE_Word)))
        return std::nullopt;
    // The backend writes `size` bytes, which can be several words, so the buffer covers them all
    // though only the first is used. The extra word covers a size that is no multiple of a word: 6
    // bytes give 1 + 1 words, or 8 bytes.
    std::vector<SANE_Word> value(size_t(o.d->size) / sizeof(SANE_Word) + 1);
    if (sane_control_option(h, o.index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return FromWord(o, value[0]);
}

bool SetNumber(SANE_Handle h, const Option& o, double v)
{
    if (!o || (o.d->type != SANE_TYPE_INT && o.d->type != SANE_TYPE_FIXED))
        return false;
    SANE_Word word = ToWord(o, v);
    SANE_Int info = 0;
    // A device may round the value and report that in `info`. This is not looked at, so a rounded
    // value still counts as set.
    return sane_control_option(h, o.index, SANE_ACTION_SET_VALUE, &word, &info) == SANE_STATUS_GOOD;
}

std::optional<std::string> GetString(SANE_Handle h, const Option& o)
{
    if (!o || o.d->type != SANE_TYPE_STRING || o.d->size <= 0)
        return std::nullopt;
    // One byte more than the option's size keeps the text terminated even when the backend fills
    // all of it.
    std::vector<char> value(size_t(o.d->size) + 1, '\0');
    if (sane_control_option(h, o.index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return std::string(value.data());
}

// A string goes in a buffer of the option's own size, as SANE asks.
bool SetString(SANE_Handle h, const Option& o, const std::string& text)
{
    // The option's size includes the ending null, so the text must be shorter than it: "Color"
    // needs a size of at least 6.
    if (!o || o.d->type != SANE_TYPE_STRING || o.d->size <= 0 || text.size() >= size_t(o.d->size))
        return false;
    std::vector<char> value(size_t(o.d->size), '\0');
    std::memcpy(value.data(), text.data(), text.size());
    SANE_Int info = 0;
    return sane_control_option(h, o.index, SANE_ACTION_SET_VALUE, value.data(), &info) == SANE_STATUS_GOOD;
}

std::vector<std::string> StringChoices(const Option& o)
{
    std::vector<std::string> out;
    if (o && o.d->constraint_type == SANE_CONSTRAINT_STRING_LIST && o.d->constraint.string_list)
        for (const SANE_String_Const* s = o.d->constraint.string_list; *s; ++s)
            out.emplace_back(*s);
    return out;
}

// The lowest and highest value an option takes, from its range or its list.
std::optional<std::pair<double, double>> Extent(const Option& o)
{
    if (!o)
        return std::nullopt;
    if (o.d->constraint_type == SANE_CONSTRAINT_RANGE && o.d->constraint.range)
        return std::make_pair(FromWord(o, o.d->constraint.range->min), FromWord(o, o.d->constraint.range->max));
    // Element 0 of a word list is the count and the values start at 1: {3, 75, 150, 300} has a
    // lowest value of 75 and a highest of 300. A count of 0 would leave list[1] without meaning,
    // hence the test.
    if (o.d->constraint_type == SANE_CONSTRAINT_WORD_LIST && o.d->constraint.word_list &&
        o.d->constraint.word_list[0] > 0) {
        const SANE_Word* list = o.d->constraint.word_list;
        double lo = FromWord(o, list[1]), hi = lo;
        for (SANE_Int i = 1; i <= list[0]; ++i) {
            lo = std::min(lo, FromWord(o, list[i]));
            hi = std::max(hi, FromWord(o, list[i]));
        }
        return std::make_pair(lo, hi);
    }
    return std::nullopt;
}

// The resolutions a device has: its list, or the usual steps within its range (its ends when
// none lies there).
std::vector<int> DeviceResolutions(const Option& o)
{
    std::vector<int> out;
    if (!o)
        return out;
    if (o.d->constraint_type == SANE_CONSTRAINT_WORD_LIST && o.d->constraint.word_list) {
        const SANE_Word* list = o.d->constraint.word_list;
        for (SANE_Int i = 1; i <= list[0]; ++i)
            out.push_back(static_cast<int>(std::lround(FromWord(o, list[i]))));
    } else if (o.d->constraint_type == SANE_CONSTRAINT_RANGE && o.d->constraint.range) {
        const SANE_Range& r = *o.d->constraint.range;
        const double lo = FromWord(o, r.min), hi = FromWord(o, r.max), quant = FromWord(o, r.quant);
        const auto onStep = [&](double v) {
            // A step of 0 or less means every value in the range is allowed. Otherwise the
            // distance from `lo` must be a multiple of `quant`, with a small tolerance for
            // fractions. With lo 60 and quant 25, 100 is refused: the distance of 40 is 10 short
            // of 50.
            return quant <= 0 || std::fabs(std::remainder(v - lo, quant)) < 1e-6 * std::max(1.0, quant);
        };
        for (int step : kResolutionSteps)
            if (step >= lo && step <= hi && onStep(step))
                out.push_back(step);
        // A range from 60 to 70 contains none of the usual steps, so 60 and 70 themselves are
        // offered.
        if (out.empty())
            for (double v : {lo, hi})
                if (v >= 1)
                    out.push_back(static_cast<int>(std::lround(v)));
    }
    // unique drops only neighbours, so sorting comes first. QuerySetup also depends on the
    // ascending order when it looks for the default.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    out.erase(std::remove_if(out.begin(), out.end(), [](int r) { return r < 1; }), out.end());
    return out;
}

// The whole area the device scans, in millimetres; none when its geometry is not in millimetres.
struct Area {
    Option tlx, tly, brx, bry;
    double widthMm = 0, heightMm = 0;
    bool known = false;
};

Area WholeArea(SANE_Handle h)
{
    // These four options are kept even when the area turns out not to be known, because RunScan
    // sets them to their extremes whatever their unit.
    Area a{FindOption(h, SANE_NAME_SCAN_TL_X), FindOption(h, SANE_NAME_SCAN_TL_Y), FindOption(h, SANE_NAME_SCAN_BR_X),
           FindOption(h, SANE_NAME_SCAN_BR_Y)};
    const auto x0 = Extent(a.tlx), y0 = Extent(a.tly), x1 = Extent(a.brx), y1 = Extent(a.bry);
    // Extent gives nothing for a missing option, so once all four have a value, the descriptors
    // used here are not null.
    if (x0 && y0 && x1 && y1 && a.brx.d->unit == SANE_UNIT_MM && a.bry.d->unit == SANE_UNIT_MM) {
        // The width runs from the lowest left edge to the highest right edge, which is the largest
        // area that can be set.
        a.widthMm = x1->second - x0->first;
        a.heightMm = y1->second - y0->first;
        a.known = a.widthMm > 0 && a.heightMm > 0;
    }
    return a;
}

bool AreaFits(const Area& area, int dpi)
{
    if (!area.known)
        return true;   // the read checks the size it gets
    // Rounded up to whole pixels: 216 mm at 300 dpi is 2551.2, so 2552. The cap at 1e9 comes
    // before the conversion, since a double too large for an int has no defined result.
    const auto side = [dpi](double mm) { return int(std::min(1e9, std::ceil(mm / kMmPerInch * dpi))); };
    return WithinLimits({side(area.widthMm), side(area.heightMm)});
}

const char* SaneMode(ScanMode mode) { return mode == ScanMode::Colour ? SANE_VALUE_SCAN_MODE_COLOR : SANE_VALUE_SCAN_MODE_GRAY; }

// Other modes a device may have, such as line art, give nothing and are not offered.
std::optional<ScanMode> ModeOf(const std::string& saneMode)
{
    if (saneMode == SANE_VALUE_SCAN_MODE_COLOR)
        return ScanMode::Colour;
    if (saneMode == SANE_VALUE_SCAN_MODE_GRAY)
        return ScanMode::Grey;
    return std::nullopt;
}

ScannerSetup QuerySetup(const ScannerDevice& device)
{
    ScannerSetup setup;
    setup.device = device;
    // Made before the device is opened and destroyed on each return, so sane_close below still
    // happens inside the session.
    SaneSession sane;
    if (!sane.ok()) {
        setup.error = sane.Error();
        return setup;
    }
    SANE_Handle h = nullptr;
    if (const SANE_Status st = sane_open(device.name.c_str(), &h); st != SANE_STATUS_GOOD) {
        setup.error = "The scanner " + DeviceLabel(device) + " cannot be opened: " + Status(st) + ".";
        return setup;
    }
    const Option mode = FindOption(h, SANE_NAME_SCAN_MODE);
    const std::vector<std::string> modes = StringChoices(mode);
    for (ScanMode m : {ScanMode::Colour, ScanMode::Grey})
        if (std::find(modes.begin(), modes.end(), SaneMode(m)) != modes.end())
            setup.modes.push_back(m);
    // A device set to a mode other than colour or grey starts with the first mode offered. If it
    // offers neither, `mode` keeps its default and `modes` stays empty.
    if (const auto current = GetString(h, mode); current && ModeOf(*current))
        setup.mode = *ModeOf(*current);
    else if (!setup.modes.empty())
        setup.mode = setup.modes.front();

    const Area area = WholeArea(h);
    const Option resolution = FindOption(h, SANE_NAME_SCAN_RESOLUTION);
    for (int r : DeviceResolutions(resolution))
        if (AreaFits(area, r))
            setup.resolutions.push_back(r);
    // Only a device that has a resolution option can fail here; without one the list is empty and
    // the scan uses the device's own setting.
    if (resolution && setup.resolutions.empty())
        setup.error = "No resolution of the scanner " + DeviceLabel(device) + " gives a picture the program can hold.";
    if (!setup.resolutions.empty()) {
        const int current = static_cast<int>(std::lround(GetNumber(h, resolution).value_or(0)));
        // Starts at the lowest, then climbs to the last one not above the current value. With 100,
        // 150, 200 and 300 offered, 240 gives 200, while 50 or an unreadable value gives 100.
        setup.resolution = setup.resolutions.front();
        for (int r : setup.resolutions)
            if (r <= current)
                setup.resolution = r;
    }
    sane_close(h);
    return setup;
}

}  // namespace

ScannerSetup ReadScannerSetup(const ScannerDevice& device)
{
    // The async policy forces a thread of its own; the default could put the query off until
    // get(), on the waiting thread. The device is captured by copy, so the task does not depend on
    // the caller's reference.
    std::future<ScannerSetup> answer = std::async(std::launch::async, [device] { return QuerySetup(device); });
    return detail::AwaitPainted(answer);
}

// ---------------------------------------------------------------- the scan

struct ScanJob::State {
    ScanRequest request;
    std::mutex handleLock;             // guards `handle`; never held while SANE reads
    SANE_Handle handle = nullptr;
    // Set by Cancel and checked by the worker between SANE calls; it is never cleared, so a job
    // cannot be resumed.
    std::atomic<bool> cancelRequested{false};
    std::atomic<bool> finished{false};
    // An expected count of -1 means the length is unknown, and Progress then reports below 0.
    std::atomic<long long> bytesRead{0}, bytesExpected{-1};
    // Written by the worker before `finished`, read after it.
    QImage image;
    std::string error;
    bool cancelled = false;
};

namespace {

void SetHandle(ScanJob::State& s, SANE_Handle h)
{
    std::lock_guard<std::mutex> g(s.handleLock);
    s.handle = h;
}

// Frame formats beyond these five give nothing, and ReadFrame refuses the scan.
std::optional<detail::FrameKind> KindOf(SANE_Frame format)
{
    switch (format) {
    case SANE_FRAME_GRAY: return detail::FrameKind::Grey;
    case SANE_FRAME_RGB: return detail::FrameKind::Rgb;
    case SANE_FRAME_RED: return detail::FrameKind::Red;
    case SANE_FRAME_GREEN: return detail::FrameKind::Green;
    case SANE_FRAME_BLUE: return detail::FrameKind::Blue;
    }
    return std::nullopt;
}

// Many backends read the device on a thread of their own, started by sane_start, and end it with
// an asynchronous pthread_cancel when the frame ends (at the read that takes its last byte, or at
// sane_cancel). Cancelled inside malloc, free or gettext, such a thread dies holding their locks
// and the program hangs later. So the frame's last byte, and the cancel after a failure, wait
// until the threads sane_start began have ended by themselves (for a little while at most).
std::vector<std::string> Threads()
{
    std::vector<std::string> ids;
    // Linux lists each thread of the process here under its id. If the folder cannot be opened the
    // list is empty.
    if (DIR* d = ::opendir("/proc/self/task")) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.')
                ids.emplace_back(e->d_name);
        ::closedir(d);
    }
    // set_difference needs both lists in the same order. Text order will do, even though it puts
    // "10" before "9".
    std::sort(ids.begin(), ids.end());
    return ids;
}

struct BackendThreads {
    std::vector<std::string> started;

    // The threads there are now that were not there in `before`.
    void StartedSince(const std::vector<std::string>& before)
    {
        started.clear();
        const std::vector<std::string> now = Threads();
        // A thread that another part of the program began between the two looks is counted as
        // well; the cost is at most the full wait in AwaitTheirEnd.
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(started));
    }

    void AwaitTheirEnd() const
    {
        const auto alive = [](const std::string& id) {
            std::string state;
            std::ifstream status("/proc/self/task/" + id + "/stat");
            std::getline(status, state);
            // The line reads like "1234 (name) S ...". The name may itself contain brackets, so
            // the last ")" is sought, and the state letter is two places after it. Z and X are
            // threads already dead, and a missing file leaves an empty line, which counts as ended
            // too.
            const auto paren = state.rfind(')');
            return paren != std::string::npos && paren + 2 < state.size() && state[paren + 2] != 'Z' &&
                   state[paren + 2] != 'X';
        };
        // 250 rounds of 2 ms, so about half a second. After that the scan goes on even if a thread
        // is still alive.
        for (int waited = 0; waited < 500; waited += 2) {
            if (std::none_of(started.begin(), started.end(), alive))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

const std::string kTooLarge = "The scan would be larger than the program can hold (" +
                              std::to_string(kMaxPictureSide) + " pixels a side, " +
                              std::to_string(kMaxPicturePixels / (1024 * 1024)) + " megapixels).";

// Reads one frame to its end. Returns "" when it is whole, else why not (an empty `cancelled`
// stop says so through the state).
std::string ReadFrame(ScanJob::State& s, SANE_Handle h, const BackendThreads& threads, detail::ScanFrame& frame)
{
    // Asked again after sane_start, because only then are the values those of the frame being
    // sent; before it they are estimates.
    SANE_Parameters p{};
    if (const SANE_Status st = sane_get_parameters(h, &p); st != SANE_STATUS_GOOD)
        return "The scanner does not say what it sends: " + Status(st) + ".";
    const auto kind = KindOf(p.format);
    const int samples = p.format == SANE_FRAME_RGB ? 3 : 1;
    if (!kind || (p.depth != 1 && p.depth != 8 && p.depth != 16))
        return "The scanner sends a kind of picture the program does not read.";
    // A line must hold at least its samples, rounded up to whole bytes. 2550 pixels need 7650
    // bytes in 8-bit RGB and 319 in 1-bit grey. Longer lines are fine, as devices may pad them.
    if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 ||
        (long long)p.bytes_per_line < ((long long)p.pixels_per_line * samples * p.depth + 7) / 8)
        return "The scanner sends lines of a size that does not fit its picture.";
    // When the number of lines is not known, only the width can be checked here, as if for one
    // line; maxBytes then limits the frame while it grows.
    if (!WithinLimits({p.pixels_per_line, p.lines > 0 ? p.lines : 1}))
        return kTooLarge;
    frame.kind = *kind;
    frame.depth = p.depth;
    frame.pixelsPerLine = p.pixels_per_line;
    frame.bytesPerLine = p.bytes_per_line;
    frame.lines = p.lines;
    if (p.lines > 0)
        frame.bytes.reserve(size_t(p.bytes_per_line) * size_t(p.lines));

    // The most lines a picture of this width may have, by side length and by total pixels.
    // maxBytes derives from it, so a device that never stops sending cannot fill the memory.
    const long long maxLines = std::min<long long>(kMaxPictureSide, kMaxPicturePixels / p.pixels_per_line);
    const long long maxBytes = (long long)p.bytes_per_line * (p.lines > 0 ? std::min<long long>(p.lines, maxLines) : maxLines);
    std::vector<SANE_Byte> buffer(64 * 1024);
    const long long announced = p.lines > 0 ? (long long)p.bytes_per_line * p.lines : -1;
    for (;;) {
        // The last byte of a frame whose length is known is read alone, once the backend's
        // threads are done.
        long long ask = (long long)buffer.size();
        // With 100000 bytes announced and a buffer of 65536, a full first read leaves 34464. The
        // next read asks for 34463, and the last byte comes after the wait. From then on the whole
        // buffer is asked for, until the device reports the end.
        if (announced > 0) {
            const long long left = announced - (long long)frame.bytes.size();
            if (left == 1)
                threads.AwaitTheirEnd();
            else if (left > 1)
                ask = std::min(ask, left - 1);
        }
        SANE_Int length = 0;
        const SANE_Status st = sane_read(h, buffer.data(), SANE_Int(ask), &length);
        // Tested before the status: a cancelled read returns an error status, which would
        // otherwise be shown as a failed scan.
        if (s.cancelRequested)
            return {};
        // A frame that ends early is no error here; ImageFromFrames uses the whole lines that
        // arrived.
        if (st == SANE_STATUS_EOF)
            return {};
        if (st != SANE_STATUS_GOOD)
            return "The scan failed: " + Status(st) + ".";
        if (length < 0 || length > SANE_Int(ask))
            return "The scanner sent more than it was asked for.";
        if ((long long)frame.bytes.size() + length > maxBytes) {
            if (p.lines > 0) {   // more than announced: the announced lines are the picture
                // Takes only what still fits: with 999 of 1000 bytes held and 20 arriving, 1 is
                // kept. Reading then goes on to the end of the frame, and the rest is dropped.
                frame.bytes.insert(frame.bytes.end(), buffer.begin(), buffer.begin() + (maxBytes - (long long)frame.bytes.size()));
                continue;
            }
            return kTooLarge;
        }
        frame.bytes.insert(frame.bytes.end(), buffer.begin(), buffer.begin() + length);
        s.bytesRead += length;
    }
}

void RunScan(ScanJob::State& s)
{
    std::vector<detail::ScanFrame> frames;
    // Failures after the opening are gathered here instead of returning, so that every path
    // reaches the cancel and close below.
    std::string error;
    {
        // The block ends the session before the picture is built, so other uses of SANE need not
        // wait for the conversion.
        SaneSession sane;
        if (!sane.ok()) {
            s.error = sane.Error();
            return;
        }
        SANE_Handle h = nullptr;
        if (const SANE_Status st = sane_open(s.request.device.c_str(), &h); st != SANE_STATUS_GOOD) {
            s.error = "The scanner " + s.request.device + " cannot be opened: " + Status(st) + ".";
            return;
        }
        // From here on Cancel can reach the device. One that came earlier found no handle, but its
        // flag keeps the loop below from starting.
        SetHandle(s, h);

        // The mode first: it may change which other options there are.
        if (s.request.mode && !SetString(h, FindOption(h, SANE_NAME_SCAN_MODE), SaneMode(*s.request.mode)))
            error = "The scanner does not take the mode asked for.";
        // A resolution of 0 leaves the device as it is set.
        if (error.empty() && s.request.resolution > 0 &&
            !SetNumber(h, FindOption(h, SANE_NAME_SCAN_RESOLUTION), s.request.resolution))
            error = "The scanner does not take the resolution asked for.";
        if (error.empty()) {
            // The whole area: the window has no preview to choose a part of it.
            const Area area = WholeArea(h);
            // Whether the edges are accepted is not checked: a device without these options, or
            // one that refuses a value, scans the area it has.
            if (const auto x = Extent(area.tlx)) SetNumber(h, area.tlx, x->first);
            if (const auto y = Extent(area.tly)) SetNumber(h, area.tly, y->first);
            if (const auto x = Extent(area.brx)) SetNumber(h, area.brx, x->second);
            if (const auto y = Extent(area.bry)) SetNumber(h, area.bry, y->second);
        }
        if (error.empty()) {
            SANE_Parameters p{};
            // An estimate for the progress only. A first frame that is not the last suggests three
            // passes, so it counts three times: 2550 bytes by 3300 lines gives 25245000, the same
            // as one RGB frame of that size.
            if (sane_get_parameters(h, &p) == SANE_STATUS_GOOD && p.lines > 0)
                s.bytesExpected = (long long)p.bytes_per_line * p.lines * (p.last_frame ? 1 : 3);
        }
        // Frame after frame until the last; sane_cancel after each, as SANE wants it before the
        // next start or the close.
        bool last = false;
        BackendThreads threads;
        while (error.empty() && !last && !s.cancelRequested) {
            // Taken just before the start, so that the difference afterwards shows the threads the
            // backend began.
            const std::vector<std::string> before = Threads();
            const SANE_Status started = sane_start(h);
            threads.StartedSince(before);
            if (const SANE_Status st = started; st != SANE_STATUS_GOOD) {
                error = "The scan failed: " + Status(st) + ".";
                break;
            }
            // The request may have come while sane_start ran, when the device may not yet have
            // been able to act on it, so the cancel is given again.
            if (s.cancelRequested) {
                sane_cancel(h);
                break;
            }
            SANE_Parameters p{};
            // The third frame is the last whatever the device says, which bounds the loop at red,
            // green and blue. If the parameters cannot be read the loop ends too.
            last = sane_get_parameters(h, &p) != SANE_STATUS_GOOD || p.last_frame || frames.size() >= 2;
            frames.emplace_back();
            error = ReadFrame(s, h, threads, frames.back());
            if (!error.empty())
                threads.AwaitTheirEnd();
            sane_cancel(h);
        }
        // A failed sane_start leaves the loop before its own sane_cancel, so the cancel is given
        // here before the close.
        if (!error.empty() || s.cancelRequested)
            sane_cancel(h);
        // Cleared before the close. Cancel uses the handle under the same lock, so it either
        // finishes its call first or finds null, and never touches a closed device.
        SetHandle(s, nullptr);
        sane_close(h);
    }
    // A cancel outranks both an error and complete frames: the result has neither text nor image.
    if (s.cancelRequested) {
        s.cancelled = true;
        return;
    }
    if (!error.empty()) {
        s.error = error;
        return;
    }
    // Frames that make no picture leave the reason in s.error, so the result is then not ok.
    s.image = detail::ImageFromFrames(frames, &s.error);
}

}  // namespace

ScanJob::ScanJob(ScanRequest request) : state_(std::make_shared<State>())
{
    state_->request = std::move(request);
    // The thread holds its own reference to the state. The request is filled in before it starts,
    // and `finished` is set last, which lets the other thread read the plain fields without a
    // lock.
    worker_ = std::thread([state = state_] {
        RunScan(*state);
        state->finished = true;
    });
}

ScanJob::~ScanJob()
{
    if (!Finished())
        Cancel();
    // A std::thread that is destroyed while joinable ends the program, so even a finished worker
    // is joined.
    if (worker_.joinable())
        worker_.join();
}

void ScanJob::Cancel()
{
    State& s = *state_;
    // Set before the handle is looked at. If the worker has not stored its handle yet, it will see
    // this flag before it starts a frame.
    s.cancelRequested = true;
    // Past the SANE lock, which the scan holds: sane_cancel is made to be called while a read waits.
    std::lock_guard<std::mutex> g(s.handleLock);
    if (s.handle)
        sane_cancel(s.handle);
}

bool ScanJob::Finished() const { return state_->finished; }

double ScanJob::Progress() const
{
    const long long expected = state_->bytesExpected;
    if (expected <= 0)
        return -1;
    // Capped because the expected count was estimated before the start, and the device may send
    // more.
    return std::min(1.0, double(state_->bytesRead) / double(expected));
}

ScanJob::Result ScanJob::Outcome()
{
    detail::WaitPainted([this] { return Finished(); });
    // After the first call the thread is no longer joinable, so a second call skips this and
    // builds the result again from the state.
    if (worker_.joinable())
        worker_.join();
    Result r;
    r.cancelled = state_->cancelled;
    r.error = state_->error;
    if (r.ok())
        r.image = rt::FromQImage(state_->image);
    return r;
}

// ---------------------------------------------------------------- frames into a picture

namespace detail {
namespace {

// Sample `i` of a line as 8 bits.
uint8_t Sample(const uint8_t* line, int depth, long long i, bool greyBits)
{
    switch (depth) {
    case 1: {
        // The leftmost pixel is the highest bit: sample 10 is in byte 1, shifted down by 5. In the
        // colour frames a set bit means full intensity, the reverse of grey.
        const bool set = (line[i / 8] >> (7 - i % 8)) & 1;
        return (set != greyBits) ? 255 : 0;   // in grey a set bit is black
    }
    case 16: {
        uint16_t v;
        // Copied because the address need not suit a 16-bit read. The high byte is kept and the
        // low one cut off, not rounded: 0x80FF becomes 0x80.
        std::memcpy(&v, line + 2 * i, 2);
        return static_cast<uint8_t>(v >> 8);
    }
    default:
        return line[i];
    }
}

int WholeLines(const ScanFrame& f)
{
    // 1000 bytes at 300 a line hold 3 whole lines, and the 100 left over are ignored. An announced
    // count of 2 would limit that to 2.
    const long long held = f.bytesPerLine > 0 ? (long long)f.bytes.size() / f.bytesPerLine : 0;
    return static_cast<int>(f.lines > 0 ? std::min<long long>(f.lines, held) : held);
}

}  // namespace

QImage ImageFromFrames(const std::vector<ScanFrame>& frames, std::string* error)
{
    const auto fail = [error](const char* why) {
        if (error)
            *error = why;
        return QImage();
    };
    if (frames.empty())
        return fail("The scanner sent no picture.");
    const ScanFrame& first = frames.front();
    const int samples = first.kind == FrameKind::Rgb ? 3 : 1;
    int lines = WholeLines(first);
    for (const ScanFrame& f : frames) {
        if (f.pixelsPerLine != first.pixelsPerLine || f.depth != first.depth ||
            (long long)f.bytesPerLine * 8 < (long long)f.pixelsPerLine * (f.kind == FrameKind::Rgb ? 3 : 1) * f.depth)
            return fail("The scanner's frames do not make one picture.");
        // The shortest frame sets the height, so that each row has all its colours and no channel
        // is read past its end.
        lines = std::min(lines, WholeLines(f));
    }
    if (lines <= 0 || first.pixelsPerLine <= 0)
        return fail("The scanner sent no whole line.");
    if (!WithinLimits({first.pixelsPerLine, lines}))
        return fail("The scan is larger than the program can hold.");

    const int width = first.pixelsPerLine;
    if (first.kind == FrameKind::Grey) {
        if (frames.size() != 1)
            return fail("The scanner's frames do not make one picture.");
        QImage image(width, lines, QImage::Format_Grayscale8);
        for (int y = 0; y < lines; ++y) {
            const uint8_t* line = first.bytes.data() + size_t(y) * size_t(first.bytesPerLine);
            // Fetched for each row, because QImage pads its rows to a multiple of 4 bytes and they
            // do not follow each other at `width`.
            uchar* out = image.scanLine(y);
            for (int x = 0; x < width; ++x)
                out[x] = Sample(line, first.depth, x, true);
        }
        return image;
    }

    // The red, green and blue of each pixel: from one RGB frame, or one frame each.
    const ScanFrame* channel[3] = {nullptr, nullptr, nullptr};
    if (first.kind == FrameKind::Rgb) {
        if (frames.size() != 1)
            return fail("The scanner's frames do not make one picture.");
        // All three channels read the same frame, and the sample index picks the colour.
        channel[0] = channel[1] = channel[2] = &first;
    } else {
        for (const ScanFrame& f : frames) {
            const int c = f.kind == FrameKind::Red ? 0 : f.kind == FrameKind::Green ? 1 : f.kind == FrameKind::Blue ? 2 : -1;
            // A grey or RGB frame among single colours, or the same colour twice, is refused. The
            // frames may come in any order.
            if (c < 0 || channel[c])
                return fail("The scanner's frames do not make one picture.");
            channel[c] = &f;
        }
        if (!channel[0] || !channel[1] || !channel[2])
            return fail("The scanner sent only part of a colour picture.");
    }
    QImage image(width, lines, QImage::Format_RGB32);
    for (int y = 0; y < lines; ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uint8_t* line[3];
        for (int c = 0; c < 3; ++c)
            line[c] = channel[c]->bytes.data() + size_t(y) * size_t(channel[c]->bytesPerLine);
        for (int x = 0; x < width; ++x) {
            uint8_t v[3];
            // In an RGB frame the colours are interleaved, so the green of pixel 5 is sample 5 * 3
            // + 1 = 16; in a frame of one colour it is sample 5.
            for (int c = 0; c < 3; ++c)
                v[c] = Sample(line[c], first.depth, samples == 3 ? (long long)x * 3 + c : x, false);
            out[x] = qRgb(v[0], v[1], v[2]);
        }
    }
    return image;
}

}  // namespace detail
}  // namespace plat
