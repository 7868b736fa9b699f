// The clipboard across projects: a copy outlives New project and Open project and pastes into the
// next project, while Paste, New and Open each leave the edit commands off until the next press.
#include <QTest>

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "frame/Creeprojet.h"
#include "frame/MainWindowFixture.h"
#include "support/Modal.h"

using namespace mainwindow_test;
using editing_test::AllOff;
using editing_test::EditStatesOf;
using editing_test::Press;

namespace {

class ClipboardProjects : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Main().Show();
        Main().Move(0, 0, 12000, 11700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main().Window()));
    }

    FakePopupGuard popups_;
};

TEST_F(ClipboardProjects, ACopyPastesIntoTheNextNewAndOpenedProjectAndEachLeavesTheCommandsOff)
{
    MDIForm1& m = Main();
    PictFold& procs = rt::Default<PictFold>();
    const std::string simpleFile = ProjectWith({SimpleCover}, "simple.prj");
    const std::string cdFile = ProjectWith({CdRomLabel}, "cd.prj");
    dialogs_->Choose(simpleFile);
    m.Openfile_Click();
    PictFold* sheet = PictFold::SheetOfKind(SimpleCover);
    ASSERT_NE(sheet, nullptr);
    Press(*sheet->OBJ(1));
    ASSERT_TRUE(procs.ClipCopy(m));
    G.ProjectModified = 0;   // no save question

    // New: a simple cover again.
    when_modal<QWidget>([](QWidget*) {
        Creeprojet& d = rt::Default<Creeprojet>();
        d.Simple.Value(true);
        d.Inside.Value(rt::vbUnchecked);
        d.CDROM.Value(rt::vbUnchecked);
        d.Command1_Click();
    });
    m.Medit.Enabled(true);
    m.copyobj.Enabled(true);
    m.Cutobj.Enabled(true);
    m.newprj_Click();
    EXPECT_EQ(EditStatesOf(m), AllOff);
    sheet = PictFold::SheetOfKind(SimpleCover);
    ASSERT_NE(sheet, nullptr);
    procs.ClipPaste(m);
    // New leaves the counters: the pasted text takes the next index.
    ASSERT_NE(sheet->OBJ(2), nullptr);
    EXPECT_EQ(sheet->OBJ(2)->Caption(), "Text on 1");
    EXPECT_EQ(EditStatesOf(m), AllOff);

    // The next press turns them on; Open turns them off again, and the copy pastes there too.
    Press(*sheet->OBJ(2));
    EXPECT_EQ(m.Medit.Enabled(), -1);
    EXPECT_EQ(m.copyobj.Enabled(), -1);
    ASSERT_TRUE(procs.ClipCopy(m));
    G.ProjectModified = 0;
    dialogs_->Choose(cdFile);
    m.Openfile_Click();
    EXPECT_EQ(EditStatesOf(m), AllOff);
    PictFold* cd = PictFold::SheetOfKind(CdRomLabel);
    ASSERT_NE(cd, nullptr);
    ASSERT_EQ(G.ObjCount, 1);   // as read
    procs.ClipPaste(m);
    ASSERT_NE(cd->OBJ(2), nullptr);
    EXPECT_EQ(cd->OBJ(2)->Caption(), "Text on 1");
    EXPECT_EQ(G.ObjRecs.Find(2)->SheetCode, CdRomLabel);
    EXPECT_EQ(boxes_->Count(), 0u);
}

} // namespace
