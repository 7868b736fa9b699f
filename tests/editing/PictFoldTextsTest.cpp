// Texts inserted on both layers, edited and deleted on the real sheet windows, through the real
// text dialog answered as a person answers it (the font and colour windows, the pop-ups and the
// message boxes scripted); any selected object deleted, from a project read from its file.
#include <QApplication>
#include <QFontInfo>
#include <QObject>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/TXTFORM.h"
#include "sheet/SheetFixture.h"
#include "support/FakeColorDialog.h"
#include "support/FakeFontDialog.h"
#include "support/FakePopup.h"
#include "support/Files.h"
#include "support/Modal.h"

using namespace sheet_test;

namespace {

// Gathers the look and place shared by the text and field records into one tuple of references, so
// a comparison covers them together. The tuple refers into the record it was given and must not
// outlive it.
auto Format(const TextFormat& r)
{
    return std::tie(r.FontName, r.FontSize, r.FontBold, r.FontItalic, r.FontStrikethru, r.FontUnderline, r.ForeColor,
                    r.BackStyle, r.BorderStyle, r.BackColor, r.Alignment, r.Top, r.Left, r.Width, r.Height);
}
// The fields of this kind come first and the shared format is appended. tuple_cat keeps the
// references from both ties, so a record that changes after the call changes what an earlier tuple
// shows; tests that need an old state copy the record itself.
auto Fields(const TextRec& r) { return std::tuple_cat(std::tie(r.SheetCode, r.Caption), Format(r)); }
auto Fields(const CharFieldRec& r) { return std::tuple_cat(std::tie(r.SheetCode, r.ListFile, r.Caption), Format(r)); }
auto Fields(const NumFieldRec& r) { return std::tuple_cat(std::tie(r.SheetCode, r.Digits, r.Value, r.OnFolder), Format(r)); }
auto Fields(const PicRec& r) { return std::tie(r.SheetCode, r.FileName, r.Top, r.Left, r.Width, r.Height, r.AutoScale); }

// Clicks 6 pixels in from the left edge at mid height instead of assigning the value, so the
// control's own click handling runs, including a colour window that the option opens.
void ClickMark(rt::Control& control) { QTest::mouseClick(control.Widget(), Qt::LeftButton, {}, QPoint(6, control.Widget()->height() / 2)); }

// QFontInfo reports the family actually matched for display, not the one asked for. A label whose
// record says "Ms Sans Serif" is therefore expected to give "DejaVu Sans" here.
std::string ShownFamily(rt::Control& control) { return QFontInfo(control.Widget()->font()).family().toStdString(); }

// Drives the text commands through the state in G: each helper first sets the globals its command
// reads, then calls the command. A modal answer has to be scheduled before the command that opens
// the dialog, because that command returns only once the dialog has ended.
class Texts : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        printers_->fonts = {"DejaVu Sans", "DejaVu Serif"};
    }

    // The commands are called on the default instance with the main window as argument. The sheet
    // they act on is the one with the focus, which is why a test with two sheets calls SetFocus
    // before each insertion.
    static PictFold& Procedures() { return rt::Default<PictFold>(); }
    // True stands for the Pictext layer (ObjInRecs with the OBJIN labels), false for the sheet
    // layer (ObjRecs with the OBJ labels). Both layers number their texts separately, so an index
    // means nothing without this flag.
    static RecordTable<TextRec>& Table(bool pictext) { return pictext ? G.ObjInRecs : G.ObjRecs; }
    // Gives null when the sheet has no label at that index, which the tests use to prove that
    // nothing was made or that a deletion took effect.
    static rt::Label* LabelOn(PictFold& sheet, bool pictext, int i) { return pictext ? sheet.OBJIN(i) : sheet.OBJ(i); }

    // The text dialog, once it is up, answered as a person answers it; the answer ends it.
    static void Answer(std::function<void(TXTFORM&)> answer)
    {
        // The answer is captured by value because it runs later, from inside the modal loop, after
        // this function has returned. The widget serves only to wait for activation, so that typed
        // keys have an active window; the controls are reached through the default TXTFORM.
        when_modal<QWidget>([answer](QWidget* w) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            TXTFORM& d = rt::Default<TXTFORM>();
            answer(d);
            // An answer that presses neither closing button would leave the command waiting in its
            // modal loop. Unloading here turns that into a reported failure and lets the test
            // finish.
            if (d.IsLoaded()) {
                ADD_FAILURE() << "the dialog is still open";
                d.Unload();
            }
        });
    }

    // The text commands as they call the insertions, for the layer being edited.
    void Insert(bool pictext)
    {
        G.FolderTextMode = 0;
        G.InsertKind = 0;
        G.FieldKind = 0;
        G.ProjectModified = -1;
        // EditLayer and CurTextLayer have to agree: 2 with 0 for the Pictext layer, 1 with 1 for
        // the sheet layer.
        G.EditLayer = pictext ? 2 : 1;
        G.CurTextLayer = pictext ? 0 : 1;
        if (pictext)
            Procedures().TXTINS(Main());
        else
            Procedures().INSTXT(Main());
    }

    void InsertTyped(bool pictext, const std::string& text)
    {
        // Assigns the text whole instead of sending keys, so line breaks and very long texts
        // arrive unchanged.
        Answer([text](TXTFORM& d) {
            d.Textinput.Text(text);
            d.Command1.Press();
        });
        Insert(pictext);
    }

    // The Edit entry of the text pop-up, on the text pressed before.
    void Edit(std::function<void(TXTFORM&)> answer)
    {
        // Clears the modes a former move, resize or insertion could have left on. The text edited
        // is the one last pressed, so a test calls Press before this.
        G.MoveMode = G.ResizeMode = G.TextInsertActive = 0;
        Answer(std::move(answer));
        Procedures().EditObj(Main());
    }

    // A press that selects the element (its pop-up closes without a choice).
    static void Press(rt::Control* element)
    {
        // A fatal assertion leaves only this helper, not the test that called it; the check keeps
        // a missing element from being dereferenced on the click below.
        ASSERT_NE(element, nullptr);
        G.ObjSelected = 0;
        QTest::mouseClick(element->Widget(), Qt::LeftButton);
    }

    // The layer switch of a double cover: its Pictext texts shown (true) or its sheet layer.
    void ShowLayer(bool pictext)
    {
        // The layer is set before Choisir, which switches the display to it; CurTextLayer follows,
        // and is 0 once the Pictext layer is shown.
        G.EditLayer = pictext ? 2 : 1;
        Procedures().Choisir(Main());
    }

    // As fixture members the three fakes last for one test, so choices scripted and requests
    // recorded do not carry over to the next.
    FakePopupGuard popups_;
    FakeFontDialogGuard fonts_;
    FakeColorDialogGuard colours_;
};

