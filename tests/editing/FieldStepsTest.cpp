// Field stepping on the real sheet windows, with list files on disk: the field pressed steps
// through its list or its numbers (shown on every sheet), the character-field pop-up offers Next
// and Previous by the field's place in its list, and the fields of a printed sheet advance after
// each sheet of Print Selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Shared.h"
#include "sheet/SheetFixture.h"
#include "support/Files.h"

using namespace sheet_test;

namespace {

// Steps fields through their list values or numbers and compares what the labels show, the number
// and spine texts in G, and the pop-up's entries. A test fills the record tables with CharField
// and NumField, and only then calls Build, which makes the labels from them. For a single step it
// clicks a field and calls the command on the default PictFold with the main window; MajSel needs
// no click and advances the fields of the active sheet. Steps start from the label's caption and
// change labels and G, while the records keep their own values.
class FieldSteps : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        ResizeRecordTables(TableMoment::Startup);
    }

    std::string List(const char* name, const std::string& bytes)
    {
        const std::string path = MissingFile(name);
        WriteBytes(path, bytes);
        return path;
    }

    void CharField(int16_t n, int16_t kind, const std::string& list, const std::string& caption)
    {
        CharFieldRec& r = *G.CharFieldRecs.Grow(n);
        r.SheetCode = kind;
        r.ListFile = list;
        r.Caption = caption;
        // Taking the larger value lets fields be added in any order without lowering the count.
        G.CharFieldCount = std::max(G.CharFieldCount, n);
    }

    void NumField(int16_t n, int16_t kind, int16_t value, int16_t digits, int16_t onFolder = 0)
    {
        NumFieldRec& r = *G.NumFieldRecs.Grow(n);
        r.SheetCode = kind;
        r.Value = value;
        r.Digits = digits;
        // With 1 here, a step of this field also rewrites G.NumText and G.FolderCaption; with the
        // default 0 both are left alone.
        r.OnFolder = onFolder;
        // The count is the highest index in use, not the number of fields: with fields 1 and 60 it
        // is 60.
        G.NumFieldCount = std::max(G.NumFieldCount, n);
    }

    // What every field shows on its sheet, in index order: character fields, then numbers.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> out;
        // Sheets come in the order of OpenSheets, so the expected lists depend on the order in
        // which a test builds them. Index 0 is passed over on each sheet.
        for (PictFold* sheet : PictFold::OpenSheets()) {
            for (int j : sheet->FCHAR.Indices())
                if (j > 0)
                    out.push_back("c" + std::to_string(j) + "=" + sheet->FCHAR(j)->Caption());
            for (int j : sheet->FNUM.Indices())
                if (j > 0)
                    out.push_back("n" + std::to_string(j) + "=" + sheet->FNUM(j)->Caption());
        }
        return out;
    }
};

// --- the numbers of the field pressed ---

struct NumberStep {
    const char* name;
    int16_t digits;
    const char* caption;
    void (PictFold::*command)(rt::Form&);
    const char* shown;     // on both fields afterwards
    // 5 works as the mark for "unchanged" because no case in the table steps to 5; a new case must
    // not do so either.
    int16_t numValue;      // 5 when unchanged
};

void PrintTo(const NumberStep& c, std::ostream* os) { *os << c.name; }

class NumberSteps : public FieldSteps, public ::testing::WithParamInterface<NumberStep> {};

// The selected field's number moves and every numeric field of every sheet shows it, whatever its
// index; the records keep their own numbers.
TEST_P(NumberSteps, ShowTheNewNumberOnEverySheet)
{
    const NumberStep& c = GetParam();
    // The record says 3 while the label is given another caption below, so a step that started
    // from the record would show the wrong number.
    NumField(1, SimpleCover, 3, c.digits);
    // Its index is far from the selected field's and it has one digit of its own. After a step it
    // still shows the selected field's text, for example "001" for a value of 1 in three digits.
    NumField(60, CdRomLabel, 8, 1);
    Build(CdRomLabel, 1);
    PictFold& sheet = Build(SimpleCover, 1);
    sheet.FNUM(1)->Caption(c.caption);
    PictFold* other = PictFold::SheetOfKind(CdRomLabel);
    other->FNUM(60)->Caption("8");
    G.NumValue = 5;
    sheet.FNUM_Click(1);
    (rt::Default<PictFold>().*c.command)(Main());
    EXPECT_EQ(sheet.FNUM(1)->Caption(), c.shown);
    // A step that cannot be taken must not touch the other sheet either, so its label still reads
    // "8".
    EXPECT_EQ(other->FNUM(60)->Caption(), c.numValue == 5 ? "8" : c.shown);
    EXPECT_EQ(G.NumValue, c.numValue);
    EXPECT_EQ(G.NumFieldRecs.Find(1)->Value, 3);
    EXPECT_EQ(G.NumFieldRecs.Find(60)->Value, 8);
}

