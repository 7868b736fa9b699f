// The entries of the object pop-ups: the modes and requests each sets, the operation each calls,
// nothing at all once the object is gone; Move then Resize; a picture's display mode there and
// back through its pop-up.
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandsFixture.h"

using namespace commands_test;
using namespace sheet_test;

namespace {

// Lies outside the values the entries set, which are -1, 0 and 1, so it can stand in any column of
// the table without being mistaken for a result.
constexpr int16_t Kept = -99;   // the start value remains

// One row of the table below. Rows are filled by position, so a field added or moved here has to
// be added or moved in every row.
struct EntryCase {
    const char* name;
    void (MDIForm1::*handler)();
    // Also decides the index, through IndexOf, and the kinds that StartState sets.
    ObjectArray array;   // the object selected when it is chosen
    // What the entry's operation does: "" there is none; "dialog" its object's dialog shown,
    // "deleted" the object gone, "=text" the field then showing that text.
    const char* call;
    // The values expected after the entry has run, with -1 for on and 0 for off in the modes and
    // requests; Kept where the entry must leave the start value alone.
    int16_t moveMode, resizeMode, insertKind, textInsertActive, editRequest, changeRequest;
};
// GoogleTest finds this by argument lookup and prints the row's name in its messages, instead of
// the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// From a start with both modes set, InsertKind 0, TextInsertActive true and no request (the field
// dialog's edit clears TextInsertActive itself).
const EntryCase entryCases[] = {
    {"EditObj", &MDIForm1::EditObj_Click, ObjectArray::OBJ, "dialog", 0, 0, Kept, 0, Kept, Kept},
    {"DelOBJ", &MDIForm1::DelOBJ_Click, ObjectArray::OBJ, "deleted", Kept, Kept, Kept, Kept, Kept, Kept},
    {"MoveObj", &MDIForm1::MoveObj_Click, ObjectArray::OBJ, "", -1, 0, 1, Kept, Kept, Kept},
    {"resObj", &MDIForm1::resObj_Click, ObjectArray::OBJIN, "", 0, -1, 1, Kept, Kept, Kept},
    {"Picedit", &MDIForm1::Picedit_Click, ObjectArray::Pic, "", Kept, Kept, Kept, Kept, -1, Kept},
    {"DelPic", &MDIForm1::DelPic_Click, ObjectArray::Pic, "deleted", Kept, Kept, Kept, Kept, Kept, Kept},
    {"PicMove", &MDIForm1::PicMove_Click, ObjectArray::Pic, "", -1, 0, 1, Kept, Kept, Kept},
    {"PicRes", &MDIForm1::PicRes_Click, ObjectArray::Pic, "", 0, -1, 1, Kept, Kept, Kept},
    {"PicChg", &MDIForm1::PicChg_Click, ObjectArray::Pic, "", Kept, Kept, Kept, Kept, Kept, -1},
    {"voirnext", &MDIForm1::voirnext_Click, ObjectArray::FCHAR, "=last", Kept, Kept, Kept, Kept, Kept, Kept},
    {"VoirPrevious", &MDIForm1::VoirPrevious_Click, ObjectArray::FCHAR, "=first", Kept, Kept, Kept, Kept, Kept, Kept},
    {"AAEdit", &MDIForm1::AAEdit_Click, ObjectArray::FCHAR, "dialog", 0, 0, Kept, 0, Kept, Kept},
    {"AADelete", &MDIForm1::AADelete_Click, ObjectArray::FCHAR, "deleted", 0, 0, Kept, Kept, Kept, Kept},
    {"AAMove", &MDIForm1::AAMove_Click, ObjectArray::FCHAR, "", -1, 0, Kept, Kept, Kept, Kept},
    {"raz", &MDIForm1::raz_Click, ObjectArray::FNUM, "=01", Kept, Kept, Kept, Kept, Kept, Kept},
    {"Plus1", &MDIForm1::Plus1_Click, ObjectArray::FNUM, "=06", Kept, Kept, Kept, Kept, Kept, Kept},
    {"Moins1", &MDIForm1::Moins1_Click, ObjectArray::FNUM, "=04", Kept, Kept, Kept, Kept, Kept, Kept},
    {"Nedit", &MDIForm1::Nedit_Click, ObjectArray::FNUM, "dialog", 0, 0, Kept, 0, Kept, Kept},
    {"NDelete", &MDIForm1::NDelete_Click, ObjectArray::FNUM, "deleted", 0, 0, Kept, Kept, Kept, Kept},
    {"Nmove", &MDIForm1::Nmove_Click, ObjectArray::FNUM, "", -1, 0, Kept, Kept, Kept, Kept},
};

// These have to match the indices given out in DoubleCoverWithOneOfEach. The default case is FNUM,
// at 5.
int16_t IndexOf(ObjectArray array)
{
    switch (array) {
    case ObjectArray::OBJ: return 1;
    case ObjectArray::OBJIN: return 2;
    case ObjectArray::Pic: return 3;
    case ObjectArray::FCHAR: return 4;
    default: return 5;
    }
}

class Popups : public CommandsTest {
protected:
    // Places one object in each array under a different index, so an entry acting on the wrong
    // array would not find its object there.
    PictFold& DoubleCoverWithOneOfEach()
    {
        PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300);
        PutObject(ObjectArray::OBJIN, 2, DoubleCover, 300, 900);
        PutPicture(3, DoubleCover, PictureFile("red.png", QColor(255, 0, 0)), 3000, 300);
        const std::string list = dir_.filePath("values.txt").toStdString();
        QFile file(QString::fromStdString(list));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // "Object 4" stands in the middle so that there is a line on either side: one step forward
        // gives "last" and one step back "first", as the voirnext and VoirPrevious rows expect.
        file.write("first\r\nObject 4\r\nlast\r\n");
        // Closing writes the buffered text out, so the list is complete on disk before its path is
        // handed to the field.
        file.close();
        PutObject(ObjectArray::FCHAR, 4, DoubleCover, 300, 1500, 0, list);
        PutObject(ObjectArray::FNUM, 5, DoubleCover, 300, 2100);
        return Build(DoubleCover, 1);
    }