// --- insertion ---

enum class Choice { None, Font, BorderAndColors, FontsCancelled };

// One way of answering the dialog. With ok true Command1 is pressed, otherwise Command2; pictext
// is filled in by InsertCases, which runs each row on both layers.
struct InsertCase {
    const char* name;
    const char* typed;
    bool ok;
    Choice choice;
    bool pictext;
};
// GoogleTest finds this function by argument lookup and prints the case by name instead of dumping
// its bytes.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name << (c.pictext ? "_pictext" : "_sheet"); }

class Insertion : public Texts, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(Insertion, MakesTheLabelOfTheTextAcceptedInItsFormat)
{
    const InsertCase& c = GetParam();
    PictFold& sheet = Build(DoubleCover);
    // Both counters start at 4, so the insertion must take index 5 on its own layer while the
    // other counter stays at 4.
    G.ObjCount = G.ObjInCount = 4;   // taken by texts deleted since
    G.TextAlignment = 2;
    if (c.choice == Choice::Font)
        fonts_->Choose(rt::FontChoice{.Name = "DejaVu Serif", .Size = 14, .Italic = true, .Color = 0xFF});
    if (c.choice == Choice::FontsCancelled)
        fonts_->Cancel();
    // Scripted for each case, though only the one that clicks Option2 asks for a colour. Without a
    // font choice the back colour is expected to be 0, so this green would show up if it leaked
    // into the record.
    colours_->Choose(0x00FF00);
    Answer([&c](TXTFORM& d) {
        if (c.choice == Choice::Font || c.choice == Choice::FontsCancelled)
            d.Command4.Press();
        if (c.choice == Choice::BorderAndColors) {
            ClickMark(d.Check1);
            ClickMark(d.Option2);
        }
        QTest::keyClicks(d.Textinput.Widget(), QString::fromUtf8(c.typed));
        (c.ok ? d.Command1 : d.Command2).Press();
    });
    Insert(c.pictext);

    // The index is used up whatever the outcome, and nothing is selected.
    EXPECT_EQ(c.pictext ? G.ObjInCount : G.ObjCount, 5);
    EXPECT_EQ(c.pictext ? G.ObjCount : G.ObjInCount, 4);
    EXPECT_EQ(G.CurIndex, 5);
    EXPECT_EQ(PictFold::SelectionSheet(Main()), nullptr);
    EXPECT_EQ(sheet.Pictext.Visible(), c.pictext ? -1 : 0);
    if (c.pictext) {
        EXPECT_EQ(sheet.Pictext.BorderStyle(), 1);
    }
    EXPECT_EQ(LabelOn(sheet, !c.pictext, 5), nullptr);