// The digits are a minimum width: 99 in two digits becomes "100". An empty caption counts as 0, so
// Next gives "001". At 32767, the largest 16-bit number, and at 0 going down, neither the label
// nor NumValue moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberSteps,
    ::testing::Values(NumberStep{"next_09", 2, "09", &PictFold::Plusun, "10", 10},
                      NumberStep{"next_99", 2, "99", &PictFold::Plusun, "100", 100},
                      NumberStep{"next_empty", 3, "", &PictFold::Plusun, "001", 1},
                      NumberStep{"next_at_the_end", 1, "32767", &PictFold::Plusun, "32767", 5},
                      NumberStep{"previous_000", 3, "000", &PictFold::MoinsUn, "000", 5},
                      NumberStep{"previous_001", 3, "001", &PictFold::MoinsUn, "000", 0},
                      NumberStep{"reset", 4, "0042", &PictFold::RazNum, "0001", 1}),
    [](const ::testing::TestParamInfo<NumberStep>& info) { return std::string(info.param.name); });

TEST_F(FieldSteps, ANumberStepEndsTheSpineWithTheNewNumber)
{
    NumField(1, InsideCover, 3, 3, 1);
    PictFold& sheet = Build(InsideCover, 1);
    // Set after Build, so the caption expected below can come only from the step: 3 becomes 4,
    // written "004" and joined to "Vol" by a space.
    G.FolderText = "Vol";
    sheet.FNUM_Click(1);
    rt::Default<PictFold>().Plusun(Main());
    EXPECT_EQ(G.NumText, "004");
    EXPECT_EQ(G.FolderCaption, "Vol 004");
}

// --- a character field's Next and Previous, and the pop-up's entries ---

struct ListStep {
    const char* name;
    const char* list;       // bytes of the list file, or null for a list that is not there
    const char* caption;
    void (PictFold::*command)(rt::Form&);   // null: only the pop-up's entries, as a press sets them
    const char* shown;
    // NumValue moves by one from the 5 set before the click, whatever the place in the list: 6
    // after Next, 4 after Previous. Next at the last value still gives 6 although the label stays,
    // while Previous at the first leaves 5.
    int16_t numValue;       // 5 when unchanged
    bool previous, next;    // the pop-up's entries afterwards
};

void PrintTo(const ListStep& c, std::ostream* os) { *os << c.name; }

class ListSteps : public FieldSteps, public ::testing::WithParamInterface<ListStep> {};

TEST_P(ListSteps, StepThroughTheListAndOfferWhatIsThere)
{
    const ListStep& c = GetParam();
    std::string list = MissingFile("values.txt");
    // "600" is not file content but a request for a list of 600 lines, v1 to v600. A null list
    // writes nothing, so the record then names a file that does not exist.
    if (c.list && std::string(c.list) == "600") {
        std::string bytes;
        for (int i = 1; i <= 600; ++i)
            bytes += "v" + std::to_string(i) + "\r\n";
        WriteBytes(list, bytes);
    } else if (c.list) {
        WriteBytes(list, c.list);
    }
    CharField(1, SimpleCover, list, "first");
    PictFold& sheet = Build(SimpleCover, 1);
    // The label's caption gives the place in the list. The record's "first" is in none of the
    // lists, so a search for it would find nothing.
    sheet.FCHAR(1)->Caption(c.caption);
    // Both entries start as the opposite of what is expected, so a command that leaves them
    // untouched fails the test.
    Main().voirnext.Enabled(!c.next);
    Main().VoirPrevious.Enabled(!c.previous);
    G.NumValue = 5;
    sheet.FCHAR_Click(1);
    if (c.command)
        (rt::Default<PictFold>().*c.command)(Main());
    else
        Main().Position_Menu();
    EXPECT_EQ(sheet.FCHAR(1)->Caption(), c.shown);
    EXPECT_EQ(G.NumValue, c.numValue);
    EXPECT_EQ(Main().VoirPrevious.Enabled(), c.previous ? -1 : 0);
    EXPECT_EQ(Main().voirnext.Enabled(), c.next ? -1 : 0);
    EXPECT_EQ(G.CharFieldRecs.Find(1)->Caption, "first") << "the record keeps its value";
}

const char* const ABC = "A\r\nB\r\nC\r\n";

