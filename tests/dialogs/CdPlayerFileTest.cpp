// The CD Player title file: disc ids, a disc's section byte for byte, and appending it to the file
// without losing what the file held.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dialogs/CdPlayerFile.h"
#include "support/Files.h"
#include "support/UnwritableFolder.h"

namespace {

TEST(CdPlayerFile, DiscIds)
{
    struct { const char* serial; const char* id; } cases[] = {
        {" 1A2B-3C4D", "1A2B3C4D"}, {"0A1B-00C2", "A1B00C2"}, {" 0A1B-00C2 ", "A1B00C2"},
        {"0000-0012", "0012"},      {"0000-0000", "0000"},    {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CdPlayerFile::DiscId(c.serial), c.id) << '"' << c.serial << '"';
}

std::string TwelveTrackText()
{
    std::string text;
    for (int k = 1; k <= 12; ++k)
        text += "Track" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".cda          0" +
                std::to_string(k % 10) + ":1" + std::to_string(k % 6) + "\r\n";
    return text;
}

TEST(CdPlayerFile, SectionOfTwelveTracksByteForByte)
{
    const std::string section = CdPlayerFile::Section("1A2B3C4D", "The Artist", "The Title", 12, TwelveTrackText());
    EXPECT_EQ(section,
              "[1A2B3C4D]\r\n"
              "Artist=The Artist\r\n"
              "Title=The Title\r\n"
              "numtracks=12\r\n"
              "0=Track01.cda          01:11\r\n"
              "1=Track02.cda          02:12\r\n"
              "2=Track03.cda          03:13\r\n"
              "3=Track04.cda          04:14\r\n"
              "4=Track05.cda          05:15\r\n"
              "5=Track06.cda          06:10\r\n"
              "6=Track07.cda          07:11\r\n"
              "7=Track08.cda          08:12\r\n"
              "8=Track09.cda          09:13\r\n"
              "9=Track10.cda          00:14\r\n"
              "10=Track11.cda          01:15\r\n"
              "11=Track12.cda          02:10\r\n"
              "order=0 1 2 3 4 5 6 7 8 9 10 11 \r\n"
              "numplay= 12\r\n");
}

TEST(CdPlayerFile, TrackLinesOfTheText)
{
    // Line feeds dropped, tabs kept, text after the last carriage return unused, missing lines empty.
    EXPECT_EQ(CdPlayerFile::Section("", "", "", 3, "a\tb\r\n\nc\r\nunfinished"),
              "[]\r\nArtist=\r\nTitle=\r\nnumtracks=3\r\n0=a\tb\r\n1=c\r\n2=\r\norder=0 1 2 \r\nnumplay= 3\r\n");
    // More lines than tracks: the first ones, as many as there are tracks.
    std::string twenty;
    for (int k = 0; k < 20; ++k)
        twenty += "line " + std::to_string(k) + "\r\n";
    const std::string section = CdPlayerFile::Section("A", "x", "y", 12, twenty);
    EXPECT_NE(section.find("\r\n11=line 11\r\norder="), std::string::npos) << section;
    EXPECT_EQ(section.find("line 12"), std::string::npos);
    // A single track, or none, is not recorded.
    EXPECT_EQ(CdPlayerFile::Section("A", "x", "y", 1, "one\r\n"), "");
    EXPECT_EQ(CdPlayerFile::Section("A", "x", "y", 0, ""), "");
}

class CdPlayerAppendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string Path(const char* name) const { return QDir(dir_.path()).filePath(name).toStdString(); }
    QTemporaryDir dir_;
};

TEST_F(CdPlayerAppendTest, CreatesTheFileThenAppendsKeepingTheOldBytes)
{
    const std::string path = Path("cdplayer.ini");
    const std::string one = CdPlayerFile::Section("A1", "x", "y", 2, "a\r\nb\r\n");
    std::string error;
    ASSERT_TRUE(CdPlayerFile::AppendSection(path, one, &error)) << error;
    EXPECT_EQ(ReadBytes(path), one);
    ASSERT_TRUE(CdPlayerFile::AppendSection(path, one, &error)) << error;
    EXPECT_EQ(ReadBytes(path), one + one);   // the same disc again: a second section

    // Whatever an old file holds stays as it is: no line end added, no re-encoding.
    const std::string old = "[Other]\nArtist=Caf\xE9\r\nnumtracks=0";
    WriteBytes(path, old);
    ASSERT_TRUE(CdPlayerFile::AppendSection(path, one, &error)) << error;
    EXPECT_EQ(ReadBytes(path), old + one);
}

TEST_F(CdPlayerAppendTest, FailuresLeaveTheOldFileWhole)
{
    const std::string folder = Path("ro");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string path = folder + "/cdplayer.ini";
    WriteBytes(path, "[OLD]\r\n");
    const std::string section = CdPlayerFile::Section("A1", "x", "y", 2, "a\r\nb\r\n");

    std::string error;
    bool ok = true;
    {
        UnwritableFolder guard(dir_.path().toStdString(), folder);
        ok = CdPlayerFile::AppendSection(path, section, &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(path), "[OLD]\r\n");

    // An old file that cannot be read is not replaced by the new section alone.
    const std::string writable = Path("rw");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(writable)));
    const std::string unreadable = writable + "/cdplayer.ini";
    WriteBytes(unreadable, "[OLD]\r\n");
    ::chmod(dir_.path().toLocal8Bit().constData(), 0755);
    ::chmod(writable.c_str(), 0777);
    ::chmod(unreadable.c_str(), 0222);
    const bool asNobody = ::geteuid() == 0 && ::seteuid(65534) == 0;   // root reads whatever the mode says
    error.clear();
    ok = CdPlayerFile::AppendSection(unreadable, section, &error);
    if (asNobody)
        (void)::seteuid(0);
    ::chmod(unreadable.c_str(), 0644);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(unreadable), "[OLD]\r\n");
}

TEST_F(CdPlayerAppendTest, FullDiskIsReportedAndLosesNothing)
{
    const std::string path = Path("cdplayer.ini");
    const std::string old(40000, 'o');
    WriteBytes(path, old);
    const std::string section = CdPlayerFile::Section("A1", "x", "y", 2, "a\r\nb\r\n");
    // A limit on file sizes makes writes past it fail as they do on a full disk.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit limited = saved;
    limited.rlim_cur = old.size() + section.size() / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string error;
    const bool ok = CdPlayerFile::AppendSection(path, section, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;   // the system's text
    const std::string after = ReadBytes(path);
    EXPECT_EQ(after.size(), old.size());
    EXPECT_TRUE(after == old);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cdplayer.ini"});
}

}  // namespace