    // OK with nothing typed counts as no text: for "ok_empty" the first character is the
    // terminating zero, so made is false although ok is true.
    const bool made = c.ok && *c.typed;
    // The record is looked up before the outcome is tested, because index 5 exists even after a
    // cancel; it then has an empty caption and no label.
    const TextRec& rec = *Table(c.pictext).Find(5);
    rt::Label* label = LabelOn(sheet, c.pictext, 5);
    ASSERT_EQ(label != nullptr, made);
    EXPECT_EQ(rec.Caption, made ? c.typed : "");
    if (!made)
        return;
    EXPECT_EQ(rec.SheetCode, DoubleCover);
    EXPECT_EQ(label->Caption(), c.typed);
    EXPECT_EQ(label->Tag(), "5");
    EXPECT_EQ(label->Visible(), -1);
    EXPECT_EQ(label->Alignment(), 2);
    EXPECT_EQ(rec.Alignment, 2) << "stored by the dialog's OK";
    EXPECT_EQ(label->AutoSize(), 0) << "it keeps its size from now on";
    EXPECT_EQ(std::tie(rec.Top, rec.Left), std::make_tuple(int16_t(0), int16_t(0)));
    EXPECT_EQ(std::make_tuple(label->Top(), label->Left()), std::make_tuple(0.0f, 0.0f));
    EXPECT_GT(rec.Width, 0);
    EXPECT_GT(rec.Height, 0);
    EXPECT_FLOAT_EQ(label->Width(), rec.Width);
    EXPECT_FLOAT_EQ(label->Height(), rec.Height);
    EXPECT_EQ(rec.BackStyle, 0);
    EXPECT_EQ(rec.BorderStyle, 0);
    EXPECT_EQ(label->BackStyle(), 0);
    EXPECT_EQ(label->BorderStyle(), 0);
    if (c.choice == Choice::Font) {
        // Flags are held as -1 for set and 0 for clear, so the italic chosen reads -1 and the bold
        // left out reads 0.
        EXPECT_EQ(std::tie(rec.FontName, rec.FontSize, rec.FontBold, rec.FontItalic, rec.ForeColor),
                  std::make_tuple(std::string("DejaVu Serif"), int16_t(14), int16_t(0), int16_t(-1), 0xFF));
        EXPECT_EQ(ShownFamily(*label), "DejaVu Serif");
        EXPECT_FLOAT_EQ(label->FontSize(), 14);
        EXPECT_EQ(label->FontItalic(), -1);
        EXPECT_EQ(label->ForeColor(), 0xFF);
    } else {
        // The default format, whatever back style, border or colour the dialog stored without a font.
        EXPECT_EQ(std::tie(rec.FontName, rec.FontSize, rec.FontBold, rec.FontItalic, rec.FontStrikethru,
                           rec.FontUnderline, rec.ForeColor, rec.BackColor),
                  std::make_tuple(std::string("Ms Sans Serif"), int16_t(10), int16_t(-1), int16_t(0), int16_t(0), 0,
                                  80008, 0));
        EXPECT_EQ(ShownFamily(*label), "DejaVu Sans");
        // The record's size is a 16-bit whole number and holds 10, while the label itself is set
        // at 9.75 points.
        EXPECT_FLOAT_EQ(label->FontSize(), 9.75f);
        EXPECT_EQ(label->FontBold(), -1);
        EXPECT_EQ(label->ForeColor(), 80008);
        EXPECT_EQ(label->BackColor(), 0);
    }
}

