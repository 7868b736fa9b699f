// The internal clipboard on real sheets: what a paste makes by sheet, layer and selected kind; a
// copy pasted on its own sheet and on another; the buffers' rules (negative places, the right
// edge, a number's digits and spine link); the record a copy takes; the full table.
#include <QColor>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "EditingFixture.h"

using namespace editing_test;

namespace {

// The tuple holds references into `f`, so compare it at once and don't keep it past the record.
// Records of several kinds are passed as their TextFormat part; what a kind adds (Caption,
// ListFile, Value, Digits, SheetCode) is outside the tuple and has to be compared separately.
auto FormatFields(const TextFormat& f)
{
    return std::tie(f.FontName, f.FontSize, f.FontBold, f.FontItalic, f.FontStrikethru, f.FontUnderline, f.ForeColor,
                    f.BackStyle, f.BorderStyle, f.BackColor, f.Alignment, f.Top, f.Left, f.Width, f.Height);
}

// The arguments come left first, then top. The fields are given visible, non-default-looking
// values so that a field dropped between buffer, record and buffer again shows up in a
// FormatFields comparison.
TextFormat Look(int16_t left, int16_t top)
{
    TextFormat f;
    f.FontName = "DejaVu Sans";
    f.FontSize = 11;
    f.FontItalic = -1;
    f.ForeColor = 0x0000FF;
    f.BackStyle = 1;
    f.BackColor = 0xFFFFFF;
    f.BorderStyle = 1;
    f.Alignment = 2;
    f.Left = left;
    f.Top = top;
    f.Width = 1500;
    f.Height = 400;
    return f;
}

// The order matters to the paste test: its `before` array of five counters runs parallel to this
// list, and its loops count to 5. A kind added here needs those bounds changed too.
constexpr ObjectArray Arrays[] = {ObjectArray::OBJ, ObjectArray::OBJIN, ObjectArray::FCHAR, ObjectArray::FNUM,
                                  ObjectArray::Pic};

// Labels for SCOPED_TRACE, so a failure inside a loop over the arrays tells which kind was being
// handled.
const char* ArrayName(ObjectArray a)
{
    switch (a) {
    case ObjectArray::OBJ: return "OBJ";
    case ObjectArray::OBJIN: return "OBJIN";
    case ObjectArray::FCHAR: return "FCHAR";
    case ObjectArray::FNUM: return "FNUM";
    case ObjectArray::Pic: return "Pic";
    default: return "none";
    }
}

class Clipboard : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        red_ = PictureFile("red.png", QColor(255, 0, 0));
    }

    // Every buffer filled, each distinct.
    void FillBuffers()
    {
        // The cast assigns only the TextFormat part; the caption and the fields special to the
        // kind keep their old values until the lines below set them.
        static_cast<TextFormat&>(G.ClipText) = Look(100, 200);
        G.ClipText.Caption = "Pasted text";
        static_cast<TextFormat&>(G.ClipFchar) = Look(300, 400);
        G.ClipFchar.Caption = "Pasted value";
        G.ClipFchar.ListFile = "/lists/titles.txt";
        static_cast<TextFormat&>(G.ClipFnum) = Look(500, 600);
        G.ClipFnum.Value = 12;
        G.ClipFnum.Digits = 3;
        G.ClipPic = PicRec{0, red_, 700, 800, 900, 900, 2};
    }

    // Path of the picture file made in SetUp, used both for picture records and for the picture
    // buffer.
    std::string red_;
};

// --- what a paste makes ---

struct Decision {
    const char* name;
    // Kind of the sheet that gets the focus, and so the paste.
    int16_t kind;
    // With the toggle at 0 and the layer button enabled, a text on the double cover or the paper
    // jacket goes to the Pictext layer. Either condition missing, as in "jacket_text_button_off",
    // sends it to the sheet layer.
    int16_t layerToggle;
    bool layerButton;
    // In these rows objKind 0 is a text, 1 a picture and 2 a field. fieldKind then chooses between
    // a character field (1) and a numeric one (2); with 3 a field paste makes nothing.
    int16_t objKind, fieldKind;
    ObjectArray made;   // None: nothing
};

