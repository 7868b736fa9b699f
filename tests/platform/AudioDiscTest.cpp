// Audio discs through libcdio, on BIN/CUE images the tests write: the table of contents, the track
// entries, the volume serial worked out by hand, and the media control stand-in's command strings.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/AudioDisc.h"
#include "support/DiscImage.h"
#include "support/Files.h"

namespace {

// Three tracks at 0, 01:02:17 and 02:04:21 (4667 and 9321 frames), lead-out at 02:40:00 (12000).
const std::vector<int32_t> ThreeTracks{0, 4667, 9321};
// A second has 75 frames, so 02:40:00 is 160 * 75 = 12000. The lead-out is where the last track
// ends, and every frame count here leaves out the two-second lead-in.
constexpr int32_t ThreeTracksFrames = 12000;

// Each test gets its own temporary folder, so images written under the same name by different
// tests cannot meet.
class AudioDiscTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no image is written to a folder
    // that does not exist.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string Folder() const { return dir_.path().toStdString(); }
    DiscImage ThreeTrackImage() { return MakeDiscImage(Folder(), ThreeTracks, ThreeTracksFrames); }

    // Deletes the folder with everything in it when the fixture is destroyed, so the paths handed
    // out are good only within one test.
    QTemporaryDir dir_;
};

TEST_F(AudioDiscTest, TableOfContentsOfAnImage)
{
    const DiscImage image = ThreeTrackImage();
    // Either file of the pair may be named as the drive, and both must give the same table.
    for (const std::string& drive : {image.Cue, image.Bin}) {
        SCOPED_TRACE(drive);
        std::string error;
        const std::optional<plat::DiscToc> toc = plat::ReadDiscToc(drive, &error);
        ASSERT_TRUE(toc) << error;
        EXPECT_EQ(toc->TrackStarts, ThreeTracks);
        EXPECT_EQ(toc->LeadOut, ThreeTracksFrames);
        EXPECT_EQ(toc->TrackIsAudio, (std::vector<bool>{true, true, true}));
        EXPECT_EQ(toc->TrackLength(1), 4667);
        EXPECT_EQ(toc->TrackLength(3), ThreeTracksFrames - 9321);   // the last track runs to the lead-out
        // Tracks count from 1. A number past the last track gives a length of 0 instead of reading
        // beyond the table.
        EXPECT_EQ(toc->TrackLength(4), 0);
    }
}

