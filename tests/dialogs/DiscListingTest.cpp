// The disc scanner's listing lines: size and date columns, the Directories mode, track lines, the
// order of a listing and the audio-disc test. Dates through fake system formats.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/DiscListing.h"
#include "platform/AudioDisc.h"
#include "runtime/Strings.h"
#include "support/DiscImage.h"
#include "support/FakeDateFormats.h"

namespace {

// Checks the text that the disc scanner puts in its listing, from single columns up to whole
// listings. Most tests hand ready-made entries straight to the layout functions, without a disc or
// a dialog, and compare whole strings, so a blank too many fails. Tests that write dates first
// create a guard with fake date formats, which must exist before the line is built. The last test
// takes the long way: a disc image is written, its track names are read, the media control gives
// the lengths, and those become track lines.
const rt::DateTime Midnight{1999, 6, 3, 0, 0, 0};
const rt::DateTime Evening{1999, 6, 3, 22, 5, 7};

// Blanks by count, so that an expected line shows its column widths as numbers. The count must not
// be negative, since the cast to size_t would turn it into a huge length.
std::string B(int n) { return std::string(size_t(n), ' '); }

enum class Mode { Files, Directories };

struct LineCase {
    const char* name;
    Mode mode;
    ScanEntry entry;
    // withSize plays no part in the Directories mode, because DirectoryLine takes no size.
    bool withSize, withDate;
    bool fourDigitYear;   // a short date of 10 characters instead of 8
    std::string line;
};

// googletest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ListingLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ListingLineTest, Line)
{
    const LineCase& c = GetParam();
    FakeDateFormatsGuard guard;
    guard.formats().FourDigitYear = c.fourDigitYear;
    // Directories are given relative to the root "/", which is why "/WINDOWS/SYSTEM" is expected
    // without its leading slash.
    const std::string line = c.mode == Mode::Files ? FileLine(c.entry, c.withSize, c.withDate)
                                                   : DirectoryLine(c.entry, "/", c.withDate);
    EXPECT_EQ(line, c.line);
}

// 25 characters, longer than the 23 that names and sizes are padded to, so what follows it comes
// without padding.
const std::string Name25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";

// The widths add up as follows. A size ends in column 23: 5 characters of "A.TXT", 14 blanks and "
// 500". A file's date follows 2 blanks, or 12 when the general date has 8 characters. A
// directory's date starts in column 24: "WINDOWS/SYSTEM" has 14 characters and gets 9 blanks,
// while the 25-character name gets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListingLineTest,
    ::testing::Values(
        LineCase{"NameOnly", Mode::Files, {"/d/A.TXT", 500, Evening, false}, false, false, false, "A.TXT"},
        LineCase{"Size", Mode::Files, {"/d/A.TXT", 500, Evening, false}, true, false, false, "A.TXT" + B(14) + " 500 Bytes"},
        LineCase{"SizeOfALongName", Mode::Files, {Name25, 500, {}, false}, true, false, false, Name25 + " 500 Bytes"},
        LineCase{"MidnightEightCharacterDate", Mode::Files, {"A.TXT", 0, Midnight, false}, false, true, false,
                 "A.TXT" + B(12) + "03/06/99 12:00:00 AM"},
        LineCase{"WithATime", Mode::Files, {"A.TXT", 0, Evening, false}, false, true, false,
                 "A.TXT" + B(2) + "03/06/99 10:05:07 PM"},
        LineCase{"SizeAndDate", Mode::Files, {"A.TXT", 500, Evening, false}, true, true, false,
                 "A.TXT" + B(14) + " 500 Bytes" + B(2) + "03/06/99 10:05:07 PM"},
        // The general date is 10 characters: 2 blanks, and the date is still written.
        LineCase{"MidnightTenCharacterDate", Mode::Files, {"A.TXT", 0, Midnight, false}, false, true, true,
                 "A.TXT" + B(2) + "03/06/99 12:00:00 AM"},
        LineCase{"DateUnreadable", Mode::Files, {"A.TXT", 500, std::nullopt, false}, true, true, false,
                 "A.TXT" + B(14) + " 500 Bytes"},
        LineCase{"Directory", Mode::Directories, {"/WINDOWS/SYSTEM", 0, Midnight, true}, false, false, false,
                 "WINDOWS/SYSTEM"},
        LineCase{"DirectoryWithDate", Mode::Directories, {"/WINDOWS/SYSTEM", 0, Midnight, true}, false, true, false,
                 "WINDOWS/SYSTEM" + B(9) + "03/06/99 12:00:00 AM"},
        LineCase{"DirectoryTooLongForTheColumn", Mode::Directories, {"/" + Name25, 0, Evening, true}, false, true,
                 false, Name25 + "03/06/99 10:05:07 PM"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListingLines, SizeEndsInColumn23)
{
    for (const char* name : {"A", "A.TXT", "LONGNAME.TXT"}) {
        // The tightest pair is "LONGNAME.TXT" with 123456789: 12 and 9 characters make 21, which
        // still fits in 23.
        for (int64_t size : {0, 7, 500, 123456789}) {
            const std::string line = SizeColumn(name, size);
            // find counts from zero, so 23 means that the last digit stands in the 23rd column.
            EXPECT_EQ(line.find(" Bytes"), 23u) << line;
        }
    }
}

// The separator reaches both dates, the designator only the one with a time: 22:05:07 becomes
// 10:05:07 with the Pm text, while midnight keeps "AM" although Am is set.
TEST(ListingLines, SystemSeparatorAndDesignators)
{
    FakeDateFormatsGuard guard;
    guard.formats().Separator = ".";
    guard.formats().Am = "vorm.";
    guard.formats().Pm = "nachm.";
    EXPECT_EQ(DateText(Evening), "03.06.99 10:05:07 nachm.");
    EXPECT_EQ(DateText(Midnight), "03.06.99 12:00:00 AM");   // the fixed text of a bare date
}

TEST(Listings, OrderWithoutCaseDotEntriesLeftOutEveryLineEnded)
{
    FakeDateFormatsGuard guard;
    // Files and folders are mixed on purpose, as each listing must pick its own kind by the last
    // flag. "a.txt" comes before "A.txt" here but after it in the result, so names equal but for
    // case do not just keep their input order.
    const std::vector<ScanEntry> entries{
        {"/v/a.txt", 5, std::nullopt, false}, {"/v/b.txt", 1, Evening, false},
        {"/v/A.txt", 2, std::nullopt, false}, {"/v/.hidden", 3, Evening, false},
        {"/v/Zeta", 0, Midnight, true},       {"/v/alpha", 0, std::nullopt, true},
        {"/v/.git", 0, Midnight, true},       {"/v/C.TXT", 4, Midnight, false},
    };
    // The entry without a date gets none, not its neighbour's.
    EXPECT_EQ(FilesListing(entries, false, true), "A.txt\r\n"
                                                  "a.txt\r\n"
                                                  "b.txt" + B(2) + "03/06/99 10:05:07 PM\r\n"
                                                  "C.TXT" + B(12) + "03/06/99 12:00:00 AM\r\n");
    EXPECT_EQ(DirectoriesListing(entries, "/v", false), "alpha\r\nZeta\r\n");
    // A slash at the end of the root makes no difference to the names. "Zeta" takes 19 blanks to
    // reach column 24.
    EXPECT_EQ(DirectoriesListing(entries, "/v/", true), "alpha\r\nZeta" + B(19) + "03/06/99 12:00:00 AM\r\n");
    EXPECT_EQ(FilesListing({}, true, true), "");
}

// The root must match whole folder names: "/media/cd" is also how "/media/cdrom2/x" begins, yet
// that path comes back unchanged.
TEST(Listings, FolderShownFromTheVolumeRoot)
{
    EXPECT_EQ(PathFromVolumeRoot("/WINDOWS/SYSTEM", "/"), "WINDOWS/SYSTEM");
    EXPECT_EQ(PathFromVolumeRoot("/media/cd/Music/Live", "/media/cd"), "Music/Live");
    EXPECT_EQ(PathFromVolumeRoot("/media/cdrom2/x", "/media/cd"), "/media/cdrom2/x");   // not under that root
}

TEST(AudioTest, SecondEntryEndsInCda)
{
    // The first name does not matter, the ending is compared with its case, and a list of fewer
    // than two names is no audio disc.
    struct { std::vector<std::string> names; bool audio; } cases[] = {
        {{"a.cda"}, false}, {{"x", "y.cda"}, true}, {{"x", "Y.CDA"}, false},
        {{"Track01.cda", "Track02.cda", "Track03.cda"}, true}, {{}, false}, {{"x.cda", "y.cdaz"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAudioDiscListing(c.names), c.audio) << (c.names.empty() ? "" : c.names.back());
}

// A second has 75 frames, so the first track's 4667 frames are 62 seconds and 17 frames, or
// 01:02:17. The last runs from 9321 to the end at 12000: 2679 frames, or 00:35:54.
TEST(TrackLines, LengthsFromTheDiscThroughTheMediaControl)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Tracks of 01:02:17, 01:02:04 and 00:35:54.
    const DiscImage image = MakeDiscImage(dir.path().toStdString(), {0, 4667, 9321}, 12000);
    const std::vector<std::string> names = plat::AudioTrackFiles(image.Cue);
    ASSERT_EQ(names.size(), 3u);
    ASSERT_TRUE(IsAudioDiscListing(names));

    plat::MediaControl mci(image.Cue);
    ASSERT_EQ(mci.SendString("open cdaudio alias cd wait shareable"), plat::MciOk);
    std::vector<std::string> bare, sized;
    // The device counts tracks from 1, the vector of names from 0.
    for (int k = 1; k <= 3; ++k) {
        std::string reply;
        ASSERT_EQ(mci.SendString("status cd length track " + std::to_string(k), &reply), plat::MciOk);
        // Five characters keep minutes and seconds and cut the frames off without rounding:
        // 00:35:54 is listed as 00:35.
        const std::string length = rt::Left(reply, 5);
        bare.push_back(TrackLine(names[size_t(k - 1)], plat::AudioTrackFileBytes, false, length));
        sized.push_back(TrackLine(names[size_t(k - 1)], plat::AudioTrackFileBytes, true, length));
    }
    mci.SendString("close all");
    EXPECT_EQ(bare, (std::vector<std::string>{"Track01.cda" + B(10) + "01:02", "Track02.cda" + B(10) + "01:02",
                                               "Track03.cda" + B(10) + "00:35"}));
    // With a size the length starts after 40 characters: 11 of name, 9 blanks, 9 of " 44 Bytes"
    // and 11 blanks.
    EXPECT_EQ(sized[0], "Track01.cda" + B(9) + " 44 Bytes" + B(11) + "01:02");
    // Without a length the line ends at the name, with no blanks after it.
    EXPECT_EQ(TrackLine("Track01.cda", 44, false, std::nullopt), "Track01.cda");
}

}  // namespace