// The four sheets are built once and shared by the rows, so objects and counters pile up from row
// to row. That is why the checks compare each counter with its value just before the paste and not
// with a fixed number.
TEST_F(Clipboard, PasteMakesTheSelectedKindOnTheLayerBeingEdited)
{
    FillBuffers();
    PictFold& simple = Build(SimpleCover);
    PictFold& dbl = Build(DoubleCover);
    PictFold& jacket = Build(PaperJacket);
    PictFold& cd = Build(CdRomLabel);
    // The explicit return type makes the lambda hand back the sheet itself; a deduced one would be
    // a PictFold by value. A kind other than the first three falls through to the CD-ROM label.
    auto sheetOf = [&](int16_t kind) -> PictFold& {
        return kind == SimpleCover ? simple : kind == DoubleCover ? dbl : kind == PaperJacket ? jacket : cd;
    };
    // Same toggle and button, different result: a picture on the double cover's Pictext layer
    // makes nothing, while on the paper jacket it makes a Pic. The numeric field row shows that
    // the Pictext layer does not divert a field: it is still an FNUM.
    const Decision rows[] = {
        {"simple_text", SimpleCover, 1, false, 0, 3, ObjectArray::OBJ},
        {"simple_text_toggle_0", SimpleCover, 0, false, 0, 3, ObjectArray::OBJ},
        {"double_text_pictext", DoubleCover, 0, true, 0, 3, ObjectArray::OBJIN},
        {"double_text_sheet_layer", DoubleCover, 1, true, 0, 3, ObjectArray::OBJ},
        {"jacket_text_pictext", PaperJacket, 0, true, 0, 3, ObjectArray::OBJIN},
        {"jacket_text_button_off", PaperJacket, 0, false, 0, 3, ObjectArray::OBJ},
        {"double_picture_pictext", DoubleCover, 0, true, 1, 0, ObjectArray::None},
        {"double_picture_sheet_layer", DoubleCover, 1, true, 1, 0, ObjectArray::Pic},
        {"jacket_picture_pictext", PaperJacket, 0, true, 1, 0, ObjectArray::Pic},
        {"simple_picture_toggle_0", SimpleCover, 0, false, 1, 0, ObjectArray::Pic},
        {"cdrom_character_field", CdRomLabel, 1, false, 2, 1, ObjectArray::FCHAR},
        {"double_numeric_field_pictext", DoubleCover, 0, true, 2, 2, ObjectArray::FNUM},
        {"field_of_no_kind", SimpleCover, 1, false, 2, 3, ObjectArray::None},
        {"no_kind", SimpleCover, 1, false, 5, 3, ObjectArray::None},
    };
    for (const Decision& row : rows) {
        SCOPED_TRACE(row.name);
        PictFold& sheet = sheetOf(row.kind);
        sheet.SetFocus();
        // The paste goes to the active sheet. If the focus had not moved, the checks below would
        // look for the new element on the wrong sheet, so the test stops here.
        ASSERT_EQ(PictFold::ActiveSheet(Main()), &sheet);
        G.LayerToggleState = row.layerToggle;
        Main().SSCommand2.Enabled(row.layerButton);
        G.ObjKind = row.objKind;
        G.FieldKind = row.fieldKind;
        // The commands are switched on again because the previous row left them off; otherwise the
        // AllOff check at the end could pass without the paste doing anything.
        Main().Medit.Enabled(true);
        Main().copyobj.Enabled(true);
        Main().Pasteobj.Enabled(true);
        int16_t before[5];
        for (int a = 0; a < 5; ++a)
            before[a] = *CounterOf(Arrays[a]);

        Procs().ClipPaste(Main());

        // All five counters are checked, not just the expected one. For "double_text_pictext"
        // OBJIN must rise by 1 and the other four stay; for a row with None none may move.
        for (int a = 0; a < 5; ++a) {
            SCOPED_TRACE(ArrayName(Arrays[a]));
            const bool made = Arrays[a] == row.made;
            ASSERT_EQ(*CounterOf(Arrays[a]), before[a] + (made ? 1 : 0));
            if (made) {
                // A counter is also the last index given out, so after the paste its value is the
                // index of the new element.
                rt::Control* element = ElementOf(sheet, Arrays[a], *CounterOf(Arrays[a]));
                ASSERT_NE(element, nullptr);
                // Enabled and Visible read back as -1 for true and 0 for false.
                EXPECT_EQ(element->Visible(), -1);
                EXPECT_EQ(element->Tag(), std::to_string(*CounterOf(Arrays[a])));
            }
        }
        // Every paste ends with the edit commands off, one that made nothing too.
        EXPECT_EQ(EditStatesOf(Main()), AllOff);
    }
}

