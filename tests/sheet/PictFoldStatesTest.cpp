// The main window's command states for the active sheet (by kind and layer, on activation,
// resize and click, only ever from the active sheet) and the sheet's Tools pop-up.
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetFixture.h"
#include "runtime/MDIForm.h"
#include "support/FakePopup.h"

using namespace sheet_test;

namespace {

class States : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        MakeRoom();
    }

    // A press on the sheet's own area, at its bottom right corner, outside the surface. The sheet
    // is brought to the top left of the main window first (which activates nothing), so the
    // place is in view.
    void PressOutsideSurface(PictFold& sheet, Qt::MouseButton button = Qt::LeftButton)
    {
        if (sheet.WindowState() == rt::vbNormal) {
            sheet.Move(0, 0);
            sheet.Window()->raise();
        }
        QWidget* client = sheet.ClientWidget();
        WindowClick(client, button, {}, QPoint(client->width() - 4, client->height() - 4));
    }

    FakePopup& Popups() { return popups_.popup(); }
    FakePopupGuard popups_;
};

// What the insert and layer commands show, in one line per check.
struct Commands {
    int16_t picture, background, spineButton, spineEntry, layer;
    int16_t editLayer;
};

Commands Seen(MDIForm1& m)
{
    return {m.SSCommand13.Enabled(), m.SSCommand14.Enabled(), m.SSCommand15.Enabled(), m.Txtfold.Enabled(),
            m.SSCommand2.Enabled(), G.EditLayer};
}

void ExpectCommands(const Commands& seen, const Commands& want)
{
    EXPECT_EQ(seen.picture, want.picture) << "SSCommand13";
    EXPECT_EQ(seen.background, want.background) << "SSCommand14";
    EXPECT_EQ(seen.spineButton, want.spineButton) << "SSCommand15";
    EXPECT_EQ(seen.spineEntry, want.spineEntry) << "Txtfold";
    EXPECT_EQ(seen.layer, want.layer) << "SSCommand2";
    EXPECT_EQ(seen.editLayer, want.editLayer) << "EditLayer";
}

struct ActivationCase {
    int16_t kind, layerToggle;
    Commands want;
};
void PrintTo(const ActivationCase& c, std::ostream* os) { *os << KindName(c.kind) << " " << c.layerToggle; }

class Activation : public States, public ::testing::WithParamInterface<ActivationCase> {};

// A sheet made active again by the focus: its kind and the layer being edited decide.
TEST_P(Activation, SetsTheInsertAndLayerCommandsOfTheKind)
{
    const ActivationCase& c = GetParam();
    MDIForm1& m = Main();
    PictFold& sheet = Build(c.kind);
    Build(c.kind == CdRomLabel ? SimpleCover : CdRomLabel);
    ASSERT_NE(rt::ActiveChildOf(m), &sheet);
    G.LayerToggleState = c.layerToggle;
    // The opposite of what is wanted, so every change shows.
    m.SSCommand13.Enabled(c.want.picture == 0);
    m.SSCommand14.Enabled(c.want.background == 0);
    m.SSCommand15.Enabled(c.want.spineButton == 0);
    m.Txtfold.Enabled(c.want.spineEntry == 0);
    m.SSCommand2.Enabled(c.want.layer == 0);
    G.EditLayer = 7;

    sheet.SetFocus();

    ASSERT_EQ(rt::ActiveChildOf(m), &sheet);
    ExpectCommands(Seen(m), c.want);
    EXPECT_EQ(G.LayerToggleState, c.layerToggle);
    EXPECT_EQ(G.BlockSheetClose, -1);
}

constexpr int16_t On = -1, Off = 0;

INSTANTIATE_TEST_SUITE_P(
    KindsAndLayers, Activation,
    ::testing::Values(ActivationCase{SimpleCover, 0, {On, On, Off, Off, Off, 1}},
                      ActivationCase{SimpleCover, 1, {On, On, Off, Off, Off, 1}},
                      ActivationCase{DoubleCover, 0, {Off, Off, Off, Off, On, 2}},
                      ActivationCase{DoubleCover, 1, {On, On, Off, Off, On, 1}},
                      ActivationCase{PaperJacket, 0, {Off, Off, Off, Off, On, 2}},
                      // Its layer button stays usable, whatever was active before.
                      ActivationCase{PaperJacket, 1, {On, On, Off, Off, On, 1}},
                      ActivationCase{InsideCover, 0, {On, On, On, On, Off, 1}},
                      ActivationCase{InsideCover, 1, {On, On, On, On, Off, 1}},
                      // One layer: the text layer of the sheet active before does not carry over.
                      ActivationCase{CdRomLabel, 0, {On, On, Off, Off, Off, 1}},
                      ActivationCase{CdRomLabel, 1, {On, On, Off, Off, Off, 1}}),
    [](const ::testing::TestParamInfo<ActivationCase>& info) {
        return std::string(KindName(info.param.kind)) + "_" + std::to_string(info.param.layerToggle);
    });