TEST_F(AudioDiscTest, NothingReadableGivesNoDiscAndTheProgramGoesOn)
{
    // libcdio's own log handler would end the process at the first of these.
    const std::string text = Folder() + "/notes.cue";
    WriteBytes(text, "this is not a cue sheet\n");
    const std::string noBin = Folder() + "/lost.cue";
    WriteBytes(noBin, "FILE \"lost.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
    // A BIN whose CUE is damaged: libcdio reports this one as an error.
    const std::string damagedBin = Folder() + "/damaged.bin";
    // 2352 bytes is one raw sector, so the BIN itself is present and whole and only its CUE is at
    // fault.
    WriteBytes(damagedBin, std::string(2352, '\0'));
    WriteBytes(Folder() + "/damaged.cue", "FILE \"damaged.bin\" BINARY\r\n INDEX 01 99:99:99\r\nGARBAGE\r\n");
    // A CUE naming tracks beyond the end of its BIN.
    const std::string shortBin = MakeDiscImage(Folder(), {0, 600}, 300, "short").Cue;
    const std::string fifo = Folder() + "/pipe.cue";
    // Opening a pipe that nobody writes to normally blocks, so a reader that simply opened this
    // path would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& drive :
         {std::string(), Folder() + "/missing.cue", text, noBin, damagedBin, shortBin, fifo, Folder()}) {
        SCOPED_TRACE(drive);
        std::string error;
        // Each failure must show in both ways, as an empty result and as a text. The track listing
        // has no error argument, so it can only answer with an empty list.
        EXPECT_FALSE(plat::ReadDiscToc(drive, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(plat::AudioTrackFiles(drive).empty());
    }
}

TEST_F(AudioDiscTest, TrackEntriesOnePerTrack)
{
    // Twelve tracks take the numbering past 9, which shows that names are padded to two digits:
    // Track01 but Track12. The starts run from 0 to 3300 in steps of 300, and the lead-out at 3900
    // leaves the last track 600 frames.
    std::vector<int32_t> starts;
    for (int k = 0; k < 12; ++k)
        starts.push_back(k * 300);
    const DiscImage twelve = MakeDiscImage(Folder(), starts, 3900, "twelve");
    const std::vector<std::string> names = plat::AudioTrackFiles(twelve.Cue);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[0], "Track01.cda");
    EXPECT_EQ(names[1], "Track02.cda");
    EXPECT_EQ(names[11], "Track12.cda");
    EXPECT_EQ(plat::AudioTrackFileBytes, 44);

    // A data disc has a table of contents but no track entries.
    const DiscImage data = MakeDiscImage(Folder(), {0}, 300, "data", "MODE1/2352");
    const std::optional<plat::DiscToc> toc = plat::ReadDiscToc(data.Cue);
    ASSERT_TRUE(toc);
    EXPECT_FALSE(plat::IsAudioDisc(*toc));
    EXPECT_TRUE(plat::AudioTrackFiles(data.Cue).empty());
}

// Each start is moved on by the 150 frames of lead-in and packed as minutes * 65536 + seconds *
// 256 + frames. Frame 4667 becomes 4817, which is 01:04:17. The three-track serial is the plain
// sum of these, while the two-track one has further terms, so both cases are needed.
TEST_F(AudioDiscTest, VolumeSerialsWorkedOutByHand)
{
    // Three tracks, starts with the lead-in: 00:02:00, 01:04:17, 02:06:21:
    // 2*256 + (65536 + 4*256 + 17) + (2*65536 + 6*256 + 21) = 199718 = 0x00030C26.
    const std::optional<plat::DiscToc> three = plat::ReadDiscToc(ThreeTrackImage().Cue);
    ASSERT_TRUE(three);
    EXPECT_EQ(plat::AudioVolumeSerial(*three), 0x00030C26u);
    EXPECT_EQ(plat::VolumeSerialText(plat::AudioVolumeSerial(*three)), " 0003-0C26");

    // Two tracks at frames 33 and 4667, lead-out 9321: starts 00:02:33 and 01:04:17 give
    // (2*256 + 33) + (65536 + 4*256 + 17) = 67122; plus the first start's frames field (33) and the
    // disc's length (9321 - 33 = 9288): 76443 = 0x00012A9B.
    const DiscImage twoImage = MakeDiscImage(Folder(), {33, 4667}, 9321, "two");
    const std::optional<plat::DiscToc> two = plat::ReadDiscToc(twoImage.Cue);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->TrackStarts, (std::vector<int32_t>{33, 4667}));
    EXPECT_EQ(plat::VolumeSerialText(plat::AudioVolumeSerial(*two)), " 0001-2A9B");

    // Eight different digits would show halves that were swapped or letters in lower case. Zero,
    // below, shows that leading zeros are kept.
    EXPECT_EQ(plat::VolumeSerialText(0x1A2B3C4Du), " 1A2B-3C4D");
    EXPECT_EQ(plat::VolumeSerialText(0), " 0000-0000");
}

TEST_F(AudioDiscTest, OfferedImagesAreListedAsDrives)
{
    const std::string cue = ThreeTrackImage().Cue;
    plat::OfferDiscImagesForTests({cue});
    const std::vector<std::string> drives = plat::OpticalDrives();
    // Counts the one path instead of comparing the whole list, because the machine running the
    // test may have drives of its own.
    EXPECT_EQ(std::count(drives.begin(), drives.end(), cue), 1);
    // The offered list lives outside the fixture, so it has to be emptied here or later tests
    // would still see this image. A new list replaces the old one.
    plat::OfferDiscImagesForTests({});
    const std::vector<std::string> after = plat::OpticalDrives();
    EXPECT_EQ(std::count(after.begin(), after.end(), cue), 0);
}

// ---- the media control stand-in ----

struct Step {
    const char* command;
    int32_t code;
    const char* reply;
};

// The steps share one device, so each command acts on the state the earlier ones left and their
// order is part of the test. The reply starts as "stale" to prove that every command overwrites
// it, refused ones included, which must leave it empty.
void RunSteps(plat::MediaControl& mci, const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        std::string reply = "stale";
        EXPECT_EQ(mci.SendString(s.command, &reply), s.code);
        EXPECT_EQ(reply, s.reply);
    }
}

