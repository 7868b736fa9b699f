// Adding a sheet to the project: what each add command leaves (the new active sheet, SheetMask,
// the entries), the kinds a project cannot take, and the add-sheet button's pop-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/SheetFixture.h"
#include "support/FakePopup.h"

using namespace sheet_test;

namespace {

// Each row drives one run of the parameterised test: the sheets in before are built, the shared
// state is set to known values, one click handler runs through its member pointer, and the results
// are compared with the row. Two further tests reuse the same sheet fixture for what the table
// leaves out: additions that must change nothing, and the pop-up path, where a scripted answer
// picks the entry.
struct AddCase {
    const char* name;
    std::vector<int16_t> before;           // the project's sheets
    void (MDIForm1::*command)();           // the handler chosen
    int16_t added;
    // A sum of one bit per kind held: simple 1, double 2, inside 4, CD-ROM 8, jacket 16. Adding a
    // simple cover to an inside cover and a CD-ROM label gives 4 + 8 + 1 = 13.
    int16_t sheetMask;
    // Simple and double covers exclude each other, so adding either must disable the entries of
    // both.
    std::vector<const char*> disabled;     // add entries the command disables
    bool canAdd;                           // AddSheet and AddForm afterwards
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class Adding : public SheetTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(Adding, BuildsTheSheetAndSetsTheCommands)
{
    const AddCase& c = GetParam();
    MDIForm1& m = Main();
    for (int16_t kind : c.before)
        Build(kind);
    // Every add entry starts enabled, after the builds, so a 0 found later comes from the command
    // and not from the setup.
    for (rt::Menu* e : {&m.AdFrmSimpl, &m.AdFrmDbl, &m.AdFrmIns, &m.AdFrmCDR, &m.Taddsimple, &m.TaddDbl, &m.TAddINS,
                        &m.TAddCDR})
        e->Enabled(true);
    // These start disabled for the opposite reason: the -1 expected below must be the command's
    // doing.
    m.Mremove.Enabled(false);
    m.removesheet.Enabled(false);
    m.SSCommand2.Enabled(false);
    G.ProjectModified = 0;
    const int16_t insertKind = G.InsertKind;

    (m.*c.command)();

    PictFold* sheet = PictFold::SheetOfKind(c.added);
    // Fatal, because the caption check below dereferences the pointer.
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(rt::ActiveChildOf(m), sheet);
    EXPECT_EQ(sheet->Caption(), G.SheetKindNames[static_cast<size_t>(SheetKindNameIndex(c.added))]);
    EXPECT_EQ(G.SheetMask, c.sheetMask);
    EXPECT_EQ(G.SheetKindCode, NoSheetPending);
    EXPECT_EQ(G.ProjectModified, -1);
    EXPECT_EQ(m.Mremove.Enabled(), -1);
    EXPECT_EQ(m.removesheet.Enabled(), -1);
    EXPECT_EQ(m.AddSheet.Enabled(), c.canAdd ? -1 : 0);
    EXPECT_EQ(m.AddForm.Enabled(), c.canAdd ? -1 : 0);
    // It follows the kind just added, not the kinds held: in inside_to_double a double cover is
    // open, yet the button stays off.
    EXPECT_EQ(m.SSCommand2.Enabled(), c.added == DoubleCover ? -1 : 0);
    for (const char* name : c.disabled) {
        // A listed name may belong to either menu, so both are searched.
        rt::Menu* e = m.Faction.Find(name) ? m.Faction.Find(name) : m.AddForm.Find(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->Enabled(), 0) << name;
    }
    if (c.added != DoubleCover) {
        EXPECT_EQ(G.InsertKind, insertKind);   // the add commands leave it alone
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Adding,
    ::testing::Values(
        AddCase{"simple_to_nothing", {}, &MDIForm1::AdFrmSimpl_Click, SimpleCover, 1,
                {"AdFrmSimpl", "Taddsimple", "AdFrmDbl", "TaddDbl"}, true},
        AddCase{"inside_to_simple", {SimpleCover}, &MDIForm1::TAddINS_Click, InsideCover, 5, {"AdFrmIns", "TAddINS"},
                true},
        AddCase{"double_to_cdrom", {CdRomLabel}, &MDIForm1::TaddDbl_Click, DoubleCover, 10,
                {"AdFrmSimpl", "Taddsimple", "AdFrmDbl", "TaddDbl"}, true},
        AddCase{"simple_to_inside_cdrom", {InsideCover, CdRomLabel}, &MDIForm1::Taddsimple_Click, SimpleCover, 13,
                {"AdFrmSimpl", "Taddsimple", "AdFrmDbl", "TaddDbl"}, true},
        AddCase{"cdrom_to_jacket", {PaperJacket}, &MDIForm1::AdFrmCDR_Click, CdRomLabel, 24, {"AdFrmCDR", "TAddCDR"},
                false},
        AddCase{"inside_to_double", {DoubleCover}, &MDIForm1::AdFrmIns_Click, InsideCover, 6, {"AdFrmIns", "TAddINS"},
                true},
        AddCase{"cdrom_to_double", {DoubleCover}, &MDIForm1::TAddCDR_Click, CdRomLabel, 10, {"AdFrmCDR", "TAddCDR"},
                true},
        AddCase{"double_to_nothing", {}, &MDIForm1::AdFrmDbl_Click, DoubleCover, 2,
                {"AdFrmSimpl", "Taddsimple", "AdFrmDbl", "TaddDbl"}, true}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// A kind the project holds, or one its file could not hold beside the others, is not added.
TEST_F(SheetTest, AKindTheProjectCannotTakeIsNotAdded)
{
    // The rows cover a kind already held, simple against double in both orders, and an inside
    // cover beside a jacket.
    struct {
        std::vector<int16_t> before;
        void (MDIForm1::*add)();
    } cases[] = {{{SimpleCover}, &MDIForm1::AddSim},
                 {{CdRomLabel}, &MDIForm1::AddCD},
                 {{SimpleCover}, &MDIForm1::AddDbl},
                 {{DoubleCover}, &MDIForm1::AddSim},
                 {{PaperJacket}, &MDIForm1::AddIns},
                 {{PaperJacket, CdRomLabel}, &MDIForm1::AddCD}};
    for (auto& c : cases) {
        for (int16_t kind : c.before)
            Build(kind);
        const int16_t mask = G.SheetMask;
        const size_t open = PictFold::OpenSheets().size();
        // Cleared after the builds, so that only the refused add could set it.
        G.ProjectModified = 0;
        (Main().*c.add)();
        EXPECT_EQ(G.SheetMask, mask);
        EXPECT_EQ(PictFold::OpenSheets().size(), open);
        EXPECT_EQ(G.ProjectModified, 0);
        EXPECT_EQ(G.SheetKindCode, NoSheetPending);
        // Without this the next row would start with this row's sheets and mask.
        PictFold::CloseAllSheets();
    }
}

TEST_F(SheetTest, AddSheetButtonOpensThePopupAndEnablesRemoveEitherWay)
{
    FakePopupGuard popups;
    MDIForm1& m = Main();
    Build(SimpleCover);
    m.TAddCDR.Enabled(true);

    popups.popup().Answer("");   // dismissed
    m.removesheet.Enabled(false);
    m.AddSheet_Click();
    // Fatal, since the next line indexes the first recorded pop-up.
    ASSERT_EQ(popups.popup().Opened().size(), 1u);
    EXPECT_EQ(popups.popup().Opened()[0].menu, "Faction");
    EXPECT_EQ(PictFold::OpenSheets().size(), 1u);
    EXPECT_EQ(m.removesheet.Enabled(), -1);

    popups.popup().Answer("TAddCDR");
    // Turned off again, or the -1 left by the first click would satisfy the last check.
    m.removesheet.Enabled(false);
    m.AddSheet_Click();
    EXPECT_NE(PictFold::SheetOfKind(CdRomLabel), nullptr);
    // Simple cover 1 plus CD-ROM label 8.
    EXPECT_EQ(G.SheetMask, 9);
    EXPECT_EQ(m.removesheet.Enabled(), -1);
}

} // namespace
