// The field dialog driven as the field commands drive it: the shared state and the record set, the
// dialog touched and preset, shown modally and answered as a person would (font, colour and file
// windows and message boxes scripted), then the record, the shared state and the list file on disk
// read after it closed.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "dialogs/FieldSel.h"
#include "dialogs/ValueList.h"
#include "runtime/TextFile.h"
#include "sheet/SheetFixture.h"
#include "support/FakeColorDialog.h"
#include "support/FakeCommonDialog.h"
#include "support/FakeFontDialog.h"
#include "support/Files.h"
#include "support/Modal.h"
#include "support/PersonActions.h"
#include "support/UnwritableFolder.h"

namespace {

// Runs the field dialog for character fields, which keep a list of values in a file, and for
// numeric fields, which keep a number and its digits. A test fills the shared state and the
// record, loads the dialog through Character or Numeric, and then calls Run, whose function acts
// as the person and ends the dialog. Answers for the font, colour and file windows have to be
// queued before the action that opens them. Many controls write to the record at once and Cancel
// does not undo them, so the tests check values both while the dialog is open and after it has
// closed.
class FieldDialog : public sheet_test::SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // Numbered texts let a check tell which message was used: "M42" can only be entry 42.
        // Index 0 is left alone.
        for (size_t i = 1; i < G.Messages.size(); ++i)
            G.Messages[i] = "M" + std::to_string(i);
        for (size_t i = 1; i < G.ToolTips.size(); ++i)
            G.ToolTips[i] = "T" + std::to_string(i);
        // Has to come after the loop, which would overwrite it with a plain number text.
        G.Messages[Msg::TextFileFilter] = "Text (*.txt)|*.txt|All files (*.*)|*.*";
        printers_->fonts = {"DejaVu Sans", "DejaVu Serif"};
        ResizeRecordTables(TableMoment::Startup);   // records stay where they are while a test runs
    }

    static FieldSel& Dlg() { return rt::Default<FieldSel>(); }

    // Character field n as its insertion (no list yet) or its edit (its list) sets the dialog up;
    // builds the dialog.
    static FieldSel& Character(int16_t n, const std::string& list = "")
    {
        // The state is complete before Load, because the load picks the layout by the field kind
        // and reads the list named here.
        G.FieldKind = 1;
        G.CurIndex = n;
        // The count is raised to n but not lowered, so setting up field 1 after field 3 keeps all
        // three.
        G.CharFieldCount = std::max(G.CharFieldCount, n);
        // Only the list's name is replaced. Colours and other values that a test gave the record
        // beforehand reach the dialog.
        G.CharFieldRecs.Grow(n)->ListFile = list;
        G.CurFieldFile = list;
        Dlg().Load();
        return Dlg();
    }

    // Makes the record if needed and returns it in place. Tests hold this reference while Numeric
    // calls Num again for the same field, so growing must neither move the record nor reset it.
    static NumFieldRec& Num(int16_t n)
    {
        G.NumFieldCount = std::max(G.NumFieldCount, n);
        return *G.NumFieldRecs.Grow(n);
    }

    // Numeric field n as its insertion (a fresh record) or its edit sets the dialog up.
    static FieldSel& Numeric(int16_t n)
    {
        G.FieldKind = 2;
        G.CurIndex = n;
        // Called for its effect: the record must exist before the load reads it. Values set
        // earlier stay, which makes this an edit rather than an insertion.
        Num(n);
        Dlg().Load();
        return Dlg();
    }

    // Shows the dialog modally; `answer` ends it with OK or Cancel.
    static void Run(const std::function<void(FieldSel&)>& answer) { run_dialog<FieldSel>(Dlg(), answer); }

    // Names a place in the test's own folder; it creates nothing there.
    std::string Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

    // The three guards take scripted answers for their windows. Answers are used in the order they
    // were queued, so a test's queue must match the order of its clicks.
    FakeFontDialogGuard fonts_;
    FakeColorDialogGuard colours_;
    FakeCommonDialogGuard files_;
};

// --- value lists through the dialog ---