// Positions read track:minutes:seconds:frames, lengths minutes:seconds:frames. Track 2 lasts 9321
// - 4667 = 4654 frames, or 62 * 75 + 4, hence 01:02:04. A position asked for right after a play is
// still the exact start of that track, so the replies can be compared as fixed text.
TEST_F(AudioDiscTest, CommandStringsOfTheScan)
{
    plat::MediaControl mci(ThreeTrackImage().Cue);
    RunSteps(mci, {
        {"status cd number of tracks wait", plat::MciNotOpen, ""},
        {"open cdaudio alias cd wait shareable", plat::MciOk, ""},
        {"set cd time format tmsf wait", plat::MciOk, ""},
        {"status cd media present", plat::MciOk, "true"},
        {"status cd number of tracks wait", plat::MciOk, "3"},
        {"status cd position", plat::MciOk, "01:00:00:00"},
        {"status cd length track 1", plat::MciOk, "01:02:17"},
        {"status cd length track 2", plat::MciOk, "01:02:04"},
        {"status cd length track 3", plat::MciOk, "00:35:54"},
        {"play cd from 2", plat::MciOk, ""},
        {"status cd position", plat::MciOk, "02:00:00:00"},
        {"play cd from 3", plat::MciOk, ""},
        {"status cd position", plat::MciOk, "03:00:00:00"},
        {"seek cd to 1", plat::MciOk, ""},
        {"status cd position", plat::MciOk, "01:00:00:00"},
        {"status cd length wait", plat::MciOk, "02:40:00"},
        {"close all", plat::MciOk, ""},
        {"status cd position", plat::MciNotOpen, ""},
    });
    EXPECT_FALSE(mci.IsOpen());
}

// A track number the disc lacks is out of range, but a word where the number belongs makes the
// command unknown. An alias that was never opened answers as not open, even while cd is open.
TEST_F(AudioDiscTest, CommandsOutsideTheTableAreRefused)
{
    plat::MediaControl mci(ThreeTrackImage().Cue);
    RunSteps(mci, {
        {"OPEN CDAUDIO ALIAS CD", plat::MciOk, ""},   // case does not matter
        {"play cd from 4", plat::MciOutOfRange, ""},
        {"seek cd to 0", plat::MciOutOfRange, ""},
        {"status cd length track 9", plat::MciOutOfRange, ""},
        {"status cd position", plat::MciOk, "01:00:00:00"},   // a refused play does not move
        {"play cd from x", plat::MciUnknownCommand, ""},
        {"set cd time format msf", plat::MciUnknownCommand, ""},
        {"status cd mode", plat::MciUnknownCommand, ""},
        {"eject cd", plat::MciUnknownCommand, ""},
        {"", plat::MciUnknownCommand, ""},
        {"status other position", plat::MciNotOpen, ""},
        {"open waveaudio alias cd", plat::MciUnknownCommand, ""},
    });
    // 99 stands beside the named codes to show that other numbers get a text too. The casts give
    // the list a single element type, which the loop needs.
    for (int32_t code : {int32_t(plat::MciUnknownCommand), int32_t(plat::MciNotOpen), int32_t(plat::MciNoAudioDisc), int32_t(plat::MciOutOfRange), int32_t(99)})
        EXPECT_FALSE(plat::MediaControl::ErrorText(code).empty());
}

TEST_F(AudioDiscTest, OpenFailsWithoutAnAudioDisc)
{
    const DiscImage image = ThreeTrackImage();
    // Without a drive the object can still be built, and only the open fails.
    plat::MediaControl none;
    EXPECT_EQ(none.SendString("open cdaudio alias cd wait shareable"), plat::MciNoAudioDisc);

    plat::MediaControl mci(image.Cue);
    // Opening once with success shows the image is good, so the later failures can only come from
    // the missing BIN.
    ASSERT_EQ(mci.SendString("open cdaudio alias cd wait shareable"), plat::MciOk);
    ASSERT_EQ(mci.SendString("close all"), plat::MciOk);
    // The disc taken out: the next open fails, and again when retried.
    ASSERT_EQ(std::remove(image.Bin.c_str()), 0);
    // The disc must be read afresh at each open, since a table kept from the first one would let
    // this succeed.
    EXPECT_EQ(mci.SendString("open cdaudio alias cd wait shareable"), plat::MciNoAudioDisc);
    EXPECT_EQ(mci.SendString("open cdaudio alias cd wait shareable"), plat::MciNoAudioDisc);
    EXPECT_FALSE(mci.IsOpen());

    const DiscImage data = MakeDiscImage(Folder(), {0}, 300, "data", "MODE1/2352");
    // The same object can be pointed at another drive. This disc is readable but has no audio
    // track, and it gets the same code as a missing one.
    mci.Drive(data.Cue);
    EXPECT_EQ(mci.SendString("open cdaudio alias cd"), plat::MciNoAudioDisc);
}

}  // namespace
