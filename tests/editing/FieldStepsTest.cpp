// The fields of a printed sheet advance after each sheet of Print Selected: each character field
// in its own list file on disk, each number by one, on the real sheet windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Shared.h"
#include "sheet/SheetFixture.h"
#include "support/Files.h"

using namespace sheet_test;

namespace {

class FieldSteps : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        ResizeRecordTables(TableMoment::Startup);
    }

    std::string List(const char* name, const std::string& bytes)
    {
        const std::string path = MissingFile(name);
        WriteBytes(path, bytes);
        return path;
    }

    void CharField(int16_t n, int16_t kind, const std::string& list, const std::string& caption)
    {
        CharFieldRec& r = *G.CharFieldRecs.Grow(n);
        r.SheetCode = kind;
        r.ListFile = list;
        r.Caption = caption;
        G.CharFieldCount = std::max(G.CharFieldCount, n);
    }

    void NumField(int16_t n, int16_t kind, int16_t value, int16_t digits, int16_t onFolder = 0)
    {
        NumFieldRec& r = *G.NumFieldRecs.Grow(n);
        r.SheetCode = kind;
        r.Value = value;
        r.Digits = digits;
        r.OnFolder = onFolder;
        G.NumFieldCount = std::max(G.NumFieldCount, n);
    }

    // What every field shows on its sheet, in index order: character fields, then numbers.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> out;
        for (PictFold* sheet : PictFold::OpenSheets()) {
            for (int j : sheet->FCHAR.Indices())
                if (j > 0)
                    out.push_back("c" + std::to_string(j) + "=" + sheet->FCHAR(j)->Caption());
            for (int j : sheet->FNUM.Indices())
                if (j > 0)
                    out.push_back("n" + std::to_string(j) + "=" + sheet->FNUM(j)->Caption());
        }
        return out;
    }
};

TEST_F(FieldSteps, EachFieldOfThePrintedSheetAdvancesOnItsOwn)
{
    const std::string letters = List("letters.txt", "A\r\nB\r\nC\r\nD\r\n");
    const std::string pair = List("pair.txt", "X\r\nY\r\n");
    CharField(1, SimpleCover, letters, "A");
    CharField(2, SimpleCover, pair, "X");                            // reaches its end
    CharField(3, CdRomLabel, letters, "A");                          // another sheet
    CharField(4, SimpleCover, MissingFile("gone.txt"), "M");         // its list unreadable
    CharField(5, SimpleCover, letters, "Q");                         // not in its list
    CharField(6, SimpleCover, letters, "B");                         // a second field on one list
    NumField(1, SimpleCover, 7, 3, 1);                               // on the spine
    NumField(2, SimpleCover, 9, 2);
    NumField(3, CdRomLabel, 5, 1);
    NumField(4, SimpleCover, 32766, 1);                              // at the counters' end
    Build(CdRomLabel, 1);
    Build(SimpleCover, 1);   // active: the sheet just printed
    const ProjectTables before = G.Tables();

    const std::vector<std::vector<std::string>> expected = {
        {"c3=A", "n3=5", "c1=B", "c2=Y", "c4=M", "c5=Q", "c6=C", "n1=008", "n2=10", "n4=32767"},
        {"c3=A", "n3=5", "c1=C", "c2=Y", "c4=M", "c5=Q", "c6=D", "n1=009", "n2=11", "n4=32767"},
        {"c3=A", "n3=5", "c1=D", "c2=Y", "c4=M", "c5=Q", "c6=D", "n1=010", "n2=12", "n4=32767"},
    };
    for (size_t step = 0; step < expected.size(); ++step) {
        SCOPED_TRACE(step + 1);
        rt::Default<PictFold>().MajSel(Main());
        EXPECT_EQ(Shown(), expected[step]);
    }
    EXPECT_EQ(G.NumText, "010") << "the spine field moves the spine";
    EXPECT_EQ(G.FolderCaption, "  010");
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(G.CharFieldRecs.Find(i)->Caption, before.CharFieldRecs.Find(i)->Caption) << i;
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(G.NumFieldRecs.Find(i)->Value, before.NumFieldRecs.Find(i)->Value) << i;
    EXPECT_EQ(boxes_->Count(), 0u) << "a print run is not stopped by messages";
}

TEST_F(FieldSteps, ANumberOffTheSpineLeavesTheSpineAlone)
{
    NumField(1, SimpleCover, 4, 1);
    Build(SimpleCover, 1);
    G.NumText = "kept";
    G.FolderCaption = "Spine kept";
    rt::Default<PictFold>().MajSel(Main());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"n1=5"}));
    EXPECT_EQ(G.NumText, "kept");
    EXPECT_EQ(G.FolderCaption, "Spine kept");
}

} // namespace