// --- a copy pasted ---

struct OnOneSheet {
    ObjectArray array;
    // The index differs from kind to kind, so a lookup in the wrong table does not happen to find
    // a record at the same index.
    int index;
    int16_t layerToggle;
};

// Each kind is pressed, copied and pasted on the sheet it came from. The paste is not offset, so
// the new object covers the old one exactly and only the stacking order tells them apart.
TEST_F(Clipboard, CopyThenPasteOnOneSheetLaysTheNewObjectOnTheCopiedOneInFront)
{
    PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300);
    PutObject(ObjectArray::OBJIN, 2, DoubleCover, 300, 2100);
    PutObject(ObjectArray::FCHAR, 3, DoubleCover, 300, 1500);
    PutObject(ObjectArray::FNUM, 4, DoubleCover, 300, 2700);
    PutPicture(5, DoubleCover, red_, 3000, 300);
    PictFold& sheet = Build(DoubleCover, 1);
    const OnOneSheet rows[] = {
        {ObjectArray::OBJ, 1, 1}, {ObjectArray::OBJIN, 2, 0}, {ObjectArray::FCHAR, 3, 1},
        {ObjectArray::FNUM, 4, 0}, {ObjectArray::Pic, 5, 1},
    };
    for (const OnOneSheet& row : rows) {
        SCOPED_TRACE(ArrayName(row.array));
        // The Pictext box lies over the sheet layer: shown only to reach its own texts.
        sheet.Pictext.Visible(row.array == ObjectArray::OBJIN);
        rt::Control& copied = *ElementOf(sheet, row.array, row.index);
        Press(copied);
        G.LayerToggleState = row.layerToggle;
        Main().SSCommand2.Enabled(true);
        // Paste is turned off first, so finding it on afterwards proves that the copy enabled it.
        Main().Pasteobj.Enabled(false);
        ASSERT_TRUE(Procs().ClipCopy(Main()));
        EXPECT_EQ(Main().Pasteobj.Enabled(), -1);

        // Worked out before the paste, since the paste itself raises the counter.
        const int n = *CounterOf(row.array) + 1;
        Procs().ClipPaste(Main());

        ASSERT_EQ(*CounterOf(row.array), n);
        rt::Control* pasted = ElementOf(sheet, row.array, n);
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->Top(), copied.Top());
        EXPECT_EQ(pasted->Left(), copied.Left());
        // Stacking places only compare within one container: Pictext holds the OBJIN texts,
        // CSPicture1 the other kinds. The cast gives both branches of the conditional the same
        // type.
        const rt::Container& container = row.array == ObjectArray::OBJIN ? static_cast<rt::Container&>(sheet.Pictext)
                                                                         : sheet.CSPicture1;
        EXPECT_GT(StackPlace(container, pasted), StackPlace(container, &copied));
        switch (row.array) {
        case ObjectArray::OBJ:
        case ObjectArray::OBJIN: {
            // Both text layers use the same record type, so a reference to the right table lets
            // one set of checks serve both.
            auto& table = row.array == ObjectArray::OBJ ? G.ObjRecs : G.ObjInRecs;
            EXPECT_EQ(FormatFields(*table.Find(n)), FormatFields(*table.Find(row.index)));
            EXPECT_EQ(table.Find(n)->Caption, table.Find(row.index)->Caption);
            EXPECT_EQ(table.Find(n)->SheetCode, DoubleCover);
            EXPECT_EQ(dynamic_cast<rt::Label*>(pasted)->Caption(), table.Find(row.index)->Caption);
            break;
        }
        case ObjectArray::FCHAR: {
            const CharFieldRec& rec = *G.CharFieldRecs.Find(n);
            EXPECT_EQ(FormatFields(rec), FormatFields(*G.CharFieldRecs.Find(row.index)));
            EXPECT_EQ(rec.ListFile, G.CharFieldRecs.Find(row.index)->ListFile);
            EXPECT_EQ(sheet.FCHAR(n)->Caption(), rec.Caption);
            EXPECT_EQ(sheet.FCHAR(n)->AutoSize(), -1) << "a field takes the size of each new value";
            break;
        }
        case ObjectArray::FNUM: {
            const NumFieldRec& rec = *G.NumFieldRecs.Find(n);
            EXPECT_EQ(FormatFields(rec), FormatFields(*G.NumFieldRecs.Find(row.index)));
            // PutObject's number field has value 1 and 2 digits, which the label shows padded as
            // "01".
            EXPECT_EQ(std::tie(rec.Value, rec.Digits), std::make_tuple(int16_t(1), int16_t(2)));
            EXPECT_EQ(sheet.FNUM(n)->Caption(), "01");
            EXPECT_EQ(sheet.FNUM(n)->AutoSize(), -1);
            break;
        }
        case ObjectArray::Pic: {
            const PicRec& rec = *G.PicRecs.Find(n);
            const PicRec& old = *G.PicRecs.Find(row.index);
            EXPECT_EQ(std::tie(rec.SheetCode, rec.FileName, rec.Top, rec.Left, rec.Width, rec.Height, rec.AutoScale),
                      std::tie(old.SheetCode, old.FileName, old.Top, old.Left, old.Width, old.Height, old.AutoScale));
            // The record only names the file; this checks that the image was really loaded into
            // the new element.
            EXPECT_TRUE(sheet.Pic(n)->HasPicture());
            break;
        }
        default:
            break;
        }
        // The copied object stays the selected one, its commands off until the next press.
        EXPECT_EQ(G.CurIndex, row.index);
        EXPECT_EQ(G.SelectedArray, row.array);
        EXPECT_EQ(PictFold::SelectionSheet(Main()), &sheet);
        EXPECT_EQ(EditStatesOf(Main()), AllOff);
    }
}

