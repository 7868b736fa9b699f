// The fonts list: written only when the recorded count differs, sorted without regard to case,
// with a progress call per name written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <utility>

#include "frame/FontsList.h"
#include "platform/Paths.h"
#include "support/FixedPrinters.h"

namespace {

// Runs RefreshFontsList on a file below a temporary user folder and checks the result code, the
// bytes on disk and the progress calls. Refresh, File and Write share path_, so a test can seed a
// file, refresh it and read back the outcome. The expected bytes show the format: a first line
// holding the last index, which is one less than the number of fonts, then one name per line, with
// CR LF ends. The last test leaves this fixture aside and asks the real printer service.
class FontsListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        plat::SetUserFolderRootForTests(tmp_.path().toStdString());
        // Taken after the root is redirected, because the path is derived from it.
        path_ = FontsListFilePath();
    }
    void TearDown() override { plat::SetUserFolderRootForTests({}); }

    FontsListResult Refresh(const std::vector<std::string>& fonts)
    {
        // Emptied first, so progress_ holds the calls of this refresh alone and stays empty when
        // nothing is written.
        progress_.clear();
        return RefreshFontsList(path_, fonts, [this](int i, int last) { progress_.emplace_back(i, last); });
    }
    QByteArray File() const
    {
        QFile f(QString::fromStdString(path_));
        // The marker keeps an absent file apart from an empty one, which would read as no bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void Write(const QByteArray& bytes)
    {
        QFile f(QString::fromStdString(path_));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir tmp_;
    std::string path_;
    std::vector<std::pair<int, int>> progress_;
};

}  // namespace

TEST_F(FontsListTest, LivesInTheUserDataFolder)
{
    EXPECT_EQ(path_, tmp_.filePath("data/Fonts.lst").toStdString());
}

TEST_F(FontsListTest, RewrittenOnlyWhenTheCountDiffers)
{
    EXPECT_EQ(Refresh({"Liberation Sans", "DejaVu Serif", "Courier"}), FontsListResult::Rewritten);
    const QByteArray first = " 2 \r\nCourier\r\nDejaVu Serif\r\nLiberation Sans\r\n";
    EXPECT_EQ(File(), first);
    EXPECT_EQ(progress_, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));

    // Second start, same fonts: nothing written, no progress.
    EXPECT_EQ(Refresh({"Liberation Sans", "DejaVu Serif", "Courier"}), FontsListResult::UpToDate);
    EXPECT_TRUE(progress_.empty());
    // Other fonts, same count: still taken as current.
    EXPECT_EQ(Refresh({"A", "B", "C"}), FontsListResult::UpToDate);
    // Three names give last index 2, the number already recorded, so A, B and C never reach the
    // file.
    EXPECT_EQ(File(), first);

    // One font more: the whole list anew.
    EXPECT_EQ(Refresh({"b", "a", "d", "c"}), FontsListResult::Rewritten);
    EXPECT_EQ(File(), QByteArray(" 3 \r\na\r\nb\r\nc\r\nd\r\n"));
    EXPECT_EQ(progress_.size(), 4u);
}

TEST_F(FontsListTest, SortedWithoutRegardToCaseKeepingDuplicates)
{
    ASSERT_EQ(Refresh({"zapf", "Arial", "bitstream", "ARIAL", "Bitstream", "arial black", "Zapf"}),
              FontsListResult::Rewritten);
    // Seven names give last index 6. Names equal but for case stay in the order given, so Arial
    // precedes ARIAL but bitstream precedes Bitstream.
    EXPECT_EQ(File(), QByteArray(" 6 \r\nArial\r\nARIAL\r\narial black\r\nbitstream\r\nBitstream\r\nzapf\r\nZapf\r\n"));
    EXPECT_EQ(SortFontNames({"b", "B", "a", "A"}), (std::vector<std::string>{"a", "A", "b", "B"}));
}

// What the existing file's first line means for a list of one font (last index 0).
TEST_F(FontsListTest, OnlyANumberFirstLineCountsAsRecorded)
{
    struct Case { std::optional<QByteArray> file; FontsListResult result; };
    // The new list's last index is 0, so a text that merely failed to parse must not be taken for
    // a recorded 0. Blanks before the number and text after it do no harm: "  0 , rest" still
    // reads as 0.
    const Case cases[] = {
        {std::nullopt, FontsListResult::Rewritten},   // a one-font machine still gets its list
        {QByteArray(""), FontsListResult::Rewritten},
        {QByteArray("not a number\r\n"), FontsListResult::Rewritten},
        {QByteArray(" 1 \r\nA\r\nB\r\n"), FontsListResult::Rewritten},
        {QByteArray(" 0 \r\nOld\r\n"), FontsListResult::UpToDate},
        {QByteArray("0"), FontsListResult::UpToDate},
        {QByteArray("  0 , rest\n"), FontsListResult::UpToDate},
    };
    for (const Case& c : cases) {
        // Removes what the previous case wrote, so that nullopt really means no file.
        QFile::remove(QString::fromStdString(path_));
        if (c.file)
            Write(*c.file);
        EXPECT_EQ(Refresh({"Only"}), c.result) << (c.file ? c.file->toStdString() : "<no file>");
        if (c.result == FontsListResult::Rewritten) {
            EXPECT_EQ(File(), QByteArray(" 0 \r\nOnly\r\n"));
        }
    }
}

TEST_F(FontsListTest, NoFontsGiveTheSingleLineMinusOne)
{
    // The last index of an empty list is -1. With no file it is still written, and the second
    // refresh finds -1 recorded and leaves it.
    EXPECT_EQ(Refresh({}), FontsListResult::Rewritten);
    EXPECT_EQ(File(), QByteArray("-1 \r\n"));
    EXPECT_TRUE(progress_.empty());
    EXPECT_EQ(Refresh({}), FontsListResult::UpToDate);
}

TEST_F(FontsListTest, FailedWriteIsReported)
{
    // The parent folder does not exist, so the file cannot be created there.
    path_ = tmp_.filePath("missing folder/Fonts.lst").toStdString();
    std::string error;
    EXPECT_EQ(RefreshFontsList(path_, {"A"}, {}, &error), FontsListResult::WriteFailed);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path_)));
}

TEST_F(FontsListTest, FontsComeFromThePrinterService)
{
    testsupport::FixedPrintersGuard printers;
    printers->fonts = {"Serif", "mono"};
    EXPECT_EQ(RefreshFontsList(path_), FontsListResult::Rewritten);
    // Without regard to case m comes before S; a plain byte comparison would put Serif first.
    EXPECT_EQ(File(), QByteArray(" 1 \r\nmono\r\nSerif\r\n"));
}

// The real list: the fonts Qt can print with here, at least the project's own font packages.
TEST(FontsListSystem, HoldsTheInstalledFonts)
{
    plat::SetPrinterService(nullptr);
    const std::vector<std::string> fonts = plat::Printers().FontNames();
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "DejaVu Sans"), fonts.end());
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "Liberation Sans"), fonts.end());
}
