// The spine strips: the caption the spine-text command builds, the font of the drawing, where the
// rotated text lands on each strip (read from a grab), the text dialog in spine-text mode, the
// Hide Spline toggle, and the strips of an inside cover that is not the active sheet.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetFixture.h"
#include "dialogs/TXTFORM.h"
#include "support/FakeColorDialog.h"
#include "support/Modal.h"

using namespace sheet_test;

namespace {

struct SpineLink {
    int16_t digits, value, onFolder;
};

struct CaptionCase {
    const char* name;
    const char* folderText;   // before the command
    const char* textBuffer;   // what the field dialog (or nobody) passes
    std::vector<SpineLink> fields;
    const char* caption;      // FolderCaption afterwards
    const char* numText;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class SpineCaption : public SheetTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(SpineCaption, IsTheTextABlankAndTheLinkedNumber)
{
    const CaptionCase& c = GetParam();
    Build(InsideCover);
    G.FolderText = c.folderText;
    G.TextBuffer = c.textBuffer;
    G.NumFieldCount = static_cast<int16_t>(c.fields.size());
    for (size_t i = 0; i < c.fields.size(); ++i) {
        NumFieldRec& r = *G.NumFieldRecs.Grow(static_cast<int>(i + 1));
        r.SheetCode = InsideCover;
        r.Digits = c.fields[i].digits;
        r.Value = c.fields[i].value;
        r.OnFolder = c.fields[i].onFolder;
    }
    G.InsertKind = 1;   // as the field dialog calls it: no dialog of its own
    rt::Default<PictFold>().InstFold(Main());
    EXPECT_EQ(G.FolderCaption, c.caption);
    EXPECT_EQ(G.NumText, c.numText);
    EXPECT_EQ(G.FolderTextMode, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpineCaption,
    ::testing::Values(
        CaptionCase{"linked_three_digits", "", "Vacation", {{3, 7, 1}}, "Vacation 007", "007"},
        CaptionCase{"no_linked_field", "", "Vacation", {{3, 7, 0}}, "Vacation  ", " "},
        CaptionCase{"empty_text_no_field", "", "", {}, "   ", " "},
        CaptionCase{"higher_index_wins", "", "Mix", {{2, 5, 1}, {4, 12, 1}}, "Mix 0012", "0012"},
        CaptionCase{"digits_zero_gives_no_number", "", "Mix", {{0, 9, 1}}, "Mix  ", " "},
        CaptionCase{"long_number_shown_whole", "", "Mix", {{2, 123, 1}}, "Mix 123", "123"},
        CaptionCase{"deleted_field_gives_no_number", "", "Mix", {{3, 0, 1}}, "Mix  ", " "},
        CaptionCase{"deleted_field_before_a_live_one", "", "Mix", {{3, 4, 1}, {3, 0, 1}}, "Mix 004", "004"},
        CaptionCase{"placeholder_keeps_the_text", "Old side", "ZIRKA", {}, "Old side  ", " "}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

// The spine-text command through the real text dialog, answered as a person would.
TEST_F(SheetTest, SpineTextCommandEditsTheTextInTheDialog)
{
    Build(InsideCover);
    G.FolderText = "Old";
    G.FolderFontName = "DejaVu Sans";
    G.FolderFontSize = 12;
    G.FolderForeColor = 0xFF;
    G.InsertKind = 2;
    std::string offered;
    bool spineLook = false;
    when_modal<QWidget>([&](QWidget*) {
        TXTFORM& dlg = rt::Default<TXTFORM>();
        offered = dlg.Textinput.Text();
        spineLook = dlg.Textinput.FontSize() == 12 && dlg.Textinput.ForeColor() == 0xFF;
        dlg.Textinput.Text("Side\tA");
        dlg.Command1.Press();
    });
    rt::Default<PictFold>().InstFold(Main());
    EXPECT_EQ(offered, "Old");
    EXPECT_TRUE(spineLook) << "the box shows the spine font and colour";
    EXPECT_EQ(G.DialogAccepted, -1);
    EXPECT_EQ(G.FolderText, "Side        A");
    EXPECT_EQ(G.FolderCaption, "Side        A  ");
    EXPECT_FALSE(rt::Default<TXTFORM>().IsLoaded());

    // Cancel, and closing the window, keep the text.
    for (bool closeWindow : {false, true}) {
        when_modal<QWidget>([&](QWidget* w) {
            TXTFORM& dlg = rt::Default<TXTFORM>();
            dlg.Textinput.Text("Not this");
            if (closeWindow)
                w->close();
            else
                dlg.Command2.Press();
        });
        rt::Default<PictFold>().InstFold(Main());
        EXPECT_EQ(G.DialogAccepted, 0);
        EXPECT_EQ(G.FolderText, "Side        A");
        EXPECT_FALSE(rt::Default<TXTFORM>().IsLoaded());
    }
}

// Colors in the dialog of the spine-text command: the spine's back colour changes, the strips show
// it, and no text record changes whatever CurIndex and the layers hold.
TEST_F(SheetTest, SpineColorsInTheDialogChangeTheSpineBackColourOnly)
{
    PictFold& sheet = Build(InsideCover);
    G.ObjRecs.Grow(1)->Caption = "sheet layer";
    G.ObjInRecs.Grow(1)->Caption = "text layer";
    G.CurIndex = 1;
    G.EditLayer = G.CurTextLayer = 1;
    G.FolderText = "Side";
    G.FolderBackColor = 0xFFFFFF;
    G.InsertKind = 2;
    FakeColorDialogGuard colours;
    colours->Choose(0x00FFFF);
    when_modal<QWidget>([](QWidget* w) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));   // clicks move the focus only then
        TXTFORM& dlg = rt::Default<TXTFORM>();
        QTest::mouseClick(dlg.Option2.Widget(), Qt::LeftButton, {}, QPoint(6, dlg.Option2.Widget()->height() / 2));
        dlg.Command1.Press();
    });
    rt::Default<PictFold>().InstFold(Main());
    ASSERT_EQ(colours->Requests().size(), 1u);
    EXPECT_EQ(colours->LastRequest().Color, 0xFFFFFF);
    EXPECT_EQ(G.FolderBackColor, 0x00FFFF);
    EXPECT_EQ(sheet.Folder1.BackColor(), 0x00FFFF);
    EXPECT_EQ(sheet.Folder2.BackColor(), 0x00FFFF);
    for (const TextRec* r : {G.ObjRecs.Find(1), G.ObjInRecs.Find(1)}) {
        EXPECT_EQ(r->BackStyle, 0);
        EXPECT_EQ(r->BackColor, 0);
    }
}

TEST_F(SheetTest, SpineTextDialogTakesSixtyCharacters)
{
    G.FolderTextMode = -1;
    G.FolderText = "ZIRKA";
    TXTFORM& dlg = rt::Default<TXTFORM>();
    EXPECT_EQ(dlg.Textinput.Text(), "");   // the placeholder is never offered
    dlg.Textinput.SetFocus();
    QTest::keyClicks(dlg.Textinput.Widget(), QString(70, QChar(u'x')));
    EXPECT_EQ(dlg.Textinput.Text(), std::string(60, 'x'));
    dlg.Unload();
}

TEST_F(SheetTest, DrawingFontFollowsTheSpineSettings)
{
    Build(InsideCover);
    PictFold& p = rt::Default<PictFold>();
    G.FolderFontName.clear();
    struct {
        int32_t size, bold;
        int32_t height, weight;
    } cases[] = {{8, 0, -11, 400}, {9, -1, -12, 700}, {10, 1, -13, 700}, {11, 0, -15, 400}, {12, 0, -16, 400},
                 {14, 0, -19, 400}};
    for (const auto& c : cases) {
        G.FolderFontSize = c.size;
        G.FolderBold = c.bold;
        p.UpdatePic(Main());
        EXPECT_EQ(PictFold::FolderLogFont().lfHeight, c.height) << c.size;
        EXPECT_EQ(PictFold::FolderLogFont().lfWeight, c.weight) << c.bold;
        EXPECT_EQ(PictFold::FolderLogFont().lfEscapement, 900);
    }
    EXPECT_EQ(G.FolderFontName, "Arial");
    EXPECT_EQ(PictFold::FolderLogFont().lfFaceName, "Arial");

    G.FolderItalic = 255;
    G.FolderFontSize = 200000000;   // beyond any font: the previous size stays
    p.UpdatePic1(Main());
    EXPECT_EQ(PictFold::FolderLogFont().lfHeight, -19);
    EXPECT_EQ(PictFold::FolderLogFont().lfEscapement, 2700);
    EXPECT_EQ(PictFold::FolderLogFont().lfItalic, 255);

    // Called with a window that has no sheet (the field dialog passes itself): the settings are
    // still taken.
    G.FolderFontName.clear();
    p.UpdatePic(rt::Default<TXTFORM>());
    EXPECT_EQ(G.FolderFontName, "Arial");
}

TEST_F(SheetTest, RotatedTextRunsUpTheLeftStripAndDownTheRightOne)
{
    PictFold& sheet = Build(InsideCover);
    G.FolderCaption = "HHHHHHHH";
    G.FolderFontName = "DejaVu Sans";
    G.FolderFontSize = 12;
    G.FolderBold = -1;
    G.FolderForeColor = 0;
    G.FolderBackColor = 0xFFFFFF;
    Main().Rafraichir();
    const QImage left = sheet.Folder1.Widget()->grab().toImage();
    const QImage right = sheet.Folder2.Widget()->grab().toImage();
    ASSERT_EQ(left.width(), 320 / 15);
    ASSERT_EQ(left.height(), 6790 / 15 + 1);
    const QRect l = DarkBox(left), r = DarkBox(right);
    ASSERT_FALSE(l.isNull());
    ASSERT_FALSE(r.isNull());
    // Along the strip, not across it.
    EXPECT_GT(l.height(), 4 * l.width());
    EXPECT_GT(r.height(), 4 * r.width());
    // Left strip: from 200 twips above the bottom upward, the letters reaching right from x 5.
    EXPECT_NEAR(l.bottom(), (left.height() * 15 - 200) / 15, 2);
    // (Capitals start a little inside the text's top edge: the ascent is taller than they are.)
    EXPECT_LE(l.left(), 6);
    EXPECT_LT(l.top(), l.bottom() - 60);
    // Right strip: from 50 twips below the top downward, the letters reaching left from x 300.
    EXPECT_NEAR(r.top(), 50 / 15, 2);
    EXPECT_GE(r.right(), 300 / 15 - 6);
    EXPECT_LE(r.right(), 300 / 15);
    EXPECT_LT(r.left(), r.right() - 6);
    // The strips take the spine colours.
    EXPECT_EQ(QColor(left.pixel(left.width() - 1, 5)), QColor(255, 255, 255));

    // A paint draws it again after the strip was cleared.
    sheet.Folder1.Cls();
    EXPECT_TRUE(DarkBox(sheet.Folder1.Widget()->grab().toImage()).isNull());
    sheet.Folder1.Refresh();
    EXPECT_EQ(DarkBox(sheet.Folder1.Widget()->grab().toImage()), l);
}

TEST_F(SheetTest, InactiveInsideCoverDrawsItsOwnStrips)
{
    PictFold& inside = Build(InsideCover);
    G.FolderCaption = "HHHHHH";
    G.FolderFontSize = 12;
    G.FolderBackColor = 0xFFFFFF;
    PictFold& simple = Build(SimpleCover);
    ASSERT_EQ(rt::ActiveChildOf(Main()), &simple);
    inside.Folder1.Cls();
    inside.Folder2.Cls();
    inside.Folder1.Refresh();
    inside.Folder2.Refresh();
    EXPECT_FALSE(DarkBox(inside.Folder1.Widget()->grab().toImage()).isNull());
    EXPECT_FALSE(DarkBox(inside.Folder2.Widget()->grab().toImage()).isNull());
    // A redraw for the active sheet leaves them alone.
    Main().Rafraichir();
    EXPECT_FALSE(DarkBox(inside.Folder1.Widget()->grab().toImage()).isNull());
}

TEST_F(SheetTest, HideSplineActsOnTheInsideCoverOnly)
{
    PictFold& inside = Build(InsideCover);
    PictFold& simple = Build(SimpleCover);
    PictFold& p = rt::Default<PictFold>();
    ASSERT_EQ(G.SplineHidden, 0);
    p.SPMode(Main());   // the simple cover is active
    EXPECT_EQ(G.SplineHidden, -1);
    EXPECT_EQ(inside.Folder1.Visible(), 0);
    EXPECT_EQ(inside.Folder2.Visible(), 0);
    p.SPMode(Main());
    EXPECT_EQ(G.SplineHidden, 0);
    EXPECT_EQ(inside.Folder1.Visible(), -1);
    EXPECT_EQ(inside.Folder2.Visible(), -1);
    EXPECT_EQ(simple.Folder1.Visible(), 0);
    EXPECT_EQ(simple.Folder2.Visible(), 0);
    G.SplineHidden = 5;   // anything but -1 counts as shown
    p.SPMode(Main());
    EXPECT_EQ(G.SplineHidden, -1);
    EXPECT_EQ(inside.Folder1.Visible(), 0);
}

TEST_F(SheetTest, HideSplineWithoutAnInsideCoverOnlyFlipsTheFlag)
{
    PictFold& cd = Build(CdRomLabel);
    G.SplineHidden = -1;
    rt::Default<PictFold>().SPMode(Main());
    EXPECT_EQ(G.SplineHidden, 0);
    EXPECT_EQ(cd.Folder1.Visible(), 0);
    EXPECT_EQ(cd.Folder2.Visible(), 0);
}

TEST_F(SheetTest, InsideCoverBuiltHiddenKeepsItsStripsAndDisablesTheSpineCommands)
{
    G.SplineHidden = -1;
    G.FolderText = "Kept";
    G.NumText = "042";
    PictFold& inside = Build(InsideCover, 1);
    EXPECT_EQ(inside.Folder1.Visible(), 0);
    EXPECT_EQ(inside.Folder2.Visible(), 0);
    EXPECT_FLOAT_EQ(inside.Folder1.Left(), 0);
    EXPECT_FLOAT_EQ(inside.Folder1.Height(), 6790);
    EXPECT_FLOAT_EQ(inside.Folder2.Left(), 8180);
    EXPECT_FLOAT_EQ(inside.Folder2.Top(), 5);
    EXPECT_FLOAT_EQ(inside.Folder2.Width(), 320);
    EXPECT_FLOAT_EQ(inside.Folder2.CurrentX(), 260);
    EXPECT_FLOAT_EQ(inside.Folder2.CurrentY(), 40);
    // The build disables the spine-text commands, but the sheet's activation, right after,
    // offers them again, as it does on every inside cover.
    EXPECT_EQ(Main().SSCommand15.Enabled(), -1);
    EXPECT_EQ(Main().Txtfold.Enabled(), -1);
    // The caption comes back from the project's text, as after the inside cover was re-added.
    EXPECT_EQ(G.FolderCaption, "Kept 042");
}

} // namespace