TEST_F(States, ANewInsideCoverOffersTheSpineUntilItIsMaximised)
{
    MDIForm1& m = Main();
    PictFold& inside = Build(InsideCover);
    EXPECT_EQ(m.SSCommand15.Enabled(), On);
    EXPECT_EQ(m.Txtfold.Enabled(), On);
    inside.WindowState(rt::vbMaximized);
    EXPECT_EQ(m.SSCommand15.Enabled(), Off);
    EXPECT_EQ(m.Txtfold.Enabled(), On);
    EXPECT_EQ(G.LayerToggleState, 1);
    for (auto* b : {&m.FDN, &m.FDA, &m.SSCommand13, &m.SSCommand14})
        EXPECT_EQ(b->Enabled(), On);
}

TEST_F(States, AResizeOnThePictextLayerTakesTheSheetLayerCommandsAway)
{
    MDIForm1& m = Main();
    PictFold& dbl = Build(DoubleCover);   // its build chooses its Pictext layer
    G.SheetKindCode = PaperJacket;        // as while a paper jacket is pending
    dbl.WindowState(rt::vbMaximized);
    EXPECT_EQ(G.EditLayer, 0);
    EXPECT_EQ(G.LayerToggleState, 0);
    for (auto* b : {&m.FDN, &m.FDA, &m.SSCommand14})
        EXPECT_EQ(b->Enabled(), Off);
    for (rt::Menu* e : {&m.Backpic, &m.InsertPic, &m.MneuField, &m.Txtfold, &m.PRNSELECT, &m.MFPrnSelect})
        EXPECT_EQ(e->Enabled(), Off) << e->Name();
}

// A jacket and CD-ROM label project: the label, built last, disables the layer button; back on
// the jacket, its text layer can be reached.
TEST_F(States, TheJacketsLayerButtonComesBackAfterTheCdRomLabel)
{
    MDIForm1& m = Main();
    PictFold& jacket = Build(PaperJacket);
    Build(CdRomLabel);
    EXPECT_EQ(m.SSCommand2.Enabled(), Off);
    ASSERT_EQ(G.LayerToggleState, 1);
    jacket.SetFocus();
    EXPECT_EQ(m.SSCommand2.Enabled(), On);
}

// Tiling resizes every sheet; only the active one's rules count. A double cover left on its text
// layer must not take the simple cover's insert commands away.
TEST_F(States, TilingLeavesTheActiveSheetsStates)
{
    MDIForm1& m = Main();
    PictFold& dbl = Build(DoubleCover);
    PictFold& simple = Build(SimpleCover);
    m.Arrange(rt::vbTileHorizontal);
    G.LayerToggleState = 0;   // the double cover's text layer is being edited
    dbl.SetFocus();
    ASSERT_EQ(G.EditLayer, 2);
    simple.SetFocus();        // activation alone: the text layer's toggle state stays
    ASSERT_EQ(G.EditLayer, 1);
    ASSERT_EQ(G.LayerToggleState, 0);
    // Only the double cover's place changes: its resize is the only one.
    dbl.Move(300, 300, 3000, 3000);
    m.Arrange(rt::vbTileHorizontal);

    EXPECT_EQ(rt::ActiveChildOf(m), &simple);
    EXPECT_EQ(G.EditLayer, 1);
    for (rt::Menu* e : {&m.Backpic, &m.InsertPic, &m.MneuField})
        EXPECT_EQ(e->Enabled(), On) << e->Name();
    for (auto* b : {&m.FDN, &m.FDA, &m.SSCommand13, &m.SSCommand14})
        EXPECT_EQ(b->Enabled(), On);
}

// The click after the Tools pop-up belongs to the sheet pressed; when the pop-up's command made
// another sheet active, that sheet's states stay.
TEST_F(States, AToolsPopupThatSwitchesSheetsKeepsTheNewSheetsStates)
{
    MDIForm1& m = Main();
    PictFold& dbl = Build(DoubleCover);
    PictFold& simple = Build(SimpleCover);
    G.LayerToggleState = 0;   // the double cover is on its text layer
    m.FMDouble.Enabled(true);
    m.FMDouble.Click = [&] { dbl.SetFocus(); };
    Popups().Answer("FMDouble");

    PressOutsideSurface(simple);

    ASSERT_EQ(Popups().Opened().size(), 1u);
    EXPECT_EQ(rt::ActiveChildOf(m), &dbl);
    ExpectCommands(Seen(m), {Off, Off, Off, Off, On, 2});
}

TEST_F(States, TheClickAfterTheToolsPopupRunsTheButtonRuleAlone)
{
    MDIForm1& m = Main();
    Build(InsideCover);
    PictFold& simple = Build(SimpleCover);
    G.EditLayer = 2;
    m.SSCommand13.Enabled(false);
    PressOutsideSurface(simple);
    EXPECT_EQ(m.SSCommand13.Enabled(), On);   // boutons ran
    EXPECT_EQ(G.EditLayer, 2);                // winres did not
    // A right press opens the pop-up too, and no click follows it.
    m.SSCommand13.Enabled(false);
    PressOutsideSurface(simple, Qt::RightButton);
    EXPECT_EQ(Popups().Opened().size(), 2u);
    EXPECT_EQ(m.SSCommand13.Enabled(), Off);
}