// The index of a pasted object comes from the project-wide counter of its kind, not from what the
// target sheet holds, and the new record carries the target sheet's code.
TEST_F(Clipboard, ACopyFromTheSimpleCoverPastesOnTheCdRomLabelWithTheProjectsNextIndex)
{
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 300, 300);
    PutPicture(2, SimpleCover, red_, 3000, 300);
    PictFold& simple = Build(SimpleCover, 1);
    PictFold& cd = Build(CdRomLabel, 1);
    // The counters are put past the records that exist. The next text must then be 6 + 1 = 7 and
    // the next picture 4 + 1 = 5, although lower indexes have no record.
    G.ObjCount = 6;   // texts of other sheets, some deleted
    G.PicCount = 4;
    for (ObjectArray array : {ObjectArray::OBJ, ObjectArray::Pic}) {
        SCOPED_TRACE(ArrayName(array));
        simple.SetFocus();
        Press(*ElementOf(simple, array, array == ObjectArray::OBJ ? 1 : 2));
        ASSERT_TRUE(Procs().ClipCopy(Main()));
        // The focus moves between copy and paste: the copy takes the pressed object of the simple
        // cover, the paste lands on whichever sheet is active then.
        cd.SetFocus();
        Procs().ClipPaste(Main());
        const int n = array == ObjectArray::OBJ ? 7 : 5;
        EXPECT_EQ(*CounterOf(array), n);
        EXPECT_NE(ElementOf(cd, array, n), nullptr);
        EXPECT_EQ(ElementOf(simple, array, n), nullptr);
        // Only the chosen branch is evaluated, so the table of the other kind is not looked up at
        // an index it may lack.
        EXPECT_EQ(array == ObjectArray::OBJ ? G.ObjRecs.Find(n)->SheetCode : G.PicRecs.Find(n)->SheetCode, CdRomLabel);
    }
}

