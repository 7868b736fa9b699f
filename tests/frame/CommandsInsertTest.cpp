// The insert commands: what each sets before its operation runs, how it prepares the operation's
// dialog, which operation it calls; where a new text goes on the double cover and the paper
// jacket; and that with no sheet open the commands on a sheet do nothing at all.
#include <QDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandsFixture.h"

using namespace commands_test;
using namespace sheet_test;

namespace {

constexpr int16_t Same = -99;   // the start value is expected to remain
constexpr int16_t Wrong = 7;    // the start value of every variable below

struct InsertCase {
    const char* name;
    void (MDIForm1::*handler)();
    const char* op;
    int16_t folderTextMode, insertKind, fieldKind, objKind, curTextLayer, picSelectTarget;
    const char* curFieldFile;   // nullptr: the start value remains
    const char* textBuffer;
    // The dialogs as the operation finds them.
    bool textLoaded;
    int16_t alignmentFrame;
    bool spineMode;
    bool selectorLoaded;
    int16_t colourButton, previewMode;
    const char* selectorFolder;   // "pictures", "backgrounds"
};
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

const InsertCase insertCases[] = {
    {"Insertext", &MDIForm1::Insertext_Click, "INSTXT", 0, 0, 0, Same, 1, Same, nullptr, "", true, -1, false, false, 0, 0, ""},
    {"SSCommand12", &MDIForm1::SSCommand12_Click, "INSTXT", 0, 0, 0, Same, 1, Same, nullptr, "", true, -1, false, false, 0, 0, ""},
    {"Txtfold", &MDIForm1::Txtfold_Click, "InstFold", -1, 2, Same, Same, Same, Same, nullptr, "Spine", true, -1, true, false, 0, 0, ""},
    {"SSCommand15", &MDIForm1::SSCommand15_Click, "InstFold", -1, 2, 3, Same, Same, Same, nullptr, "ZIRKA", true, 0, true, false, 0, 0, ""},
    {"Backpic", &MDIForm1::Backpic_Click, "CHGBACK", Same, Same, Same, Same, Same, 0, nullptr, "old", false, 0, false, true, -1, 2, "backgrounds"},
    {"SSCommand14", &MDIForm1::SSCommand14_Click, "CHGBACK", Same, Same, 0, Same, Same, 0, nullptr, "old", false, 0, false, true, -1, 2, "backgrounds"},
    {"InsertPic", &MDIForm1::InsertPic_Click, "INSPIC", Same, 1, 0, Same, Same, 1, nullptr, "old", false, 0, false, true, 0, 1, "pictures"},
    {"SSCommand13", &MDIForm1::SSCommand13_Click, "INSPIC", Same, 1, 0, Same, Same, 1, nullptr, "old", false, 0, false, true, 0, 1, "pictures"},
    {"FieldCharacter", &MDIForm1::FieldCharacter_Click, "InsFChar", Same, 0, 1, 2, 1, Same, "", "old", false, 0, false, false, 0, 0, ""},
    {"FDA", &MDIForm1::FDA_Click, "InsFChar", Same, 0, 1, 2, 1, Same, "", "old", false, 0, false, false, 0, 0, ""},
    {"FieldNumeric", &MDIForm1::FieldNumeric_Click, "InsFNum", Same, 0, 2, 2, 1, Same, nullptr, "old", false, 0, false, false, 0, 0, ""},
    {"FDN", &MDIForm1::FDN_Click, "InsFNum", Same, 0, 2, 2, 1, Same, nullptr, "old", false, 0, false, false, 0, 0, ""},
};

class InsertCommand : public CommandsTest, public ::testing::WithParamInterface<InsertCase> {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("pictures")));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("backgrounds")));
        G.PicturesPath = dir_.filePath("pictures").toStdString();
        G.BackgroundPath = dir_.filePath("backgrounds").toStdString();
        G.FolderText = "Spine";
    }

    // Every variable the commands set, wrong for each of them.
    static void WrongState()
    {
        for (int16_t* v : {&G.FolderTextMode, &G.InsertKind, &G.FieldKind, &G.ObjKind, &G.CurTextLayer, &G.PicSelectTarget})
            *v = Wrong;
        G.CurFieldFile = "old.txt";
        G.TextBuffer = "old";
        G.ProjectModified = 0;
        G.EditLayer = 1;
    }

    // Runs the command and returns the state its operation showed its dialog with.
    Call Run(const InsertCase& c)
    {
        const std::optional<Call> shown = Closing([&] { (Main().*c.handler)(); }, c.op);
        EXPECT_TRUE(shown) << "the operation's dialog shows";
        return shown.value_or(Call{});
    }
};

