// The text dialog driven as its callers drive it: the shared state set, the dialog touched and
// preset, shown modally and answered as a person would (the font, colour and file windows and the
// message boxes scripted), then the shared state and the records read after it closed.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "app/Shared.h"
#include "dialogs/TXTFORM.h"
#include "dialogs/TextDialogFixture.h"
#include "runtime/Form.h"
#include "runtime/MsgBox.h"
#include "support/Files.h"
#include "support/UnwritableFolder.h"

namespace {

using namespace text_dialog_test;

// Ties references to a record's fields so that two records can be compared in one EXPECT_EQ.
// Nothing is copied, so both records must outlive the comparison, and a difference in a field left
// out of this list goes unnoticed.
auto Fields(const TextRec& r)
{
    return std::tie(r.SheetCode, r.Caption, r.FontName, r.FontSize, r.FontBold, r.FontItalic, r.FontStrikethru,
                    r.FontUnderline, r.ForeColor, r.BackStyle, r.BorderStyle, r.BackColor, r.Alignment, r.Top, r.Left,
                    r.Width, r.Height);
}

TEST_F(TextDialog, LoadTakesTheCaptionsAndShowsTheFormatPanels)
{
    // Both flags start at -1 so that the zeros checked below can only come from loading the
    // dialog. Later tests depend on this reset: they set these flags after Editing, because a
    // value set earlier would be lost.
    G.ScanFontFlag = G.TextInsertActive = -1;
    TXTFORM& d = Editing(Layer::Sheet, 1);
    EXPECT_EQ(d.Visible(), 0) << "touching it loads it hidden";
    EXPECT_EQ(G.ScanFontFlag, 0);
    EXPECT_EQ(G.TextInsertActive, 0);
    // The pairs hold copies of the captions as they stand right after the load. Two of the
    // expected captions are plain words instead of M numbers, and the font window's filter is
    // compared with the message table's own entry.
    const std::pair<std::string, std::string> captions[] = {
        {d.Caption(), "M43"},          {d.Lft.Caption(), "T18"},      {d.Rgt.Caption(), "T19"},
        {d.Cntr.Caption(), "M19"},     {d.Command1.Caption(), "M1"},  {d.Command2.Caption(), "M2"},
        {d.Command4.Caption(), "M10"}, {d.Frame4.Caption(), "M17"},   {d.Option2.Caption(), "M18"},
        {d.Option1.Caption(), "M20"},  {d.Check1.Caption(), "M21"},   {d.Frame5.Caption(), "M22"},
        {d.TXTFILE.Caption(), "M23"},  {d.Fopen.Caption(), "M24"},    {d.Fsave.Caption(), "M25"},
        {d.SSPanel2.Caption(), "M44"}, {d.SCANCD.Caption(), "M80"},   {d.FILESIZE.Caption(), "M81"},
        {d.DATETIME.Caption(), "M82"}, {d.Option3.Caption(), "Directories"}, {d.Option4.Caption(), "Files"},
        {d.FontDialog1.Filter, G.Messages[Msg::TextFileFilter]},
    };
    for (const auto& [shown, expected] : captions)
        EXPECT_EQ(shown, expected);
    EXPECT_EQ(d.Frame1.Visible(), 0) << "the scan panel";
    EXPECT_EQ(d.Frame4.Visible(), -1);
    EXPECT_EQ(d.Frame5.Visible(), -1);
    EXPECT_EQ(d.Option1.Value(), -1);
    EXPECT_EQ(d.Option4.Value(), -1);
    EXPECT_EQ(d.Check1.Value(), rt::vbUnchecked);
    EXPECT_EQ(d.TXTFILE.Visible(), -1);
    EXPECT_EQ(d.SCANCD.Visible(), -1);
    // The dialog is centred: (19200 - 9765) / 2 gives 4717 and (14400 - 5355) / 2 gives 4522 in
    // whole numbers, with 15 allowed either way.
    EXPECT_NEAR(d.Left(), (19200 - 9765) / 2, 15);
    EXPECT_NEAR(d.Top(), (14400 - 5355) / 2, 15);

    // Opening the File menu brings the format panels back in place of the scan panel.
    d.Frame1.Visible(true);
    // The panels are put in the opposite of their loaded state, so the checks after the menu opens
    // can pass only if opening it switched them.
    d.Frame4.Visible(false);
    d.Frame5.Visible(false);
    ASSERT_TRUE(d.TXTFILE.Choose());
    EXPECT_EQ(d.Frame1.Visible(), 0);
    EXPECT_EQ(d.Frame4.Visible(), -1);
    EXPECT_EQ(d.Frame5.Visible(), -1);
}

// One start of the dialog. Most rows fill the object's text and the spine's text differently, so a
// dialog that reads the wrong source shows the wrong text: object_text has "abc" against "Spine"
// and must show "abc".
struct LoadCase {
    const char* name;
    bool spine;
    const char* textBuffer;
    const char* folderText;
    const char* shown;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name. Without
// it a failure would list the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class TextDialogLoad : public TextDialog, public ::testing::WithParamInterface<LoadCase> {};

// What the box offers, in which look, and what OK at once gives back.
TEST_P(TextDialogLoad, OffersTheTextPassedAndOkGivesItBack)
{
    const LoadCase& c = GetParam();
    // The object and the spine get different colours, so the colours read from the box tell which
    // of the two it was dressed from.
    Rec(Layer::Pictext, 2).ForeColor = 0x0000FF;
    G.FolderFontName = "DejaVu Serif";
    G.FolderFontSize = 12;
    // The spine's italic flag is 255 when on, while the text box reports -1 for the same state, as
    // checked further down.
    G.FolderItalic = 255;
    G.FolderForeColor = 0x00FF00;
    G.FolderBackColor = 0x202020;
    G.FolderText = c.folderText;
    if (c.spine) {
        EditingSpine(c.folderText, c.textBuffer);
    } else {
        Editing(Layer::Pictext, 2, c.textBuffer);
    }
    // These are filled while the dialog is open and compared after it has closed, since the text
    // box is read through the open dialog.
    std::string shown;
    int32_t fore = 0, back = 0;
    Run([&](TXTFORM& d) {
        EXPECT_EQ(QApplication::focusWidget(), d.Textinput.Widget()) << "the text box has the focus";
        EXPECT_NEAR(d.ScaleWidth(), 9675, 15);
        if (!c.spine)   // without its menus the spine dialog's client area takes the menu bar's place
            EXPECT_NEAR(d.ScaleHeight(), 4740, 15);
        shown = d.Textinput.Text();
        fore = d.Textinput.ForeColor();
        back = d.Textinput.BackColor();
        if (c.spine) {
            EXPECT_EQ(d.Textinput.FontName(), "DejaVu Serif");
            EXPECT_FLOAT_EQ(d.Textinput.FontSize(), 12);
            EXPECT_EQ(d.Textinput.FontItalic(), -1);
            EXPECT_EQ(d.Textinput.FontBold(), 0);
        }
        // OK is pressed with nothing touched, so what comes back is what the load put into the
        // box.
        d.Command1.Press();
    });
    EXPECT_EQ(shown, c.shown);
    // The object's text colour comes from its record. No back colour was set for that record here,
    // and the box stays white.
    EXPECT_EQ(fore, c.spine ? 0x00FF00 : 0x0000FF);
    EXPECT_EQ(back, c.spine ? 0x202020 : 0xFFFFFF);
    EXPECT_EQ(G.DialogAccepted, -1);
    // The placeholder rows matter here: "ZIRKA" is shown as an empty box, and OK must then return
    // the empty text and not the placeholder.
    EXPECT_EQ(G.TextBuffer, c.shown);
}

// The last argument names each instance after its row. GoogleTest needs these names to be unique
// and made of letters, digits and underscores, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextDialogLoad,
    ::testing::Values(LoadCase{"object_empty", false, "", "Spine", ""},
                      LoadCase{"object_placeholder", false, "ZIRKA", "Spine", ""},
                      LoadCase{"object_text", false, "abc", "Spine", "abc"},
                      LoadCase{"spine_empty", true, "abc", "", ""},
                      LoadCase{"spine_placeholder", true, "abc", "ZIRKA", ""},
                      LoadCase{"spine_text", true, "", "abc", "abc"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(TextDialog, SpineModeOffersColorsAndFontsOnlyAndTakesSixtyCharacters)
{
    // A copy, not a reference, so that it keeps the old values for the comparison at the end.
    const TextRec before = Rec(Layer::Sheet, 1);
    // Makes sheet record 1 the current one, so a handler that wrongly stored into the current
    // record while the spine is edited would be caught by the last check.
    G.CurIndex = 1;
    // 57 characters leave room for three more: of the four typed below, "bcd" fits and "e" is
    // dropped.
    EditingSpine(std::string(57, 'a'));
    Run([](TXTFORM& d) {
        EXPECT_EQ(d.Option1.Visible(), 0);
        EXPECT_EQ(d.Check1.Visible(), 0);
        EXPECT_EQ(d.TXTFILE.Visible(), 0);
        EXPECT_EQ(d.SCANCD.Visible(), 0);
        EXPECT_EQ(d.Option2.Visible(), -1);
        EXPECT_EQ(d.Command4.Visible(), -1);
        EXPECT_EQ(d.SSPanel2.Visible(), -1);
        QWidget* box = d.Textinput.Widget();
        // Moves the caret to the end, so the typed letters are added after the 57 already there.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("bcde"));
        EXPECT_EQ(d.Textinput.Text(), std::string(57, 'a') + "bcd") << "typed";
        paste_into(d.Textinput, "xyz");
        EXPECT_EQ(d.Textinput.Text(), std::string(57, 'a') + "bcd") << "pasted into a full box";
        // With the whole text selected the paste replaces it, so the room is the full sixty again
        // and 70 letters are cut to 60, where the paste before had no room at all.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        paste_into(d.Textinput, std::string(70, 'p'));
        EXPECT_EQ(d.Textinput.Text(), std::string(60, 'p')) << "pasted over the whole text";
        d.Command1.Press();
    });
    EXPECT_EQ(G.TextBuffer, std::string(60, 'p'));
    EXPECT_EQ(Fields(Rec(Layer::Sheet, 1)), Fields(before)) << "no record is stored";
}

TEST_F(TextDialog, OkExpandsTabsAndStoresTheAlignmentShownInTheNextDialog)
{
    // Five objects exist and the second is edited, so an alignment stored by the object count
    // would land in record 5, which is checked to be still 0.
    G.ObjCount = 5;
    Rec(Layer::Sheet, 5);
    Editing(Layer::Sheet, 2, "a\tb\t");   // an older object than the newest
    Run([](TXTFORM& d) {
        click_mark(d.Rgt);
        d.Command1.Press();
    });
    // A tab becomes eight spaces wherever it stands; it does not run to the next tab stop, which
    // would give only seven after the "a".
    EXPECT_EQ(G.TextBuffer, "a        b        ");
    EXPECT_EQ(G.TextAlignment, 1);
    EXPECT_EQ(Rec(Layer::Sheet, 2).Alignment, 1);
    EXPECT_EQ(Rec(Layer::Sheet, 5).Alignment, 0);

    // The next dialog shows Right, and OK without a click returns it.
    bool right = false;
    // Record 5 still has alignment 0, so the Right shown here is carried over from the last dialog
    // through the shared TextAlignment and not read from the record.
    Editing(Layer::Sheet, 5, "x");
    Run([&](TXTFORM& d) {
        // All three options are checked, because Right being set would not show that the other two
        // are off.
        right = d.Rgt.Value() == -1 && d.Lft.Value() == 0 && d.Cntr.Value() == 0;
        d.Command1.Press();
    });
    EXPECT_TRUE(right);
    EXPECT_EQ(Rec(Layer::Sheet, 5).Alignment, 1);

    // After a disc listing, OK gives the text the listing's font and keeps its alignment.
    Rec(Layer::Sheet, 3).Alignment = 2;
    Editing(Layer::Sheet, 3, "x");
    // Set after Editing because loading the dialog clears it.
    G.ScanFontFlag = -1;   // as the disc scanner sets it
    Run([](TXTFORM& d) {
        click_mark(d.Lft);
        d.Command1.Press();
    });
    EXPECT_EQ(Rec(Layer::Sheet, 3).FontName, "Fixedsys");
    // The click on Left reaches the shared TextAlignment, which becomes 0, but with the scan flag
    // set OK leaves the record's own 2 in place.
    EXPECT_EQ(Rec(Layer::Sheet, 3).Alignment, 2);
    EXPECT_EQ(G.TextAlignment, 0);
}

TEST_F(TextDialog, CancelAndTheCloseButtonKeepTheFormatChosenAndReturnTheSpineText)
{
    G.FolderText = "spine";
    // Both ways out must end the same, so the window's close button is held to the same checks as
    // Cancel.
    for (bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton);
        // Starts as accepted, so the 0 found afterwards must have been written by the closing
        // dialog.
        G.DialogAccepted = -1;
        // Clears the border left by the first round. Without this the click on Check1 would not be
        // what gives BorderStyle its 1 in the second.
        Rec(Layer::Sheet, 1) = TextRec{};
        Editing(Layer::Sheet, 1, "typed");
        Run([&](TXTFORM& d) {
            d.Textinput.Text("changed");
            click_mark(d.Check1);
            if (closeButton)
                d.Window()->close();
            else
                d.Command2.Press();
        });
        EXPECT_EQ(G.DialogAccepted, 0);
        // Neither "typed" nor "changed" comes back: on cancel TextBuffer takes the spine's text,
        // even when an object was being edited.
        EXPECT_EQ(G.TextBuffer, "spine");
        // Format choices go into the record at the moment of the click and cancel does not undo
        // them, while the caption is left alone.
        EXPECT_EQ(Rec(Layer::Sheet, 1).BorderStyle, 1);
        EXPECT_EQ(Rec(Layer::Sheet, 1).Caption, "");
    }
}

TEST_F(TextDialog, FontsWriteTheRecordRoundedAndTheBoxAsChosen)
{
    Rec(Layer::Sheet, 1).ForeColor = 0x112233;
    Editing(Layer::Sheet, 1);
    // The answers are queued before the dialog runs and used in order, one for each press of
    // Fonts: a cancel, an OK with nothing changed, then an OK with a new font.
    fonts_->Cancel();
    fonts_->Edit();   // OK as it opened
    fonts_->Edit([](rt::FontChoice& f) {
        f.Name = "DejaVu Serif";
        f.Size = 10.5f;
        f.Bold = f.Underline = true;
        f.Color = 0xFF;
    });
    // A reference, so the checks inside the dialog see the record as it stands after each press.
    const TextRec& r = Rec(Layer::Sheet, 1);
    Run([&](TXTFORM& d) {
        d.Command4.Press();   // cancelled: nothing changes
        EXPECT_EQ(r.FontName, "");
        EXPECT_EQ(r.FontSize, 0);
        EXPECT_EQ(d.Textinput.FontName(), "Fixedsys");
        EXPECT_FLOAT_EQ(d.Textinput.FontSize(), 9);
        EXPECT_EQ(d.Textinput.ForeColor(), 0x112233);

        d.Command4.Press();
        // The unchanged OK stores Arial at 11.75, not the Fixedsys at 9 shown in the box: the font
        // window opens with its own font, and accepting it is already a change.
        EXPECT_EQ(r.FontName, "Arial");
        EXPECT_EQ(r.FontSize, 12) << "11.75";
        EXPECT_FLOAT_EQ(d.Textinput.FontSize(), 11.75f);

        d.Command4.Press();
        EXPECT_EQ(r.FontName, "DejaVu Serif");
        EXPECT_EQ(r.FontSize, 10) << "10.5, a half to the even number";
        EXPECT_EQ(d.Textinput.FontName(), "DejaVu Serif");
        // The box keeps the fractional size while the record holds a whole number, so 10.5 here
        // stands beside 10 in the record.
        EXPECT_FLOAT_EQ(d.Textinput.FontSize(), 10.5f);
        EXPECT_EQ(d.Textinput.FontBold(), -1);
        EXPECT_EQ(d.Textinput.FontUnderline(), -1);
        EXPECT_EQ(d.Textinput.ForeColor(), 0xFF);
        d.Command2.Press();
    });
    // Checked after Cancel closed the dialog, so the font chosen is kept as well.
    EXPECT_EQ(r.FontBold, -1);
    EXPECT_EQ(r.FontUnderline, -1);
    EXPECT_EQ(r.FontItalic, 0);
    EXPECT_EQ(r.FontStrikethru, 0);
    EXPECT_EQ(r.ForeColor, 0xFF);

    const auto& asked = fonts_->Requests();
    ASSERT_EQ(asked.size(), 3u);
    // The new colour 0xFF arrives only with the third answer, so all three windows opened with the
    // record's first colour.
    for (const auto& request : asked) {
        EXPECT_EQ(request.Font.Color, 0x112233) << "the record's text colour";
        EXPECT_FLOAT_EQ(request.MinSize, 8);
        EXPECT_FLOAT_EQ(request.MaxSize, 72);
        EXPECT_FALSE(request.Families.empty()) << "the fonts the printers can print with";
    }
    EXPECT_EQ(asked[0].Font.Name, "Arial");
    EXPECT_FLOAT_EQ(asked[0].Font.Size, 11.75f);
    EXPECT_FLOAT_EQ(asked[2].Font.Size, 11.75f) << "the window remembers its last answer";

    // A new dialog starts from a fresh font window.
    Editing(Layer::Sheet, 1);
    fonts_->Cancel();
    Run([](TXTFORM& d) {
        d.Command4.Press();
        d.Command2.Press();
    });
    // The record now holds DejaVu Serif at 10, yet the window opens with Arial at 11.75: neither
    // the record's font nor the last dialog's answer is carried into it.
    EXPECT_EQ(fonts_->LastRequest().Font.Name, "Arial");
    EXPECT_FLOAT_EQ(fonts_->LastRequest().Font.Size, 11.75f);
}

TEST_F(TextDialog, SpineFontsStartFromTheSpineFontAndWriteItsFlags)
{
    Rec(Layer::Sheet, 1).ForeColor = 0x123456;
    const TextRec before = Rec(Layer::Sheet, 1);
    // Points at sheet record 1, whose fields are compared at the end to show that spine fonts do
    // not reach a record.
    G.CurIndex = 1;
    G.FolderFontName = "DejaVu Sans";
    G.FolderFontSize = 12;
    // The spine's flags do not share one value for on: bold uses -1, while italic, strikethrough
    // and underline use 255. The checks after each press hold the dialog to this.
    G.FolderBold = -1;
    G.FolderItalic = 255;
    G.FolderStrikethru = 255;
    G.FolderForeColor = 0x00FF00;
    G.FolderBackColor = 0xFFFFFF;
    EditingSpine("Side");
    // Turns each of the four styles around. Used twice, it takes bold, italic and strikethrough
    // from on to off and back, and underline the other way, so both values of each flag are
    // written.
    auto flip = [](rt::FontChoice& f) {
        f.Bold = !f.Bold;
        f.Italic = !f.Italic;
        f.Underline = !f.Underline;
        f.Strikethru = !f.Strikethru;
        f.Size = 13.5f;
        f.Color = 0xFF0000;
    };
    fonts_->Edit(flip);
    fonts_->Edit(flip);
    Run([](TXTFORM& d) {
        d.Command4.Press();
        EXPECT_EQ(G.FolderBold, 0);
        EXPECT_EQ(G.FolderItalic, 0);
        EXPECT_EQ(G.FolderStrikethru, 0);
        EXPECT_EQ(G.FolderUnderline, 255);
        // 13.5 goes up to 14 where 10.5 goes down to 10 for an object: a half goes to the even
        // neighbour, not always up or always down.
        EXPECT_EQ(G.FolderFontSize, 14) << "13.5, a half to the even number";
        EXPECT_EQ(G.FolderForeColor, 0xFF0000);
        d.Command4.Press();
        EXPECT_EQ(G.FolderBold, -1);
        EXPECT_EQ(G.FolderItalic, 255);
        EXPECT_EQ(G.FolderStrikethru, 255);
        EXPECT_EQ(G.FolderUnderline, 0);
        d.Command1.Press();
    });
    const rt::FontDialogRequest& first = fonts_->Requests().front();
    EXPECT_EQ(first.Font.Name, "DejaVu Sans");
    EXPECT_FLOAT_EQ(first.Font.Size, 12);
    EXPECT_TRUE(first.Font.Bold && first.Font.Italic && first.Font.Strikethru && !first.Font.Underline);
    EXPECT_EQ(first.Font.Color, 0x00FF00);
    EXPECT_FLOAT_EQ(first.MinSize, 8);
    // The spine allows sizes only up to 14, where an object's text may go to 72.
    EXPECT_FLOAT_EQ(first.MaxSize, 14);
    EXPECT_EQ(G.FolderBackColor, 0xFFFFFF) << "Fonts leaves the spine's back colour";
    EXPECT_EQ(Fields(Rec(Layer::Sheet, 1)), Fields(before));
}

// The box's background after Fonts, with its text colour c on the background b.
TEST_F(TextDialog, PreviewNeverShowsTheTextOnItsOwnColour)
{
    // Text colour, spine back colour and the background expected in the box. Black on black turns
    // white and white on white turns black; where the two differ, as 0x123456 on 0xFFFFFF, the
    // background stays as it is.
    struct Case {
        int32_t text, back, shown;
    } cases[] = {
        {0, 0, 0xFFFFFF}, {0xFFFFFF, 0xFFFFFF, 0}, {255, 255, 510}, {0xFFFF80, 0xFFFF80, 0xFFFF80}, {0x123456, 0xFFFFFF, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        G.FolderBackColor = c.back;
        EditingSpine("x");
        fonts_->Choose(rt::FontChoice{.Name = "DejaVu Sans", .Size = 10, .Color = c.text});
        // The same answer is queued a second time for the second press, which must leave the
        // background the first one gave and not switch it back.
        fonts_->Choose(rt::FontChoice{.Name = "DejaVu Sans", .Size = 10, .Color = c.text});
        Run([&](TXTFORM& d) {
            d.Command4.Press();
            d.Command4.Press();   // once more on what the first gave
            EXPECT_EQ(d.Textinput.BackColor(), c.shown);
            d.Command2.Press();
        });
        EXPECT_EQ(G.FolderBackColor, c.back) << "the preview only";
    }
}

TEST_F(TextDialog, ColorsOpensItsWindowForANewObjectAndForThePersonsClick)
{
    // A new object: the caller sets TextInsertActive after the load; a cancelled colour window
    // changes neither the record's colour nor the preview.
    TextRec& fresh = Rec(Layer::Sheet, 1);
    Editing(Layer::Sheet, 1);
    // Must follow Editing, since the load sets it to 0.
    G.TextInsertActive = -1;
    colours_->Cancel();
    colours_->Choose(0x00FF00);
    Run([&](TXTFORM& d) {
        click_mark(d.Option2);
        // Cancelling the colour window does not cancel the choice of Colors: the back style is
        // already 1, and only the colour stays as it was.
        EXPECT_EQ(fresh.BackStyle, 1);
        EXPECT_EQ(fresh.BackColor, 0);
        EXPECT_EQ(d.Textinput.BackColor(), 0xFFFFFF);
        click_mark(d.Option1);
        EXPECT_EQ(fresh.BackStyle, 0);
        click_mark(d.Option2);
        d.Command1.Press();
    });
    // Two clicks on Colors gave two windows; the click on Option1 between them opened none.
    ASSERT_EQ(colours_->Requests().size(), 2u);
    EXPECT_EQ(colours_->Requests()[0].Color, 0) << "a fresh record's back colour";
    EXPECT_EQ(fresh.BackStyle, 1);
    EXPECT_EQ(fresh.BackColor, 0x00FF00);

    // An edit presets Colors and Border from its record: no colour window opens.
    TextRec& old = Rec(Layer::Sheet, 2);
    old.BackColor = 0x445566;
    TXTFORM& d = Editing(Layer::Sheet, 2, "x");
    // Set from code with TextInsertActive at 0 after the new load. The option still writes the
    // record, but the count of colour windows must stay at two.
    d.Option2.Value(true);
    d.Check1.Value(rt::vbChecked);
    EXPECT_EQ(old.BackStyle, 1);
    EXPECT_EQ(old.BorderStyle, 1);
    EXPECT_EQ(colours_->Requests().size(), 2u);
    // The person's own choices open it: a click on Colors, an arrow key onto it (the option has
    // the focus before it is selected), a double-click on it.
    colours_->Choose(0x0000FF);
    colours_->Choose(0x00FFFF);
    colours_->Choose(0xFF00FF);
    int32_t preview = 0;
    Run([&](TXTFORM& d) {
        // The border was preset as checked, so this click takes it off.
        click_mark(d.Check1);
        EXPECT_EQ(old.BorderStyle, 0);
        click_mark(d.Option1);
        click_mark(d.Option2);
        EXPECT_EQ(old.BackColor, 0x0000FF);
        click_mark(d.Option1);
        EXPECT_EQ(G.TextInsertActive, -1);
        // The clicks before left the flag at -1. It is cleared so that the colour window below
        // opens because of the arrow key and not because of the flag.
        G.TextInsertActive = 0;
        QTest::keyClick(d.Option1.Widget(), Qt::Key_Down);
        EXPECT_EQ(d.Option2.Value(), -1);
        EXPECT_EQ(old.BackColor, 0x00FFFF);
        QTest::mouseDClick(d.Option2.Widget(), Qt::LeftButton, {}, mark_of(d.Option2));
        preview = d.Textinput.BackColor();
        d.Command2.Press();
    });
    // Two windows from the new object and three from here: the double-click on the already
    // selected option opens one window, not two.
    ASSERT_EQ(colours_->Requests().size(), 5u);
    // The window opens on the colour the record already had.
    EXPECT_EQ(colours_->Requests()[2].Color, 0x445566);
    EXPECT_EQ(old.BackStyle, 1);
    EXPECT_EQ(old.BackColor, 0xFF00FF);
    EXPECT_EQ(preview, 0xFF00FF);
}

// Editing a text of one layer while EditLayer and CurTextLayer name the other one.
TEST_F(TextDialog, EveryHandlerWritesTheEditedRecordOnly)
{
    for (Layer edited : {Layer::Sheet, Layer::Pictext}) {
        SCOPED_TRACE(edited == Layer::Sheet ? "sheet layer" : "Pictext layer");
        const Layer other = edited == Layer::Sheet ? Layer::Pictext : Layer::Sheet;
        // In the second round this is the record that served as the other one in the first and
        // still holds its values, so it is emptied before use.
        Rec(edited, 3) = TextRec{};
        TextRec& o = Rec(other, 3);
        // The other record gets values unlike those chosen below, so a handler that writes to it
        // changes something the comparison can see.
        o.SheetCode = DoubleCover;
        o.Caption = "other";
        o.FontName = "DejaVu Sans";
        o.FontSize = 9;
        o.BackColor = 0x333333;
        o.Alignment = 2;
        const TextRec before = o;
        // Both shared layer numbers are made to name the layer that is not edited. A handler that
        // picks its record by them, and not by what the dialog was opened for, fails here.
        G.EditLayer = edited == Layer::Sheet ? 2 : 1;
        G.CurTextLayer = edited == Layer::Sheet ? 0 : 1;
        Editing(edited, 3, "x");
        G.TextInsertActive = -1;
        fonts_->Choose(rt::FontChoice{.Name = "DejaVu Serif", .Size = 14, .Color = 0xFF});
        colours_->Choose(0x00FF00);
        // Uses each format control once and then OK, so the handlers that write at the click and
        // the storing at OK are both covered.
        Run([](TXTFORM& d) {
            d.Command4.Press();
            click_mark(d.Option2);
            click_mark(d.Check1);
            click_mark(d.Rgt);
            d.Command1.Press();
        });
        const TextRec& e = Rec(edited, 3);
        EXPECT_EQ(e.FontName, "DejaVu Serif");
        EXPECT_EQ(e.FontSize, 14);
        EXPECT_EQ(e.ForeColor, 0xFF);
        EXPECT_EQ(e.BackStyle, 1);
        EXPECT_EQ(e.BackColor, 0x00FF00);
        EXPECT_EQ(e.BorderStyle, 1);
        EXPECT_EQ(e.Alignment, 1);
        EXPECT_EQ(Fields(Rec(other, 3)), Fields(before));
    }
}

TEST_F(TextDialog, SaveThenOpenGivesTheTextBackExactly)
{
    // The awkward texts: empty, with line breaks inside and at the end, with quotes inside, first
    // or last, and with a letter of two bytes.
    const std::string texts[] = {"", "a", "a\r\nb", "a\r\n", "say \"hi\"", "\"lead", "trail\"", "caf\xC3\xA9"};
    Editing(Layer::Sheet, 1);
    Run([&](TXTFORM& d) {
        int n = 0;
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            const std::string path = Path("text" + std::to_string(++n));
            files_->Choose(path);   // typed without its extension
            d.Textinput.Text(text);
            EXPECT_TRUE(d.Fsave.Choose());
            // The file is the text between two quotes and a final line break, with inner quotes
            // written as they are. So "lead with its opening quote is saved with two quotes in
            // front, and Open may take off only the outer pair.
            EXPECT_EQ(ReadBytes(path + ".txt"), "\"" + text + "\"\r\n");
            // Replaces the text before opening, so the right text in the box must have come from
            // the file.
            d.Textinput.Text("something else");
            files_->Choose(path + ".txt");
            EXPECT_TRUE(d.Fopen.Choose());
            EXPECT_EQ(d.Textinput.Text(), text);
            EXPECT_EQ(G.TextFileBuffer, text);
        }
        d.Command2.Press();
    });
    // Open and Save requests are in one list, so the loop keeps the last Save. The pointer refers
    // into that list and is used only after the dialog has closed, when no more requests are
    // added.
    const rt::FileDialogRequest* save = nullptr;
    for (const auto& r : files_->Requests())
        if (r.Mode == rt::FileDialogMode::Save)
            save = &r;
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->DefaultExt, "txt");
    EXPECT_TRUE(save->ConfirmOverwrite);
    ASSERT_EQ(save->Filters.size(), 2u);
    EXPECT_EQ(save->Filters[0].Patterns, std::vector<std::string>{"*.txt"});
}

TEST_F(TextDialog, OpenShowsAnyOtherFileAsItReads)
{
    // The bytes in the file and the text expected from them. A plain file is read line by line and
    // each line gets a full line break, so "x\ny\n" and a file without a last break both end in
    // one. The outer quotes are dropped only when there is a pair: a lone opening quote stays as
    // text.
    struct Case {
        const char* name;
        std::string bytes, shown;
    } cases[] = {
        {"two_plain_lines", "x\r\ny\r\n", "x\r\ny\r\n"},
        {"no_final_line_break", "x\r\ny", "x\r\ny\r\n"},
        {"opening_quote_only", "\"hello\r\n", "\"hello\r\n"},
        {"saved_with_lf_only", "\"a\nb\"\n", "a\r\nb"},
        {"plain_lf_only", "x\ny\n", "x\r\ny\r\n"},
        {"lone_cr", "x\ry", "x\r\ny\r\n"},
        {"only_a_quote", "\"", "\"\r\n"},
        {"windows_1252", "caf\xE9\r\n", "caf\xC3\xA9\r\n"},
        {"empty", "", ""},
    };
    Editing(Layer::Sheet, 1, "typed");
    Run([&](TXTFORM& d) {
        // Each Open replaces the text: only the last file's text shows.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string path = Path(std::string(c.name) + ".txt");
            WriteBytes(path, c.bytes);
            files_->Choose(path);
            EXPECT_TRUE(d.Fopen.Choose());
            EXPECT_EQ(d.Textinput.Text(), c.shown);
            EXPECT_EQ(G.TextFileBuffer, c.shown);
        }
        // None of the files above is an error, not even the empty one, so no message may have
        // appeared.
        EXPECT_EQ(boxes_->Count(), 0u);

        // A line longer than a text may hold: one message, the box keeps its text.
        d.Textinput.Text("kept");
        const std::string path = Path("long.txt");
        // 65537 bytes without a line break, one more than the 64 KiB limit.
        WriteBytes(path, std::string(64 * 1024 + 1, 'x'));
        files_->Choose(path);
        EXPECT_TRUE(d.Fopen.Choose());
        EXPECT_EQ(d.Textinput.Text(), "kept");
        // The shared buffer is emptied by the failed Open although the box keeps its text, so the
        // two differ after an error.
        EXPECT_EQ(G.TextFileBuffer, "");
        EXPECT_EQ(boxes_->Count(), 1u);
        if (boxes_->Count() == 1) {
            EXPECT_NE(boxes_->Last().Text.find(path), std::string::npos);
            EXPECT_EQ(boxes_->Last().Title, "M28");
        }

        // A cancelled Open reads nothing.
        files_->Cancel();
        // True means that the menu entry could be chosen; it says nothing about the file window,
        // which was cancelled.
        EXPECT_TRUE(d.Fopen.Choose());
        EXPECT_EQ(d.Textinput.Text(), "kept");
        d.Command2.Press();
    });
}

TEST_F(TextDialog, SaveThatFailsIsReportedAndLosesNothing)
{
    const std::string folder = Path("locked");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string file = folder + "/text.txt";
    WriteBytes(file, "\"old\"\r\n");
    Editing(Layer::Sheet, 1, "new text");
    // The first Save gets this file, the second one is cancelled.
    files_->Choose(file);
    files_->Cancel();
    Run([&](TXTFORM& d) {
        {
            // Lives in a block of its own so that it covers the failing Save only and is gone
            // before the file is read back and Save is chosen again.
            UnwritableFolder locked(dir_.path().toStdString(), folder);
            EXPECT_TRUE(d.Fsave.Choose());
        }
        EXPECT_EQ(boxes_->Count(), 1u);
        // Last is asked for only when there was a box; otherwise an empty one stands in, so a
        // missing message gives failed checks and the test runs on to close the dialog.
        const FakeMsgBox::Shown box = boxes_->Count() ? boxes_->Last() : FakeMsgBox::Shown{};
        EXPECT_EQ(box.Title, "M28");
        EXPECT_EQ(box.Icon, rt::vbExclamation);
        EXPECT_NE(box.Text.find("Permission denied"), std::string::npos) << box.Text;
        EXPECT_NE(box.Text.find(file), std::string::npos) << box.Text;
        EXPECT_EQ(ReadBytes(file), "\"old\"\r\n");
        EXPECT_TRUE(d.IsLoaded());
        EXPECT_EQ(d.Textinput.Text(), "new text");

        // Cancelled, Save writes nothing, though the window still holds that file's name.
        EXPECT_TRUE(d.Fsave.Choose());
        EXPECT_EQ(files_->LastRequest().FileName, "text.txt");
        EXPECT_EQ(ReadBytes(file), "\"old\"\r\n");
        // Still the one message from the failed Save: cancelling is not reported as an error.
        EXPECT_EQ(boxes_->Count(), 1u);
        d.Command2.Press();
    });
}

// A line is measured as the project writer measures it: between line breaks, after the tabs are
// expanded, in the bytes it is saved as.
TEST_F(TextDialog, OkRefusesATextTheProjectFileCannotHold)
{
    const std::string limit(64 * 1024, 'x');
    // The tab rows sit on both sides of the limit of 65536: 8192 tabs become exactly 65536 spaces
    // and pass, 8193 become 65544 and are refused. The first row has a line of exactly the limit
    // with more text around it, so it passes only if lines are measured one by one.
    struct Case {
        const char* name;
        // For the spine the rule tested is another one: a line break is refused, however short the
        // text.
        bool spine;
        std::string text;
        bool refused;
    } cases[] = {
        {"at_the_limit", false, "a\r\n" + limit + "\r\nb", false},
        {"one_byte_past", false, "a\r\n" + limit + "x", true},
        {"tabs_expanded_past", false, std::string(8193, '\t'), true},
        {"tabs_expanded_to_it", false, std::string(8192, '\t'), false},
        {"two_byte_letters_past", false, std::string(32 * 1024, 'x') + [] {
             std::string s;
             // 16385 letters of two bytes add 32770 to the 32768 before them, which makes 65538
             // bytes in only 49153 characters. A count of characters would let this text through.
             for (int i = 0; i < 16 * 1024 + 1; ++i)
                 s += "\xC3\xA9";
             return s;
         }(), true},
        {"spine_line_break", true, "ab\r\ncd", true},
        {"spine_one_line", true, "ab cd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes and result are reset for each case, so the counts below belong to this case alone.
        boxes_->Clear();
        G.DialogAccepted = 0;
        if (c.spine)
            EditingSpine("");
        else
            Editing(Layer::Sheet, 1);
        bool keptOpen = false;
        Run([&](TXTFORM& d) {
            d.Textinput.Text(c.text);
            d.Command1.Press();
            // A refused OK leaves the dialog open with the text as typed, tabs included, and it
            // must then be cancelled to let the modal run end. After an accepted OK it is unloaded
            // and there is nothing left to press.
            if (d.IsLoaded()) {
                keptOpen = d.Textinput.Text() == c.text;
                d.Command2.Press();
            }
        });
        EXPECT_EQ(keptOpen, c.refused);
        EXPECT_EQ(G.DialogAccepted, c.refused ? 0 : -1);
        EXPECT_EQ(boxes_->Count(), c.refused ? 1u : 0u);
        // A refused spine text is checked only for having one message, since the 64 KiB limit is
        // not the reason there.
        if (c.refused && !c.spine) {
            EXPECT_NE(boxes_->Last().Text.find("64 KiB"), std::string::npos);
            EXPECT_EQ(boxes_->Last().Title, "M28");
        }
    }
}

} // namespace