// A cut is ClipCopy followed by OBJDEL. Every kind starts at index 1, and since deleting does not
// lower the counter, the object comes back as index 2.
TEST_F(Clipboard, CutThenPasteGivesTheObjectBackWithANewIndex)
{
    PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300);
    PutObject(ObjectArray::OBJIN, 1, DoubleCover, 300, 2100);
    PutObject(ObjectArray::FCHAR, 1, DoubleCover, 300, 1500);
    PutObject(ObjectArray::FNUM, 1, DoubleCover, 300, 2700);
    PutPicture(1, DoubleCover, red_, 3000, 300);
    PictFold& sheet = Build(DoubleCover, 1);
    Main().SSCommand2.Enabled(true);
    for (ObjectArray array : Arrays) {
        SCOPED_TRACE(ArrayName(array));
        const bool pictext = array == ObjectArray::OBJIN;
        sheet.Pictext.Visible(pictext);
        G.LayerToggleState = pictext ? 0 : 1;
        Press(*ElementOf(sheet, array, 1));
        // The tables are kept from before the cut because OBJDEL frees record 1, and the pasted
        // record has to be compared with what it held until then.
        const ProjectTables before = G.Tables();

        // Cut: the copy first, the deletion only once the copy took the object.
        ASSERT_TRUE(Procs().ClipCopy(Main()));
        Procs().OBJDEL(Main());
        ASSERT_EQ(ElementOf(sheet, array, 1), nullptr);
        Procs().ClipPaste(Main());

        ASSERT_EQ(*CounterOf(array), 2);
        ASSERT_NE(ElementOf(sheet, array, 2), nullptr);
        // The cut record is free, its index taken; the pasted one has what the cut one had.
        switch (array) {
        case ObjectArray::OBJ:
        case ObjectArray::OBJIN: {
            auto& table = pictext ? G.ObjInRecs : G.ObjRecs;
            // Picked by the same `pictext` flag as the live table above; the two choices have to
            // stay in step or different layers would be compared.
            const TextRec& old = *(pictext ? before.ObjInRecs : before.ObjRecs).Find(1);
            EXPECT_TRUE(IsFree(*table.Find(1)));
            EXPECT_EQ(table.Find(2)->Caption, old.Caption);
            EXPECT_EQ(FormatFields(*table.Find(2)), FormatFields(old));
            break;
        }
        case ObjectArray::FCHAR: {
            const CharFieldRec& old = *before.CharFieldRecs.Find(1);
            const CharFieldRec& rec = *G.CharFieldRecs.Find(2);
            EXPECT_TRUE(IsFree(*G.CharFieldRecs.Find(1)));
            EXPECT_EQ(std::tie(rec.Caption, rec.ListFile), std::tie(old.Caption, old.ListFile));
            EXPECT_EQ(FormatFields(rec), FormatFields(old));
            break;
        }
        case ObjectArray::FNUM: {
            const NumFieldRec& old = *before.NumFieldRecs.Find(1);
            const NumFieldRec& rec = *G.NumFieldRecs.Find(2);
            EXPECT_TRUE(IsFree(*G.NumFieldRecs.Find(1)));
            EXPECT_EQ(std::tie(rec.Value, rec.Digits), std::tie(old.Value, old.Digits));
            EXPECT_EQ(FormatFields(rec), FormatFields(old));
            break;
        }
        // Pic is the only entry of Arrays left for this branch.
        default: {
            const PicRec& old = *before.PicRecs.Find(1);
            const PicRec& rec = *G.PicRecs.Find(2);
            EXPECT_TRUE(IsFree(*G.PicRecs.Find(1)));
            EXPECT_EQ(std::tie(rec.FileName, rec.Top, rec.Left, rec.Width, rec.Height, rec.AutoScale),
                      std::tie(old.FileName, old.Top, old.Left, old.Width, old.Height, old.AutoScale));
            break;
        }
        }
    }

    // Copy one text, press another and cut it: the buffer holds the one cut.
    sheet.Pictext.Visible(false);
    G.LayerToggleState = 1;
    // The sheet is already built, so the new record gets its element by hand: loaded, placed and
    // shown before it can be pressed.
    PutObject(ObjectArray::OBJ, 3, DoubleCover, 300, 3300);
    ASSERT_EQ(sheet.OBJ.Load(3), rt::ElementResult::Ok);
    sheet.OBJ(3)->Move(300, 3300, 1200, 375);
    sheet.OBJ(3)->Visible(true);
    // Text 2 is the one pasted in the loop above, with the caption of the original text 1. The
    // second copy must replace it in the buffer, so the final paste gives "Object 3".
    Press(*sheet.OBJ(2));
    ASSERT_TRUE(Procs().ClipCopy(Main()));
    Press(*sheet.OBJ(3));
    ASSERT_TRUE(Procs().ClipCopy(Main()));
    Procs().OBJDEL(Main());
    Procs().ClipPaste(Main());
    // ObjCount is the index of the text just pasted.
    EXPECT_EQ(G.ObjRecs.Find(G.ObjCount)->Caption, "Object 3");
}