TEST_P(InsertCommand, SetsItsStatePreparesItsDialogAndCallsItsOperation)
{
    const InsertCase& c = GetParam();
    Build(InsideCover);
    WrongState();
    const Call seen = Run(c);
    ASSERT_EQ(seen.name, c.op);
    const SharedState& at = seen.at;
    auto expect = [](int16_t wanted, int16_t actual, const char* what) {
        EXPECT_EQ(actual, wanted == Same ? Wrong : wanted) << what;
    };
    expect(c.folderTextMode, at.FolderTextMode, "FolderTextMode");
    expect(c.insertKind, at.InsertKind, "InsertKind");
    expect(c.fieldKind, at.FieldKind, "FieldKind");
    expect(c.objKind, at.ObjKind, "ObjKind");
    expect(c.curTextLayer, at.CurTextLayer, "CurTextLayer");
    expect(c.picSelectTarget, at.PicSelectTarget, "PicSelectTarget");
    EXPECT_EQ(at.CurFieldFile, c.curFieldFile ? c.curFieldFile : "old.txt");
    EXPECT_EQ(at.TextBuffer, c.textBuffer);
    EXPECT_EQ(at.ProjectModified, -1);

    const DialogsSeen& d = seen.dialogs;
    EXPECT_EQ(d.textLoaded, c.textLoaded);
    if (c.textLoaded) {
        EXPECT_EQ(d.alignmentFrame, c.alignmentFrame);
        EXPECT_EQ(d.spineMode, c.spineMode);
    }
    EXPECT_EQ(d.selectorLoaded, c.selectorLoaded);
    if (c.selectorLoaded) {
        EXPECT_EQ(d.colourButton, c.colourButton);
        EXPECT_EQ(d.previewMode, c.previewMode);
        EXPECT_EQ(d.selectorFolder, dir_.filePath(c.selectorFolder).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, InsertCommand, ::testing::ValuesIn(insertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture insert and a Move entry leave InsertKind 1 and the field's list named; the character
// field's commands start a new field all the same, with the field dialog and no list.
TEST_F(CommandsTest, ACharacterFieldAfterAPictureInsertOrAMoveIsANewField)
{
    Build(SimpleCover);
    for (void (MDIForm1::*before)() : {&MDIForm1::SSCommand13_Click, &MDIForm1::MoveObj_Click})
        for (void (MDIForm1::*field)() : {&MDIForm1::FDA_Click, &MDIForm1::FieldCharacter_Click}) {
            G.CurFieldFile = "colours.txt";
            Closing([&] { (Main().*before)(); }, "before");
            ASSERT_EQ(G.InsertKind, 1);
            const std::optional<Call> shown = Closing([&] { (Main().*field)(); }, "InsFChar");
            ASSERT_TRUE(shown) << "the field dialog shows";
            EXPECT_EQ(shown->at.InsertKind, 0);
            EXPECT_EQ(shown->at.CurFieldFile, "");
            EXPECT_EQ(shown->at.FieldKind, 1);
            if (PICSELECT* selector = rt::LoadedDefault<PICSELECT>())
                selector->Unload();
        }
}

// Insert > Text and the insert-text button put the text on the layer the sheet shows.
TEST_F(CommandsTest, ANewTextGoesToTheLayerShown)
{
    for (int kind : {DoubleCover, PaperJacket}) {
        SCOPED_TRACE(KindName(kind));
        PictFold& sheet = Build(kind);
        for (int press = 0; press < 3; ++press) {
            const bool pictext = sheet.Pictext.Visible() != 0;
            for (void (MDIForm1::*insert)() : {&MDIForm1::Insertext_Click, &MDIForm1::SSCommand12_Click}) {
                SCOPED_TRACE(std::string(pictext ? "Pictext" : "sheet layer") + " press " + std::to_string(press));
                const std::optional<Call> seen = TextInsert(insert);
                ASSERT_TRUE(seen) << "the text dialog shows";
                EXPECT_EQ(seen->name, pictext ? "TXTINS" : "INSTXT");
                EXPECT_EQ(seen->at.CurTextLayer, pictext ? 0 : 1);
                if (TXTFORM* text = rt::LoadedDefault<TXTFORM>())
                    text->Unload();
            }
            Main().SSCommand2_Click();
        }
        G.BlockSheetClose = 0;
        sheet.Unload();
    }

    // A CD-ROM label made active while a double cover's Pictext layer is edited has one layer.
    PictFold& cover = Build(DoubleCover);
    Main().SSCommand2_Click();
    Main().SSCommand2_Click();
    ASSERT_EQ(cover.Pictext.Visible(), -1);
    ASSERT_NE(G.EditLayer, 1);
    PictFold& label = Build(CdRomLabel);
    const std::optional<Call> seen = TextInsert(&MDIForm1::Insertext_Click);
    ASSERT_TRUE(seen) << "the text dialog shows";
    EXPECT_EQ(seen->name, "INSTXT");
    EXPECT_EQ(seen->at.CurTextLayer, 1);
    EXPECT_EQ(label.Pictext.Visible(), 0);
}

// After the last sheet is removed, the commands on a sheet do nothing: no dialog, no operation,
// no state changed.
TEST_F(CommandsTest, WithNoSheetOpenTheSheetCommandsDoNothing)
{
    Build(DoubleCover);
    Main().Mremove_Click();
    ASSERT_TRUE(PictFold::OpenSheets().empty());
    G.ProjectModified = 0;
    G.TextBuffer = "old";
    G.CurFieldFile = "old.txt";
    const std::pair<const char*, void (MDIForm1::*)()> commands[] = {
        {"Insertext", &MDIForm1::Insertext_Click}, {"SSCommand12", &MDIForm1::SSCommand12_Click},
        {"Txtfold", &MDIForm1::Txtfold_Click}, {"SSCommand15", &MDIForm1::SSCommand15_Click},
        {"Backpic", &MDIForm1::Backpic_Click}, {"SSCommand14", &MDIForm1::SSCommand14_Click},
        {"InsertPic", &MDIForm1::InsertPic_Click}, {"SSCommand13", &MDIForm1::SSCommand13_Click},
        {"FieldCharacter", &MDIForm1::FieldCharacter_Click}, {"FDA", &MDIForm1::FDA_Click},
        {"FieldNumeric", &MDIForm1::FieldNumeric_Click}, {"FDN", &MDIForm1::FDN_Click},
        {"SSCommand2", &MDIForm1::SSCommand2_Click}, {"Exportshhet", &MDIForm1::Exportshhet_Click},
    };
    for (const auto& [name, handler] : commands) {
        SCOPED_TRACE(name);
        const std::string before = CommandStates();
        EXPECT_FALSE(Closing([&] { (Main().*handler)(); }, name)) << "no dialog";
        EXPECT_EQ(CommandStates(), before);
        EXPECT_EQ(rt::LoadedDefault<TXTFORM>(), nullptr);
        EXPECT_EQ(rt::LoadedDefault<PICSELECT>(), nullptr);
        EXPECT_TRUE(dialogs_->Requests().empty());
        EXPECT_EQ(boxes_->Count(), 0u);
    }
}

} // namespace
