// The print-selection dialog: the boxes ticked and disabled by the project's kinds when it is
// shown (not when the sheet construction loads it), what OK hands over, a cleared box that a
// repaint leaves cleared, OK following the boxes, and closing without a choice.
#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Shared.h"
#include "printing/SELPFRM.h"
#include "runtime/Form.h"
#include "sheet/Records.h"
#include "support/FakeScreen.h"
#include "support/Modal.h"

namespace {

class SelectionDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetShared();
        G.Messages[Msg::Ok] = "OK!";
        G.Messages[Msg::PrintSelectionCaption] = "Print which?";
        const char* names[] = {"", "Simple cover", "Double cover", "Paper jacket", "CD-ROM label", "Inside cover"};
        for (int i = 1; i <= 5; ++i)
            G.SheetKindNames[size_t(i)] = names[i];
    }
    void TearDown() override { rt::ResetForms(); }

    // Shows the dialog modally, as Print Selected does; `act` runs once it is shown and painted.
    static void ShowAndAnswer(std::function<void(SELPFRM&, QWidget*)> act)
    {
        SELPFRM& dlg = rt::Default<SELPFRM>();
        show_modal_answering<SELPFRM>(dlg, [act](SELPFRM& d, QWidget* w) {
            QApplication::processEvents();
            act(d, w);
        });
        EXPECT_FALSE(dlg.IsLoaded()) << "every showing ends in an unload";
    }

    // The boxes as print bits: ticked ones, and disabled ones.
    static int Ticked(SELPFRM& d)
    {
        return (d.Check1.Value() ? 1 : 0) + (d.Check4.Value() ? 2 : 0) + (d.Check2.Value() ? 4 : 0) +
               (d.Check3.Value() ? 8 : 0);
    }
    static int Disabled(SELPFRM& d)
    {
        return (d.Check1.Enabled() ? 0 : 1) + (d.Check4.Enabled() ? 0 : 2) + (d.Check2.Enabled() ? 0 : 4) +
               (d.Check3.Enabled() ? 0 : 8);
    }

    FakeScreenGuard screen_;
};

struct MaskCase {
    int16_t project;      // SavedPrintMask
    int ticked;           // boxes as print bits
    int disabled;
    const char* check1;   // the double-cover box's caption
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << "mask " << c.project; }

class SelectionDialogMasks : public SelectionDialog, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(SelectionDialogMasks, TicksTheProjectsKindsAndOkHandsThemOver)
{
    const MaskCase& c = GetParam();
    G.SavedPrintMask = c.project;
    G.PrintMask = 99;
    ShowAndAnswer([&c](SELPFRM& dlg, QWidget*) {
        EXPECT_EQ(Ticked(dlg), c.ticked);
        EXPECT_EQ(Disabled(dlg), c.disabled);
        EXPECT_EQ(dlg.Check1.Caption(), c.check1);
        EXPECT_EQ(dlg.Command1.Enabled(), -1);
        dlg.Command1.Press();
    });
    EXPECT_EQ(G.PrintMask, c.ticked);
    EXPECT_TRUE(rt::Default<SELPFRM>().Accepted());
}

INSTANTIATE_TEST_SUITE_P(
    Masks, SelectionDialogMasks,
    ::testing::Values(
        // The masks of the old table.
        MaskCase{1, 1, 14, "Double cover"}, MaskCase{4, 4, 11, "Double cover"}, MaskCase{9, 9, 6, "Double cover"},
        MaskCase{11, 11, 4, "Double cover"}, MaskCase{12, 12, 3, "Double cover"}, MaskCase{14, 14, 1, "Double cover"},
        // The others: each kind the project has.
        MaskCase{2, 2, 13, "Double cover"}, MaskCase{3, 3, 12, "Double cover"}, MaskCase{6, 6, 9, "Double cover"},
        MaskCase{8, 8, 7, "Double cover"}, MaskCase{10, 10, 5, "Double cover"}, MaskCase{16, 1, 14, "Paper jacket"},
        MaskCase{18, 3, 12, "Paper jacket"}, MaskCase{0, 0, 15, "Double cover"}));

// The sheet construction loads the dialog and clears a box long before it is shown: the ticks come
// from the project as it is when shown, and a cleared box stays cleared through repaints.
TEST_F(SelectionDialog, TicksOncePerShowingAndARepaintKeepsAClearedBox)
{
    G.SavedPrintMask = 4;
    SELPFRM& loaded = rt::Default<SELPFRM>();
    loaded.Check2.Value(rt::vbUnchecked);
    loaded.Refresh();
    QApplication::processEvents();
    EXPECT_EQ(Ticked(loaded), 0) << "nothing ticked while hidden";

    G.SavedPrintMask = 14;
    ShowAndAnswer([](SELPFRM& dlg, QWidget*) {
        ASSERT_EQ(Ticked(dlg), 14);
        qobject_cast<QAbstractButton*>(dlg.Check3.Widget())->click();
        EXPECT_EQ(Ticked(dlg), 6);
        dlg.Refresh();
        dlg.Window()->resize(dlg.Window()->width() + 15, dlg.Window()->height());   // repainted again
        QApplication::processEvents();
        EXPECT_EQ(Ticked(dlg), 6);
        dlg.Command1.Press();
    });
    EXPECT_EQ(G.PrintMask, 6);

    // The next showing starts afresh.
    ShowAndAnswer([](SELPFRM& dlg, QWidget*) {
        EXPECT_EQ(Ticked(dlg), 14);
        dlg.Command1.Press();
    });
}

TEST_F(SelectionDialog, OkFollowsTheBoxesAndClosingChoosesNothing)
{
    G.SavedPrintMask = 12;
    G.PrintMask = 12;
    ShowAndAnswer([](SELPFRM& dlg, QWidget* window) {
        EXPECT_EQ(dlg.Caption(), "Print which?");
        EXPECT_EQ(dlg.Command1.Caption(), "OK!");
        EXPECT_EQ(dlg.Check2.Caption(), "Simple cover");
        EXPECT_EQ(dlg.Check3.Caption(), "Inside cover");
        EXPECT_EQ(dlg.Check4.Caption(), "CD-ROM label");
        dlg.Check2.Value(rt::vbUnchecked);
        EXPECT_EQ(dlg.Command1.Enabled(), -1);
        dlg.Check3.Value(rt::vbUnchecked);
        EXPECT_EQ(dlg.Command1.Enabled(), 0);
        dlg.Check3.Value(rt::vbChecked);
        EXPECT_EQ(dlg.Command1.Enabled(), -1);
        window->close();
    });
    EXPECT_FALSE(rt::Default<SELPFRM>().Accepted());
    EXPECT_EQ(G.PrintMask, 12) << "the last selection stays for the other print commands";
    EXPECT_EQ(G.DialogLeft, 19200 - 5550);
    EXPECT_EQ(G.DialogTop, 600);
}

}  // namespace
