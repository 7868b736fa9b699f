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

} // namespace
