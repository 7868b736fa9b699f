// The CD-label destinations file: entries as the item reader splits them, offsets as whole
// millimetres, at most 50 entries, and what a damaged file gives.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include "printing/CdDestinations.h"
#include "support/Files.h"

namespace {

// One entry as a case expects it. The defaulted comparison covers the optionals too, so an offset
// that could not be read (nullopt) is not equal to 0.
struct Entry {
    std::string name;
    std::optional<int16_t> x, y;
    std::string description;
    bool operator==(const Entry&) const = default;
};

// GoogleTest prints entries through this when a comparison fails; a missing offset shows as "-",
// which keeps it apart from 0.
std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    auto n = [](std::optional<int16_t> v) { return v ? std::to_string(*v) : std::string("-"); };
    return os << "{" << e.name << ", " << n(e.x) << ", " << n(e.y) << ", " << e.description << "}";
}

struct FileCase {
    const char* name;
    std::string bytes;
    std::vector<Entry> entries;
    // Lines count from 1; a value of 0 or more also means that an error text is expected.
    int64_t errorLine;   // -1: no error
};

// Without this, a failing case would be printed with its content, which for one of them is over
// 70000 bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class DestinationsFile : public testing::TestWithParam<FileCase> {};

TEST_P(DestinationsFile, ReadsTheEntries)
{
    const FileCase& c = GetParam();
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("CDRTYPE.TXT")).toStdString();
    WriteBytes(path, c.bytes);
    const CdDestinationsRead read = ReadCdDestinations(path);
    std::vector<Entry> got;
    for (const CdDestination& d : read.destinations)
        got.push_back({d.name, d.x, d.y, d.description});
    // Compared in the error cases too: entries completed before the damage must still be returned.
    EXPECT_EQ(got, c.entries);
    if (c.errorLine < 0) {
        EXPECT_EQ(read.error, "");
    } else {
        EXPECT_NE(read.error, "");
        EXPECT_EQ(read.errorLine, c.errorLine);
    }
}

// Entry i carries i both in its name and as its x offset, so a lost or shifted entry shows up in
// the comparison.
std::string ManyEntries(int n)
{
    std::string bytes;
    for (int i = 1; i <= n; ++i)
        bytes += "Entry " + std::to_string(i) + "," + std::to_string(i) + ",0,Description\r\n";
    return bytes;
}

