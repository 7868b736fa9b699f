// Audio discs through libcdio: the optical drives, a disc's table of contents, the track entries
// and the volume serial the old system showed for an audio disc, and a small stand-in for the old
// media control interface's CD audio device, which the disc scanner talks to in command strings.
//
// A drive is named by its device path ("/dev/sr0") or by the path of a BIN/CUE disc image, which is
// how tests put a disc in a drive. Nothing here plays sound.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

constexpr int32_t FramesPerSecond = 75;
// The two seconds of lead-in before the first sector of a disc.
constexpr int32_t LeadInFrames = 2 * FramesPerSecond;

// A disc's table of contents; positions in frames (sectors) from the disc's first sector. Tracks
// are counted 1, 2, 3... in disc order, as the media control interface counts them.
struct DiscToc {
    std::vector<int32_t> TrackStarts;     // each track's start, in track order
    std::vector<bool> TrackIsAudio;       // for each track
    int32_t LeadOut = 0;                  // the start of the lead-out, where the last track ends

    int TrackCount() const { return static_cast<int>(TrackStarts.size()); }
    // Track `k` (1 for the first) runs to the next track's start or to the lead-out.
    int32_t TrackLength(int k) const;
};

// The table of contents of the disc in `drive`; nothing when there is no disc, the drive or image
// cannot be read, or what it reports is not a table of contents (errorText then says why).
std::optional<DiscToc> ReadDiscToc(const std::string& drive, std::string* errorText = nullptr);

// A disc with at least one audio track.
bool IsAudioDisc(const DiscToc& toc);

// The optical drives libcdio finds (device paths), then the disc images a test offered.
std::vector<std::string> OpticalDrives();
// Tests offer disc images as further drives; an empty list withdraws them.
void OfferDiscImagesForTests(std::vector<std::string> images);

// The entries the old system listed for an audio disc's root: "Track01.cda", "Track02.cda"... one
// per track, each of AudioTrackFileBytes bytes. Empty when the drive holds no audio disc.
constexpr int64_t AudioTrackFileBytes = 44;
std::vector<std::string> AudioTrackFiles(const std::string& drive);

// The volume serial the old system gave an audio disc: over the tracks, the sum of
// minutes * 65536 + seconds * 256 + frames of each track's start counted with the lead-in; a disc
// of fewer than 3 tracks adds its first track's frames and its length in frames.
uint32_t AudioVolumeSerial(const DiscToc& toc);
// A serial as the old system wrote it: a blank, then the high and low 16 bits in upper-case hex
// joined by a dash (" 1A2B-3C4D").
std::string VolumeSerialText(uint32_t serial);

// Frames as "mm:ss:ff".
std::string MsfText(int32_t frames);

// Error codes of MediaControl::SendString; 0 is success.
enum MciError : int32_t {
    MciOk = 0,
    MciUnknownCommand = 1,   // not a command this device understands
    MciNotOpen = 2,          // the command names no open device
    MciNoAudioDisc = 3,      // open: no audio disc can be read in the drive
    MciOutOfRange = 4,       // a track number the disc does not have
};

// The CD audio device of the media control interface, for one drive at a time. It understands
// these command strings (case aside, blanks between words; "wait" may end any of them):
//   open cdaudio [alias NAME] [shareable]   reads the drive's table of contents; fails when it
//                                           holds no audio disc; the position is the first track
//   set NAME time format tmsf               the only time format: replies are always in it
//   seek NAME to T, play NAME from T        move the position to track T (nothing is played)
//   status NAME media present               "true"
//   status NAME number of tracks            the track count in decimal
//   status NAME length track T              track T's length, "mm:ss:ff"
//   status NAME length                      the disc's length, "mm:ss:ff"
//   status NAME position                    "tt:00:00:00", tt the track last sought or played
//   close all                               closes the device
// NAME is the alias given to open, "cdaudio" without one.
class MediaControl {
public:
    explicit MediaControl(std::string drive = {});

    // The drive the next "open" reads.
    void Drive(const std::string& drive) { drive_ = drive; }
    const std::string& Drive() const { return drive_; }
    bool IsOpen() const { return open_; }

    // Runs one command; `reply` (when given) receives its reply, empty for commands without one.
    int32_t SendString(std::string_view command, std::string* reply = nullptr);

    // What an error code means, for the user.
    static std::string ErrorText(int32_t code);

private:
    std::string drive_, alias_;
    bool open_ = false;
    DiscToc toc_;
    int position_ = 1;
};

}  // namespace plat