std::vector<InsertCase> InsertCases()
{
    const InsertCase rows[] = {
        {"cancel", "Hello", false, Choice::None, false},
        {"ok_empty", "", true, Choice::None, false},
        {"ok_text", "Hello", true, Choice::None, false},
        {"font_chosen", "Hello", true, Choice::Font, false},
        {"border_and_colors", "Hello", true, Choice::BorderAndColors, false},
        {"fonts_cancelled", "Hello", true, Choice::FontsCancelled, false},
    };
    std::vector<InsertCase> out;
    // Each row is copied, so setting the layer leaves the table alone. Six rows on two layers give
    // twelve cases, the sheet layer first.
    for (bool pictext : {false, true})
        for (InsertCase row : rows) {
            row.pictext = pictext;
            out.push_back(row);
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(BothLayers, Insertion, ::testing::ValuesIn(InsertCases()),
                         [](const ::testing::TestParamInfo<InsertCase>& info) {
                             // Test names must be unique within the suite, so the layer is
                             // appended: "ok_text" becomes "ok_text_sheet" and "ok_text_pictext".
                             return std::string(info.param.name) + (info.param.pictext ? "_pictext" : "_sheet");
                         });

// The text counter belongs to the project, not to a sheet: the first sheet gets label 1 and the
// second gets label 2, each absent from the other sheet, and the record's SheetCode tells which
// one owns it.
TEST_F(Texts, TwoSheetsTakeConsecutiveIndicesEachWithItsOwnKind)
{
    PictFold& simple = Build(SimpleCover);
    PictFold& cd = Build(CdRomLabel);
    simple.SetFocus();
    InsertTyped(false, "Front");
    cd.SetFocus();
    InsertTyped(false, "Disc");
    EXPECT_EQ(G.ObjCount, 2);
    ASSERT_NE(simple.OBJ(1), nullptr);
    ASSERT_NE(cd.OBJ(2), nullptr);
    EXPECT_EQ(simple.OBJ(2), nullptr);
    EXPECT_EQ(cd.OBJ(1), nullptr);
    EXPECT_EQ(simple.OBJ(1)->Caption(), "Front");
    EXPECT_EQ(cd.OBJ(2)->Caption(), "Disc");
    EXPECT_EQ(G.ObjRecs.Find(1)->SheetCode, SimpleCover);
    EXPECT_EQ(G.ObjRecs.Find(2)->SheetCode, CdRomLabel);
}

// A label takes the size of its text as it is inserted, markup and all, and keeps that size for
// every later text; a size past the 16-bit geometry fields is stored at their limit.
TEST_F(Texts, ALabelIsSizedToItsFirstTextAndKeepsThatSize)
{
    PictFold& sheet = Build(SimpleCover);
    InsertTyped(false, "One");
    InsertTyped(false, "One\r\nTwo\r\nThree");
    InsertTyped(false, "<b>x</b>");
    InsertTyped(false, "x");
    // Long enough to pass the 16-bit limit: 32767 divided by 6000 is about 5.5, so any letter
    // wider than that many units overflows the record's width field.
    InsertTyped(false, std::string(6000, 'W'));
    const TextRec& one = *G.ObjRecs.Find(1);
    const TextRec& three = *G.ObjRecs.Find(2);
    EXPECT_EQ(three.Caption, "One\r\nTwo\r\nThree");
    EXPECT_GT(three.Height, 2 * one.Height);
    EXPECT_EQ(sheet.OBJ(3)->Caption(), "<b>x</b>");
    // Eight characters shown literally against one. Were the markup interpreted, both labels would
    // show a single x and the ratio would be near 1.
    EXPECT_GT(sheet.OBJ(3)->Width(), 4 * sheet.OBJ(4)->Width()) << "the markup shows as text";
    EXPECT_EQ(G.ObjRecs.Find(5)->Width, 32767);
    EXPECT_GT(sheet.OBJ(5)->Width(), 32767) << "the label keeps the width it measured";

    const float width = sheet.OBJ(1)->Width(), height = sheet.OBJ(1)->Height();
    // A copy of the values before the edit; the reference taken above goes on showing the live
    // record, so the two can be compared afterwards.
    const TextRec before = one;
    Press(sheet.OBJ(1));
    Edit([](TXTFORM& d) {
        d.Textinput.Text("One, and a line much longer than the first\r\nand a second");
        d.Command1.Press();
    });
    EXPECT_EQ(sheet.OBJ(1)->Caption(), "One, and a line much longer than the first\r\nand a second");
    EXPECT_FLOAT_EQ(sheet.OBJ(1)->Width(), width);
    EXPECT_FLOAT_EQ(sheet.OBJ(1)->Height(), height);
    EXPECT_EQ(std::tie(one.Top, one.Left, one.Width, one.Height),
              std::tie(before.Top, before.Left, before.Width, before.Height));
}

// "Fixedsys" without a size: a disc listing taken without a font choice, inserted or read back
// from a project file. The record keeps the 0.
TEST_F(Texts, ATextInFixedsysWithoutASizeShowsAtNinePoints)
{
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 300, 300);
    G.ObjRecs.Find(1)->FontName = "Fixedsys";
    G.ObjRecs.Find(1)->FontSize = 0;
    PictFold& sheet = Build(SimpleCover, 1);
    G.TextAlignment = 1;
    Answer([](TXTFORM& d) {
        d.Textinput.Text("Track 1\r\nTrack 2");
        // Set while the dialog is up and just before OK, so that the OK handler is what finds it.
        G.ScanFontFlag = -1;   // as the disc scanner leaves it
        d.Command1.Press();
    });
    Insert(false);
    // Text 1 comes from the prepared record and text 2 from the insertion; both must end with size
    // 0 in the record and 9 points on the label.
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        const TextRec& rec = *G.ObjRecs.Find(i);
        rt::Label& label = *sheet.OBJ(i);
        EXPECT_EQ(rec.FontName, "Fixedsys");
        EXPECT_EQ(rec.FontSize, 0);
        EXPECT_EQ(ShownFamily(label), "DejaVu Sans Mono");
        EXPECT_DOUBLE_EQ(label.Widget()->font().pointSizeF(), 9);
    }
    EXPECT_EQ(G.ObjRecs.Find(2)->Alignment, 0) << "after a scan OK stores the font, not the alignment";
    EXPECT_EQ(sheet.OBJ(2)->Alignment(), 1);
}

