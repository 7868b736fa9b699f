// Fields inserted and edited on the real sheet windows through the real field dialog, answered as
// a person would (file windows and message boxes scripted), with the list files on disk.
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include "app/Shared.h"
#include "dialogs/FieldSel.h"
#include "sheet/SheetFixture.h"
#include "support/FakeCommonDialog.h"
#include "support/FakeFontDialog.h"
#include "support/Files.h"
#include "support/Modal.h"
#include "support/PersonActions.h"

using namespace sheet_test;

namespace {

// Drives the insert and edit commands for character and numeric fields, then checks the label on
// the sheet, the field's record and the shared counters in G. A test builds a sheet and queues an
// answer with Answer. It then calls InsFChar, InsFNum or editfield, which opens the dialog, and
// the queued answer runs while that call is still in progress. The answer must therefore be queued
// before the command, and the results can be read only after the command returns. The Fields
// overloads turn a record into a comparable tuple, so a refused insert can be checked against a
// freshly constructed record.
auto Fields(const CharFieldRec& r)
{
    return std::tie(r.SheetCode, r.ListFile, r.Caption, r.FontName, r.FontSize, r.FontBold, r.ForeColor, r.BackStyle,
                    r.BorderStyle, r.BackColor, r.Alignment, r.Top, r.Left, r.Width, r.Height);
}

auto Fields(const NumFieldRec& r)
{
    // The tuple holds references, so a temporary such as NumFieldRec{} may be passed only inside
    // the expression that compares it. Value and Digits are part of it, so a typed number left
    // behind in a refused record shows up.
    return std::tie(r.SheetCode, r.Digits, r.Value, r.OnFolder, r.FontName, r.FontSize, r.ForeColor, r.BackStyle,
                    r.BorderStyle, r.BackColor, r.Alignment, r.Top, r.Left, r.Width, r.Height);
}

class FieldOps : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        ResizeRecordTables(TableMoment::Startup);
        // A known wording lets the test of an unsaved list recognise this message box by its exact
        // text.
        G.Messages[Msg::NoListFile] = "No list file";
    }

    // The answers work on the default instances, so a command that opened another FieldSel would
    // not be reached by them.
    static FieldSel& Dlg() { return rt::Default<FieldSel>(); }
    static PictFold& Ops() { return rt::Default<PictFold>(); }

    // The dialog the next operation opens, answered by `answer` once it is up; the answer ends it.
    static void Answer(std::function<void(FieldSel&)> answer)
    {
        // The answer is captured by value because this callback runs after Answer has returned.
        // The callers' own lambdas may capture locals by reference, since the command runs before
        // the test body ends.
        when_modal<QWidget>([answer](QWidget* w) {
            // This is an EXPECT and not an ASSERT: if the window never becomes active, the failure
            // is recorded but the answer still runs and can end the dialog.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            answer(Dlg());
            // An ASSERT that fails inside an answer leaves only that answer, with the dialog still
            // up. Unloading it here lets the waiting command return, so the test fails instead of
            // hanging.
            if (Dlg().IsLoaded()) {
                ADD_FAILURE() << "the dialog is still open";
                Dlg().Unload();
            }
        });
    }

    // The path returned is the one to compare with ListFile, or to hand to the scripted file
    // window.
    std::string List(const char* name, const std::string& bytes)
    {
        const std::string path = MissingFile(name);
        WriteBytes(path, bytes);
        return path;
    }

    FakeCommonDialogGuard files_;
    FakeFontDialogGuard fonts_;
};

// --- a new character field ---

struct CharInsertCase {
    // It becomes part of the test's name, so it must be unique in its table and made of letters,
    // digits and underscores.
    const char* name;
    const char* list;         // bytes of the list opened in the dialog, or null for none
    bool ok;                  // OK, else Cancel
    const char* shown;        // the new label's caption, or null when no field is made
};

void PrintTo(const CharInsertCase& c, std::ostream* os) { *os << c.name; }

class CharInsert : public FieldOps, public ::testing::WithParamInterface<CharInsertCase> {};