// --- the Tools pop-up ---

struct ToolsCase {
    int16_t kind;
    bool simple, dbl, inside, cdrom;   // enabled
    bool spine, preview;               // shown
};
void PrintTo(const ToolsCase& c, std::ostream* os) { *os << KindName(c.kind); }

class ToolsPopup : public States, public ::testing::WithParamInterface<ToolsCase> {};

TEST_P(ToolsPopup, OffersTheEntriesOfTheKind)
{
    const ToolsCase& c = GetParam();
    PictFold& sheet = Build(c.kind);
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        sheet.WindowState(maximised ? rt::vbMaximized : rt::vbNormal);
        PressOutsideSurface(sheet);
        ASSERT_FALSE(Popups().Opened().empty());
        const PopupSeen& seen = Popups().Opened().back();
        EXPECT_EQ(seen.menu, "Toolsmenu");
        EXPECT_EQ(seen.Entry("FMSimple")->enabled, c.simple);
        EXPECT_EQ(seen.Entry("FMDouble")->enabled, c.dbl);
        EXPECT_EQ(seen.Entry("FMInside")->enabled, c.inside);
        EXPECT_EQ(seen.Entry("FMCDROM")->enabled, c.cdrom);
        EXPECT_EQ(seen.Entry("FMSP")->visible, c.spine);
        EXPECT_EQ(seen.Entry("PREVIEW")->visible, c.preview);
        // The next press starts afresh: the label's preview entry hides again elsewhere.
        Main().PREVIEW.Visible(false);
    }
}

INSTANTIATE_TEST_SUITE_P(FiveKinds, ToolsPopup,
                         ::testing::Values(ToolsCase{SimpleCover, false, true, true, true, false, false},
                                           ToolsCase{DoubleCover, true, false, true, true, false, false},
                                           ToolsCase{InsideCover, true, true, false, true, true, false},
                                           ToolsCase{CdRomLabel, true, true, true, false, false, true},
                                           ToolsCase{PaperJacket, false, false, false, false, false, false}),
                         [](const ::testing::TestParamInfo<ToolsCase>& info) {
                             return std::string(KindName(info.param.kind));
                         });

TEST_F(States, ThePressAfterTheCdRomLabelsPopupKeepsItsEntriesOnce)
{
    PictFold& cd = Build(CdRomLabel);
    PictFold& simple = Build(SimpleCover);
    PressOutsideSurface(cd);
    ASSERT_TRUE(Popups().Opened().back().Entry("PREVIEW")->visible);

    PressOutsideSurface(simple);
    const PopupSeen& after = Popups().Opened().back();
    EXPECT_TRUE(after.Entry("FMSimple")->enabled);    // the label's states
    EXPECT_FALSE(after.Entry("FMCDROM")->enabled);
    EXPECT_FALSE(after.Entry("PREVIEW")->visible);

    PressOutsideSurface(simple);
    const PopupSeen& own = Popups().Opened().back();
    EXPECT_FALSE(own.Entry("FMSimple")->enabled);
    EXPECT_TRUE(own.Entry("FMCDROM")->enabled);
}

TEST_F(States, WithThePreviewOnTheOtherEntriesKeepTheirStates)
{
    MDIForm1& m = Main();
    PictFold& cd = Build(CdRomLabel);
    m.PREVIEW.Visible(true);
    m.PREVIEW.Checked(true);
    m.FMSimple.Enabled(false);
    m.FMDouble.Enabled(true);
    m.FMInside.Enabled(false);
    m.FMCDROM.Enabled(true);
    m.FMSP.Visible(true);
    PressOutsideSurface(cd);
    const PopupSeen& seen = Popups().Opened().back();
    EXPECT_FALSE(seen.Entry("FMSimple")->enabled);
    EXPECT_TRUE(seen.Entry("FMDouble")->enabled);
    EXPECT_FALSE(seen.Entry("FMInside")->enabled);
    EXPECT_TRUE(seen.Entry("FMCDROM")->enabled);
    EXPECT_TRUE(seen.Entry("FMSP")->visible);
    EXPECT_TRUE(seen.Entry("PREVIEW")->visible);
}

// On the surface itself only the surface's own press runs: no pop-up.
TEST_F(States, APressOnTheEmptySurfaceOpensNoPopup)
{
    PictFold& sheet = Build(SimpleCover);
    Main().copyobj.Enabled(true);
    WindowClick(sheet.CSPicture1.Widget(), Qt::RightButton);
    EXPECT_TRUE(Popups().Opened().empty());
    EXPECT_EQ(Main().copyobj.Enabled(), Off);
}

} // namespace
