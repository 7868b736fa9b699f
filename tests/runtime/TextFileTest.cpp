// Sequential text files: what the writer puts on disk, how lines and items are read back, the
// encodings, and the bounds that keep a damaged file or a device from hanging the reader.
#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "runtime/TextFile.h"
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/UnwritableFolder.h"

namespace {


// Every line of the file, read with `r`; false when a line could not be read.
bool ReadLines(rt::TextFileReader& r, const std::string& path, std::vector<std::string>& lines)
{
    if (!r.Open(path))
        return false;
    std::string line;
    // Eof is asked first because reading past the last line is an error, PastEnd, and not an empty
    // line. An empty file thus gives no lines and still succeeds. On a failure the lines read so
    // far stay in `lines`.
    while (!r.Eof()) {
        if (!r.LineInput(line))
            return false;
        lines.push_back(line);
    }
    return true;
}

class TextFileTest : public ::testing::Test {
protected:
    // Only builds the name; nothing is created, so tests can also use it for files that must be
    // absent.
    std::string Path(const char* name) const { return QDir(dir_.path()).filePath(name).toStdString(); }
    QTemporaryDir dir_;
};

TEST_F(TextFileTest, WriterPutsOneValuePerLineWithCrLfAndNumbersInTheOldForm)
{
    const std::string path = Path("out.txt");
    rt::TextFileWriter w(path);
    w.PrintLine("Vol. 1, 1999");
    // Numbers keep a place for the sign in front and a blank behind: 3 becomes " 3 " and -1
    // becomes "-1 ". PrintLine adds neither, and an empty string gives a bare CR LF.
    w.PrintNumber16(3);
    w.PrintNumber16(-1);
    w.PrintNumber32(16777215);
    // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the smallest
    // value cannot be written as one int literal.
    w.PrintNumber32(-2147483647 - 1);
    w.PrintNumberByte(255);
    w.PrintLine("");
    w.PrintLine("Café");
    std::string error;
    ASSERT_TRUE(w.Commit(&error)) << error;
    EXPECT_EQ(ReadBytes(path), "Vol. 1, 1999\r\n 3 \r\n-1 \r\n 16777215 \r\n-2147483648 \r\n 255 \r\n\r\nCaf\xC3\xA9\r\n");
}

TEST_F(TextFileTest, WriterReplacesTheOldFileWholeAndLeavesNoTemporaryBehind)
{
    const std::string path = Path("out.txt");
    // The old file is far longer than the new text, so writing over it in place without cutting it
    // would leave a tail of x's to be seen.
    WriteBytes(path, std::string(10000, 'x'));
    rt::TextFileWriter w(path);
    w.PrintLine("short");
    ASSERT_TRUE(w.Commit());
    EXPECT_EQ(ReadBytes(path), "short\r\n");
    // Hidden files are listed too, as a temporary file may have a name that starts with a dot.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
}

TEST_F(TextFileTest, FailedWriteReportsTheSystemTextAndLeavesTheOldFileAsItWas)
{
    const std::string folder = Path("ro");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string path = folder + "/old.txt";
    WriteBytes(path, "old contents\r\n");

    std::string error;
    // Starts as true, so the check below passes only if Commit really ran and said no.
    bool ok = true;
    {
        // Only the write happens while the folder is closed to writing. The result and the error
        // text live outside this block, so they are checked after the guard has ended.
        UnwritableFolder guard(dir_.path().toStdString(), folder);
        rt::TextFileWriter w(path);
        w.PrintLine("new contents");
        ok = w.Commit(&error);
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), "old contents\r\n");

    // Constructing a writer for a folder that does not exist gives no sign of trouble; Commit is
    // where the failure is reported.
    rt::TextFileWriter nowhere(Path("missing/folder/x.txt"));
    EXPECT_FALSE(nowhere.Commit(&error));
    EXPECT_FALSE(error.empty());
}