// The text tool button builds the dialog before the insertion takes its index, while CurIndex
// still names another text: the new text is typed in its own colour, not in that one's.
TEST_F(Texts, ADialogBuiltBeforeTheInsertionShowsTheNewTextsColour)
{
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 300, 300);
    // White differs from the expected 0, so a colour taken from the text CurIndex still names
    // would be noticed.
    G.ObjRecs.Find(1)->ForeColor = 0xFFFFFF;
    Build(SimpleCover, 1);
    G.CurIndex = 1;
    G.TextBuffer.clear();
    // Touching a control of the default instance is what builds the dialog ahead of the insertion.
    rt::Default<TXTFORM>().Frame4.Visible(true);
    // Starts at a value no check accepts, so the test also fails if the dialog never opens and the
    // answer never runs.
    int32_t colour = -1;
    Answer([&](TXTFORM& d) {
        colour = d.Textinput.ForeColor();
        d.Command2.Press();
    });
    Insert(false);
    EXPECT_EQ(colour, 0);
}

// A full table refuses before the dialog opens: one message, nothing else changes.
TEST_F(Texts, AFullTableRefusesTheInsertionWithOneMessage)
{
    PictFold& sheet = Build(DoubleCover);
    for (bool pictext : {false, true}) {
        SCOPED_TRACE(pictext);
        // Only the layer being tested is full; the other stands at 3, so a check made against the
        // wrong counter would let the insertion through.
        G.ObjCount = pictext ? 3 : RecordLimit;
        G.ObjInCount = pictext ? RecordLimit : 3;
        G.CurIndex = 2;
        G.TextBuffer = "kept";
        boxes_->Clear();
        QObject scope;
        // A watchdog for the failing case: a dialog that opened would block Insert, and its event
        // loop would then run this timer, which hides it. Tied to scope, the timer dies with the
        // loop pass and cannot fire during a later one.
        QTimer::singleShot(2000, &scope, [] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog opened";
                w->hide();
            }
        });
        Insert(pictext);
        ASSERT_EQ(boxes_->Count(), 1u);
        EXPECT_EQ(boxes_->Last().Title, G.Messages[28]);
        EXPECT_NE(boxes_->Last().Text.find("32767"), std::string::npos) << boxes_->Last().Text;
        EXPECT_EQ(G.ObjCount, pictext ? 3 : RecordLimit);
        EXPECT_EQ(G.ObjInCount, pictext ? RecordLimit : 3);
        EXPECT_EQ(G.CurIndex, 2);
        EXPECT_EQ(G.TextBuffer, "kept");
        EXPECT_EQ(sheet.Pictext.Visible(), 0);
        // Goes further than finding no visible window: the text dialog must not even have been
        // loaded when the table is full.
        for (rt::Form* f : rt::Forms())
            EXPECT_NE(f->Name(), "TXTFORM");
    }
}

// --- editing ---

