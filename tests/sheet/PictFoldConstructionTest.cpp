// Building a sheet window: what each of the five kinds sets up on itself and on the main window,
// and the windows that build nothing (the default instance, a window with no sheet pending).
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SheetFixture.h"
#include "printing/SELPFRM.h"
#include "runtime/Screen.h"

using namespace sheet_test;

namespace {

struct KindCase {
    int kind;
    float left, top, width, height;      // the surface, centimetres
    int16_t printBit;
    const char* switchEntry;             // "" for none
    int nameIndex;                       // its caption in SheetKindNames
    rt::CheckBox SELPFRM::*cleared;      // null for none
    std::vector<const char*> disabled;   // main-window entries and buttons
    std::vector<const char*> enabled;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << KindName(c.kind); }

rt::Menu* MenuOf(MDIForm1& m, const std::string& name)
{
    for (rt::Menu* top : m.Menus())
        if (rt::Menu* found = top->Find(name))
            return found;
    return nullptr;
}

// A menu entry's or tool button's Enabled, by name.
int16_t EnabledOf(MDIForm1& m, const std::string& name)
{
    if (rt::Menu* e = MenuOf(m, name))
        return e->Enabled();
    if (rt::CommandButton* b = m.ButtonByName(name))
        return b->Enabled();
    ADD_FAILURE() << "no entry or button " << name;
    return 1;
}

void SetEnabled(MDIForm1& m, const std::string& name, bool on)
{
    if (rt::Menu* e = MenuOf(m, name))
        e->Enabled(on);
    else if (rt::CommandButton* b = m.ButtonByName(name))
        b->Enabled(on);
}

const std::vector<const char*> kWatched = {"AdFrmSimpl", "Taddsimple", "AdFrmDbl", "TaddDbl", "AdFrmIns", "TAddINS",
                                           "AdFrmCDR", "TAddCDR", "PRNSELECT", "MFPrnSelect", "Exportshhet",
                                           "SSCommand2", "SSCommand13", "SSCommand14", "SSCommand15", "Txtfold"};

class Construction : public SheetTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Construction, BuildsTheKindsSurfaceAndSetsTheMainWindow)
{
    const KindCase& c = GetParam();
    MDIForm1& m = Main();
    // No printer: activation then leaves the print commands disabled, as the jacket does.
    testsupport::FixedPrintersGuard noPrinter;
    SELPFRM& selection = rt::Default<SELPFRM>();
    for (auto box : {&SELPFRM::Check1, &SELPFRM::Check2, &SELPFRM::Check3, &SELPFRM::Check4})
        (selection.*box).Value(rt::vbChecked);
    // Start from the opposite of what the kind should leave, so every change is seen.
    for (const char* name : c.disabled)
        SetEnabled(m, name, true);
    for (const char* name : c.enabled)
        SetEnabled(m, name, false);
    m.copyobj.Enabled(true);
    m.Cutobj.Enabled(true);
    m.Medit.Enabled(true);
    m.FMInside.Enabled(true);

    PictFold& sheet = Build(c.kind);

    EXPECT_EQ(sheet.Tag(), std::to_string(c.kind));
    EXPECT_EQ(sheet.Caption(), G.SheetKindNames[static_cast<size_t>(SheetKindNameIndex(c.kind))]);
    EXPECT_EQ(sheet.Kind(), c.kind);
    // Placed in centimetres, which is twips times 1440 / 2.54.
    const double cm = 1440 / 2.54;
    EXPECT_NEAR(sheet.CSPicture1.Left() * cm, c.left * cm, 1);
    EXPECT_NEAR(sheet.CSPicture1.Top() * cm, c.top * cm, 1);
    EXPECT_NEAR(sheet.CSPicture1.Width() * cm, c.width * cm, 1);
    EXPECT_NEAR(sheet.CSPicture1.Height() * cm, c.height * cm, 1);
    EXPECT_NEAR(sheet.CSPicture1.Widget()->width(), std::lround(c.width * cm / 15), 1);
    EXPECT_EQ(sheet.CSPicture1.BorderStyle(), 1);
    EXPECT_FLOAT_EQ(sheet.Picture1.Width(), sheet.CSPicture1.Width());
    EXPECT_FLOAT_EQ(sheet.Picture1.Height(), sheet.CSPicture1.Height());

    EXPECT_EQ(G.PrintMask, c.printBit);
    EXPECT_EQ(G.SavedPrintMask, c.printBit);
    EXPECT_EQ(G.SheetKindCode, NoSheetPending);