    void StartState(ObjectArray array)
    {
        // Gives the numbering field a known start: from "05", Plus1 gives "06", Moins1 "04" and
        // raz "01". The field is looked up first because one test calls this after unloading it.
        if (PictFold* sheet = PictFold::ActiveSheet(Main()); sheet && sheet->FNUM(5))
            sheet->FNUM(5)->Caption("05");
        // Both modes start on, a pair that no entry leaves behind when it sets them, so each row
        // that writes the modes has at least one of them to clear.
        G.MoveMode = -1;
        G.ResizeMode = -1;
        G.InsertKind = 0;
        G.TextInsertActive = -1;
        G.PicEditRequest = 0;
        G.PicChangeRequest = 0;
        G.CurIndex = IndexOf(array);
        PictFold::SelectArray(array);
        // ObjKind is 1 for a picture, 2 for either field and 0 for the other objects. FieldKind on
        // the next line is 1 for FCHAR, 2 for FNUM and 3 for everything else.
        G.ObjKind = array == ObjectArray::Pic ? 1 : array == ObjectArray::FCHAR || array == ObjectArray::FNUM ? 2 : 0;
        G.FieldKind = array == ObjectArray::FCHAR ? 1 : array == ObjectArray::FNUM ? 2 : 3;
    }
};

class PopupEntry : public Popups, public ::testing::WithParamInterface<EntryCase> {};

// Runs once per row: build the sheet, set the start state, choose the entry, then compare the
// operation's effect and the six variables.
TEST_P(PopupEntry, SetsItsModesAndCallsItsOperation)
{
    const EntryCase& c = GetParam();
    PictFold& sheet = DoubleCoverWithOneOfEach();
    StartState(c.array);
    const int16_t index = IndexOf(c.array);
    // The handler runs inside Closing, which closes a dialog it shows and returns a value only if
    // there was one. The check below therefore also fails when a row without "dialog" opens one.
    const std::optional<Call> shown = Closing([&] { (Main().*c.handler)(); }, c.name);

    const std::string call = c.call;
    EXPECT_EQ(shown.has_value(), call == "dialog");
    if (call == "deleted") {
        EXPECT_EQ(ElementOf(sheet, c.array, index), nullptr);
    } else if (!call.empty() && call[0] == '=') {
        // Only a label has a caption to compare, hence the cast and the check before it is used.
        // The leading "=" is dropped, so "=06" is compared as "06".
        auto* label = dynamic_cast<rt::Label*>(ElementOf(sheet, c.array, index));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), call.substr(1));
    }
    // Kept is turned into the start value here. The Plus1 row has Kept for MoveMode, so -1 is
    // expected, the value StartState gave it.
    auto expect = [](int16_t wanted, int16_t start, int16_t actual, const char* what) {
        EXPECT_EQ(actual, wanted == Kept ? start : wanted) << what;
    };
    // The second arguments repeat what StartState sets; changing a start value there means
    // changing it here as well.
    expect(c.moveMode, -1, G.MoveMode, "MoveMode");
    expect(c.resizeMode, -1, G.ResizeMode, "ResizeMode");
    expect(c.insertKind, 0, G.InsertKind, "InsertKind");
    expect(c.textInsertActive, -1, G.TextInsertActive, "TextInsertActive");
    expect(c.editRequest, 0, G.PicEditRequest, "PicEditRequest");
    expect(c.changeRequest, 0, G.PicChangeRequest, "PicChangeRequest");
}