// The edit addresses the text pressed, on the layer it was pressed on, however the layer shown
// changed since.
TEST_F(Texts, EditingASheetLayerTextWhileThePictextLayerIsShownChangesItsRecordOnly)
{
    PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300);
    PutObject(ObjectArray::OBJIN, 1, DoubleCover, 300, 900);
    // With the back style already on, the dialog would open with Colors preset and ask for no
    // colour. Starting from 0 makes the click on Option2 a real change.
    G.ObjRecs.Find(1)->BackStyle = 0;
    PictFold& sheet = Build(DoubleCover, 1);
    // The press comes before the layer switch on purpose. Both layers have a text 1, so an edit
    // that went by the layer shown would change the twin in ObjInRecs.
    Press(sheet.OBJ(1));
    ShowLayer(true);
    ASSERT_EQ(G.CurTextLayer, 0);
    const TextRec twin = *G.ObjInRecs.Find(1);
    fonts_->Choose(rt::FontChoice{.Name = "DejaVu Serif", .Size = 12, .Bold = true, .Color = 0xFF0000});
    colours_->Choose(0x00FFFF);
    Edit([](TXTFORM& d) {
        d.Command4.Press();
        ClickMark(d.Option2);
        ClickMark(d.Check1);
        ClickMark(d.Rgt);
        d.Textinput.Text("Edited");
        d.Command1.Press();
    });

    EXPECT_EQ(Fields(*G.ObjInRecs.Find(1)), Fields(twin));
    EXPECT_EQ(sheet.OBJIN(1)->Caption(), "Object 1");
    const TextRec& r = *G.ObjRecs.Find(1);
    EXPECT_EQ(std::tie(r.Caption, r.FontName, r.FontSize, r.FontBold, r.ForeColor, r.BackStyle, r.BackColor,
                       r.BorderStyle, r.Alignment),
              std::make_tuple(std::string("Edited"), std::string("DejaVu Serif"), int16_t(12), int16_t(-1), 0xFF0000,
                              int16_t(1), 0x00FFFF, int16_t(1), int16_t(1)));
    rt::Label& label = *sheet.OBJ(1);
    EXPECT_EQ(label.Caption(), "Edited");
    EXPECT_EQ(ShownFamily(label), "DejaVu Serif");
    EXPECT_EQ(label.FontBold(), -1);
    EXPECT_EQ(label.ForeColor(), 0xFF0000);
    EXPECT_EQ(label.BackStyle(), 1);
    EXPECT_EQ(label.BackColor(), 0x00FFFF);
    EXPECT_EQ(label.BorderStyle(), 1);
    EXPECT_EQ(label.Alignment(), 1);
}

TEST_F(Texts, EditCancelKeepsTheTextAndOkWithNoTextDeletesIt)
{
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 300, 300);
    PutObject(ObjectArray::OBJ, 2, SimpleCover, 300, 900);
    TextRec& rec = *G.ObjRecs.Find(1);
    // With 7 in the record, the dialog falls back on G.TextAlignment, set to 2 below, and shows
    // the centre option.
    rec.Alignment = 7;   // no option stands for it
    G.ObjRecs.Find(2)->Caption = "ZIRKA";
    PictFold& sheet = Build(SimpleCover, 1);
    G.InsertKind = 0;
    G.TextAlignment = 2;

    // The dialog shows the record's look; the Border ticked stays in the record after Cancel.
    Press(sheet.OBJ(1));
    std::string shown;
    // Each flag starts opposite to what is expected, so an answer that never ran could not pass
    // the checks.
    bool colours = false, border = true, centre = false;
    Edit([&](TXTFORM& d) {
        shown = d.Textinput.Text();
        colours = d.Option2.Value() == -1;
        border = d.Check1.Value() == rt::vbChecked;
        centre = d.Cntr.Value() == -1 && d.Lft.Value() == 0 && d.Rgt.Value() == 0;
        ClickMark(d.Check1);
        d.Textinput.Text("Changed");
        d.Command2.Press();
    });
    EXPECT_EQ(shown, "Object 1");
    EXPECT_TRUE(colours);
    EXPECT_FALSE(border);
    EXPECT_TRUE(centre) << "the alignment the dialog returns";
    EXPECT_TRUE(colours_->Requests().empty()) << "Colors preset from the record opens no colour window";
    // The tick reaches the record at the click, but the label is redrawn only by OK: after Cancel
    // the record has 1 and the label 0, and the next OK brings the label to 1.
    EXPECT_EQ(rec.BorderStyle, 1);
    EXPECT_EQ(rec.Caption, "Object 1");
    EXPECT_EQ(sheet.OBJ(1)->Caption(), "Object 1");
    EXPECT_EQ(sheet.OBJ(1)->BorderStyle(), 0);

    // OK as it opened: the alignment it showed.
    Press(sheet.OBJ(1));
    Edit([](TXTFORM& d) { d.Command1.Press(); });
    EXPECT_EQ(rec.Alignment, 2);
    EXPECT_EQ(sheet.OBJ(1)->Alignment(), 2);
    EXPECT_EQ(sheet.OBJ(1)->BorderStyle(), 1);

    // A text that reads like the dialog's no-text marker is a text like any other.
    Press(sheet.OBJ(2));
    Edit([&](TXTFORM& d) {
        shown = d.Textinput.Text();
        d.Command1.Press();
    });
    EXPECT_EQ(shown, "ZIRKA");
    EXPECT_EQ(G.ObjRecs.Find(2)->Caption, "ZIRKA");
    ASSERT_NE(sheet.OBJ(2), nullptr);

    // OK with no text: the record is free and the label goes with it.
    Press(sheet.OBJ(1));
    Edit([](TXTFORM& d) {
        d.Textinput.Text("");
        d.Command1.Press();
    });
    EXPECT_EQ(sheet.OBJ(1), nullptr);
    // Deleting empties the caption and leaves the font and position in place; the record stays in
    // its table as a free one.
    EXPECT_TRUE(IsFree(rec));
    EXPECT_EQ(std::tie(rec.FontName, rec.Left, rec.Top), std::make_tuple(std::string("DejaVu Sans"), int16_t(300), int16_t(300)));
    EXPECT_EQ(PictFold::SelectionSheet(Main()), nullptr);
}