std::vector<Entry> ManyEntriesRead(int n)
{
    std::vector<Entry> entries;
    for (int i = 1; i <= n; ++i)
        entries.push_back({"Entry " + std::to_string(i), int16_t(i), 0, "Description"});
    return entries;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DestinationsFile,
    testing::Values(
        FileCase{"QuotedItemsHoldCommas", "\"A4, top left\",0,0,\"Cut, then fold\"\r\n",
                 {{"A4, top left", 0, 0, "Cut, then fold"}}, -1},
        FileCase{"LeadingBlanksDropped", "  Label,   12,  7,   Plain paper\r\n", {{"Label", 12, 7, "Plain paper"}}, -1},
        FileCase{"AnEntryOverTwoLines", "Label,12\r\n7,Plain paper\r\nNext,1,2,Other\n",
                 {{"Label", 12, 7, "Plain paper"}, {"Next", 1, 2, "Other"}}, -1},
        FileCase{"HalvesRoundToEven", "Label,12.5,13.5,d\r\n", {{"Label", 12, 14, "d"}}, -1},
        FileCase{"OffsetsThatAreNoNumberOrTooLarge", "Label,abc,40000,d\r\n",
                 {{"Label", std::nullopt, std::nullopt, "d"}}, -1},
        FileCase{"FiftyOneEntriesListFifty", ManyEntries(51), ManyEntriesRead(50), -1},
        FileCase{"BlankLinesAtTheEndAreNoEntry", "Label,1,2,d\r\n\r\n\r\n", {{"Label", 1, 2, "d"}}, -1},
        FileCase{"AnEntryCutShortIsNotTaken", "Label,1,2,d\r\nCut,3\r\n", {{"Label", 1, 2, "d"}}, 2},
        FileCase{"OldWindowsText", "\xC9tiquette,1,2,\xE0 plat\r\n", {{"\xC3\x89tiquette", 1, 2, "\xC3\xA0 plat"}}, -1},
        FileCase{"AnItemTooLongEndsTheRead", "Label,1,2,d\r\nLong," + std::string(70000, 'x') + "\r\n",
                 {{"Label", 1, 2, "d"}}, 2},
        FileCase{"EmptyFile", "", {}, -1}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(DestinationsFileMissing, GivesNoEntryAndSaysWhy)
{
    QTemporaryDir dir;
    const CdDestinationsRead read = ReadCdDestinations(dir.filePath(QStringLiteral("CDRTYPE.TXT")).toStdString());
    EXPECT_TRUE(read.destinations.empty());
    EXPECT_NE(read.error, "");
    EXPECT_EQ(read.errorLine, 0);
}

// The file shipped with the program: plain A4 and Letter paper, each top left and centred.
TEST(DestinationsFileShipped, ReadsWhole)
{
    const CdDestinationsRead read = ReadCdDestinations(CdDestinationsFilePath(KESTROVA_SOURCE_DIR "/data"));
    EXPECT_EQ(read.error, "");
    // Must stop the test on failure, since entries 0 and 2 are indexed below.
    ASSERT_EQ(read.destinations.size(), 4u);
    for (const CdDestination& d : read.destinations) {
        // Asks whether both offsets hold a value, not whether they differ from zero, so an offset
        // of 0 passes.
        EXPECT_TRUE(d.x && d.y) << d.name;
        EXPECT_FALSE(d.description.empty()) << d.name;
    }
    EXPECT_NE(read.destinations[0].name.find("A4"), std::string::npos);
    EXPECT_NE(read.destinations[2].name.find("Letter"), std::string::npos);
}

struct OffsetCase {
    const char* text;
    std::optional<int16_t> value;
};

// The quotes make the empty text and the blanks in " 7 " visible.
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CdOffset : public testing::TestWithParam<OffsetCase> {};

TEST_P(CdOffset, IsTheWholeTextAsAWholeNumber)
{
    EXPECT_EQ(CdOffsetOf(GetParam().text), GetParam().value);
}

// The range applies after rounding halves to even: 32767.5 becomes 32768 and gives nothing, while
// -32768.5 becomes -32768 and still fits. Blanks around the number are accepted, but not between
// sign and digits, and at least one digit is needed: "5." and ".5" pass, "." does not. Exponents,
// "inf" and a decimal comma are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, CdOffset,
    testing::Values(OffsetCase{"12", 12}, OffsetCase{"12.5", 12}, OffsetCase{"13.5", 14}, OffsetCase{"-2.5", -2},
                    OffsetCase{"12.51", 13}, OffsetCase{" 7 ", 7}, OffsetCase{"+3", 3}, OffsetCase{"5.", 5},
                    OffsetCase{".5", 0}, OffsetCase{"32767", 32767}, OffsetCase{"32767.5", std::nullopt},
                    OffsetCase{"-32768", -32768}, OffsetCase{"-32768.5", -32768}, OffsetCase{"40000", std::nullopt},
                    OffsetCase{"abc", std::nullopt}, OffsetCase{"4abc", std::nullopt}, OffsetCase{"", std::nullopt},
                    OffsetCase{".", std::nullopt}, OffsetCase{"-", std::nullopt}, OffsetCase{"1e2", std::nullopt},
                    OffsetCase{"1.2.3", std::nullopt}, OffsetCase{"inf", std::nullopt}, OffsetCase{"- 3", std::nullopt},
                    OffsetCase{"12,5", std::nullopt}));

}  // namespace
