// Copy, Cut, Paste and the stacking order from the Edit menu, the Tools menu and the tool panel:
// each acts on the selected object only while it is still on the active sheet in the layer it was
// selected in; Copy and Cut end with Paste offered; Cut deletes only what the clipboard took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandsFixture.h"

using namespace commands_test;
using namespace sheet_test;

namespace {

using Handler = void (MDIForm1::*)();

struct SelectedCommand {
    const char* name;
    Handler handler;
    std::vector<std::string> calls;   // with the object there, while the operations are stand-ins
};
void PrintTo(const SelectedCommand& c, std::ostream* os) { *os << c.name; }

// The stand-in ClipCopy takes nothing: Cut deletes nothing and the Edit states stay.
const SelectedCommand selectedCommands[] = {
    {"Copy_Clip", &MDIForm1::Copy_Clip, {"ClipCopy"}},
    {"ClipCopy", &MDIForm1::ClipCopy_Click, {"ClipCopy"}},
    {"copyobj", &MDIForm1::copyobj_Click, {"ClipCopy"}},
    {"Cut_Clip", &MDIForm1::Cut_Clip, {"ClipCopy"}},
    {"clipcut", &MDIForm1::clipcut_Click, {"ClipCopy"}},
    {"Cutobj", &MDIForm1::Cutobj_Click, {"ClipCopy"}},
    {"MBTF", &MDIForm1::MBTF_Click, {"ObjFront"}},
    {"BTF", &MDIForm1::BTF_Click, {"ObjFront"}},
    {"MSTB", &MDIForm1::MSTB_Click, {"ObjOrder"}},
    {"CHGOrder", &MDIForm1::CHGOrder_Click, {"ObjOrder"}},
};

class SelectionCommand : public CommandsTest, public ::testing::WithParamInterface<SelectedCommand> {};

TEST_P(SelectionCommand, ActsOnlyOnTheSelectedObjectStillOnTheActiveSheet)
{
    const SelectedCommand& c = GetParam();
    PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300);
    PutObject(ObjectArray::OBJIN, 2, DoubleCover, 300, 900);
    PutObject(ObjectArray::FCHAR, 3, CdRomLabel, 300, 300);
    PutObject(ObjectArray::OBJ, 4, DoubleCover, 300, 1500);
    PictFold& cover = Build(DoubleCover, 1);
    PictFold& label = Build(CdRomLabel, 1);
    cover.OBJ.Unload(4);

    struct Situation {
        const char* what;
        PictFold* active;
        ObjectArray array;
        int index;
        bool there;
    };
    const Situation situations[] = {
        {"a text on the active sheet", &cover, ObjectArray::OBJ, 1, true},
        {"a Pictext text on the active sheet", &cover, ObjectArray::OBJIN, 2, true},
        {"a field of another sheet", &cover, ObjectArray::FCHAR, 3, false},
        {"the index in the other layer", &cover, ObjectArray::OBJIN, 1, false},
        {"a deleted text", &cover, ObjectArray::OBJ, 4, false},
        {"a text of another sheet", &label, ObjectArray::OBJ, 1, false},
        {"nothing selected", &label, ObjectArray::None, 3, false},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        s.active->SetFocus();
        ASSERT_EQ(PictFold::ActiveSheet(Main()), s.active);
        G.CurIndex = static_cast<int16_t>(s.index);
        PictFold::SelectArray(s.array);
        G.ObjKind = s.array == ObjectArray::FCHAR ? 2 : 0;
        G.FieldKind = s.array == ObjectArray::FCHAR ? 1 : 3;
        calls_.clear();
        const std::string before = CommandStates();
        (Main().*c.handler)();
        EXPECT_EQ(TakeNames(), s.there ? c.calls : std::vector<std::string>{});
        EXPECT_EQ(CommandStates(), before);
    }
    label.SetFocus();
}

