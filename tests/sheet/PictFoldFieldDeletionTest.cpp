// Deleting the selected field: its label goes, its record is freed and left out of the project
// file; the field that carried the spine number takes it off the spine. The field dialog is left
// alone.
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "SheetFixture.h"
#include "sheet/ProjectFile.h"
#include "support/FakePopup.h"
#include "support/Files.h"

using namespace sheet_test;

namespace {

struct DeletionCase {
    const char* name;
    ObjectArray array;
    int index;
    bool spine;   // the field carries the spine number
};
void PrintTo(const DeletionCase& c, std::ostream* os) { *os << c.name; }

class FieldDeletion : public SheetTest, public ::testing::WithParamInterface<DeletionCase> {
protected:
    // The fields the project file would hold, counted by reading its bytes back.
    static std::pair<int16_t, int16_t> SavedFieldCounts()
    {
        std::string bytes;
        EXPECT_TRUE(ComposeProject(MDIForm1::SharedProject(), bytes));
        const ParsedProject read = ParseProject(bytes);
        if (!read.Project)
            return {-1, -1};
        return {read.Project->Tables.CharFieldCount, read.Project->Tables.NumFieldCount};
    }

    FakePopupGuard popups_;
};

TEST_P(FieldDeletion, FreesTheFieldAndTakesTheNumberOffTheSpine)
{
    const DeletionCase& c = GetParam();
    const std::string list = MissingFile("colours.txt");
    WriteBytes(list, "\"Red\"\r\n\"Green\"\r\n");
    PutObject(ObjectArray::FNUM, 1, InsideCover, 300, 300);
    PutObject(ObjectArray::FNUM, 2, InsideCover, 300, 900);
    PutObject(ObjectArray::FCHAR, 1, InsideCover, 300, 1500, 0, list);
    NumFieldRec& spineField = *G.NumFieldRecs.Find(1);
    spineField.OnFolder = 1;
    spineField.Digits = 3;
    spineField.Value = 42;
    G.FolderText = "Vacation";
    G.NumText = "042";
    G.FolderCaption = "Vacation 042";
    PictFold& sheet = Build(InsideCover, 1);
    G.InsertKind = 0;

    // Selected by its press (the pop-up closes without a choice), then deleted.
    QTest::mouseClick(ElementOf(sheet, c.array, c.index)->Widget(), Qt::LeftButton);
    ASSERT_EQ(G.SelectedArray, c.array);
    rt::Default<PictFold>().Delfield(Main());

    EXPECT_EQ(ElementOf(sheet, c.array, c.index), nullptr);
    if (c.array == ObjectArray::FCHAR) {
        EXPECT_EQ(G.CharFieldRecs.Find(1)->Caption, "");
        EXPECT_EQ(G.CharFieldRecs.Find(1)->ListFile, "");
    } else {
        EXPECT_EQ(G.NumFieldRecs.Find(c.index)->Value, 0);
    }
    EXPECT_EQ(spineField.OnFolder, c.spine ? 0 : 1);
    EXPECT_EQ(spineField.Digits, c.spine ? 0 : 3);
    EXPECT_EQ(G.NumText, c.spine ? " " : "042");
    EXPECT_EQ(G.FolderCaption, c.spine ? "Vacation  " : "Vacation 042");
    EXPECT_EQ(G.InsertKind, c.spine ? 1 : 0);
    for (rt::Form* f : rt::Forms())
        EXPECT_NE(f->Name(), "FieldSel");
    // The counters stay; the file leaves the field out.
    EXPECT_EQ(G.CharFieldCount, 1);
    EXPECT_EQ(G.NumFieldCount, 2);
    const bool character = c.array == ObjectArray::FCHAR;
    EXPECT_EQ(SavedFieldCounts(), std::make_pair(int16_t(character ? 0 : 1), int16_t(character ? 2 : 1)));
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldDeletion,
                         ::testing::Values(DeletionCase{"spine_number", ObjectArray::FNUM, 1, true},
                                           DeletionCase{"other_number", ObjectArray::FNUM, 2, false},
                                           DeletionCase{"character", ObjectArray::FCHAR, 1, false}),
                         [](const ::testing::TestParamInfo<DeletionCase>& info) { return std::string(info.param.name); });

// Nothing is deleted unless the selected field is there: gone already, on another sheet, or
// not what FieldKind names.
TEST_F(SheetTest, FieldDeletionNeedsTheSelectedField)
{
    FakePopupGuard popups;
    PutObject(ObjectArray::FNUM, 1, SimpleCover, 300, 300);
    PutObject(ObjectArray::FNUM, 2, CdRomLabel, 300, 300);
    PictFold& simple = Build(SimpleCover, 1);
    PictFold& cd = Build(CdRomLabel, 1);
    simple.SetFocus();
    QTest::mouseClick(simple.FNUM(1)->Widget(), Qt::LeftButton);
    cd.SetFocus();
    rt::Default<PictFold>().Delfield(Main());   // the active sheet does not hold it
    EXPECT_EQ(G.NumFieldRecs.Find(1)->Value, 1);
    simple.SetFocus();
    G.FieldKind = 1;                              // no character field 1 was pressed
    rt::Default<PictFold>().Delfield(Main());
    EXPECT_EQ(G.NumFieldRecs.Find(1)->Value, 1);
    EXPECT_NE(simple.FNUM(1), nullptr);
}

} // namespace