struct ListCase {
    const char* name;
    const char* bytes;    // the list file before
    const char* typed;    // the list box's new text, or null to leave it as loaded
    const char* shown;    // the list box after the load
    const char* written;  // the file after OK, every time
    // What ValueList::ReadAll finds in the written file, where a quoted comma belongs to the value
    // and a bare one separates two.
    std::vector<std::string> values;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that is a googletest fixture already;
// TestWithParam would bring in a second Test base.
class FieldDialogList : public FieldDialog, public ::testing::WithParamInterface<ListCase> {};

// What a list shows, what OK writes, and that opening and confirming again changes no byte.
TEST_P(FieldDialogList, OkWritesWhatTheBoxShowsSoThatItReadsBackAsShown)
{
    const ListCase& c = GetParam();
    const std::string list = Path("list.txt");
    WriteBytes(list, c.bytes);
    // In the second round nothing is typed, so OK writes back what the load made of the file from
    // round one. A value that lost its quotes or gained a line end on the way would show here.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        std::string shown;
        Character(1, list);
        Run([&](FieldSel& d) {
            shown = d.Text2.Text();
            if (c.typed && round == 1)
                d.Text2.Text(c.typed);
            d.Command3.Press();
        });
        // Compared in the first round only, since a case that types new text shows that text at
        // the second load.
        if (round == 1) {
            EXPECT_EQ(shown, c.shown);
        }
        EXPECT_EQ(ReadBytes(list), c.written);
        EXPECT_EQ(G.DialogAccepted, -1);
        EXPECT_EQ(G.CurFieldFile, list);
        std::vector<std::string> values;
        // Reads the file independently of the dialog, so a mistake that loading and writing share
        // in the box cannot hide.
        ASSERT_TRUE(ValueList::ReadAll(list, values));
        EXPECT_EQ(values, c.values);
    }
    EXPECT_EQ(boxes_->Count(), 0u);
}

