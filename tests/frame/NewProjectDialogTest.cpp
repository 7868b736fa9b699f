// The new-project dialog: the kind choices and what New project hands back, the inside cover
// that cannot go with the paper jacket, the open tab with its folder and file lists, the open
// request recorded for the caller, and closing without a choice.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Shared.h"
#include "frame/Creeprojet.h"
#include "platform/Paths.h"
#include "runtime/FormsQt.h"
#include "support/FakeScreen.h"
#include "support/Modal.h"

namespace {

// Drives the new-project dialog through its controls and checks what it leaves in the shared
// globals G. Before each test the fixture fills the texts and a temporary projects folder that the
// dialog reads, so G and the folder must be set before the form is first reached. Some tests
// inspect the form directly, while others answer it inside a modal show and then read G. Three
// endings are told apart there: New project clears PrjDialogFlag, opening a file keeps it at -1
// and sets PrjOpenRequest to -1, and closing keeps the flag with PrjOpenRequest at 0.
class NewProjectDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        ResetShared();
        // Each text carries its own index, so a caption read back as "M16" proves that it came
        // from Messages(16). Index 0 is left alone because the tables are counted from 1.
        for (int i = 1; i <= 86; ++i)
            G.Messages[size_t(i)] = "M" + std::to_string(i);
        for (int i = 1; i <= 5; ++i)
            G.SheetKindNames[size_t(i)] = "K" + std::to_string(i);
        projects_ = tmp_.filePath("Projects");
        QDir(tmp_.path()).mkpath("Projects/Older");
        // Two projects and one other file: the text file must be missing from File1, which is why
        // the load test expects a count of 2.
        for (const char* name : {"a.prj", "b.prj", "notes.txt"}) {
            QFile f(projects_ + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        G.ProjectPath = projects_.toStdString();
        plat::SetUserFolderRootForTests(tmp_.filePath("user").toStdString());
    }
    void TearDown() override
    {
        // The forms go first, while the folder root and globals they were loaded with are still in
        // place. The next test then starts with a newly loaded dialog.
        rt::ResetForms();
        plat::SetUserFolderRootForTests({});
        ResetShared();
    }

    // Shows the dialog modally as New project does and lets `act` answer it.
    void ShowAndAnswer(std::function<void(Creeprojet&)> act)
    {
        Creeprojet& dlg = rt::Default<Creeprojet>();
        // The callback runs while the dialog is up and has to end it, by a button, a double-click
        // or a close. Callers may capture locals by reference, since the show is over before this
        // method returns.
        show_modal_answering<Creeprojet>(dlg, [act](Creeprojet& d, QWidget*) { act(d); });
        EXPECT_FALSE(dlg.IsLoaded()) << "the dialog unloads itself when it is answered";
    }

    QTemporaryDir tmp_;
    QString projects_;
    FakeScreenGuard screen_;
};

TEST_F(NewProjectDialogTest, LoadSetsTheTextsTheFirstTabAndTheProjectsFolder)
{
    Creeprojet& dlg = rt::Default<Creeprojet>();
    EXPECT_EQ(dlg.Caption(), "M16");
    EXPECT_EQ(dlg.Command1.Caption(), "M1");
    EXPECT_EQ(dlg.Command2.Caption(), "OK");
    EXPECT_EQ(dlg.Simple.Caption(), "K1");
    EXPECT_EQ(dlg.DOUBLEC.Caption(), "K2");
    EXPECT_EQ(dlg.Option1.Caption(), "K3");
    EXPECT_EQ(dlg.CDROM.Caption(), "K4");
    EXPECT_EQ(dlg.Inside.Caption(), "K5");
    EXPECT_EQ(dlg.SSTab1.TabCaption(0), "M85");
    EXPECT_EQ(dlg.SSTab1.TabCaption(1), "M86");
    EXPECT_EQ(dlg.SSTab1.Tab(), 0);
    // OK starts disabled because no file has been picked yet, which fits the empty path in Text1.
    EXPECT_EQ(dlg.Command2.Enabled(), 0);
    EXPECT_EQ(dlg.Text1.Text(), "");
    EXPECT_EQ(dlg.Dir1.Path(), projects_.toStdString());
    ASSERT_EQ(dlg.File1.ListCount(), 2);
    EXPECT_EQ(dlg.File1.List(0), "a.prj");
    // Centred on a screen of 19200 by 14400: a dialog 6000 wide would have its left edge at (19200
    // - 6000) / 2 = 6600.
    EXPECT_FLOAT_EQ(dlg.Left(), (19200 - dlg.Width()) / 2);
    EXPECT_FLOAT_EQ(dlg.Top(), (14400 - dlg.Height()) / 2);
}

TEST_F(NewProjectDialogTest, ProjectsFolderThatCannotBeShownGivesTheDocumentsFolder)
{
    // SetUp never makes this folder, so Dir1 cannot show it. The documents folder is created next
    // so that the fallback exists when the form loads.
    G.ProjectPath = tmp_.filePath("gone").toStdString();
    ASSERT_TRUE(plat::MakeFolder(plat::DocumentsFolder()));
    EXPECT_EQ(rt::Default<Creeprojet>().Dir1.Path(), plat::DocumentsFolder());
}

// One way of filling in the first tab, with the five kind flags expected after New project. Flags
// are -1 for chosen and 0 for not chosen.
struct KindCase {
    const char* name;
    std::function<void(Creeprojet&)> choose;
    int16_t simple, dbl, jacket, inside, cdrom;
};

// Makes GoogleTest print the case name in place of the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class NewProjectKinds : public NewProjectDialogTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(NewProjectKinds, NewProjectHandsBackTheChosenKinds)
{
    const KindCase& c = GetParam();
    // The globals start with values that differ from the expected results, so each check below
    // proves that the button really reset them.
    G.PrjDialogFlag = -1;   // as the New project command sets it
    G.ProjectModified = -1;
    G.ProjectFile = "/somewhere/old.prj";
    G.OpenRequestFile = "/somewhere/old.prj";
    ShowAndAnswer([&](Creeprojet& dlg) {
        c.choose(dlg);
        dlg.Command1.Press();
    });
    EXPECT_EQ(G.PrjDialogFlag, 0);
    EXPECT_EQ(G.PrjOpenRequest, 0);
    EXPECT_EQ(G.ProjectModified, 0);
    EXPECT_EQ(G.ProjectFile, "");
    EXPECT_EQ(G.OpenRequestFile, "");
    EXPECT_EQ(G.NewPrjSimple, c.simple);
    EXPECT_EQ(G.NewPrjDouble, c.dbl);
    EXPECT_EQ(G.NewPrjJacket, c.jacket);
    EXPECT_EQ(G.NewPrjInside, c.inside);
    EXPECT_EQ(G.NewPrjCDROM, c.cdrom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewProjectKinds,
    ::testing::Values(
        KindCase{"AtOnce", [](Creeprojet&) {}, -1, 0, 0, -1, 0},
        KindCase{"DoubleWithLabelNoInside",
                 [](Creeprojet& d) {
                     // Choosing the double cover also drops the simple one, as the expected 0 for
                     // simple shows. Only the inside and label boxes are independent ticks.
                     d.DOUBLEC.Value(true);
                     d.Inside.Value(rt::vbUnchecked);
                     d.CDROM.Value(rt::vbChecked);
                 },
                 0, -1, 0, 0, -1},
        KindCase{"JacketWithLabel",
                 [](Creeprojet& d) {
                     d.Option1.Value(true);
                     d.CDROM.Value(rt::vbChecked);
                 },
                 0, 0, -1, 0, -1},
        KindCase{"JacketThenSimpleLeavesInsideUnticked",
                 [](Creeprojet& d) {
                     // The jacket unticks the inside cover and going back to simple does not tick
                     // it again, so inside ends at 0 here but at -1 in AtOnce.
                     d.Option1.Value(true);
                     d.Simple.Value(true);
                 },
                 -1, 0, 0, 0, 0},
        KindCase{"PointerOverJacketWhileSimpleIsChosen",
                 [](Creeprojet& d) { d.Option1.MouseMove(0, 0, 10, 10); },
                 -1, 0, 0, -1, 0}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(NewProjectDialogTest, InsideCoverCannotGoWithThePaperJacket)
{
    Creeprojet& dlg = rt::Default<Creeprojet>();
    ASSERT_EQ(dlg.Inside.Value(), rt::vbChecked);
    dlg.Option1.Value(true);
    EXPECT_EQ(dlg.Inside.Value(), rt::vbUnchecked);
    EXPECT_EQ(dlg.Inside.Enabled(), 0);
    // The pointer over a cover choice does not give the box back while the jacket is chosen.
    dlg.Simple.MouseMove(0, 0, 10, 10);
    EXPECT_EQ(dlg.Inside.Enabled(), 0);
    dlg.DOUBLEC.Value(true);
    EXPECT_EQ(dlg.Inside.Enabled(), -1);
    // Leaving the jacket makes the box usable again but does not restore its tick.
    EXPECT_EQ(dlg.Inside.Value(), rt::vbUnchecked);
}

TEST_F(NewProjectDialogTest, PointerShowsTheHintAndThePreview)
{
    Creeprojet& dlg = rt::Default<Creeprojet>();
    const QImage cover = rt::ToQImage(dlg.Picture2.Image());
    const QImage jacket = rt::ToQImage(dlg.Picture3.Image());
    // If both pictures were equal, the preview checks below could not tell them apart.
    ASSERT_NE(cover, jacket);
    auto preview = [&] { return rt::ToQImage(dlg.Picture1.Picture()); };
    EXPECT_EQ(preview(), cover);   // the cover at load

    struct Step {
        std::function<void()> move;
        std::string hint;
        const QImage* shown;
    };
    // The rows run in order on one form and build on each other: the label row expects the jacket
    // only because the row before it put it there.
    const Step steps[] = {
        {[&] { dlg.Option1.MouseMove(0, 0, 1, 1); }, "M14", &jacket},
        {[&] { dlg.CDROM.MouseMove(0, 0, 1, 1); }, "M13", &jacket},    // the preview stays
        {[&] { dlg.Simple.MouseMove(0, 0, 1, 1); }, "M11", &cover},
        {[&] { dlg.Inside.MouseMove(0, 0, 1, 1); }, "M15", &cover},
        {[&] { dlg.DOUBLEC.MouseMove(0, 0, 1, 1); }, "M12", &cover},
        {[&] { dlg.Command1.MouseMove(0, 0, 1, 1); }, "", &cover},      // the chosen kind's image
        {[&] { dlg.Option1.Value(true); dlg.Command1.MouseMove(0, 0, 1, 1); }, "", &jacket},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        s.move();
        EXPECT_EQ(dlg.Label1.Caption(), s.hint);
        EXPECT_EQ(preview(), *s.shown);
    }
}

TEST_F(NewProjectDialogTest, OpenTabClickFolderChangeRepaintAndOpen)
{
    Creeprojet& dlg = rt::Default<Creeprojet>();
    G.NewPrjDouble = -1;   // kept: the open button leaves the kind flags alone
    G.NewPrjSimple = 0;
    const std::string a = (projects_ + "/a.prj").toStdString();

    dlg.SSTab1.Tab(1);
    // Selecting a row acts as the click: it writes the full path to Text1 and enables OK.
    dlg.File1.ListIndex(0);
    EXPECT_EQ(dlg.Text1.Text(), a);
    EXPECT_EQ(dlg.Command2.Enabled(), -1);

    // Another folder disables OK and keeps the path.
    ASSERT_TRUE(dlg.Dir1.Path((projects_ + "/Older").toStdString()));
    EXPECT_EQ(dlg.Command2.Enabled(), 0);
    EXPECT_EQ(dlg.Text1.Text(), a);
    ASSERT_TRUE(dlg.Dir1.Path(projects_.toStdString()));

    // A repaint (the dialog covered and uncovered) asks for the click again.
    dlg.File1.ListIndex(1);
    EXPECT_EQ(dlg.Command2.Enabled(), -1);
    dlg.Refresh();
    EXPECT_EQ(dlg.Command2.Enabled(), 0);
    // Goes back to the first file, so a.prj and not b.prj is what OK must hand over.
    dlg.File1.ListIndex(0);
    EXPECT_EQ(dlg.Command2.Enabled(), -1);

    G.PrjDialogFlag = -1;
    // Opening records the same path in both globals and leaves PrjDialogFlag at -1, unlike New
    // project, which clears it.
    dlg.Command2.Press();
    EXPECT_FALSE(dlg.IsLoaded());
    EXPECT_EQ(G.ProjectFile, a);
    EXPECT_EQ(G.OpenRequestFile, a);
    EXPECT_EQ(G.PrjDialogFlag, -1);
    EXPECT_EQ(G.PrjOpenRequest, -1);
    EXPECT_EQ(G.NewPrjDouble, -1);
    EXPECT_EQ(G.NewPrjSimple, 0);
}

TEST_F(NewProjectDialogTest, DoubleClickOpensWithoutTheOkButtonInsideTheModalShow)
{
    const std::string b = (projects_ + "/b.prj").toStdString();
    G.PrjDialogFlag = -1;
    ShowAndAnswer([&](Creeprojet& dlg) {
        dlg.SSTab1.Tab(1);
        dlg.File1.ListIndex(1);
        dlg.Refresh();   // OK disabled again: the double-click does not care
        ASSERT_EQ(dlg.Command2.Enabled(), 0);
        // The double-click must open the selected file by itself, since OK is disabled at this
        // point.
        dlg.File1.DblClick();
    });
    EXPECT_EQ(G.ProjectFile, b);
    EXPECT_EQ(G.OpenRequestFile, b);
    EXPECT_EQ(G.PrjDialogFlag, -1);
    EXPECT_EQ(G.PrjOpenRequest, -1);
}

TEST_F(NewProjectDialogTest, ClosedWithoutAChoiceChangesNothing)
{
    // A request left from an earlier showing does not count for this one.
    G.PrjOpenRequest = -1;
    G.PrjDialogFlag = -1;
    G.ProjectFile = "/p/old.prj";
    G.OpenRequestFile = "";
    G.ProjectModified = -1;
    G.NewPrjJacket = -1;
    ShowAndAnswer([](Creeprojet& dlg) { dlg.Window()->close(); });   // the title bar's close button
    EXPECT_EQ(G.PrjDialogFlag, -1);
    // The stale request is cleared even though nothing was chosen, so the caller cannot mistake it
    // for a new one.
    EXPECT_EQ(G.PrjOpenRequest, 0);
    EXPECT_EQ(G.ProjectFile, "/p/old.prj");
    EXPECT_EQ(G.OpenRequestFile, "");
    EXPECT_EQ(G.ProjectModified, -1);
    EXPECT_EQ(G.NewPrjJacket, -1);
    // The simple option is ticked on the form from the start, yet its flag stays 0: closing does
    // not copy the choices to G.
    EXPECT_EQ(G.NewPrjSimple, 0);
}

TEST_F(NewProjectDialogTest, EveryShowingStartsFresh)
{
    // Changes the kind, the tab and the selected file before answering, so that anything kept from
    // this showing would appear in the checks on the next load.
    ShowAndAnswer([](Creeprojet& dlg) {
        dlg.Option1.Value(true);
        dlg.SSTab1.Tab(1);
        dlg.File1.ListIndex(0);
        dlg.Command1.Press();
    });
    Creeprojet& dlg = rt::Default<Creeprojet>();
    EXPECT_EQ(dlg.Simple.Value(), -1);
    EXPECT_EQ(dlg.Inside.Value(), rt::vbChecked);
    EXPECT_EQ(dlg.Inside.Enabled(), -1);
    EXPECT_EQ(dlg.CDROM.Value(), rt::vbUnchecked);
    EXPECT_EQ(dlg.SSTab1.Tab(), 0);
    EXPECT_EQ(dlg.Text1.Text(), "");
    EXPECT_EQ(dlg.Command2.Enabled(), 0);
}

} // namespace