    for (const char* entry : {"FMSimple", "FMDouble", "FMInside", "FMCDROM"}) {
        const bool mine = std::string(entry) == c.switchEntry;
        EXPECT_EQ(MenuOf(m, entry)->Visible(), mine ? -1 : 0) << entry;
        if (mine) {
            EXPECT_EQ(MenuOf(m, entry)->Caption(), G.SheetKindNames[static_cast<size_t>(c.nameIndex)]);
        }
    }
    EXPECT_EQ(m.FMSP.Visible(), c.kind == InsideCover ? -1 : 0);
    EXPECT_EQ(m.FMInside.Enabled(), 0);   // for every kind
    for (auto box : {&SELPFRM::Check1, &SELPFRM::Check2, &SELPFRM::Check3, &SELPFRM::Check4})
        EXPECT_EQ((selection.*box).Value(), box == c.cleared ? rt::vbUnchecked : rt::vbChecked);

    for (const char* name : c.disabled)
        EXPECT_EQ(EnabledOf(m, name), 0) << name;
    for (const char* name : c.enabled)
        EXPECT_EQ(EnabledOf(m, name), -1) << name;
    EXPECT_EQ(m.copyobj.Enabled(), 0);
    EXPECT_EQ(m.Cutobj.Enabled(), 0);
    EXPECT_EQ(m.Medit.Enabled(), 0);

    // The hourglass came and went.
    const auto& pointers = screen_.screen().pointers;
    ASSERT_FALSE(pointers.empty());
    EXPECT_NE(std::find(pointers.begin(), pointers.end(), rt::vbHourglass), pointers.end());
    EXPECT_EQ(pointers.back(), rt::vbDefault);
}

// Whatever a kind does not name in its lists, it leaves alone, in either state: built once with
// every other watched entry on and once with all of them off. The two print-selection entries
// follow the printers whenever a sheet becomes active: with no printer they end up off.
TEST_P(Construction, LeavesEveryOtherWatchedEntryAsItWas)
{
    const KindCase& c = GetParam();
    MDIForm1& m = Main();
    testsupport::FixedPrintersGuard noPrinter;
    auto named = [&](const char* name) {
        auto is = [&](const char* n) { return std::string(n) == name; };
        return std::any_of(c.disabled.begin(), c.disabled.end(), is) ||
               std::any_of(c.enabled.begin(), c.enabled.end(), is);
    };
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "all on" : "all off");
        for (const char* name : kWatched)
            if (!named(name))
                SetEnabled(m, name, on);
        PictFold& sheet = Build(c.kind);
        for (const char* name : kWatched)
            if (!named(name)) {
                const bool printEntry = std::string(name) == "PRNSELECT" || std::string(name) == "MFPrnSelect";
                EXPECT_EQ(EnabledOf(m, name), on && !printEntry ? -1 : 0) << name;
            }
        G.BlockSheetClose = 0;
        ASSERT_TRUE(sheet.Unload());
        rt::DoEvents();
    }
}