// A value missing from the list, or a list that cannot be read, offers Next but not Previous, just
// as the first value does. In A, B, A the caption "A" is taken as the last one: Previous goes to
// "B", whereas the first "A" would have nothing before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListSteps,
    ::testing::Values(ListStep{"next_from_b", ABC, "B", &PictFold::VNEXT, "C", 6, true, false},
                      ListStep{"next_at_the_end", ABC, "C", &PictFold::VNEXT, "C", 6, true, false},
                      ListStep{"previous_from_c", ABC, "C", &PictFold::VOIRPREV, "B", 4, true, true},
                      ListStep{"entries_at_a", ABC, "A", nullptr, "A", 5, false, true},
                      ListStep{"entries_at_b", ABC, "B", nullptr, "B", 5, true, true},
                      ListStep{"entries_at_c", ABC, "C", nullptr, "C", 5, true, false},
                      ListStep{"previous_at_a", ABC, "A", &PictFold::VOIRPREV, "A", 5, false, true},
                      ListStep{"counted_to_an_empty_line", "A\r\n\r\nB\r\n", "A", nullptr, "A", 5, false, true},
                      ListStep{"next_not_in_list", ABC, "Q", &PictFold::VNEXT, "Q", 5, false, true},
                      ListStep{"previous_not_in_list", ABC, "Q", &PictFold::VOIRPREV, "Q", 5, false, true},
                      ListStep{"previous_at_a_repeated_value", "A\r\nB\r\nA\r\n", "A", &PictFold::VOIRPREV, "B", 4,
                               true, true},
                      ListStep{"previous_at_550_of_600", "600", "v550", &PictFold::VOIRPREV, "v549", 4, true, true},
                      ListStep{"next_without_its_list", nullptr, "A", &PictFold::VNEXT, "A", 5, false, true}),
    [](const ::testing::TestParamInfo<ListStep>& info) { return std::string(info.param.name); });

// --- after a printed sheet ---

TEST_F(FieldSteps, EachFieldOfThePrintedSheetAdvancesOnItsOwn)
{
    // Four fields share this list from different places, which shows that each keeps its own
    // position and that no place is stored per file.
    const std::string letters = List("letters.txt", "A\r\nB\r\nC\r\nD\r\n");
    const std::string pair = List("pair.txt", "X\r\nY\r\n");
    CharField(1, SimpleCover, letters, "A");
    CharField(2, SimpleCover, pair, "X");                            // reaches its end
    CharField(3, CdRomLabel, letters, "A");                          // another sheet
    CharField(4, SimpleCover, MissingFile("gone.txt"), "M");         // its list unreadable
    CharField(5, SimpleCover, letters, "Q");                         // not in its list
    CharField(6, SimpleCover, letters, "B");                         // a second field on one list
    NumField(1, SimpleCover, 7, 3, 1);                               // on the spine
    NumField(2, SimpleCover, 9, 2);
    NumField(3, CdRomLabel, 5, 1);
    NumField(4, SimpleCover, 32766, 1);                              // at the counters' end
    // Built first, so its fields c3 and n3 lead each expected row; they never change because this
    // sheet is not the active one.
    Build(CdRomLabel, 1);
    Build(SimpleCover, 1);   // active: the sheet just printed
    // Taken before the first step, to compare the records with once all the steps are done.
    const ProjectTables before = G.Tables();

    // Each row is one printed sheet. Field 6 goes from B to C, then D, and stays there as the list
    // ends; field 1, one value behind, reaches D in the third row. Number 1 goes from 7 to 10 in
    // three digits, and number 4 reaches 32767 and stops.
    const std::vector<std::vector<std::string>> expected = {
        {"c3=A", "n3=5", "c1=B", "c2=Y", "c4=M", "c5=Q", "c6=C", "n1=008", "n2=10", "n4=32767"},
        {"c3=A", "n3=5", "c1=C", "c2=Y", "c4=M", "c5=Q", "c6=D", "n1=009", "n2=11", "n4=32767"},
        {"c3=A", "n3=5", "c1=D", "c2=Y", "c4=M", "c5=Q", "c6=D", "n1=010", "n2=12", "n4=32767"},
    };
    for (size_t step = 0; step < expected.size(); ++step) {
        SCOPED_TRACE(step + 1);
        // Nothing is clicked beforehand, and each call goes on from the captions the last one
        // left.
        rt::Default<PictFold>().MajSel(Main());
        EXPECT_EQ(Shown(), expected[step]);
    }
    EXPECT_EQ(G.NumText, "010") << "the spine field moves the spine";
    EXPECT_EQ(G.FolderCaption, "  010");
    // Only the labels carry the progress of the run; the records still hold the values they
    // started with.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(G.CharFieldRecs.Find(i)->Caption, before.CharFieldRecs.Find(i)->Caption) << i;
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(G.NumFieldRecs.Find(i)->Value, before.NumFieldRecs.Find(i)->Value) << i;
    EXPECT_EQ(boxes_->Count(), 0u) << "a print run is not stopped by messages";
}

TEST_F(FieldSteps, ANumberOffTheSpineLeavesTheSpineAlone)
{
    NumField(1, SimpleCover, 4, 1);
    Build(SimpleCover, 1);
    // Marker texts that no step would produce, so any rewrite of the spine is noticed.
    G.NumText = "kept";
    G.FolderCaption = "Spine kept";
    rt::Default<PictFold>().MajSel(Main());
    // The number has to advance from 4 to 5; otherwise the unchanged spine texts would prove
    // nothing.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"n1=5"}));
    EXPECT_EQ(G.NumText, "kept");
    EXPECT_EQ(G.FolderCaption, "Spine kept");
}

} // namespace
