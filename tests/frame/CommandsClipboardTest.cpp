// Copy, Cut, Paste and the stacking order from the Edit menu, the Tools menu and the tool panel:
// each acts on the selected object only while it is still on the active sheet in the layer it was
// selected in; Copy and Cut end with Paste offered; Cut deletes only what the clipboard took.
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandsFixture.h"

using namespace commands_test;
using namespace sheet_test;

namespace {

using Handler = void (MDIForm1::*)();

enum class Effect { Copy, Cut, Front, Back };

struct SelectedCommand {
    const char* name;
    Handler handler;
    Effect effect;
};
void PrintTo(const SelectedCommand& c, std::ostream* os) { *os << c.name; }

const SelectedCommand selectedCommands[] = {
    {"Copy_Clip", &MDIForm1::Copy_Clip, Effect::Copy},   {"ClipCopy", &MDIForm1::ClipCopy_Click, Effect::Copy},
    {"copyobj", &MDIForm1::copyobj_Click, Effect::Copy}, {"Cut_Clip", &MDIForm1::Cut_Clip, Effect::Cut},
    {"clipcut", &MDIForm1::clipcut_Click, Effect::Cut},  {"Cutobj", &MDIForm1::Cutobj_Click, Effect::Cut},
    {"MBTF", &MDIForm1::MBTF_Click, Effect::Front},      {"BTF", &MDIForm1::BTF_Click, Effect::Front},
    {"MSTB", &MDIForm1::MSTB_Click, Effect::Back},       {"CHGOrder", &MDIForm1::CHGOrder_Click, Effect::Back},
};

// Where an object lies among the windows of its parent: 0 at the back; -1 when it is not loaded.
int StackPlace(rt::Control* object)
{
    if (!object)
        return -1;
    QWidget* w = object->Widget();
    int place = 0;
    for (QObject* sibling : w->parentWidget()->children()) {
        if (sibling == w)
            return place;
        if (sibling->isWidgetType())
            ++place;
    }
    return -1;
}

int TopPlace(rt::Control* object)
{
    int widgets = 0;
    for (QObject* sibling : object->Widget()->parentWidget()->children())
        widgets += sibling->isWidgetType() ? 1 : 0;
    return widgets - 1;
}

class SelectionCommand : public CommandsTest, public ::testing::WithParamInterface<SelectedCommand> {};

TEST_P(SelectionCommand, ActsOnlyOnTheSelectedObjectStillOnTheActiveSheet)
{
    const SelectedCommand& c = GetParam();
    PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300);
    PutObject(ObjectArray::OBJIN, 2, DoubleCover, 300, 900);
    PutObject(ObjectArray::FCHAR, 3, CdRomLabel, 300, 300);
    PutObject(ObjectArray::OBJ, 4, DoubleCover, 300, 1500);
    PutObject(ObjectArray::OBJ, 5, DoubleCover, 300, 2100);
    PutObject(ObjectArray::OBJIN, 6, DoubleCover, 300, 2700);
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
        {"a field of another sheet", &cover, ObjectArray::FCHAR, 3, false},
        {"the index in the other layer", &cover, ObjectArray::OBJIN, 1, false},
        {"a deleted text", &cover, ObjectArray::OBJ, 4, false},
        {"a text of another sheet", &label, ObjectArray::OBJ, 1, false},
        {"nothing selected", &label, ObjectArray::None, 3, false},
        {"a text on the active sheet", &cover, ObjectArray::OBJ, 1, true},
        {"a Pictext text on the active sheet", &cover, ObjectArray::OBJIN, 2, true},
    };
    auto places = [&] {
        std::vector<int> out;
        for (int i : {1, 5})
            out.push_back(StackPlace(cover.OBJ(i)));
        for (int i : {2, 6})
            out.push_back(StackPlace(cover.OBJIN(i)));
        out.push_back(StackPlace(label.FCHAR(3)));
        return out;
    };
    auto clipboard = [] { return G.ClipText.Caption + "|" + G.ClipFchar.Caption; };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        s.active->SetFocus();
        ASSERT_EQ(PictFold::ActiveSheet(Main()), s.active);
        G.CurIndex = static_cast<int16_t>(s.index);
        PictFold::SelectArray(s.array);
        G.ObjKind = s.array == ObjectArray::FCHAR ? 2 : 0;
        G.FieldKind = s.array == ObjectArray::FCHAR ? 1 : 3;
        G.ClipText = {};
        G.ClipFchar = {};
        // As a press on an object leaves them: Copy and Cut on, Paste off.
        for (rt::Menu* e : {&Main().ClipCopy, &Main().clipcut})
            e->Enabled(true);
        for (rt::CommandButton* b : {&Main().copyobj, &Main().Cutobj})
            b->Enabled(true);
        Main().Clipaste.Enabled(false);
        Main().Pasteobj.Enabled(false);
        rt::Control* object = s.there ? ElementOf(cover, s.array, s.index) : nullptr;
        if (object)   // away from where the command puts it
            object->ZOrder(c.effect == Effect::Front ? rt::vbSendToBack : rt::vbBringToFront);

        const std::string before = CommandStates();
        const std::vector<int> placesBefore = places();
        (Main().*c.handler)();
        if (!s.there) {
            EXPECT_EQ(CommandStates(), before);
            EXPECT_EQ(clipboard(), "|");
            EXPECT_EQ(places(), placesBefore);
            continue;
        }
        switch (c.effect) {
        case Effect::Copy:
        case Effect::Cut:
            EXPECT_EQ(G.ClipText.Caption, "Object " + std::to_string(s.index));
            EXPECT_EQ(ElementOf(cover, s.array, s.index) == nullptr, c.effect == Effect::Cut);
            EXPECT_EQ(Flags({Main().ClipCopy.Enabled(), Main().copyobj.Enabled(), Main().clipcut.Enabled(),
                             Main().Cutobj.Enabled(), Main().Clipaste.Enabled(), Main().Pasteobj.Enabled()}),
                      "000011")
                << "Paste offered";
            break;
        case Effect::Front:
        case Effect::Back:
            EXPECT_EQ(StackPlace(object), c.effect == Effect::Front ? TopPlace(object) : 0);
            EXPECT_EQ(CommandStates(), before);
            EXPECT_EQ(clipboard(), "|");
            break;
        }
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
        for (rt::Menu* e : {&Main().Clipaste, &Main().ClipCopy, &Main().clipcut})
            EXPECT_EQ(e->Enabled(), 0) << e->Name();
        for (rt::CommandButton* b : {&Main().Pasteobj, &Main().copyobj, &Main().Cutobj})
            EXPECT_EQ(b->Enabled(), 0);
    }
    // With Paste off already, the entries are left to ClipPaste, which turns only the buttons off.
    Main().ClipCopy.Enabled(true);
    Main().clipcut.Enabled(true);
    Main().Paste_Clip();
    EXPECT_EQ(Main().ClipCopy.Enabled(), -1);
    EXPECT_EQ(Main().clipcut.Enabled(), -1);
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