// The spine text through its own command: its Colors changes the spine's back colour, no record.
TEST_F(Texts, TheSpineTextsColorsChangeTheSpineBackColourOnly)
{
    PutObject(ObjectArray::OBJ, 1, InsideCover, 300, 300);
    Build(InsideCover, 1);
    // Makes record 1 exist on the Pictext layer too. CurIndex is 1, so a colour written to a
    // record instead of the spine would be caught in either table.
    G.ObjInRecs.Grow(1);
    const TextRec sheetText = *G.ObjRecs.Find(1), layerText = *G.ObjInRecs.Find(1);
    G.FolderText = "Side";
    G.FolderForeColor = 0x123456;
    G.FolderBackColor = 0xFFFFFF;
    G.CurIndex = 1;
    G.InsertKind = 2;   // as the spine-text command prepares it
    G.FieldKind = 3;
    colours_->Choose(0x0000FF);
    Answer([](TXTFORM& d) {
        ClickMark(d.Option2);
        d.Command1.Press();
    });
    Procedures().InstFold(Main());
    ASSERT_EQ(colours_->Requests().size(), 1u);
    // The colour window must open on the spine's current back colour, not on that of text 1.
    EXPECT_EQ(colours_->LastRequest().Color, 0xFFFFFF);
    EXPECT_EQ(G.FolderBackColor, 0x0000FF);
    EXPECT_EQ(G.FolderForeColor, 0x123456);
    EXPECT_EQ(G.FolderText, "Side");
    EXPECT_EQ(Fields(*G.ObjRecs.Find(1)), Fields(sheetText));
    EXPECT_EQ(Fields(*G.ObjInRecs.Find(1)), Fields(layerText));
}

// --- deletion ---

struct Snapshot {
    TextRec obj, objin;
    CharFieldRec fchar;
    NumFieldRec fnum1, fnum2;
    PicRec pic;
    // Copies the records, so later changes do not reach the snapshot. The values follow the order
    // of the members; the two texts share a type, as do the two numbers, so a swap would compile
    // unnoticed. Each record must already exist, since the lookups are dereferenced.
    static Snapshot Take()
    {
        return {*G.ObjRecs.Find(1), *G.ObjInRecs.Find(1), *G.CharFieldRecs.Find(1), *G.NumFieldRecs.Find(1),
                *G.NumFieldRecs.Find(2), *G.PicRecs.Find(1)};
    }
};

struct DeleteCase {
    const char* name;
    ObjectArray array;   // None: nothing selected, the state an insertion leaves
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class Deletion : public Texts, public ::testing::WithParamInterface<DeleteCase> {
protected:
    // A double cover read from its project file: a text on each layer, a character field, two
    // numeric fields (the first on the spine) and a picture, each the first of its table.
    PictFold& OpenDoubleCoverWithOneOfEach()
    {
        const std::string list = MissingFile("colours.txt");
        // The character field reads its caption from this list when the project is opened; the
        // test expects "Red", the first entry.
        WriteBytes(list, "\"Red\"\r\n\"Green\"\r\n");
        PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300);
        PutObject(ObjectArray::OBJIN, 1, DoubleCover, 300, 900);
        PutObject(ObjectArray::FCHAR, 1, DoubleCover, 300, 1500, 0, list);
        PutObject(ObjectArray::FNUM, 1, DoubleCover, 300, 2100);
        PutObject(ObjectArray::FNUM, 2, DoubleCover, 300, 2700);
        PutPicture(1, DoubleCover, PictureFile("red.png", QColor(255, 0, 0)), 3000, 300);
        G.NumFieldRecs.Find(1)->OnFolder = 1;
        G.FolderText = "Vacation";
        G.SheetMask = DoubleCover;
        const std::string path = MissingFile("album.prj");
        std::string error;
        // The function returns a reference, and GoogleTest's fatal assertions work only in
        // functions returning void, hence the non-fatal checks.
        EXPECT_TRUE(MDIForm1::WriteProjectFile(path, &error)) << error;
        G.OpenRequestFile = path;
        Main().Ouvrir_Fichier();
        PictFold* sheet = PictFold::SheetOfKind(DoubleCover);
        EXPECT_NE(sheet, nullptr);
        G.InsertKind = 0;
        return *sheet;
    }
};

