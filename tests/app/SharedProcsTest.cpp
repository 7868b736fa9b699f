// The spine text is rebuilt from its parts and the strips of the active sheet redrawn through the
// main window, once there is one.
#include <QWidget>

#include <gtest/gtest.h>

#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "sheet/SheetFixture.h"

namespace {

class SharedProcsTest : public sheet_test::SheetTest {
protected:
    void SetUp() override { ResetShared(); }   // the main window only once the test makes it
    void TearDown() override { UnloadEveryWindow(rt::LoadedDefault<MDIForm1>()); }
};

TEST_F(SharedProcsTest, UpdateFolderTextsJoinsTheSpineTextAndItsNumber)
{
    UpdateFolderTexts(); // no main window yet: nothing to redraw, nothing breaks
    EXPECT_EQ(G.FolderText, " ");
    EXPECT_EQ(G.NumText, " ");
    EXPECT_EQ(G.FolderCaption, "   ");
    EXPECT_EQ(rt::LoadedDefault<MDIForm1>(), nullptr) << "nor is one made";

    SheetTest::SetUp();
    G.FolderBackColor = 0xFFFFFF;
    G.FolderForeColor = 0;
    PictFold& sheet = Build(InsideCover);
    G.FolderFontName = "DejaVu Sans";
    G.FolderFontSize = 12;
    G.FolderCaption.clear();
    sheet.Folder1.Cls();
    ASSERT_TRUE(sheet_test::DarkBox(sheet.Folder1.Widget()->grab().toImage()).isNull());
    G.FolderText = "Volume 1";
    G.NumText = "007";
    UpdateFolderTexts();
    EXPECT_EQ(G.FolderCaption, "Volume 1 007");
    EXPECT_EQ(G.FolderText, "Volume 1");
    EXPECT_FALSE(sheet_test::DarkBox(sheet.Folder1.Widget()->grab().toImage()).isNull())
        << "the strips are redrawn with the new caption";
}

// The whole-project print shows one value in every field of every open sheet, whatever the
// field's index; the records keep their own.
TEST_F(SharedProcsTest, FieldsOnEverySheetShowTheValueGiven)
{
    SheetTest::SetUp();
    ResizeRecordTables(TableMoment::Startup);
    const struct {
        int16_t index, kind;
    } fields[] = {{1, SimpleCover}, {60, CdRomLabel}, {61, SimpleCover}};
    for (const auto& f : fields) {
        CharFieldRec& c = *G.CharFieldRecs.Grow(f.index);
        c.SheetCode = f.kind;
        c.Caption = "own";
        NumFieldRec& n = *G.NumFieldRecs.Grow(f.index);
        n.SheetCode = f.kind;
        n.Value = 3;
        n.Digits = 2;
    }
    G.CharFieldCount = G.NumFieldCount = 61;
    Build(SimpleCover, 1);
    Build(CdRomLabel, 1);
    SetCharFieldOnSheets("Z");
    SetNumFieldOnSheets("0042");
    for (const auto& f : fields) {
        PictFold* sheet = PictFold::SheetOfKind(f.kind);
        ASSERT_NE(sheet->FCHAR(f.index), nullptr);
        EXPECT_EQ(sheet->FCHAR(f.index)->Caption(), "Z") << f.index;
        EXPECT_EQ(sheet->FNUM(f.index)->Caption(), "0042") << f.index;
        EXPECT_EQ(G.CharFieldRecs.Find(f.index)->Caption, "own");
        EXPECT_EQ(G.NumFieldRecs.Find(f.index)->Value, 3);
    }
}

} // namespace