// The row names become part of the test names, so they have to be unique and contain only
// characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Commands, PopupEntry, ::testing::ValuesIn(entryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry that calls an operation leaves everything as it was when its object has gone meanwhile
// (deleted, or its sheet no longer the active one).
TEST_F(Popups, AnEntryForAnObjectGoneDoesNothing)
{
    // OBJIN 2 stays loaded: the one row that uses it, resObj, calls no operation and is filtered
    // out below.
    PictFold& sheet = DoubleCoverWithOneOfEach();
    // Read while the picture still exists, for comparison with its record at the end.
    const int16_t mode = sheet.Pic(3)->AutoScale();
    sheet.OBJ.Unload(1);
    sheet.Pic.Unload(3);
    sheet.FCHAR.Unload(4);
    sheet.FNUM.Unload(5);
    std::vector<EntryCase> calling;
    for (const EntryCase& c : entryCases)
        if (c.call[0] != '\0')
            calling.push_back(c);
    // PicView has no row in the table. Its "mode" is never interpreted; it only fills the field,
    // as this test looks at the handler, the array and the name.
    calling.push_back({"PicView", &MDIForm1::PicView_Click, ObjectArray::Pic, "mode", Kept, Kept, Kept, Kept, Kept, Kept});
    for (const EntryCase& c : calling) {
        SCOPED_TRACE(c.name);
        StartState(c.array);
        // Taken after StartState, so that a difference can come only from the handler.
        const std::string before = CommandStates();
        EXPECT_FALSE(Closing([&] { (Main().*c.handler)(); }, c.name)) << "no dialog";
        EXPECT_EQ(CommandStates(), before);
        // With its object present an edit entry clears this to 0, so the start value shows that it
        // stopped before that step.
        EXPECT_EQ(G.TextInsertActive, -1);
    }
    // The record outlives the unloaded control, so PicView could still have switched the mode
    // there; it has to be the one read at the start.
    EXPECT_EQ(G.PicRecs.Find(3)->AutoScale, mode);
}

// The modes are shared by objects and pictures, and each entry has to switch its own on and the
// other off. The object entries check one order and the picture entries the reverse. No object is
// placed, as setting a mode does not need one.
TEST_F(Popups, MoveThenResizeLeavesOnlyResize)
{
    Build(SimpleCover);
    Main().MoveObj_Click();
    Main().resObj_Click();
    EXPECT_EQ(G.MoveMode, 0);
    EXPECT_EQ(G.ResizeMode, -1);
    Main().PicRes_Click();
    Main().PicMove_Click();
    EXPECT_EQ(G.MoveMode, -1);
    EXPECT_EQ(G.ResizeMode, 0);
}

// The display-mode entry through the picture's own pop-up: it names the mode the picture has, its
// choice switches the picture to the other, and the next pop-up names that one.
TEST_F(Popups, APicturesDisplayModeGoesThereAndBackThroughItsPopup)
{
    MakeRoom();
    G.StretchCaptions[StretchCaption::Stretch] = "Stretch to fit";
    G.StretchCaptions[StretchCaption::KeepProportions] = "Keep proportions";
    PutPicture(1, SimpleCover, PictureFile("red.png", QColor(255, 0, 0)), 300, 300, 1);
    PictFold& sheet = Build(SimpleCover, 1);
    std::vector<std::string> shown;
    // Runs as the popup opens, before its answer is carried out, so it records the caption for the
    // mode the picture had until then.
    popups_.popup().OnOpen = [&](const PopupSeen& p) { shown.push_back(p.Entry("PicView")->caption); };
    // The modes expected after each choice. The picture starts at 1, so the choices take it to 2,
    // back to 1 and to 2 again.
    for (int16_t mode : {2, 1, 2}) {
        G.ObjSelected = 0;
        // Has to be given before the press and release, which open the popup and take the answer.
        popups_.popup().Answer("PicView");
        WindowPress(sheet.Pic(1)->Widget());
        WindowRelease(sheet.Pic(1)->Widget());
        // The record and the control are checked separately, because both hold the mode and have
        // to stay equal.
        EXPECT_EQ(G.PicRecs.Find(1)->AutoScale, mode);
        EXPECT_EQ(sheet.Pic(1)->AutoScale(), mode);
    }
    // Each caption belongs to the mode before the switch: mode 1 shows "Stretch to fit" and mode 2
    // "Keep proportions".
    EXPECT_EQ(shown, (std::vector<std::string>{"Stretch to fit", "Keep proportions", "Stretch to fit"}));
}

} // namespace