TEST_P(Deletion, RemovesTheSelectedObjectAndSetsItsFreeMarkerOnly)
{
    const DeleteCase& c = GetParam();
    PictFold& sheet = OpenDoubleCoverWithOneOfEach();
    ASSERT_EQ(G.CharFieldRecs.Find(1)->Caption, "Red");
    const std::string spine = G.FolderCaption;
    ASSERT_NE(G.NumText, "");

    if (c.array == ObjectArray::None) {
        // The second numeric field has the index the next text takes.
        Press(sheet.FNUM(1));
        InsertTyped(false, "New");
        ASSERT_EQ(G.CurIndex, 2);
    } else {
        ShowLayer(c.array == ObjectArray::OBJIN);
        Press(ElementOf(sheet, c.array, 1));
    }
    // Taken after the press, then altered to hold the one change a deletion may make. A character
    // field is freed by clearing both its caption and its list file, a numeric field by setting
    // its value to 0.
    Snapshot expected = Snapshot::Take();
    switch (c.array) {
    case ObjectArray::OBJ: expected.obj.Caption.clear(); break;
    case ObjectArray::OBJIN: expected.objin.Caption.clear(); break;
    case ObjectArray::FCHAR: expected.fchar.Caption.clear(); expected.fchar.ListFile.clear(); break;
    case ObjectArray::FNUM: expected.fnum1.Value = 0; break;
    case ObjectArray::Pic: expected.pic.FileName.clear(); break;
    default: break;
    }
    // Counters must not drop on a deletion: numbers are handed out upwards, and the freed record
    // keeps its index.
    const int16_t counters[] = {G.ObjCount, G.ObjInCount, G.CharFieldCount, G.NumFieldCount, G.PicCount};
    const int16_t index = G.CurIndex;
    G.ProjectModified = 0;

    Procedures().OBJDEL(Main());

    const Snapshot after = Snapshot::Take();
    EXPECT_EQ(Fields(after.obj), Fields(expected.obj));
    EXPECT_EQ(Fields(after.objin), Fields(expected.objin));
    EXPECT_EQ(Fields(after.fchar), Fields(expected.fchar));
    EXPECT_EQ(Fields(after.fnum1), Fields(expected.fnum1));
    EXPECT_EQ(Fields(after.fnum2), Fields(expected.fnum2));
    EXPECT_EQ(Fields(after.pic), Fields(expected.pic));
    // Exactly the deleted kind may have lost its element 1. For None the comparison is true for
    // each kind, so all five must still be there.
    for (ObjectArray a : {ObjectArray::OBJ, ObjectArray::OBJIN, ObjectArray::FCHAR, ObjectArray::FNUM, ObjectArray::Pic})
        EXPECT_EQ(ElementOf(sheet, a, 1) != nullptr, a != c.array) << int(a);
    EXPECT_NE(sheet.FNUM(2), nullptr);
    const int16_t countersAfter[] = {G.ObjCount, G.ObjInCount, G.CharFieldCount, G.NumFieldCount, G.PicCount};
    EXPECT_TRUE(std::equal(std::begin(counters), std::end(counters), std::begin(countersAfter)));
    EXPECT_EQ(G.CurIndex, index);
    EXPECT_EQ(G.ProjectModified, 0);
    EXPECT_EQ(G.FolderCaption, spine) << "the spine keeps its number";
    EXPECT_EQ(PictFold::SelectionSheet(Main()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    SixKinds, Deletion,
    ::testing::Values(DeleteCase{"text", ObjectArray::OBJ}, DeleteCase{"pictext", ObjectArray::OBJIN},
                      DeleteCase{"picture", ObjectArray::Pic}, DeleteCase{"character", ObjectArray::FCHAR},
                      DeleteCase{"numeric", ObjectArray::FNUM}, DeleteCase{"after_insertion", ObjectArray::None}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

} // namespace