TEST_P(CharInsert, MakesTheFieldOnlyWhenOkGivesAValue)
{
    const CharInsertCase& c = GetParam();
    PictFold& sheet = Build(SimpleCover);
    // Four fields are counted though none is on the sheet, so the new index 5 can come only from
    // the counter.
    G.CharFieldCount = 4;
    // An earlier selection is left standing, so that the checks below can see the insertion move
    // CurIndex to 5 and clear the selection.
    G.CurIndex = 2;
    PictFold::SelectArray(ObjectArray::FCHAR);
    G.CurFieldFile = "stale.txt";   // the list of a field pressed before
    if (c.list)
        files_->Choose(List("values.txt", c.list));
    Answer([&](FieldSel& d) {
        if (c.list)
            ASSERT_TRUE(d.Fopen.Choose());
        (c.ok ? d.Command3 : d.Command2).Press();
    });
    Ops().InsFChar(Main());
    EXPECT_EQ(G.CharFieldCount, 5) << "the index is used up either way";
    EXPECT_EQ(G.CurIndex, 5);
    EXPECT_EQ(PictFold::SelectionSheet(Main()), nullptr) << "the insertion selects nothing";
    // The record exists even after Cancel, because the index is used up, so it can be dereferenced
    // before the outcome is known.
    const CharFieldRec& rec = *G.CharFieldRecs.Find(5);
    if (!c.shown) {
        EXPECT_EQ(sheet.FCHAR(5), nullptr);
        EXPECT_EQ(Fields(rec), Fields(CharFieldRec{})) << "the record stays fresh";
        return;
    }
    ASSERT_NE(sheet.FCHAR(5), nullptr);
    rt::Label& label = *sheet.FCHAR(5);
    EXPECT_EQ(label.Caption(), c.shown);
    EXPECT_EQ(rec.Caption, c.shown);
    EXPECT_EQ(rec.ListFile, MissingFile("values.txt"));
    EXPECT_EQ(G.CurFieldFile, rec.ListFile);
    EXPECT_EQ(rec.SheetCode, SimpleCover);
    EXPECT_EQ(label.Visible(), -1);
    EXPECT_EQ(label.AutoSize(), -1);
    EXPECT_EQ(label.Tag(), "5");
    // The default format, read back from the label.
    EXPECT_EQ(rec.FontName, "Ms Sans Serif");
    EXPECT_EQ(rec.FontSize, 10);
    EXPECT_EQ(rec.FontBold, -1);
    EXPECT_EQ(rec.ForeColor, 80008);
    EXPECT_EQ(rec.BackStyle, 0);
    EXPECT_EQ(std::make_tuple(rec.Left, rec.Top), std::make_tuple(int16_t(500), int16_t(100)));
    // The label sizes itself to its caption, so the expected width is read from the label and cut
    // to 16 bits as the record stores it.
    EXPECT_EQ(rec.Width, static_cast<int16_t>(label.Width()));
    EXPECT_GT(rec.Width, 0);
}

// A value ends at a comma as well as at the end of a line: "First, Second" gives "First". In the
// last case the first line is empty, so OK makes no label although "B" follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharInsert,
    ::testing::Values(CharInsertCase{"cancel", nullptr, false, nullptr},
                      CharInsertCase{"cancel_after_open", "A\r\nB\r\n", false, nullptr},
                      CharInsertCase{"ok_first_value", "First, Second\r\nThird\r\n", true, "First"},
                      CharInsertCase{"ok_empty_first_item", "\r\nB\r\n", true, nullptr}),
    [](const ::testing::TestParamInfo<CharInsertCase>& info) { return std::string(info.param.name); });

TEST_F(FieldOps, ANewCharacterFieldWantsItsListSavedBeforeOk)
{
    PictFold& sheet = Build(SimpleCover);
    const std::string saved = MissingFile("typed.txt");
    // The file window is scripted before the dialog opens; the name is used up later, when Fsave
    // asks for it.
    files_->Choose(saved);
    Answer([&](FieldSel& d) {
        d.Text2.Text("Ann\r\nBob\r\n");
        d.Command3.Press();
        // Checked inside the answer, while the dialog is still open: the first OK must be refused
        // with one box and leave the dialog usable for the save and the second OK.
        EXPECT_EQ(boxes_->Count(), 1u);
        EXPECT_EQ(boxes_->Last().Text, "No list file");
        ASSERT_TRUE(d.Fsave.Choose());
        d.Command3.Press();
    });
    Ops().InsFChar(Main());
    ASSERT_NE(sheet.FCHAR(1), nullptr);
    EXPECT_EQ(sheet.FCHAR(1)->Caption(), "Ann");
    EXPECT_EQ(ReadBytes(saved), "Ann\r\nBob\r\n");
}

