// Taking a sheet out of the project: what each close changes (masks, switch entry, add entries,
// the sheet's records, the spine), a close refused while closing is blocked, the last sheet going
// (also with a dialog loaded and hidden), Remove with nothing open, and closing every sheet at once.
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SheetFixture.h"
#include "dialogs/TXTFORM.h"

using namespace sheet_test;

namespace {

// One record of every table, and the background, for a kind.
void FillKind(int16_t kind, int index)
{
    // One TextRec serves both text tables, because the sheet layer and the Pictext layer store the
    // same record type. The caption carries the kind's name, so each kind's texts differ.
    TextRec t;
    t.SheetCode = kind;
    t.Caption = std::string("text of ") + KindName(kind);
    *G.ObjRecs.Grow(index) = t;
    *G.ObjInRecs.Grow(index) = t;
    PicRec p;
    p.SheetCode = kind;
    p.FileName = "pic.png";
    *G.PicRecs.Grow(index) = p;
    CharFieldRec c;
    c.SheetCode = kind;
    c.Caption = "Alpha";
    c.ListFile = "list.txt";
    *G.CharFieldRecs.Grow(index) = c;
    NumFieldRec n;
    n.SheetCode = kind;
    n.Digits = 2;
    n.Value = 5;
    *G.NumFieldRecs.Grow(index) = n;
    G.BackgroundTable[static_cast<size_t>(kind)] = {kind, "~255"};
    // Counters are raised to the index but not lowered, so filling a kind at a smaller index later
    // keeps the higher records counted.
    for (int16_t* counter : {&G.ObjCount, &G.ObjInCount, &G.PicCount, &G.CharFieldCount, &G.NumFieldCount})
        *counter = std::max<int16_t>(*counter, static_cast<int16_t>(index));
}

// True when none of the kind's checked contents is gone. Find's result is dereferenced unchecked,
// so FillKind must have run for this index first.
bool KindIsLive(int16_t kind, int index)
{
    return !G.ObjRecs.Find(index)->Caption.empty() && !G.ObjInRecs.Find(index)->Caption.empty() &&
           !G.PicRecs.Find(index)->FileName.empty() && !G.CharFieldRecs.Find(index)->Caption.empty() &&
           !G.CharFieldRecs.Find(index)->ListFile.empty() && G.NumFieldRecs.Find(index)->Value != 0 &&
           !G.BackgroundTable[static_cast<size_t>(kind)].FileName.empty();
}

// Not the negation of KindIsLive: a record set that is partly cleared, say with the caption gone
// but ListFile kept, fails both. Freed means emptied contents; the record itself must still be
// found at its index.
bool KindIsFreed(int16_t kind, int index)
{
    return G.ObjRecs.Find(index)->Caption.empty() && G.ObjInRecs.Find(index)->Caption.empty() &&
           G.PicRecs.Find(index)->FileName.empty() && G.CharFieldRecs.Find(index)->Caption.empty() &&
           G.CharFieldRecs.Find(index)->ListFile.empty() && G.NumFieldRecs.Find(index)->Value == 0 &&
           G.BackgroundTable[static_cast<size_t>(kind)].FileName.empty();
}

struct RemoveCase {
    const char* name;
    std::vector<int16_t> sheets;   // built in this order; the last is removed
    // The two masks number the kinds differently. In sheetMask the simple cover is 1, double 2,
    // inside 4, CD-ROM label 8 and jacket 16; in printMask they are 4, 1, 8, 2 and 16.
    int16_t sheetMask, printMask;  // afterwards
    // An add entry is available when its kind can join what is left. An open simple or double
    // cover shuts out both of those kinds, and an open jacket shuts out the covers but not the
    // CD-ROM label.
    bool simple, dbl, inside, cd;  // add entries afterwards
    bool canAdd;                   // AddSheet and AddForm
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class Removal : public SheetTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(Removal, TakesTheSheetOutOfTheProject)
{
    const RemoveCase& c = GetParam();
    MDIForm1& m = Main();
    // Record index i + 1 gives each sheet its own slot in every table, so clearing the wrong slot
    // shows up as a damaged neighbour.
    for (size_t i = 0; i < c.sheets.size(); ++i) {
        FillKind(c.sheets[i], static_cast<int>(i + 1));
        Build(c.sheets[i], 1);
    }
    const int16_t gone = c.sheets.back();
    const int goneIndex = static_cast<int>(c.sheets.size());
    // Reset after the builds, so that the -1 expected below can come only from the removal.
    G.ProjectModified = 0;
    // Disabled beforehand to prove that the command itself enables it again while sheets remain.
    m.removesheet.Enabled(false);

    m.Mremove_Click();

    EXPECT_EQ(PictFold::SheetOfKind(gone), nullptr);
    EXPECT_EQ(G.SheetMask, c.sheetMask);
    EXPECT_EQ(G.SavedPrintMask, c.printMask);
    EXPECT_EQ(G.PrintMask, c.printMask);
    EXPECT_EQ(G.ProjectModified, -1);
    // The paper jacket has no row here, so its cases check just the four other kinds' entries.
    const std::vector<std::pair<rt::Menu*, int16_t>> switches = {
        {&m.FMSimple, SimpleCover}, {&m.FMDouble, DoubleCover}, {&m.FMInside, InsideCover}, {&m.FMCDROM, CdRomLabel}};
    // The expected visibility follows from the sheets still open rather than from the case table.
    // True is -1, as in Visual Basic.
    for (auto [entry, kind] : switches) {
        const bool open = PictFold::SheetOfKind(kind) != nullptr;
        EXPECT_EQ(entry->Visible(), open ? -1 : 0) << entry->Name();
    }
    EXPECT_EQ(m.AdFrmSimpl.Enabled(), c.simple ? -1 : 0);
    EXPECT_EQ(m.Taddsimple.Enabled(), c.simple ? -1 : 0);
    EXPECT_EQ(m.AdFrmDbl.Enabled(), c.dbl ? -1 : 0);
    EXPECT_EQ(m.TaddDbl.Enabled(), c.dbl ? -1 : 0);
    EXPECT_EQ(m.AdFrmIns.Enabled(), c.inside ? -1 : 0);
    EXPECT_EQ(m.TAddINS.Enabled(), c.inside ? -1 : 0);
    EXPECT_EQ(m.AdFrmCDR.Enabled(), c.cd ? -1 : 0);
    EXPECT_EQ(m.TAddCDR.Enabled(), c.cd ? -1 : 0);
    EXPECT_EQ(m.AddSheet.Enabled(), c.canAdd ? -1 : 0);
    EXPECT_EQ(m.AddForm.Enabled(), c.canAdd ? -1 : 0);
    EXPECT_EQ(m.removesheet.Enabled(), -1);   // sheets remain

    EXPECT_TRUE(KindIsFreed(gone, goneIndex));
    // The bound i + 1 leaves out the removed sheet, which is last: with three sheets, indexes 1
    // and 2 must be intact.
    for (size_t i = 0; i + 1 < c.sheets.size(); ++i)
        EXPECT_TRUE(KindIsLive(c.sheets[i], static_cast<int>(i + 1))) << KindName(c.sheets[i]);
}

// In the three-sheet case the simple cover goes and leaves the inside cover and the label: 4 + 8 =
// 12 for the sheets, 8 + 2 = 10 for printing. Both outer covers can then be added again, while the
// two kinds still open cannot.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Removal,
    ::testing::Values(
        RemoveCase{"cdrom_from_simple", {SimpleCover, CdRomLabel}, 1, 4, false, false, true, true, true},
        RemoveCase{"inside_from_double", {DoubleCover, InsideCover}, 2, 1, false, false, true, true, true},
        RemoveCase{"simple_from_simple_inside_cdrom", {CdRomLabel, InsideCover, SimpleCover}, 12, 10, true, true,
                   false, false, true},
        RemoveCase{"double_from_double_cdrom", {CdRomLabel, DoubleCover}, 8, 2, true, true, true, false, true},
        RemoveCase{"cdrom_from_jacket", {PaperJacket, CdRomLabel}, 16, 16, false, false, false, true, true},
        RemoveCase{"jacket_from_jacket_cdrom", {CdRomLabel, PaperJacket}, 8, 2, true, true, true, false, true}),
    [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

TEST_F(SheetTest, ClosingTheInsideCoverEmptiesTheSpineCaptionOnly)
{
    Build(SimpleCover);
    Build(InsideCover);
    // Set after both builds, so that nothing but the close can alter these values before the
    // checks. The text and size must outlast the close, since the spine is rebuilt from the text
    // when the cover returns.
    G.FolderText = "Vacation";
    G.FolderCaption = "Vacation  ";
    G.FolderFontName = "DejaVu Sans";
    G.FolderFontSize = 12;
    Main().removesheet_Click();
    EXPECT_EQ(G.FolderCaption, "");
    EXPECT_EQ(G.FolderFontName, "");
    EXPECT_EQ(G.FolderText, "Vacation");
    EXPECT_EQ(G.FolderFontSize, 12);
    EXPECT_EQ(Main().AddForm.Enabled(), -1);
}

TEST_F(SheetTest, ClosingASheetTakesItsFieldOffTheSpine)
{
    Build(InsideCover);
    // The field belongs to the CD-ROM label but is linked to the spine through OnFolder, so
    // closing the label must change the caption of an inside cover that stays open.
    NumFieldRec n;
    n.SheetCode = CdRomLabel;
    n.Digits = 3;
    n.Value = 7;
    n.OnFolder = 1;
    *G.NumFieldRecs.Grow(1) = n;
    G.NumFieldCount = 1;
    Build(CdRomLabel, 1);
    G.FolderText = "Vacation";
    G.NumText = "007";
    // The caption is the text, a blank and the number padded to its digits: 7 with three digits
    // gives 007.
    G.FolderCaption = "Vacation 007";
    Main().Mremove_Click();
    const NumFieldRec& after = *G.NumFieldRecs.Find(1);
    EXPECT_EQ(after.Value, 0);
    EXPECT_EQ(after.OnFolder, 0);
    EXPECT_EQ(after.Digits, 0);
    // The number's place becomes one blank instead of an empty string, so the caption ends in two
    // blanks: the separator and this one.
    EXPECT_EQ(G.NumText, " ");
    EXPECT_EQ(G.FolderCaption, "Vacation  ");
}

// Closing the inside cover empties its spine; adding it back shows the text the project still
// holds, without the number of a field that went with the closed sheet.
TEST_F(SheetTest, ReAddedInsideCoverShowsTheSpineTextAgain)
{
    for (const bool linkedField : {false, true}) {
        SCOPED_TRACE(linkedField ? "with its linked field" : "text only");
        Build(SimpleCover);
        // With the count at zero the text-only pass has no field to link.
        G.NumFieldCount = 0;
        if (linkedField) {
            NumFieldRec n;
            n.SheetCode = InsideCover;
            n.Digits = 3;
            n.Value = 7;
            n.OnFolder = 1;
            *G.NumFieldRecs.Grow(1) = n;
            G.NumFieldCount = 1;
        }
        Build(InsideCover, 1);
        // InstFold takes the spine text from TextBuffer when InsertKind is 1, and appends the
        // linked field's number if there is one.
        G.TextBuffer = "Vacation";
        G.InsertKind = 1;
        rt::Default<PictFold>().InstFold(Main());
        ASSERT_EQ(G.FolderCaption, linkedField ? "Vacation 007" : "Vacation  ");

        Main().Mremove_Click();
        ASSERT_EQ(PictFold::SheetOfKind(InsideCover), nullptr);
        EXPECT_EQ(G.FolderCaption, "");
        Main().AddIns();
        ASSERT_NE(PictFold::SheetOfKind(InsideCover), nullptr);
        // As the spine-text command would build it now: the text, a blank, and a blank for no number.
        EXPECT_EQ(G.FolderCaption, "Vacation  ");
        // The simple cover is still open here; closing it lets the second pass start from an empty
        // project.
        PictFold::CloseAllSheets();
    }
}

TEST_F(SheetTest, ARefusedCloseChangesNothing)
{
    FillKind(SimpleCover, 1);
    Build(SimpleCover, 1);
    FillKind(CdRomLabel, 2);
    Build(CdRomLabel, 1);
    G.ProjectModified = 0;
    // Raised after the builds and right before Deload, so the block is certainly in force when the
    // close is tried.
    G.BlockSheetClose = -1;
    rt::Default<PictFold>().Deload(Main());   // without the command's clearing first
    EXPECT_NE(PictFold::SheetOfKind(CdRomLabel), nullptr);
    // Both sheets still count: 1 + 8 = 9 here and 4 + 2 = 6 in the print mask.
    EXPECT_EQ(G.SheetMask, 9);
    EXPECT_EQ(G.SavedPrintMask, 6);
    EXPECT_EQ(Main().FMCDROM.Visible(), -1);
    EXPECT_EQ(G.ProjectModified, 0);
    EXPECT_TRUE(KindIsLive(CdRomLabel, 2));
    // The window system's close is refused as well.
    PictFold::SheetOfKind(CdRomLabel)->Window()->close();
    EXPECT_NE(PictFold::SheetOfKind(CdRomLabel), nullptr);
}

TEST_F(SheetTest, RemovedAndAddedAgainCountsOnce)
{
    Build(SimpleCover);
    Build(CdRomLabel);
    Main().Mremove_Click();
    EXPECT_EQ(G.SavedPrintMask, 4);
    Main().AddCD();
    EXPECT_EQ(G.SheetMask, 9);
    EXPECT_EQ(G.PrintMask, 6);
    EXPECT_EQ(G.SavedPrintMask, 6);
    Main().Mremove_Click();
    // The label's print bit must be set once per stay: adding 2 to a mask that still held it would
    // give 8 instead of 6.
    Main().AddCD();
    EXPECT_EQ(G.PrintMask, 6);
    EXPECT_EQ(G.SavedPrintMask, 6);
    // After a print selection of the simple cover alone the project still holds all its sheets.
    G.PrintMask = PrintSimpleCover;
    Main().AddIns();
    // The current selection grows from 4 to 4 + 8 = 12, while the saved mask keeps the label the
    // selection left out: 4 + 2 + 8 = 14.
    EXPECT_EQ(G.PrintMask, 12);
    EXPECT_EQ(G.SavedPrintMask, 14);
}

// With no other sheet left the tool bar is reset, whatever dialog is still loaded and hidden.
TEST_F(SheetTest, TheLastSheetResetsTheToolBarEvenWithADialogLoaded)
{
    MDIForm1& m = Main();
    // The pass without a dialog has to come first, because the dialog stays loaded once the second
    // pass has touched it.
    for (bool dialogLoaded : {false, true}) {
        SCOPED_TRACE(dialogLoaded ? "dialog loaded" : "no dialog");
        Build(SimpleCover);
        if (dialogLoaded)
            rt::Default<TXTFORM>().Frame4.Visible(true);
        // These controls, and the entries below, start opposite to their expected state, so a
        // reset that skips one is noticed.
        for (rt::Control* b : {static_cast<rt::Control*>(&m.removesheet), static_cast<rt::Control*>(&m.Pasteobj),
                               static_cast<rt::Control*>(&m.copyobj), static_cast<rt::Control*>(&m.Cutobj)})
            b->Enabled(true);
        m.Mremove.Enabled(true);
        m.Medit.Enabled(true);
        m.AddSheet.Enabled(false);
        m.AddForm.Enabled(false);
        m.removesheet_Click();
        EXPECT_TRUE(PictFold::OpenSheets().empty());
        EXPECT_EQ(rt::Default<TXTFORM>().IsLoaded(), dialogLoaded);
        EXPECT_EQ(m.removesheet.Enabled(), 0);
        EXPECT_EQ(m.Mremove.Enabled(), 0);
        EXPECT_EQ(m.Medit.Enabled(), 0);
        EXPECT_EQ(m.Pasteobj.Enabled(), 0);
        EXPECT_EQ(m.copyobj.Enabled(), 0);
        EXPECT_EQ(m.Cutobj.Enabled(), 0);
        EXPECT_EQ(m.AddSheet.Enabled(), -1);
        EXPECT_EQ(m.AddForm.Enabled(), -1);
        for (rt::Menu* e : {&m.AdFrmSimpl, &m.AdFrmDbl, &m.AdFrmIns, &m.AdFrmCDR, &m.Taddsimple, &m.TaddDbl,
                            &m.TAddINS, &m.TAddCDR})
            EXPECT_EQ(e->Enabled(), -1) << e->Name();
        EXPECT_EQ(G.SheetMask, 0);
        EXPECT_EQ(G.ProjectModified, -1);
    }
}

TEST_F(SheetTest, RemoveWithNoSheetOpenDoesNothing)
{
    G.ProjectModified = 0;
    G.SheetMask = 0;
    // It stays enabled because the command returns without resetting the tool bar when there was
    // no sheet to close.
    Main().removesheet.Enabled(true);
    Main().Mremove_Click();
    EXPECT_EQ(G.ProjectModified, 0);
    EXPECT_EQ(Main().removesheet.Enabled(), -1);
}

// Each close activates the next sheet, and activation blocks closing again: every sheet still goes.
TEST_F(SheetTest, ClosingEverySheetAtOnceClosesThemAll)
{
    Build(SimpleCover);
    Build(CdRomLabel);
    Build(InsideCover);
    // Cleared by hand for this one direct Unload, which the block would otherwise refuse.
    G.BlockSheetClose = 0;
    ASSERT_TRUE(PictFold::SheetOfKind(InsideCover)->Unload());
    // A precondition for the next call: CloseAllSheets has to start with closing blocked, or the
    // test would prove nothing.
    ASSERT_EQ(G.BlockSheetClose, -1) << "the next sheet became active";
    EXPECT_TRUE(PictFold::CloseAllSheets());
    EXPECT_TRUE(PictFold::OpenSheets().empty());
    EXPECT_EQ(G.SheetMask, 0);
    EXPECT_EQ(G.PrintMask, 0);
    EXPECT_EQ(G.SavedPrintMask, 0);
}

} // namespace