// `freeBytes` is the room left on the disk and `newBytes` the size of the text written to it.
struct FullCase {
    const char* name;
    size_t freeBytes;
    size_t newBytes;
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

class FullDiskWrite : public ::testing::TestWithParam<FullCase> {};

// The file is neither emptied nor cut short, and the reason is the system's.
TEST_P(FullDiskWrite, LeavesTheOldFileWholeAndGivesTheSystemText)
{
    FullDisk disk(GetParam().freeBytes);
    SCOPED_TRACE(disk.Kind());
    const std::string path = disk.Folder() + "/notes.txt";
    const std::string old = "old contents\r\n" + std::string(3000, 'o');
    WriteBytes(path, old);
    // The outcome comes back as one string, "saved" or "failed: " with the error, so a single
    // comparison checks both that the write failed and that the reason is the expected one.
    const std::string report = disk.Run([&] {
        rt::TextFileWriter w(path);
        w.Print(std::string(GetParam().newBytes, 'n'));
        std::string error;
        return w.Commit(&error) ? std::string("saved") : "failed: " + error;
    });
    EXPECT_EQ(report, "failed: " + disk.ExpectedError());
    // Compared inside EXPECT_TRUE so that a failure prints only the size, not some 3000 bytes of
    // contents.
    EXPECT_TRUE(ReadBytes(path) == old) << "the old file now has " << ReadBytes(path).size() << " bytes";
    EXPECT_EQ(RawNames(disk.Folder()), std::vector<std::string>{"notes.txt"}) << "no temporary file left";
}

// NothingFree has no room even for 100 bytes. EightKiBFree has 8192 bytes for 17408, so part of
// the text would fit; this is the case where a half-written file could show up.
INSTANTIATE_TEST_SUITE_P(Cases, FullDiskWrite,
                         ::testing::Values(FullCase{"NothingFree", 0, 100}, FullCase{"EightKiBFree", 8192, 17 * 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, WriterUsesTheNameAsTheSystemHasItAndKeepsALink)
{
    // Latin-1 bytes, not UTF-8: no text type could carry this name there and back.
    const std::string folder = dir_.path().toStdString();
    const std::string latin1 = folder + "/caf\xe9.prj";
    WriteBytes(latin1, "old\r\n");
    rt::TextFileWriter w(latin1);
    w.PrintLine("new");
    std::string error;
    ASSERT_TRUE(w.Commit(&error)) << error;
    EXPECT_EQ(RawNames(folder), std::vector<std::string>{"caf\xe9.prj"});
    EXPECT_EQ(ReadBytes(latin1), "new\r\n");

    // A link to the project stays a link; the file it names gets the new text.
    const std::string link = folder + "/link.prj";
    ASSERT_EQ(::symlink(latin1.c_str(), link.c_str()), 0);
    rt::TextFileWriter viaLink(link);
    viaLink.PrintLine("through the link");
    ASSERT_TRUE(viaLink.Commit(&error)) << error;
    struct stat st {};
    // lstat describes the link itself, where stat would follow it to the file. A writer that
    // renamed its new file over the link would leave a regular file here and the old text in the
    // target.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(latin1), "through the link\r\n");
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// TextFileTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class LineInputTest : public TextFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineInputTest, ReadsWholeLines)
{
    const std::string path = Path("in.txt");
    WriteBytes(path, GetParam().bytes);
    rt::TextFileReader r;
    std::vector<std::string> got;
    ASSERT_TRUE(ReadLines(r, path, got));
    EXPECT_EQ(got, GetParam().lines);
    std::string line;
    // Once every line is read, one more read must fail with PastEnd, also for the empty file,
    // where it is the first read.
    EXPECT_FALSE(r.LineInput(line));
    EXPECT_EQ(r.LastError(), rt::TextFileReader::Error::PastEnd);
}

// A line end closes a line and does not open another, so "b\n" at the end adds no empty line. In
// LoneCrEndsALine the first CR ends "a", CR LF together end "b", and the last CR ends an empty
// line. A byte order mark is dropped. Bytes that are not valid UTF-8 are decoded as Windows-1252,
// so E9 becomes é and 80 the euro sign, while valid UTF-8 is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineInputTest,
    ::testing::Values(
        LineCase{"CrLf", "a, b\r\n  c\r\n", {"a, b", "  c"}},
        LineCase{"Lf", "a\nb\n", {"a", "b"}},
        LineCase{"Mixed", "a\r\nb\nc", {"a", "b", "c"}},
        LineCase{"EmptyLines", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
        LineCase{"Empty", "", {}},
        LineCase{"LoneCrEndsALine", "a\rb\r\n\r", {"a", "b", ""}},
        LineCase{"ByteOrderMark", "\xEF\xBB\xBF" "first\r\n", {"first"}},
        LineCase{"Windows1252", "Caf\xE9 \x80 \x93x\x94\r\n", {"Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"}},
        LineCase{"Utf8KeptAsItIs", "Caf\xC3\xA9\r\n", {"Caf\xC3\xA9"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines of every length up to a few words, each of the three line ends, non-ASCII text among
// them, and a CR LF split between two reads of the file.
TEST_F(TextFileTest, LinesOfEveryLengthAndLineEndsAcrossReads)
{
    // The order matters, as some lines are empty: a line ended by CR is followed by one ended by
    // CR LF. If LF came next, an empty line there would put CR and LF side by side, and two lines
    // would read as one.
    const char* ends[] = {"\r\n", "\n", "\r"};
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; bytes.size() < 70000; ++i) {
        // Lengths run from 0 to 40 and start again. Every seventh line also gets the é, whose two
        // bytes therefore fall at many different offsets.
        std::string line(size_t(i % 41), char('a' + i % 26));
        if (i % 7 == 0)
            line += "Caf\xC3\xA9";
        bytes += line + ends[i % 3];
        expected.push_back(line);
    }
    // A CR at the last byte of the first read and its LF at the first byte of the next.
    const size_t boundary = 64 * 1024;
    // 65535 x's fill offsets 0 to 65534, which puts the CR at 65535, the last byte of the first 64
    // KiB, and the LF at 65536. Taking them as two line ends would add an empty line and upset the
    // count.
    std::string head = std::string(boundary - 1, 'x');
    bytes = head + "\r\n" + bytes;
    expected.insert(expected.begin(), head);

    const std::string path = Path("lengths.txt");
    WriteBytes(path, bytes);
    rt::TextFileReader r;
    std::vector<std::string> got;
    ASSERT_TRUE(ReadLines(r, path, got));
    // The count is checked first, and the contents then without printing them, as a failure would
    // otherwise dump the whole text.
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
    EXPECT_EQ(r.LineNumber(), int64_t(expected.size()));
}

struct ItemCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> items;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class InputItemTest : public TextFileTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(InputItemTest, SplitsItemsAsTheListFilesAreRead)
{
    const std::string path = Path("in.txt");
    WriteBytes(path, GetParam().bytes);
    rt::TextFileReader r;
    ASSERT_TRUE(r.Open(path));
    std::vector<std::string> got;
    std::string item;
    while (!r.Eof()) {
        // Must end the test on failure: a read that fails without reaching the end would keep this
        // loop going for ever.
        ASSERT_TRUE(r.InputItem(item));
        got.push_back(item);
    }
    EXPECT_EQ(got, GetParam().items);
}

// An item ends at a comma or a line end. "a,\r\nb" gives three items, because the comma ends "a"
// and the line end then ends an empty one. Blanks are dropped in front of an item, so "Smith,
// John" gives "John", but kept behind it. Inside quotes commas and line ends are plain text; after
// the closing quote everything up to the next comma or line end is skipped, as " junk" is. An
// unclosed quote runs to the end of the file and still counts as an item.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputItemTest,
    ::testing::Values(
        ItemCase{"OnePerLine", "one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
        ItemCase{"CommaSplits", "Smith, John\r\n", {"Smith", "John"}},
        ItemCase{"QuotesKeepCommas", "\"Smith, John\"\r\nx\r\n", {"Smith, John", "x"}},
        ItemCase{"LeadingBlanksDropped", "   lead\r\n", {"lead"}},
        ItemCase{"TrailingBlanksKept", "trail  \r\n", {"trail  "}},
        ItemCase{"EmptyLineIsAnEmptyValue", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        ItemCase{"OnlyAnEmptyLine", "\r\n", {""}},
        ItemCase{"LeadingZerosStay", "007\n", {"007"}},
        ItemCase{"AfterClosingQuoteDropped", "\"abc\" junk,next\r\n", {"abc", "next"}},
        ItemCase{"QuotedRunsOverLineEnds", "\"two\r\nlines\"\r\nz\r\n", {"two\r\nlines", "z"}},
        ItemCase{"UnclosedQuoteEndsAtEof", "\"open", {"open"}},
        ItemCase{"CommaAtLineEnd", "a,\r\nb\r\n", {"a", "", "b"}},
        ItemCase{"Windows1252", "Caf\xE9,na\xEFve\r\n", {"Caf\xC3\xA9", "na\xC3\xAFve"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, LinesAndItemsLongerThan64KiBEndTheRead)
{
    const std::string path = Path("long.txt");
    // The bound is inclusive: a line of exactly MaxReadLength characters is read, and one more
    // character makes it TooLong. The line end is not counted.
    const std::string limit(rt::MaxReadLength, 'a');
    WriteBytes(path, limit + "\r\n" + limit + "b\r\nnext\r\n");
    rt::TextFileReader r;
    ASSERT_TRUE(r.Open(path));
    std::string line;
    ASSERT_TRUE(r.LineInput(line));
    EXPECT_EQ(line.size(), rt::MaxReadLength);
    EXPECT_FALSE(r.LineInput(line));
    EXPECT_EQ(r.LastError(), rt::TextFileReader::Error::TooLong);
    // The short line "next" is still in the file, but the reader does not skip ahead to it after
    // the error.
    EXPECT_FALSE(r.LineInput(line)) << "an ended read stays ended";

    // The same bound holds for a quoted item, here one character over it without its quotes.
    // Opening the file again with the same reader starts a new read.
    WriteBytes(path, "\"" + limit + "b\"\r\n");
    ASSERT_TRUE(r.Open(path));
    std::string item;
    EXPECT_FALSE(r.InputItem(item));
    EXPECT_EQ(r.LastError(), rt::TextFileReader::Error::TooLong);
    EXPECT_FALSE(r.ErrorText().empty());
}

TEST_F(TextFileTest, OnlyRegularFilesAreOpened)
{
    rt::TextFileReader r;
    std::string why;
    EXPECT_FALSE(r.Open(Path("absent.txt"), &why));
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_FALSE(r.Open(dir_.path().toStdString(), &why));
    EXPECT_FALSE(why.empty());

    // A pipe with no writer would block a plain open or read for ever.
    const std::string fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(r.Open(fifo, &why));
    EXPECT_EQ(why, "Not a regular file");
    // A device that gives zero bytes without end, so a reader looking for a line end would never
    // find one.
    EXPECT_FALSE(r.Open("/dev/zero", &why));
}

// Readers that work from memory take a file whole, and only a regular file of a bounded size.
TEST_F(TextFileTest, WholeFilesAreReadUpToTheirBound)
{
    // The length is given because a NUL inside the text would otherwise end it. The 10 bytes are
    // "one", CR LF, the NUL, "two" and the literal's own closing NUL.
    WriteBytes(Path("a.txt"), std::string("one\r\n\0two", 10));
    std::string bytes, why;
    ASSERT_TRUE(rt::ReadWholeFile(Path("a.txt"), bytes, 10, &why)) << why;
    EXPECT_EQ(bytes, std::string("one\r\n\0two", 10));
    // The bound of 10 above just fits the file; 9 refuses it whole. The buffer, still full from
    // the first call, is emptied and not left with old or partial contents.
    EXPECT_FALSE(rt::ReadWholeFile(Path("a.txt"), bytes, 9, &why));
    EXPECT_EQ(bytes, "");
    EXPECT_NE(why.find("Larger than"), std::string::npos) << why;

    // A sparse file the size of a disc is refused at once, without reading it.
    const std::string huge = Path("huge.bin");
    WriteBytes(huge, "");
    // The size is 2 to the 40th bytes, 1 TiB. off_t(1) makes the shift a 64-bit one, as shifting a
    // plain int by 40 is undefined.
    ASSERT_EQ(::truncate(huge.c_str(), off_t(1) << 40), 0);
    EXPECT_FALSE(rt::ReadWholeFile(huge, bytes, 64 * 1024 * 1024, &why));
    EXPECT_NE(why.find("Larger than 64 MiB"), std::string::npos) << why;

    const std::string fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(rt::ReadWholeFile(fifo, bytes, 100, &why));
    EXPECT_EQ(why, "Not a regular file");
    EXPECT_FALSE(rt::ReadWholeFile(dir_.path().toStdString(), bytes, 100, &why));
    EXPECT_FALSE(rt::ReadWholeFile(Path("absent.txt"), bytes, 100, &why));
    EXPECT_EQ(why, "No such file or directory");
}

} // namespace