TEST_F(FieldOps, AFullTableIsRefusedBeforeTheDialog)
{
    Build(SimpleCover);
    for (bool numeric : {false, true}) {
        SCOPED_TRACE(numeric);
        // Boxes from the character pass would otherwise be counted in the numeric one.
        boxes_->Clear();
        // A reference, so the assignment sets the real counter and the later check reads back what
        // the command left there.
        int16_t& counter = numeric ? G.NumFieldCount : G.CharFieldCount;
        counter = RecordLimit;
        // A dialog that opened anyway would be closed here, and the test fails.
        QTimer guard;
        // The timer can fire only while an event loop runs, as a modal dialog's would. When the
        // command refuses at once, the timer is destroyed at the end of the pass without firing.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (Dlg().IsLoaded()) {
                ADD_FAILURE() << "the dialog opened";
                Dlg().Unload();
            }
        });
        guard.start(1000);
        if (numeric)
            Ops().InsFNum(Main());
        else
            Ops().InsFChar(Main());
        EXPECT_EQ(counter, RecordLimit);
        ASSERT_EQ(boxes_->Count(), 1u);
        EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
        EXPECT_NE(boxes_->Last().Text.find("32767"), std::string::npos);
    }
}

// --- a new numeric field ---

struct NumInsertCase {
    const char* name;
    const char* typed;    // the number box at OK, or null to leave it as shown
    int digits;           // the digit option clicked first, or 0
    const char* shown;    // the label, or null when no field is made
    int16_t value;
};

void PrintTo(const NumInsertCase& c, std::ostream* os) { *os << c.name; }

class NumInsert : public FieldOps, public ::testing::WithParamInterface<NumInsertCase> {};

TEST_P(NumInsert, TakesTheNumberTypedNeverZero)
{
    const NumInsertCase& c = GetParam();
    PictFold& sheet = Build(SimpleCover);
    Answer([&](FieldSel& d) {
        // The null at place 0 lets the digit count serve as the index: 3 picks Option3. A count of
        // 0 means no click and must not be dereferenced.
        rt::OptionButton* options[] = {nullptr, &d.Option1, &d.Option2, &d.Option3, &d.Option4};
        if (c.digits)
            click_mark(*options[c.digits]);
        if (c.typed)
            d.Text1.Text(c.typed);
        d.Command3.Press();
    });
    Ops().InsFNum(Main());
    const NumFieldRec& rec = *G.NumFieldRecs.Find(1);
    // Zero, an empty box and "abc" all end here: none gives a usable number, so there is no label
    // and the record equals a new one.
    if (!c.shown) {
        EXPECT_EQ(sheet.FNUM(1), nullptr);
        EXPECT_EQ(Fields(rec), Fields(NumFieldRec{}));
        return;
    }
    ASSERT_NE(sheet.FNUM(1), nullptr);
    EXPECT_EQ(sheet.FNUM(1)->Caption(), c.shown);
    EXPECT_EQ(rec.Value, c.value);
    EXPECT_EQ(rec.SheetCode, SimpleCover);
}

// Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. "12x" is read up to the letter.
// The minus sign is not counted among the digits: -5 in three digits is "-005".
INSTANTIATE_TEST_SUITE_P(
    Cases, NumInsert,
    ::testing::Values(NumInsertCase{"untouched", nullptr, 0, "1", 1}, NumInsertCase{"seven_3_digits", "7", 3, "007", 7},
                      NumInsertCase{"zero", "0", 0, nullptr, 0}, NumInsertCase{"empty", "", 0, nullptr, 0},
                      NumInsertCase{"letters", "abc", 0, nullptr, 0}, NumInsertCase{"half_down", "2.5", 0, "2", 2},
                      NumInsertCase{"half_up", "3.5", 0, "4", 4}, NumInsertCase{"trailing_letter", "12x", 2, "12", 12},
                      NumInsertCase{"negative_3_digits", "-5", 3, "-005", -5}),
    [](const ::testing::TestParamInfo<NumInsertCase>& info) { return std::string(info.param.name); });

TEST_F(FieldOps, CancelOfANumericFieldMakesNothing)
{
    PictFold& sheet = Build(SimpleCover);
    Answer([](FieldSel& d) {
        click_mark(d.Check2);   // written at once; the fresh record drops it
        d.Command2.Press();
    });
    Ops().InsFNum(Main());
    EXPECT_EQ(sheet.FNUM(1), nullptr);
    EXPECT_EQ(Fields(*G.NumFieldRecs.Find(1)), Fields(NumFieldRec{}));
}

// --- editing the field pressed ---

