// Record tables and sheet kinds: bounds, growth to the counters' limit, the three sizing moments,
// and the small kind mappings other code relies on.
#include <gtest/gtest.h>

#include "app/Shared.h"
#include "sheet/Records.h"

namespace {

TEST(RecordsTest, TablesGrowOnDemandUpToTheCounterLimitAndNeverPastIt)
{
    RecordTable<TextRec> t;
    t.Resize(100);
    EXPECT_EQ(t.UBound(), 100);
    EXPECT_NE(t.Find(100), nullptr);
    // Find only looks up and leaves the bound alone, so an index of 101 against a bound of 100
    // gives null, as a negative one does.
    EXPECT_EQ(t.Find(101), nullptr);
    EXPECT_EQ(t.Find(-1), nullptr);
    EXPECT_EQ(t.Grow(0), nullptr) << "element 0 is never used";
    ASSERT_NE(t.Grow(RecordLimit), nullptr);
    EXPECT_EQ(t.UBound(), RecordLimit);
    // Past the limit Grow refuses with null, whereas Resize below cuts 40000 down to RecordLimit.
    // A caller of Grow therefore has to allow for null.
    EXPECT_EQ(t.Grow(RecordLimit + 1), nullptr);
    t.Grow(5)->Caption = "kept";
    t.Grow(6000)->Caption = "grown";
    EXPECT_EQ(t.Find(5)->Caption, "kept") << "growing keeps what is there";
    t.Resize(40000);
    EXPECT_EQ(t.UBound(), RecordLimit);
    EXPECT_TRUE(t.Find(5)->Caption.empty()) << "resizing empties";
}

TEST(RecordsTest, SizingEmptiesTheTablesAndKeepsTheCounters)
{
    ResetShared();
    G.ObjCount = 120;
    G.NumFieldCount = 3;
    G.ObjRecs.Grow(120)->Caption = "old";
    ResizeRecordTables(TableMoment::NewProject);
    EXPECT_EQ(G.ObjRecs.UBound(), 100);
    EXPECT_EQ(G.NumFieldRecs.UBound(), 100);
    EXPECT_EQ(G.ObjCount, 120) << "the next insert continues the old numbering";
    // The counter stays at 120 while the fresh table ends at 100, so the next insert, at 121, lies
    // beyond the bound and needs Grow; Find would give null there.
    EXPECT_NE(G.ObjRecs.Grow(G.ObjCount + 1), nullptr);
    // The tables are not sized alike at each moment: character fields get 50 here and 100 at
    // startup, numeric fields 100 for a new project and 50 at startup.
    ResizeRecordTables(TableMoment::Reading);
    EXPECT_EQ(G.CharFieldRecs.UBound(), 50);
    ResizeRecordTables(TableMoment::Startup);
    EXPECT_EQ(G.CharFieldRecs.UBound(), 100);
    EXPECT_EQ(G.NumFieldRecs.UBound(), 50);
    EXPECT_EQ(G.NumFieldCount, 3);
    EXPECT_EQ(G.SheetKindCode, NoSheetPending);
    ResetShared();
}

TEST(RecordsTest, KindsMapToTheirPrintBitsAndCaptions)
{
    // The three arrays are read in step by index. Bits and name indexes follow different orders:
    // CdRomLabel gives 2 and 4, PaperJacket 16 and 3. A code that is no single kind gives 0 from
    // both.
    const int kinds[] = {SimpleCover, DoubleCover, InsideCover, CdRomLabel, PaperJacket, NoSheetPending, 3};
    const int bits[] = {4, 1, 8, 2, 16, 0, 0};
    const int names[] = {1, 2, 5, 4, 3, 0, 0};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(PrintBitOf(kinds[i]), bits[i]) << kinds[i];
        EXPECT_EQ(SheetKindNameIndex(kinds[i]), names[i]) << kinds[i];
    }
}

// A character field whose list cannot be read has no value but is still there: only a deleted
// field, with neither value nor list, leaves its slot free.
TEST(RecordsTest, ACharacterFieldIsFreeOnlyWithoutValueAndList)
{
    struct {
        const char *caption, *list;
        bool free;
    } cases[] = {{"", "", true}, {"", "titles.txt", false}, {"Alpha", "", false}, {"Alpha", "titles.txt", false}};
    for (const auto& c : cases) {
        CharFieldRec r;
        r.Caption = c.caption;
        r.ListFile = c.list;
        EXPECT_EQ(IsFree(r), c.free) << c.caption << "/" << c.list;
    }
}

TEST(RecordsTest, NumericFieldsShowLeadingZerosToTheirDigits)
{
    EXPECT_EQ(FormatFieldNumber(1, 1), "1");
    EXPECT_EQ(FormatFieldNumber(1, 3), "001");
    EXPECT_EQ(FormatFieldNumber(42, 4), "0042");
    // The digit count is a minimum width, so a longer number is not cut.
    EXPECT_EQ(FormatFieldNumber(12345, 2), "12345");
    // Counts of 0 and 5 give empty text, not an unpadded 7.
    EXPECT_EQ(FormatFieldNumber(7, 0), "");
    EXPECT_EQ(FormatFieldNumber(7, 5), "");
}

} // namespace