// --- the buffers ---

TEST_F(Clipboard, PasteTakesNegativePlacesToZeroAndKeepsTheObjectWithinTheWindowsWidth)
{
    PictFold& sheet = Build(SimpleCover);
    const float windowWidth = sheet.Width();
    // Guards two things: the row with width 20000 must really be wider than the window, and the
    // width must fit the int16_t it is cast to below.
    ASSERT_LT(windowWidth, 20000);
    struct Row {
        const char* name;
        int16_t top, left, width;
        int16_t wantTop, wantLeft;
    };
    const int16_t w = static_cast<int16_t>(windowWidth);
    // On a window 12000 wide, left 30000 with width 1500 becomes 10500, and with width 20000
    // becomes -8000: the move to the right edge is not followed by another return to zero. A left
    // equal to the window width is kept, so the move applies only beyond it.
    const Row rows[] = {
        {"negative", -120, -40, 1500, 0, 0},
        {"beyond_the_window", 50, 30000, 1500, 50, static_cast<int16_t>(w - 1500)},
        {"wider_than_the_window", 50, 30000, 20000, 50, static_cast<int16_t>(w - 20000)},
        {"at_the_window_edge", 50, w, 1500, 50, w},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Refilled for each row because the paste before it changed the buffers' places.
        FillBuffers();
        G.ClipText.Top = row.top;
        G.ClipText.Left = row.left;
        G.ClipText.Width = row.width;
        G.ClipPic.Top = -5;   // every buffer is set right, whichever kind is pasted
        G.ClipFnum.Left = -7;
        G.ObjKind = 0;
        Procs().ClipPaste(Main());
        rt::Label& label = *sheet.OBJ(G.ObjCount);
        EXPECT_EQ(label.Top(), row.wantTop);
        EXPECT_EQ(label.Left(), row.wantLeft);
        EXPECT_EQ(G.ObjRecs.Find(G.ObjCount)->Left, row.wantLeft);
        EXPECT_EQ(G.ClipText.Top, row.wantTop);
        EXPECT_EQ(G.ClipText.Left, row.wantLeft);
        EXPECT_EQ(G.ClipPic.Top, 0);
        EXPECT_EQ(G.ClipFnum.Left, 0);
    }
}

// The spine link is dropped by the paste, not by the copy: OnFolder is 1 in the source and in the
// buffer, and 0 in the new record.
TEST_F(Clipboard, ANumberPastesWithItsDigitsAndWithoutItsSpineLink)
{
    PutObject(ObjectArray::FNUM, 1, SimpleCover, 300, 300);
    // Changed before Build, so that the sheet's label is made from these values. 7 in 3 digits
    // gives the "007" expected of the copy.
    G.NumFieldRecs.Find(1)->Value = 7;
    G.NumFieldRecs.Find(1)->Digits = 3;
    G.NumFieldRecs.Find(1)->OnFolder = 1;
    PictFold& sheet = Build(SimpleCover, 1);
    Press(*sheet.FNUM(1));
    ASSERT_TRUE(Procs().ClipCopy(Main()));
    EXPECT_EQ(G.ClipFnum.OnFolder, 1) << "the buffer holds the whole record";
    Procs().ClipPaste(Main());
    ASSERT_NE(sheet.FNUM(2), nullptr);
    EXPECT_EQ(sheet.FNUM(2)->Caption(), "007");
    const NumFieldRec& rec = *G.NumFieldRecs.Find(2);
    EXPECT_EQ(std::tie(rec.Value, rec.Digits, rec.OnFolder, rec.SheetCode),
              std::make_tuple(int16_t(7), int16_t(3), int16_t(0), int16_t(SimpleCover)));
}

// With no copy made, the paste still loads an element and raises the counter from 0 to 1. The
// index is used up although its record counts as free.
TEST_F(Clipboard, ANeverFilledBufferPastesAnEmptyObjectWhoseRecordIsFree)
{
    PictFold& sheet = Build(SimpleCover);
    // Nothing has been pressed, so the kind to paste is set directly; 0 is a text.
    G.ObjKind = 0;
    Procs().ClipPaste(Main());
    ASSERT_EQ(G.ObjCount, 1);
    EXPECT_NE(sheet.OBJ(1), nullptr);
    EXPECT_TRUE(IsFree(*G.ObjRecs.Find(1)));
}