INSTANTIATE_TEST_SUITE_P(Commands, SelectionCommand, ::testing::ValuesIn(selectedCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// Paste's own step: when its Paste entry is still on, Paste, Copy and Cut go off, entries and
// buttons; the clipboard allows one Paste per Copy.
TEST_F(CommandsTest, PasteTakesTheEditCommandsAway)
{
    Build(SimpleCover);
    for (Handler paste : {&MDIForm1::Paste_Clip, &MDIForm1::Clipaste_Click, &MDIForm1::Pasteobj_Click}) {
        for (rt::Menu* e : {&Main().Clipaste, &Main().ClipCopy, &Main().clipcut})
            e->Enabled(true);
        for (rt::CommandButton* b : {&Main().Pasteobj, &Main().copyobj, &Main().Cutobj})
            b->Enabled(true);
        (Main().*paste)();
        EXPECT_EQ(TakeNames(), std::vector<std::string>{"ClipPaste"});
        for (rt::Menu* e : {&Main().Clipaste, &Main().ClipCopy, &Main().clipcut})
            EXPECT_EQ(e->Enabled(), 0) << e->Name();
        for (rt::CommandButton* b : {&Main().Pasteobj, &Main().copyobj, &Main().Cutobj})
            EXPECT_EQ(b->Enabled(), 0);
    }
    // With Paste off already, the rest is ClipPaste's own.
    Main().copyobj.Enabled(true);
    Main().Paste_Clip();
    EXPECT_EQ(Main().copyobj.Enabled(), -1);
}

// The Edit states named by what the run shows: the menu, Copy, Cut, Paste (entry, button each),
// bring to front and send to back.
std::string EditStates(MDIForm1& m)
{
    return Flags({m.Medit.Enabled(), m.ClipCopy.Enabled(), m.copyobj.Enabled(), m.clipcut.Enabled(),
                  m.Cutobj.Enabled(), m.Clipaste.Enabled(), m.Pasteobj.Enabled(), m.BTF.Enabled(),
                  m.CHGOrder.Enabled()});
}

class ClipboardRun : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        if (StandIn("ClipCopy", [this] { Sheets().ClipCopy(Main()); }))
            GTEST_SKIP() << "ClipCopy is still a stand-in: the run needs the real clipboard";
        MakeRoom();
    }

    // A press through the window that selects, its pop-up answered with no choice.
    void Select(PictFold& sheet, ObjectArray array, int index)
    {
        G.ObjSelected = 0;
        popups_.popup().Answer("");
        WindowPress(ElementOf(sheet, array, index)->Widget());
        WindowRelease(ElementOf(sheet, array, index)->Widget());
        ASSERT_EQ(G.CurIndex, index);
    }
};

// Select, Copy, select another, Copy, Cut with Paste on, Paste: after each step the Edit states
// are those of the clipboard's contents, and nothing cut is lost.
TEST_F(ClipboardRun, CopyAndCutAlwaysOfferPasteAndPasteIsOncePerCopy)
{
    for (int i = 1; i <= 3; ++i)
        PutObject(ObjectArray::OBJ, i, SimpleCover, 300, static_cast<int16_t>(300 + 600 * i));
    PictFold& sheet = Build(SimpleCover, 1);
    //                          menu copy cut paste front back
    const std::string selected = "1" "11" "11" "00" "11";
    const std::string copied = "1" "00" "00" "11" "11";
    Select(sheet, ObjectArray::OBJ, 1);
    EXPECT_EQ(EditStates(Main()), selected);
    Main().Copy_Clip();
    EXPECT_EQ(EditStates(Main()), copied);
    Select(sheet, ObjectArray::OBJ, 2);
    EXPECT_EQ(EditStates(Main()), "1" "11" "11" "10" "11") << "Paste's entry keeps its state";
    Main().Copy_Clip();
    EXPECT_EQ(EditStates(Main()), copied);
    EXPECT_EQ(G.ClipText.Caption, "Object 2");
    Select(sheet, ObjectArray::OBJ, 3);
    Main().Cut_Clip();
    EXPECT_EQ(EditStates(Main()), copied) << "the cut object stays pastable";
    EXPECT_EQ(sheet.OBJ(3), nullptr);
    EXPECT_EQ(G.ClipText.Caption, "Object 3");
    Main().Paste_Clip();
    EXPECT_EQ(EditStates(Main()), "0" "00" "00" "00" "00");
    ASSERT_NE(sheet.OBJ(4), nullptr);
    EXPECT_EQ(sheet.OBJ(4)->Caption(), "Object 3");
}

// Cut and then Paste of each kind: the object comes back with the next index of its table.
TEST_F(ClipboardRun, CutThenPasteRecreatesEachKindWithANewIndex)
{
    const std::string red = PictureFile("red.png", QColor(255, 0, 0));
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 300, 300);
    PutObject(ObjectArray::FCHAR, 1, SimpleCover, 300, 900);
    PutObject(ObjectArray::FNUM, 1, SimpleCover, 300, 1500);
    PutPicture(1, SimpleCover, red, 3000, 300);
    PictFold& sheet = Build(SimpleCover, 1);
    for (ObjectArray array : {ObjectArray::OBJ, ObjectArray::FCHAR, ObjectArray::FNUM, ObjectArray::Pic}) {
        SCOPED_TRACE(static_cast<int>(array));
        Select(sheet, array, 1);
        Main().Cut_Clip();
        EXPECT_EQ(ElementOf(sheet, array, 1), nullptr);
        Main().Paste_Clip();
        EXPECT_NE(ElementOf(sheet, array, 2), nullptr);
    }
}

} // namespace