// A comma in the box is part of the value, so "Smith, John" is written in quotes, while a bare
// "a,b" in a file becomes two lines. A missing last line end is added. An empty box still writes
// one line end, which reads back as one empty value, and bare line feeds become carriage return
// and line feed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldDialogList,
    ::testing::Values(
        ListCase{"three_values", "A\r\nB\r\nC\r\n", nullptr, "A\r\nB\r\nC\r\n", "A\r\nB\r\nC\r\n", {"A", "B", "C"}},
        ListCase{"comma_line", "a,b\r\n", nullptr, "a\r\nb\r\n", "a\r\nb\r\n", {"a", "b"}},
        ListCase{"typed_comma", "x\r\n", "Smith, John\r\n007", "x\r\n", "\"Smith, John\"\r\n007\r\n",
                 {"Smith, John", "007"}},
        ListCase{"quoted_kept", "\"Smith, John\"\r\n", nullptr, "Smith, John\r\n", "\"Smith, John\"\r\n",
                 {"Smith, John"}},
        ListCase{"empty_box", "x\r\n", "", "x\r\n", "\r\n", {""}},
        ListCase{"empty_line_inside", "A\r\n\r\nB\r\n", nullptr, "A\r\n\r\nB\r\n", "A\r\n\r\nB\r\n", {"A", "", "B"}},
        ListCase{"lf_only", "A\nB\n", nullptr, "A\r\nB\r\n", "A\r\nB\r\n", {"A", "B"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(FieldDialog, ListsThatCannotBeWrittenOrReadAreReportedAndKeptWhole)
{
    // A list in a folder the user cannot write to: OK and Save report the system's text, the
    // dialog stays open and the old file keeps its bytes.
    const std::string folder = Path("locked");
    std::filesystem::create_directory(folder);
    const std::string list = folder + "/list.txt";
    // Written before the folder is locked; the same bytes are expected at the end.
    WriteBytes(list, "A\r\nB\r\n");
    Character(1, list);
    files_->Choose(folder + "/other.txt");
    // Starts as false and is checked after Run: a failed ASSERT inside the function leaves only
    // that function, and this then still reports the dialog as not seen open.
    bool stayed = false;
    Run([&](FieldSel& d) {
        d.Text2.Text("C\r\n");
        {
            // The block keeps the lock to the two attempts to write, OK and Save.
            UnwritableFolder locked(dir_.path().toStdString(), folder);
            d.Command3.Press();
            ASSERT_EQ(boxes_->Count(), 1u);
            EXPECT_NE(boxes_->Last().Text.find("Permission denied"), std::string::npos) << boxes_->Last().Text;
            EXPECT_NE(boxes_->Last().Text.find(list), std::string::npos);
            EXPECT_EQ(boxes_->Last().Title, "M28");
            // Choose succeeds because the menu entry could be chosen; the failed write shows only
            // in the second message box.
            ASSERT_TRUE(d.Fsave.Choose());
            EXPECT_EQ(boxes_->Count(), 2u);
        }
        stayed = d.IsLoaded() && d.Visible();
        EXPECT_EQ(G.CharFieldRecs.Find(1)->ListFile, list) << "the failed save names no new list";
        EXPECT_EQ(G.CurFieldFile, list);
        d.Command2.Press();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ReadBytes(list), "A\r\nB\r\n");
    // The failed save must not leave an empty or partial new file behind either.
    EXPECT_FALSE(std::filesystem::exists(folder + "/other.txt"));

    // A damaged list (a value past the reader's bound): the load says so and shows nothing, OK
    // will not write over it, and opening it in place of another list changes nothing.
    const std::string damaged = Path("damaged.txt");
    // One character more than the reader accepts, with a good value before it, so a load that kept
    // the readable part would show "A".
    const std::string bytes = "A\r\n" + std::string(rt::MaxReadLength + 1, 'x') + "\r\n";
    WriteBytes(damaged, bytes);
    WriteBytes(Path("good.txt"), "G\r\n");
    // Drops the two boxes of the first half, so that the counts below start from zero.
    boxes_->Clear();
    Character(2, damaged);
    EXPECT_EQ(boxes_->Count(), 1u) << "at load";
    // Save takes the first answer and Open the second, in the order of the clicks below.
    files_->Choose(Path("good.txt"));
    files_->Choose(damaged);
    Run([&](FieldSel& d) {
        EXPECT_EQ(d.Text2.Text(), "");
        d.Command3.Press();
        EXPECT_EQ(boxes_->Count(), 2u);
        EXPECT_NE(boxes_->Last().Text.find(damaged), std::string::npos);
        ASSERT_TRUE(d.IsLoaded());
        // From here on good.txt is the field's list. Opening the damaged file then fails with the
        // third box and leaves that name in place.
        ASSERT_TRUE(d.Fsave.Choose());   // the list saved elsewhere
        ASSERT_TRUE(d.Fopen.Choose());   // the damaged list again
        EXPECT_EQ(boxes_->Count(), 3u);
        EXPECT_EQ(G.CurFieldFile, Path("good.txt"));
        EXPECT_EQ(d.Text2.Text(), "");
        // This OK succeeds, because it writes to good.txt and no longer to the damaged list.
        d.Command3.Press();
    });
    EXPECT_EQ(ReadBytes(damaged), bytes);
    // The box was empty, so the file holds the single line end of an empty list.
    EXPECT_EQ(ReadBytes(Path("good.txt")), "\r\n");
    EXPECT_EQ(G.CharFieldRecs.Find(2)->ListFile, Path("good.txt"));
}

TEST_F(FieldDialog, OkOfANewCharacterFieldWantsAListFileFirst)
{
    // Has no ending on purpose: the default extension of the save window must make it "names.txt".
    const std::string saved = Path("names");
    Character(1);
    files_->Choose(saved);   // Save adds ".txt"
    Run([&](FieldSel& d) {
        EXPECT_EQ(d.Frame1.Visible(), -1);
        EXPECT_EQ(d.Frame2.Visible(), 0);
        EXPECT_EQ(d.Mfile.Enabled(), -1);
        d.Text2.Text("Ann\r\nBob");
        // With no list file named, OK shows a message and keeps the dialog open, so the typed
        // values are not lost.
        d.Command3.Press();
        ASSERT_EQ(boxes_->Count(), 1u);
        EXPECT_EQ(boxes_->Last().Text, "M42");
        EXPECT_EQ(boxes_->Last().Title, "M31");
        EXPECT_EQ(boxes_->Last().Icon, rt::vbInformation);
        ASSERT_TRUE(d.IsLoaded());
        ASSERT_TRUE(d.Fsave.Choose());
        EXPECT_EQ(files_->LastRequest().DefaultExt, "txt");
        EXPECT_TRUE(files_->LastRequest().ConfirmOverwrite);
        // Adds a value after the save, so "Cy" can reach the file only through OK.
        d.Text2.Text("Ann\r\nBob\r\nCy");
        d.Command3.Press();
    });
    EXPECT_EQ(G.CurFieldFile, saved + ".txt");
    EXPECT_EQ(G.CharFieldRecs.Find(1)->ListFile, saved + ".txt");
    EXPECT_EQ(ReadBytes(saved + ".txt"), "Ann\r\nBob\r\nCy\r\n") << "OK writes the box as it then stands";
    // The shared buffer keeps the text as typed, while the file gained a line end after the last
    // value.
    EXPECT_EQ(G.TextBuffer, "Ann\r\nBob\r\nCy");
}

TEST_F(FieldDialog, OpenShowsOnlyTheFileChosenAndACancelledWindowChangesNothing)
{
    WriteBytes(Path("one.txt"), "1a,1b\r\n");
    WriteBytes(Path("two.txt"), "2a\n\n2b\n");
    WriteBytes(Path("list.txt"), "L\r\n");
    Character(3, Path("list.txt"));
    // Left over from an earlier read: text that is appended rather than replaced would carry it
    // into the buffer checked below.
    G.TextFileBuffer = "stale";
    files_->Choose(Path("one.txt"));
    files_->Choose(Path("two.txt"));
    // One cancelled window for Open and one for Save.
    files_->Cancel();
    files_->Cancel();
    Run([&](FieldSel& d) {
        ASSERT_TRUE(d.Fopen.Choose());
        EXPECT_EQ(d.Text2.Text(), "1a\r\n1b\r\n");
        ASSERT_TRUE(d.Fopen.Choose());
        EXPECT_EQ(d.Text2.Text(), "2a\r\n\r\n2b\r\n");
        EXPECT_EQ(G.TextFileBuffer, "2a\r\n\r\n2b\r\n");
        ASSERT_TRUE(d.Fopen.Choose());
        ASSERT_TRUE(d.Fsave.Choose());
        EXPECT_EQ(d.Text2.Text(), "2a\r\n\r\n2b\r\n");
        EXPECT_EQ(G.CurFieldFile, Path("two.txt"));
        d.Command2.Press();
    });
    EXPECT_EQ(G.CharFieldRecs.Find(3)->ListFile, Path("two.txt")) << "Open names the list at once; Cancel keeps it";
    EXPECT_EQ(ReadBytes(Path("one.txt")), "1a,1b\r\n");
    // The box shows the text with carriage returns, but opening alone does not rewrite the file,
    // which keeps its bare line feeds.
    EXPECT_EQ(ReadBytes(Path("two.txt")), "2a\n\n2b\n");
    EXPECT_EQ(ReadBytes(Path("list.txt")), "L\r\n");
    EXPECT_EQ(G.DialogAccepted, 0);
    EXPECT_EQ(G.TextBuffer, "");
}

// --- the numeric layout ---

struct NumberCase {
    const char* typed;   // the number box's text at OK
    int16_t value;       // the record's Value afterwards (it held 42)
};

// The quotes make the empty text visible in a failure message.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class FieldDialogNumber : public FieldDialog, public ::testing::WithParamInterface<NumberCase> {};

// OK stores the box's number, a half rounded to the even one, and never 0: a box without a number
// keeps the field's own.
TEST_P(FieldDialogNumber, OkStoresTheBoxsNumberOrKeepsTheFieldsOwn)
{
    const NumberCase& c = GetParam();
    NumFieldRec& r = Num(1);
    // 42 is a value that none of the typed texts gives, so finding it afterwards means that the
    // field's own number was kept.
    r.Value = 42;
    r.Digits = 3;
    Numeric(1);
    Run([&](FieldSel& d) {
        d.Text1.Text(c.typed);
        d.Command3.Press();
    });
    EXPECT_EQ(r.Value, c.value);
    EXPECT_EQ(r.Digits, 3);
    // The text is passed on just as typed, even when it holds no number.
    EXPECT_EQ(G.NumText, c.typed);
    EXPECT_EQ(G.TextBuffer, c.typed);
    // For "0" the reader must return nothing rather than zero, or value_or would not fall back to
    // 42.
    EXPECT_EQ(FieldNumberOf(c.typed).value_or(42), c.value) << "as the field commands read the number text";
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. "12x" is read up to the letter.
// Cases are named by index, because googletest allows only letters, digits and underscores in a
// test name.
INSTANTIATE_TEST_SUITE_P(Cases, FieldDialogNumber,
                         ::testing::Values(NumberCase{"7", 7}, NumberCase{"0", 42}, NumberCase{"", 42},
                                           NumberCase{"abc", 42}, NumberCase{"2.5", 2}, NumberCase{"3.5", 4},
                                           NumberCase{"12x", 12}, NumberCase{"-5", -5}),
                         [](const ::testing::TestParamInfo<NumberCase>& info) { return "case_" + std::to_string(info.index); });

TEST_F(FieldDialog, ANumberTooLargeForTheFieldIsNoNumber)
{
    // 32767 is the largest int16_t. A larger number counts as none instead of wrapping round to
    // some other value.
    EXPECT_EQ(FieldNumberOf("99999"), std::nullopt);
    EXPECT_EQ(FieldNumberOf("32767"), 32767);
    // The sign is not counted among the digits: three digits for 5, with the minus in front.
    EXPECT_EQ(FormatFieldNumber(-5, 3), "-005");
}

TEST_F(FieldDialog, ANumericFieldKeepsItsNumberAndItsDigits)
{
    // A new field left as it is shown: one digit, the number 1.
    Numeric(1);
    // The fresh record still holds 0, so the 1 in the box is the dialog's own start value, and OK
    // is what stores it.
    Run([](FieldSel& d) {
        EXPECT_EQ(d.Frame2.Visible(), -1);
        EXPECT_EQ(d.Frame1.Visible(), 0);
        EXPECT_EQ(d.Mfile.Enabled(), 0);
        EXPECT_EQ(d.Text1.Text(), "1");
        EXPECT_EQ(d.Option1.Value(), -1);
        d.Command3.Press();
    });
    EXPECT_EQ(Num(1).Value, 1);
    EXPECT_EQ(Num(1).Digits, 1);
    EXPECT_EQ(FormatFieldNumber(Num(1).Value, Num(1).Digits), "1");

    // An edit opens on the field's own number in its digits; a font change alone keeps both.
    NumFieldRec& r = Num(2);
    // Set before the load, which shows 42 in three digits as "042" and ticks the matching option.
    r.Value = 42;
    r.Digits = 3;
    Numeric(2);
    // Accepts the font window without changing anything in it, so the record receives the font
    // that was offered.
    fonts_->Edit();
    Run([](FieldSel& d) {
        EXPECT_EQ(d.Text1.Text(), "042");
        EXPECT_EQ(d.Option3.Value(), -1);
        EXPECT_EQ(d.Option1.Value(), 0);
        d.Command1.Press();
        d.Command3.Press();
    });
    EXPECT_EQ(r.Value, 42);
    EXPECT_EQ(r.Digits, 3);
    EXPECT_EQ(r.FontName, "Arial");

    // A digit option formats the box and writes both at once; Cancel keeps them.
    Numeric(2);
    Run([&](FieldSel& d) {
        click_mark(d.Option4);
        EXPECT_EQ(d.Text1.Text(), "0042");
        EXPECT_EQ(r.Digits, 4);
        // The option must take its number from the box and not from the record: 12 replaces 42.
        // One digit is a least width, so "12" is not cut.
        d.Text1.Text("12");
        click_mark(d.Option1);
        EXPECT_EQ(d.Text1.Text(), "12");
        EXPECT_EQ(r.Value, 12);
        EXPECT_EQ(r.Digits, 1);
        d.Text1.Text("");
        click_mark(d.Option2);
        EXPECT_EQ(d.Text1.Text(), "") << "no number to format";
        EXPECT_EQ(r.Value, 12) << "nor to store";
        d.Command2.Press();
    });
    // The last click found no number but still changed the digits from 1 to 2, and Cancel left
    // that in place.
    EXPECT_EQ(r.Digits, 2);
    EXPECT_EQ(G.DialogAccepted, 0);
    EXPECT_EQ(G.NumText, "");

    // A number longer than the box's four characters is shown whole and kept.
    r.Value = 12345;
    Numeric(2);
    Run([](FieldSel& d) {
        EXPECT_EQ(d.Text1.Text(), "12345");
        d.Command3.Press();
    });
    EXPECT_EQ(r.Value, 12345);
}

TEST_F(FieldDialog, ASpineFieldEndsTheSpineWithTheNumberJustTyped)
{
    // The sheet is open, which the spine box needs: a field counts for the spine only while its
    // sheet is there.
    Build(InsideCover);
    G.FolderText = "Volume";
    NumFieldRec& r = Num(1);
    r.SheetCode = InsideCover;
    r.Value = 42;
    r.Digits = 1;
    r.OnFolder = 1;
    Numeric(1);
    Run([](FieldSel& d) {
        EXPECT_EQ(d.Check1.Value(), rt::vbChecked);
        EXPECT_EQ(d.Check1.Enabled(), -1);
        // Writes three digits and shows 42 as "042". The "7" typed next replaces that text without
        // being formatted.
        click_mark(d.Option3);
        d.Text1.Text("7");   // typed after the digits were chosen: only OK stores it
        d.Command3.Press();
    });
    EXPECT_EQ(r.Value, 7);
    EXPECT_EQ(r.Digits, 3);
    // For a spine field OK formats the number first: 7 in three digits is "007", which the caption
    // then puts after the folder text and a blank.
    EXPECT_EQ(G.NumText, "007");
    EXPECT_EQ(G.FolderCaption, "Volume 007");
    // For a spine field this holds the folder's text, where other numeric fields leave the number
    // text.
    EXPECT_EQ(G.TextBuffer, "Volume");
    EXPECT_EQ(G.InsertKind, 1);
}

TEST_F(FieldDialog, OnlyAnotherLiveSpineFieldTurnsTheSpineBoxOff)
{
    struct Other {
        const char* name;
        int16_t value, onFolder;
        bool closeItsSheet;
        bool enabled;
    };
    // One field may end the spine at a time. The box is off only if another field is marked for
    // the spine, has a number other than 0 and has not lost its sheet; the other three cases each
    // break one of these conditions.
    const Other cases[] = {
        {"live_spine_field", 5, 1, false, false},
        {"cut_spine_field", 0, 1, false, true},
        {"field_off_the_spine", 5, 0, false, true},
        {"spine_field_of_a_closed_sheet", 5, 1, true, true},
    };
    for (const Other& c : cases) {
        SCOPED_TRACE(c.name);
        NumFieldRec& other = Num(1);
        // Clears what the case before left in the record.
        other = NumFieldRec{};
        other.SheetCode = SimpleCover;
        other.Value = c.value;
        other.OnFolder = c.onFolder;
        if (c.closeItsSheet) {
            // Opens the sheet and unloads it again, so the field outlives it. The unload is
            // asserted, as an open sheet would make this case the same as the first.
            Build(SimpleCover, 1);
            G.BlockSheetClose = 0;
            ASSERT_TRUE(PictFold::SheetOfKind(SimpleCover)->Unload());
        }
        Numeric(2);
        // Read straight after the load, before the dialog is shown.
        EXPECT_EQ(Dlg().Check1.Enabled(), c.enabled ? -1 : 0);
        EXPECT_EQ(Dlg().Check1.Value(), rt::vbUnchecked);
        if (c.enabled) {
            Run([](FieldSel& d) {
                click_mark(d.Check1);
                d.Command2.Press();
            });
            EXPECT_EQ(Num(2).OnFolder, 1) << "ticking writes at once; Cancel keeps it";
            // Cancel kept the tick, so it is taken back by hand; otherwise the next case would
            // load with the box ticked.
            Num(2).OnFolder = 0;
        }
        // The case with the box turned off skips Run and leaves the dialog loaded. Unloading makes
        // the next case start with a fresh load.
        Dlg().Unload();
    }
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char text;   // a character key given by its text, or 0
    bool refused;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class FieldDialogKey : public FieldDialog, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FieldDialogKey, NumberBoxTakesDigitsAndBackspaceOnly)
{
    const KeyCase& c = GetParam();
    Numeric(1);
    std::string after;
    Run([&](FieldSel& d) {
        d.Text1.SetFocus();
        // Text set from code does not pass the key check, so the box has content that a refused
        // key can clear.
        d.Text1.Text("12");
        QWidget* box = d.Text1.Widget();
        // QTest has one keyClick for a character and one for a key code. If a text is given, the
        // key code of the case is not used.
        if (c.text)
            QTest::keyClick(box, c.text, c.modifiers);
        else
            QTest::keyClick(box, c.key, c.modifiers);
        after = d.Text1.Text();
        d.Command2.Press();
    });
    if (c.refused) {
        ASSERT_EQ(boxes_->Count(), 1u);
        EXPECT_EQ(boxes_->Last().Text, "M38");
        EXPECT_EQ(boxes_->Last().Title, "M41");
        EXPECT_EQ(boxes_->Last().Icon, rt::vbInformation);
        // A refused key empties the whole box; it is not merely left out of "12".
        EXPECT_EQ(after, "");
    } else {
        EXPECT_EQ(boxes_->Count(), 0u);
        // Enough to tell the outcomes apart, as an accepted key, Backspace included, leaves at
        // least one character.
        EXPECT_NE(after, "");
    }
}

// The keypad digit goes in by key code and modifier. Shift on its own must pass without a message.
// Delete and Left are refused although Backspace is allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldDialogKey,
    ::testing::Values(KeyCase{"digit_0", Qt::Key_0, {}, '0', false}, KeyCase{"digit_9", Qt::Key_9, {}, '9', false},
                      KeyCase{"keypad_5", Qt::Key_5, Qt::KeypadModifier, 0, false},
                      KeyCase{"backspace", Qt::Key_Backspace, {}, 0, false},
                      KeyCase{"shift_alone", Qt::Key_Shift, Qt::ShiftModifier, 0, false},
                      KeyCase{"letter", Qt::Key_A, {}, 'a', true}, KeyCase{"exclamation", Qt::Key_Exclam, {}, '!', true},
                      KeyCase{"delete", Qt::Key_Delete, {}, 0, true}, KeyCase{"left", Qt::Key_Left, {}, 0, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(FieldDialog, APasteIsTakenOnlyWhenItIsAllDigits)
{
    Numeric(1);
    Run([&](FieldSel& d) {
        d.Text1.SetFocus();
        d.Text1.Text("");
        paste_into(d.Text1, "12");
        EXPECT_EQ(d.Text1.Text(), "12");
        EXPECT_EQ(boxes_->Count(), 0u);
        d.Text1.Text("");
        // The digits before the letter are not kept: "12a" leaves the box empty and shows the same
        // message as a refused key.
        paste_into(d.Text1, "12a");
        EXPECT_EQ(d.Text1.Text(), "");
        ASSERT_EQ(boxes_->Count(), 1u);
        EXPECT_EQ(boxes_->Last().Text, "M38");
        d.Command2.Press();
    });
}

// --- format controls, alignment, Cancel ---

TEST_F(FieldDialog, FontsAndColoursWriteTheRecordUnlessTheirWindowIsCancelled)
{
    // Made before the dialog is set up, so the load already finds the white text colour and gives
    // the box a black background.
    CharFieldRec& r = *G.CharFieldRecs.Grow(1);
    r.ForeColor = 0xFFFFFF;
    Character(1);
    EXPECT_EQ(Dlg().Text2.BackColor(), 0) << "white text on black";
    // The queue follows the clicks: the first font window is cancelled and the second answered,
    // then the same for the two colour windows.
    fonts_->Cancel();
    fonts_->Edit([](rt::FontChoice& f) {
        f.Name = "DejaVu Serif";
        f.Size = 10.5f;
        f.Italic = true;
        f.Color = 0;
    });
    colours_->Cancel();
    colours_->Choose(0x00FF00);
    Run([&](FieldSel& d) {
        d.Command1.Press();
        EXPECT_EQ(r.FontName, "") << "a cancelled font window changes nothing";
        EXPECT_EQ(r.ForeColor, 0xFFFFFF);
        d.Command1.Press();
        EXPECT_EQ(r.FontName, "DejaVu Serif");
        EXPECT_EQ(r.FontSize, 10) << "10.5, a half to the even number";
        EXPECT_EQ(r.FontItalic, -1);
        EXPECT_EQ(r.ForeColor, 0);
        EXPECT_EQ(d.Text2.FontName(), "DejaVu Serif");
        EXPECT_EQ(d.Text2.BackColor(), 0xFFFFFF) << "black text on white";

        click_mark(d.Option6);
        // The style changes even though the colour window was cancelled; only the colour stays as
        // it was.
        EXPECT_EQ(r.BackStyle, 1);
        EXPECT_EQ(r.BackColor, 0) << "a cancelled colour window changes no colour";
        // Going back to Option5 makes the next click on Option6 a change again, which opens the
        // colour window a second time.
        click_mark(d.Option5);
        EXPECT_EQ(r.BackStyle, 0);
        click_mark(d.Option6);
        EXPECT_EQ(r.BackColor, 0x00FF00);
        EXPECT_EQ(d.Text2.BackColor(), 0x00FF00);
        click_mark(d.Check2);
        EXPECT_EQ(r.BorderStyle, 1);
        d.Command2.Press();
    });
    EXPECT_EQ(r.BorderStyle, 1) << "Cancel undoes none of it";
    EXPECT_EQ(r.BackStyle, 1);
    ASSERT_EQ(fonts_->Requests().size(), 2u);
    EXPECT_EQ(fonts_->Requests()[0].Font.Name, "Arial");
    EXPECT_FLOAT_EQ(fonts_->Requests()[0].Font.Size, 11.75f);
    EXPECT_EQ(fonts_->Requests()[0].Font.Color, 0xFFFFFF) << "the field's text colour";
    EXPECT_FLOAT_EQ(fonts_->Requests()[0].MaxSize, 72) << "no size limit of its own";
    ASSERT_EQ(colours_->Requests().size(), 2u);
    EXPECT_EQ(colours_->Requests()[1].Color, 0) << "starting from the field's back colour";

    // A numeric field whose text colour is its box's back colour: the box's colour moves off it.
    NumFieldRec& n = Num(1);
    n.Value = 3;
    n.Digits = 1;
    n.ForeColor = 0x0000FF;
    Numeric(1);
    fonts_->Edit([](rt::FontChoice& f) { f.Color = 0x00FF00; });
    Run([&](FieldSel& d) {
        // Gives the box the very colour that the scripted font window returns as text colour.
        d.Text1.BackColor(0x00FF00);
        d.Command1.Press();
        // 0x00FF00 plus 255 is 0x00FFFF, so the number stays readable on its background, while the
        // record keeps the chosen text colour.
        EXPECT_EQ(d.Text1.BackColor(), 0x00FF00 + 255);
        EXPECT_EQ(n.ForeColor, 0x00FF00);
        d.Command2.Press();
    });
}

TEST_F(FieldDialog, PresetsActAsClicksButColorsFromCodeOpensNoWindow)
{
    CharFieldRec& r = *G.CharFieldRecs.Grow(1);
    // A colour that is neither black nor white, so that an unwanted change would show.
    r.BackColor = 0x123456;
    G.TextAlignment = 2;
    FieldSel& d = Character(1);
    EXPECT_EQ(d.Cntr.Value(), -1) << "the load shows the alignment held";
    EXPECT_EQ(d.Lft.Value(), 0);
    // Set from code, the option writes the record just as a click does, but it must not wait for a
    // person in a colour window.
    d.Option6.Value(true);
    d.Check2.Value(rt::vbChecked);
    EXPECT_EQ(r.BackStyle, 1);
    EXPECT_EQ(r.BorderStyle, 1);
    EXPECT_TRUE(colours_->Requests().empty());
    EXPECT_EQ(r.BackColor, 0x123456);
    d.Rgt.Value(true);
    // Alignment is shared state until OK, which copies it to the record, as the last check shows.
    EXPECT_EQ(G.TextAlignment, 1);
    WriteBytes(Path("l.txt"), "v\r\n");
    // OK refuses a character field without a list, so one is named here, after the load.
    G.CurFieldFile = Path("l.txt");
    Run([](FieldSel& dlg) { dlg.Command3.Press(); });
    EXPECT_EQ(r.Alignment, 1);
}

TEST_F(FieldDialog, CancelAndTheCloseButtonGiveNothingBack)
{
    for (bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton);
        // Leftovers of an accepted dialog: the 0 and the empty texts checked below must come from
        // the closing itself.
        G.DialogAccepted = -1;
        G.NumText = "stale";
        G.TextBuffer = "stale";
        Numeric(1);
        Run([&](FieldSel& d) {
            d.Text1.Text("9");
            if (closeButton)
                d.Window()->close();
            else
                d.Command2.Press();
        });
        EXPECT_EQ(G.DialogAccepted, 0);
        EXPECT_EQ(G.TextBuffer, "");
        EXPECT_EQ(G.NumText, "");
        // The typed 9 was not stored, and the fresh record's 0 shows that the suggested 1 was not
        // stored either.
        EXPECT_EQ(Num(1).Value, 0);
    }

    // OK of a layout with no record kind of its own only accepts.
    G.FieldKind = 3;
    G.CurIndex = 1;
    G.TextBuffer = "kept";
    Dlg().Load();
    Run([](FieldSel& d) { d.Command3.Press(); });
    EXPECT_EQ(G.DialogAccepted, -1);
    EXPECT_EQ(G.TextBuffer, "kept");
}

TEST_F(FieldDialog, LoadTakesItsCaptionsAndCentresOnTheScreen)
{
    FieldSel& d = Character(1);
    // Texts are numbered by table and index, so two swapped captions fail as two pairs, each
    // showing the number it got and the one it should have.
    const std::pair<std::string, std::string> captions[] = {
        {d.Caption(), "M4"},          {d.Rgt.Caption(), "T19"},     {d.Lft.Caption(), "T18"},
        {d.Frame2.Caption(), "T25"},  {d.Frame1.Caption(), "T26"},  {d.Command3.Caption(), "M1"},
        {d.Command2.Caption(), "M2"}, {d.Option4.Caption(), "M5"},  {d.Option1.Caption(), "M8"},
        {d.Check1.Caption(), "M9"},   {d.Command1.Caption(), "M10"}, {d.Frame3.Caption(), "M17"},
        {d.Option6.Caption(), "M18"}, {d.Cntr.Caption(), "M19"},    {d.Option5.Caption(), "M20"},
        {d.Check2.Caption(), "M21"},  {d.Frame4.Caption(), "M22"},  {d.Mfile.Caption(), "M23"},
        {d.Fopen.Caption(), "M24"},   {d.Fsave.Caption(), "M25"},
        {d.FontDialog1.Filter, G.Messages[Msg::TextFileFilter]},
    };
    for (const auto& [shown, expected] : captions)
        EXPECT_EQ(shown, expected);
    // Half of what the dialog leaves free on a 19200 by 14400 screen: 6157 from the left and 4845
    // from the top. The 15 units allow for rounding of the position.
    EXPECT_NEAR(d.Left(), (19200 - 6885) / 2, 15);
    EXPECT_NEAR(d.Top(), (14400 - 4710) / 2, 15);
}

} // namespace