// --- what a copy takes ---

TEST_F(Clipboard, CopyTakesTheRecordOfTheObjectPressedWhateverLayerIsEditedAfter)
{
    // Both layers get a text at index 3, so the index alone cannot tell which record to take; the
    // copy has to go by the array that was pressed.
    PutObject(ObjectArray::OBJ, 3, DoubleCover, 300, 300);
    PutObject(ObjectArray::OBJIN, 3, DoubleCover, 300, 2100);
    // Without its own caption this text would also read "Object 3" and the two records could not
    // be told apart.
    G.ObjInRecs.Find(3)->Caption = "On the Pictext layer";
    PutObject(ObjectArray::FCHAR, 4, DoubleCover, 300, 1500);
    PutPicture(5, DoubleCover, red_, 3000, 300);
    PictFold& sheet = Build(DoubleCover, 1);

    // A text of one layer pressed, the other layer edited since: the pressed text's record is taken.
    struct Case {
        ObjectArray pressed;
        // 1 is the sheet layer and 2 the Pictext layer, in each case the opposite of the layer
        // pressed.
        int16_t editLayerAfter;
        const char* taken;
    };
    for (const Case& c : {Case{ObjectArray::OBJ, 2, "Object 3"}, Case{ObjectArray::OBJIN, 1, "On the Pictext layer"}}) {
        SCOPED_TRACE(ArrayName(c.pressed));
        sheet.Pictext.Visible(c.pressed == ObjectArray::OBJIN);
        Press(*ElementOf(sheet, c.pressed, 3));
        // The three variables describe the same layer and are moved together: layer 2 goes with
        // toggle 0 and text layer 0, layer 1 with 1 and 1.
        G.EditLayer = c.editLayerAfter;
        G.LayerToggleState = c.editLayerAfter == 1 ? 1 : 0;
        G.CurTextLayer = c.editLayerAfter == 1 ? 1 : 0;
        ASSERT_TRUE(Procs().ClipCopy(Main()));
        EXPECT_EQ(G.ClipText.Caption, c.taken);
    }
    sheet.Pictext.Visible(false);

    // A character field's record value, not the value stepped into its label since.
    Press(*sheet.FCHAR(4));
    // Only the label changes here. The copy must still give "Object 4", the record's caption.
    sheet.FCHAR(4)->Caption("Stepped value");
    ASSERT_TRUE(Procs().ClipCopy(Main()));
    EXPECT_EQ(G.ClipFchar.Caption, "Object 4");
    EXPECT_EQ(G.ClipFchar.ListFile, "list4.txt");
    // A copy of one kind leaves the other buffers as they were.
    EXPECT_EQ(G.ClipText.Caption, "On the Pictext layer");

    // The object gone since its press: nothing is taken, nothing turned on.
    Press(*sheet.Pic(5));
    // The selection still points at picture 5, but its element no longer exists, which is what
    // ClipCopy has to notice.
    sheet.Pic.Unload(5);
    // The copies above enabled Paste, so it is turned off to show that a failed copy does not turn
    // it on.
    Main().Pasteobj.Enabled(false);
    // Taken by value, so a change to the buffer would show in the comparison below.
    const PicRec before = G.ClipPic;
    EXPECT_FALSE(Procs().ClipCopy(Main()));
    EXPECT_EQ(G.ClipPic.FileName, before.FileName);
    EXPECT_EQ(Main().Pasteobj.Enabled(), 0);
}

TEST_F(Clipboard, AFullTableRefusesThePasteWithOneMessage)
{
    FillBuffers();
    PictFold& sheet = Build(SimpleCover);
    G.ObjKind = 0;
    // Only the counter is set to the limit and no records are made: the refusal depends on the
    // counter alone.
    G.ObjCount = RecordLimit;
    Main().Medit.Enabled(true);
    Procs().ClipPaste(Main());
    EXPECT_EQ(G.ObjCount, RecordLimit);
    // Count includes the template element, so 1 means that no text was loaded.
    EXPECT_EQ(sheet.OBJ.Count(), 1) << "the template alone";
    // An ASSERT, because the next line reads the last box and needs one to exist.
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
    // A refused paste ends like a successful one, with the edit commands off.
    EXPECT_EQ(EditStatesOf(Main()), AllOff);
}

} // namespace