// The lists are what the build leaves once the new sheet has been shown: its resize and activation
// then set the insert and layer buttons for its kind (the double cover on its Pictext layer, which
// its build chose; the others on their sheet layer).
INSTANTIATE_TEST_SUITE_P(
    FiveKinds, Construction,
    ::testing::Values(
        KindCase{SimpleCover, 0, 0, 12.3f, 11.95f, PrintSimpleCover, "FMSimple", 1, &SELPFRM::Check2,
                 {"AdFrmSimpl", "Taddsimple", "AdFrmDbl", "TaddDbl", "SSCommand2", "SSCommand15", "Txtfold"},
                 {"Exportshhet", "SSCommand13", "SSCommand14"}},
        KindCase{DoubleCover, 0, 0, 12.3f, 11.95f, PrintDoubleCover, "FMDouble", 2, &SELPFRM::Check1,
                 {"AdFrmDbl", "TaddDbl", "AdFrmSimpl", "Taddsimple", "SSCommand14", "SSCommand13", "SSCommand15",
                  "Txtfold"},
                 {"Exportshhet", "SSCommand2"}},
        KindCase{InsideCover, 0, 0, 15, 11.75f, PrintInsideCover, "FMInside", 5, &SELPFRM::Check3,
                 {"AdFrmIns", "TAddINS", "SSCommand2"}, {"SSCommand15", "Txtfold", "Exportshhet", "SSCommand13", "SSCommand14"}},
        KindCase{CdRomLabel, 0, 0, 12, 12, PrintCdRomLabel, "FMCDROM", 4, &SELPFRM::Check4,
                 {"AdFrmCDR", "TAddCDR", "SSCommand2", "SSCommand15", "Txtfold"},
                 {"Exportshhet", "SSCommand13", "SSCommand14"}},
        KindCase{PaperJacket, 0.5f, 0.5f, 12.3f, 12.5f, PrintPaperJacket, "", 3, nullptr,
                 {"PRNSELECT", "MFPrnSelect", "Exportshhet", "AdFrmDbl", "TaddDbl", "AdFrmSimpl", "Taddsimple",
                  "SSCommand15", "Txtfold"},
                 {"SSCommand2", "SSCommand13", "SSCommand14"}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(KindName(info.param.kind)); });

TEST_F(SheetTest, DoubleCoverLeavesObjectsLoadingAndThePictextLayerEdited)
{
    Build(DoubleCover);
    EXPECT_EQ(G.InsertKind, 1);
    EXPECT_EQ(G.LayerToggleState, 0);
    // The other kinds change neither.
    G.InsertKind = 0;
    G.LayerToggleState = 1;
    Build(CdRomLabel);
    EXPECT_EQ(G.InsertKind, 0);
    EXPECT_EQ(G.LayerToggleState, 1);
}

TEST_F(SheetTest, PrintMasksHoldOneBitPerSheetBuilt)
{
    Build(PaperJacket);
    Build(CdRomLabel);
    EXPECT_EQ(G.PrintMask, 18);
    EXPECT_EQ(G.SavedPrintMask, 18);
}

// Nothing pending, or the default instance whatever is pending: the window builds no sheet.
TEST_F(SheetTest, AWindowWithNoSheetPendingBuildsNothing)
{
    MDIForm1& m = Main();
    for (bool defaultInstance : {false, true}) {
        SCOPED_TRACE(defaultInstance ? "default instance" : "new window");
        m.FMInside.Enabled(true);
        m.Exportshhet.Enabled(false);
        m.copyobj.Enabled(true);
        m.Medit.Enabled(true);
        G.PrintMask = 0;
        G.SheetKindCode = defaultInstance ? int16_t(SimpleCover) : int16_t(NoSheetPending);
        G.NewSheetCaption = "pending";
        PictFold& window = defaultInstance ? rt::Default<PictFold>() : rt::NewForm<PictFold>();
        window.Load();

        EXPECT_EQ(window.SystemMenuItems(), (std::vector<std::string>{"Restore", "Minimize", "Maximize"}));
        EXPECT_EQ(m.FMInside.Enabled(), 0);
        EXPECT_EQ(m.Exportshhet.Enabled(), -1);
        EXPECT_EQ(m.copyobj.Enabled(), 0);
        EXPECT_EQ(m.Medit.Enabled(), 0);
        EXPECT_EQ(screen_.screen().pointers.back(), rt::vbDefault);
        EXPECT_EQ(window.Tag(), "");
        EXPECT_NE(window.Caption(), "pending");
        EXPECT_EQ(window.Kind(), 0);
        EXPECT_EQ(G.PrintMask, 0);
        EXPECT_EQ(m.FMSimple.Visible(), 0);
        EXPECT_TRUE(PictFold::OpenSheets().empty());
        window.Unload();
        G.SheetKindCode = NoSheetPending;
    }
}

TEST_F(SheetTest, PressOnTheSurfaceDisablesTheClipboardCommandsUnlessPreviewing)
{
    MDIForm1& m = Main();
    PictFold& sheet = Build(SimpleCover);
    const std::vector<rt::Control*> buttons = {&m.copyobj, &m.Cutobj, &m.Pasteobj};
    const std::vector<rt::Menu*> entries = {&m.ClipCopy, &m.clipcut, &m.Clipaste};
    for (bool previewing : {true, false}) {
        m.PREVIEW.Checked(previewing);
        for (auto* b : buttons)
            b->Enabled(true);
        for (auto* e : entries)
            e->Enabled(true);
        QTest::mousePress(sheet.CSPicture1.Widget(), Qt::RightButton, {}, QPoint(40, 40));
        QTest::mouseRelease(sheet.CSPicture1.Widget(), Qt::RightButton, {}, QPoint(40, 40));
        for (auto* b : buttons)
            EXPECT_EQ(b->Enabled(), previewing ? -1 : 0);
        for (auto* e : entries)
            EXPECT_EQ(e->Enabled(), previewing ? -1 : 0) << e->Name();
    }
}

} // namespace
