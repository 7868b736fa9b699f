/*
 * Reads a disc's table of contents through libcdio and derives from it track names, a volume
 * serial and times as text. ReadDiscToc does the reading for both AudioTrackFiles and the "open"
 * command of MediaControl. SendString splits a command into lower-case words and matches them; a
 * successful "open" stores the contents, and later commands answer from that copy without going
 * back to the drive. Images offered by tests sit in one shared list that OpticalDrives adds after
 * the real drives.
 */
#include "platform/AudioDisc.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <cstdio>
#include <mutex>
#include <sys/stat.h>

namespace plat {
namespace {

// libcdio's own log handler ends the process on an error (a missing or damaged image is one), so
// ours is in place before the first call into the library. Errors go to stderr for whoever runs the
// program from a terminal; the caller hears of the failure through the call's result.
void LogToStderr(cdio_log_level_t level, const char message[])
{
    if (level >= CDIO_LOG_ERROR)
        std::fprintf(stderr, "kestrova: libcdio: %s\n", message);
}

void EnsureLogHandler()
{
    static std::once_flag once;
    // With several threads arriving at once, one sets the handler and the others wait until it is
    // in place.
    std::call_once(once, [] { cdio_log_set_handler(LogToStderr); });
}

std::vector<std::string>& OfferedImages()
{
    static std::vector<std::string> images;
    return images;
}

std::string TwoDigits(int v)
{
    char buf[16];
    // The width is a minimum: 7 gives "07", while 100 gives "100".
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

int32_t DiscToc::TrackLength(int k) const
{
    if (k < 1 || k > TrackCount())
        return 0;
    // Tracks count from 1 but the vector from 0, so index k is already the next track. With starts
    // 0 and 15000 and a lead-out at 40000, track 1 is 15000 frames long and track 2 is 25000.
    const int32_t end = k < TrackCount() ? TrackStarts[size_t(k)] : LeadOut;
    return end - TrackStarts[size_t(k - 1)];
}

std::optional<DiscToc> ReadDiscToc(const std::string& drive, std::string* errorText)
{
    // The text is written on failure only; a success leaves the caller's string as it was.
    auto fail = [&](const std::string& why) -> std::optional<DiscToc> {
        if (errorText)
            *errorText = why;
        return std::nullopt;
    };
    // libcdio takes an empty name for "the default drive"; a drive here is always named.
    if (drive.empty() || drive.find('\0') != std::string::npos)
        return fail("no drive named");
    struct stat info {};
    // stat follows links, so a link to a drive is judged by the device it points to.
    if (::stat(drive.c_str(), &info) != 0)
        return fail("the drive or disc image does not exist");
    driver_id_t driver;
    if (S_ISBLK(info.st_mode))
        driver = DRIVER_DEVICE;
    else if (S_ISREG(info.st_mode))
        driver = DRIVER_BINCUE;   // the images tests offer as drives
    else
        return fail("neither a drive nor a disc image");

    EnsureLogHandler();
    CdIo_t* cd = cdio_open(drive.c_str(), driver);
    if (!cd)
        return fail("the drive or disc image cannot be opened");
    DiscToc toc;
    const track_t first = cdio_get_first_track_num(cd);
    const track_t count = cdio_get_num_tracks(cd);
    // The last track number must stay below the lead-out's own number, which is asked for
    // separately further down.
    bool ok = first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK && count > 0 &&
              int(first) + int(count) - 1 < int(CDIO_CDROM_LEADOUT_TRACK);
    for (int t = first; ok && t < int(first) + int(count); ++t) {
        const lsn_t start = cdio_get_track_lsn(cd, track_t(t));
        // Starts must rise strictly and the lead-out must lie after the last one, so TrackLength
        // is positive for each track of an accepted disc. A bad start is still pushed, but it ends
        // the loop and the contents are dropped.
        ok = start != CDIO_INVALID_LSN && start >= 0 && (toc.TrackStarts.empty() || start > toc.TrackStarts.back());
        toc.TrackStarts.push_back(start);
        toc.TrackIsAudio.push_back(cdio_get_track_format(cd, track_t(t)) == TRACK_FORMAT_AUDIO);
    }
    if (ok) {
        toc.LeadOut = cdio_get_track_lsn(cd, CDIO_CDROM_LEADOUT_TRACK);
        ok = toc.LeadOut != CDIO_INVALID_LSN && toc.LeadOut > toc.TrackStarts.back();
    }
    // The handle is released before the result is judged, so the failing path does not leak it.
    cdio_destroy(cd);
    if (!ok)
        return fail("no table of contents can be read from the disc");
    return toc;
}

bool IsAudioDisc(const DiscToc& toc)
{
    for (bool audio : toc.TrackIsAudio)
        if (audio)
            return true;
    return false;
}

std::vector<std::string> OpticalDrives()
{
    EnsureLogHandler();
    std::vector<std::string> drives;
    // The list ends with a null pointer and belongs to the caller, so the names are copied before
    // it is freed.
    if (char** list = cdio_get_devices(DRIVER_DEVICE)) {
        for (char** d = list; *d; ++d)
            drives.emplace_back(*d);
        cdio_free_device_list(list);
    }
    for (const std::string& image : OfferedImages())
        drives.push_back(image);
    return drives;
}

void OfferDiscImagesForTests(std::vector<std::string> images)
{
    OfferedImages() = std::move(images);
}

std::vector<std::string> AudioTrackFiles(const std::string& drive)
{
    std::vector<std::string> names;
    const std::optional<DiscToc> toc = ReadDiscToc(drive);
    if (!toc || !IsAudioDisc(*toc))
        return names;
    // One audio track is enough to list them all: a data track followed by two audio tracks gives
    // Track01 to Track03.
    for (int k = 1; k <= toc->TrackCount(); ++k)
        names.push_back("Track" + TwoDigits(k) + ".cda");
    return names;
}

uint32_t AudioVolumeSerial(const DiscToc& toc)
{
    uint32_t serial = 0;
    for (int32_t start : toc.TrackStarts) {
        // A start of 15000 becomes 15150 with the lead-in, which is 3 minutes, 22 seconds and 0
        // frames, and adds 3 * 65536 + 22 * 256 = 202240. The sum is unsigned, so it would wrap
        // rather than overflow.
        const int32_t at = start + LeadInFrames;
        const auto minutes = uint32_t(at / (60 * FramesPerSecond));
        const auto seconds = uint32_t(at / FramesPerSecond % 60);
        const auto frames = uint32_t(at % FramesPerSecond);
        serial += minutes * 65536u + seconds * 256u + frames;
    }
    // The count above 0 guards front(). A single track from 0 to a lead-out at 20000 has 512 from
    // the loop, then adds 0 and 20000, giving 20512, or " 0000-5020" as text.
    if (toc.TrackCount() < 3 && toc.TrackCount() > 0) {
        serial += uint32_t((toc.TrackStarts.front() + LeadInFrames) % FramesPerSecond);
        serial += uint32_t(toc.LeadOut - toc.TrackStarts.front());
    }
    return serial;
}

std::string VolumeSerialText(uint32_t serial)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, " %04X-%04X", unsigned(serial >> 16), unsigned(serial & 0xFFFFu));
    return buf;
}

std::string MsfText(int32_t frames)
{
    if (frames < 0)
        frames = 0;
    // Minutes are not carried into hours: 15150 frames give "03:22:00", and 100 minutes give
    // "100:00:00".
    return TwoDigits(frames / (60 * FramesPerSecond)) + ":" + TwoDigits(frames / FramesPerSecond % 60) + ":" +
           TwoDigits(frames % FramesPerSecond);
}

// ---- the media control interface ----

namespace {

std::vector<std::string> Words(std::string_view command)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : command) {
        if (c == ' ' || c == '\t') {
            // Runs of blanks add no empty words, so callers can index a word without testing it
            // for emptiness.
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            // Only A to Z are folded, whatever the locale. Aliases pass through here too, which is
            // why they match case aside.
            word += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// A track number of a command: digits only; nothing for any other word.
std::optional<int> TrackNumber(const std::string& word)
{
    // At most six digits keeps the value within an int, so stoi cannot throw.
    if (word.empty() || word.size() > 6 || word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(word);
}

}  // namespace

MediaControl::MediaControl(std::string drive) : drive_(std::move(drive)) {}

int32_t MediaControl::SendString(std::string_view command, std::string* reply)
{
    // Cleared first, so a command that fails leaves an empty reply and not the previous one.
    if (reply)
        reply->clear();
    std::vector<std::string> w = Words(command);
    // "wait" asks to return once the device is done; this device is always done at once.
    if (w.size() > 2 && w.back() == "wait")
        w.pop_back();
    if (w.empty())
        return MciUnknownCommand;

    if (w[0] == "open") {
        if (w.size() < 2 || w[1] != "cdaudio")
            return MciUnknownCommand;
        std::string alias = "cdaudio";
        bool aliased = false, shareable = false;
        for (size_t i = 2; i < w.size(); ++i) {
            // The name after "alias" is consumed here. A second "alias", or one with no name after
            // it, falls through to the unknown command.
            if (w[i] == "alias" && !aliased && i + 1 < w.size()) {
                alias = w[++i];
                aliased = true;
            } else if (w[i] == "shareable" && !shareable) {
                shareable = true;   // one program, one device: nothing to share with
            } else if (w[i] != "wait") {
                return MciUnknownCommand;
            }
        }
        // Opening again rereads the drive: the open is retried until a disc can be read.
        std::optional<DiscToc> toc = ReadDiscToc(drive_);
        if (!toc || !IsAudioDisc(*toc)) {
            // A failed reopen also closes a device that was open; the old contents and alias stay
            // stored, but open_ keeps them from being used.
            open_ = false;
            return MciNoAudioDisc;
        }
        // Only a disc with an audio track gets here, so there is at least one track: position 1
        // exists and front() below is valid.
        toc_ = std::move(*toc);
        alias_ = alias;
        position_ = 1;
        open_ = true;
        return MciOk;
    }
    if (w[0] == "close") {
        if (w.size() != 2 || w[1] != "all")
            return MciUnknownCommand;
        open_ = false;
        return MciOk;
    }
    if (w[0] != "set" && w[0] != "seek" && w[0] != "play" && w[0] != "status")
        return MciUnknownCommand;
    // From here on the words at 0, 1 and 2 exist. An incomplete command is refused as unknown even
    // while the device is closed.
    if (w.size() < 3)
        return MciUnknownCommand;
    if (!open_ || w[1] != alias_)
        return MciNotOpen;

    const size_t n = w.size();
    const int count = toc_.TrackCount();
    if (w[0] == "set") {
        if (n == 5 && w[2] == "time" && w[3] == "format" && w[4] == "tmsf")
            return MciOk;
        return MciUnknownCommand;
    }
    if (w[0] == "seek" || w[0] == "play") {
        if (n != 4 || w[2] != (w[0] == "seek" ? "to" : "from"))
            return MciUnknownCommand;
        const std::optional<int> t = TrackNumber(w[3]);
        if (!t)
            return MciUnknownCommand;
        // On a disc of 8 tracks "seek cdaudio to 9" is out of range, while "to x" is an unknown
        // command; both leave the position unchanged.
        if (*t < 1 || *t > count)
            return MciOutOfRange;
        position_ = *t;
        return MciOk;
    }
    // status
    std::string answer;
    if (n == 4 && w[2] == "media" && w[3] == "present") {
        answer = "true";
    } else if (n == 5 && w[2] == "number" && w[3] == "of" && w[4] == "tracks") {
        answer = std::to_string(count);
    } else if (n == 5 && w[2] == "length" && w[3] == "track") {
        const std::optional<int> t = TrackNumber(w[4]);
        if (!t)
            return MciUnknownCommand;
        if (*t < 1 || *t > count)
            return MciOutOfRange;
        answer = MsfText(toc_.TrackLength(*t));
    } else if (n == 3 && w[2] == "length") {
        // Measured from the first track's start, not from sector 0: a start of 0 and a lead-out at
        // 20000 give "04:26:50".
        answer = MsfText(toc_.LeadOut - toc_.TrackStarts.front());
    } else if (n == 3 && w[2] == "position") {
        answer = TwoDigits(position_) + ":00:00:00";
    } else {
        return MciUnknownCommand;
    }
    if (reply)
        *reply = std::move(answer);
    return MciOk;
}

std::string MediaControl::ErrorText(int32_t code)
{
    switch (code) {
    case MciOk:
        return "The command was carried out.";
    case MciUnknownCommand:
        return "The CD audio device does not understand this command.";
    case MciNotOpen:
        return "The CD audio device is not open.";
    case MciNoAudioDisc:
        return "There is no audio disc in the drive, or it cannot be read.";
    case MciOutOfRange:
        return "The disc has no track of that number.";
    default:
        return "Unknown error of the CD audio device.";
    }
}

}  // namespace plat