TEST_F(FieldOps, EditingACharacterFieldShowsItsListsFirstValue)
{
    const std::string first = List("first.txt", "One\r\nTwo\r\n");
    const std::string other = List("other.txt", "Uno\r\nDos\r\n");
    PutObject(ObjectArray::FCHAR, 1, SimpleCover, 300, 300, 0, first);
    G.CharFieldRecs.Find(1)->Caption = "One";
    PictFold& sheet = Build(SimpleCover, 1);
    rt::Label& label = *sheet.FCHAR(1);
    // The order matters: the label is moved off its first value, the click makes field 1 the one
    // to edit, and the answer is queued before editfield opens the dialog. A label that still says
    // "Two" afterwards was not refreshed.
    auto edit = [&](std::function<void(FieldSel&)> answer) {
        label.Caption("Two");   // stepped
        sheet.FCHAR_Click(1);
        Answer(std::move(answer));
        Ops().editfield(Main());
    };

    // Cancel: the first value again, in the format the record now holds.
    edit([](FieldSel& d) {
        EXPECT_EQ(d.Text2.Text(), "One\r\nTwo\r\n");
        // The mark reaches the record at once and Cancel does not take it back, which is why the
        // border is 1 below.
        click_mark(d.Check2);
        d.Command2.Press();
    });
    EXPECT_EQ(label.Caption(), "One");
    EXPECT_EQ(label.BorderStyle(), 1);
    EXPECT_EQ(G.CharFieldRecs.Find(1)->BorderStyle, 1);

    // Another list opened: its first value.
    files_->Choose(other);
    edit([](FieldSel& d) {
        ASSERT_TRUE(d.Fopen.Choose());
        d.Command3.Press();
    });
    EXPECT_EQ(label.Caption(), "Uno");
    EXPECT_EQ(G.CharFieldRecs.Find(1)->ListFile, other);

    // Its first line emptied: the field keeps its value, so that it stays live.
    edit([](FieldSel& d) {
        // OK writes the text back to the opened list without a press of Fsave, so the file loses
        // its first value while label and record keep "Uno".
        d.Text2.Text("\r\nDos\r\n");
        d.Command3.Press();
    });
    EXPECT_EQ(label.Caption(), "Uno");
    EXPECT_EQ(G.CharFieldRecs.Find(1)->Caption, "Uno");
    EXPECT_EQ(ReadBytes(other), "\r\nDos\r\n");

    // Its list gone: an empty box, and the old value kept.
    std::filesystem::remove(other);
    edit([](FieldSel& d) {
        EXPECT_EQ(d.Text2.Text(), "");
        d.Command2.Press();
    });
    EXPECT_EQ(label.Caption(), "Uno");
    EXPECT_EQ(boxes_->Count(), 0u) << "a list not there is no error";
}

TEST_F(FieldOps, EditingANumericFieldKeepsItsNumber)
{
    PutObject(ObjectArray::FNUM, 1, SimpleCover, 300, 300);
    NumFieldRec& rec = *G.NumFieldRecs.Find(1);
    rec.Value = 42;
    rec.Digits = 3;
    rec.Alignment = 7;   // no option preset for it
    PictFold& sheet = Build(SimpleCover, 1);
    rt::Label& label = *sheet.FNUM(1);
    ASSERT_EQ(label.Caption(), "042");
    // Differs from the record's 7, so the final check can tell which of the two the label took.
    G.TextAlignment = 2;

    struct Step {
        const char* typed;   // null: the box as shown
        bool ok;
        int16_t value;
        const char* shown;
    };
    // The step that changes the number comes last, because the four before it, and the opening
    // text of each step, rely on the value still being 42. Zero and an empty box are accepted by
    // OK but leave 42 in place.
    for (const Step& s : {Step{nullptr, true, 42, "042"}, Step{"0", true, 42, "042"}, Step{"", true, 42, "042"},
                          Step{"12", false, 42, "042"}, Step{"12", true, 12, "012"}}) {
        SCOPED_TRACE(s.typed ? s.typed : "as shown");
        label.Caption("077");   // stepped
        sheet.FNUM_Click(1);
        // Filled in by the answer, so it stays empty, and the check on it fails, if the dialog
        // never opens.
        std::string opened;
        Answer([&](FieldSel& d) {
            opened = d.Text1.Text();
            if (s.typed)
                d.Text1.Text(s.typed);
            (s.ok ? d.Command3 : d.Command2).Press();
        });
        Ops().editfield(Main());
        EXPECT_EQ(opened, "042") << "the field's own number in its digits";
        EXPECT_EQ(rec.Value, s.value);
        EXPECT_EQ(label.Caption(), s.shown) << "its own number again, not the stepped one";
    }
    EXPECT_EQ(label.Alignment(), 2) << "what TextAlignment held";
}

} // namespace
