// Presses on a sheet's objects, delivered through the window as the window system delivers them:
// what a run of presses selects, borders and opens; every button and shift state alike; the
// borders other objects are given back; deleting the pressed object from its own pop-up; the
// picture editor; a picture's display mode.
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetFixture.h"
#include "platform/Programs.h"
#include "support/FakePopup.h"
#include "support/FakePrograms.h"
#include "support/Files.h"
#include "support/Modal.h"

using namespace sheet_test;

namespace {

// Presses on the element's middle; a release there afterwards.
void Press(rt::Control& c, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
{
    WindowPress(c.Widget(), button, mods);
}
void Release(rt::Control& c, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
{
    WindowRelease(c.Widget(), button, mods);
}

class Selection : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        MakeRoom();
        G.StretchCaptions[StretchCaption::Stretch] = "Stretch to fit";
        G.StretchCaptions[StretchCaption::KeepProportions] = "Keep proportions";
        G.Messages[Msg::PictureEditor] = "The picture editor";
        red_ = PictureFile("red.png", QColor(255, 0, 0));
    }

    // A double cover holding one object of each array: OBJ 1 and 2, Pic 3, FCHAR 4, OBJIN 5
    // (on its Pictext layer), FNUM 6.
    PictFold& DoubleCoverWithOneOfEach()
    {
        PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300);
        PutObject(ObjectArray::OBJ, 2, DoubleCover, 300, 900);
        PutPicture(3, DoubleCover, red_, 3000, 300);
        PutObject(ObjectArray::FCHAR, 4, DoubleCover, 300, 1500);
        PutObject(ObjectArray::OBJIN, 5, DoubleCover, 300, 2100);
        PutObject(ObjectArray::FNUM, 6, DoubleCover, 300, 2700);
        return Build(DoubleCover, 1);
    }

    FakePopup& Popups() { return popups_.popup(); }

    FakePopupGuard popups_;
    std::string red_;
};

struct Step {
    ObjectArray array;
    int index;
    const char* popup;       // "" for none
    int16_t borderPressed;   // the element's border right after the press
    int16_t selected;        // ObjSelected afterwards
    bool moveKept;           // MoveMode, set before the press, still set
    int16_t objKind, fieldKind, textLayer;
};

TEST_F(Selection, ARunOfPressesSelectsDeselectsAndOpensThePopups)
{
    PictFold& sheet = DoubleCoverWithOneOfEach();
    const Step steps[] = {
        {ObjectArray::OBJ, 1, "PoPlace", 1, -1, true, 0, 3, 1},
        {ObjectArray::OBJ, 2, "", 0, 0, false, 0, 3, 1},
        {ObjectArray::Pic, 3, "Piplace", 1, -1, true, 1, 0, 1},
        {ObjectArray::Pic, 3, "", 0, 0, true, 1, 0, 1},
        {ObjectArray::FCHAR, 4, "AAction", 1, -1, true, 2, 1, 1},
        {ObjectArray::FCHAR, 4, "AAction", 0, 0, false, 2, 1, 1},
        {ObjectArray::OBJIN, 5, "PoPlace", 1, -1, true, 0, 3, 0},
        {ObjectArray::Pic, 3, "", 0, 0, true, 1, 0, 0},   // a picture keeps the text layer
        {ObjectArray::FNUM, 6, "Naction", 1, -1, true, 2, 2, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("element " + std::to_string(s.index) + " " + (s.popup[0] ? s.popup : "no pop-up"));
        // The Pictext box lies over the sheet layer: shown only to reach its own texts.
        sheet.Pictext.Visible(s.array == ObjectArray::OBJIN);
        rt::Control* element = ElementOf(sheet, s.array, s.index);
        ASSERT_NE(element, nullptr);
        G.MoveMode = -1;
        G.ProjectModified = 0;
        const size_t opened = Popups().Opened().size();

        Press(*element);
        EXPECT_EQ(BorderOf(sheet, s.array, s.index), s.borderPressed);
        Release(*element);

        const bool expectPopup = s.popup[0] != '\0';
        ASSERT_EQ(Popups().Opened().size(), opened + (expectPopup ? 1 : 0));
        if (expectPopup) {
            EXPECT_EQ(Popups().Opened().back().menu, s.popup);
        }
        // A released text or field shows its record's border again; a picture keeps its own.
        EXPECT_EQ(BorderOf(sheet, s.array, s.index), s.array == ObjectArray::Pic ? s.borderPressed : 0);
        EXPECT_EQ(G.ObjSelected, s.selected);
        EXPECT_EQ(G.MoveMode, s.moveKept ? -1 : 0);
        EXPECT_EQ(G.CurIndex, s.index);
        EXPECT_EQ(G.ObjKind, s.objKind);
        EXPECT_EQ(G.FieldKind, s.fieldKind);
        EXPECT_EQ(G.CurTextLayer, s.textLayer);
        EXPECT_EQ(G.SelectedArray, s.array);
        EXPECT_EQ(G.ProjectModified, -1);
        EXPECT_EQ(PictFold::SelectionSheet(Main()), &sheet);
    }
    // Every press made the object commands available.
    EXPECT_EQ(Main().Medit.Enabled(), -1);
    EXPECT_EQ(Main().copyobj.Enabled(), -1);
    EXPECT_EQ(Main().BTF.Enabled(), -1);
    EXPECT_EQ(Main().Pasteobj.Enabled(), 0);
}

TEST_F(Selection, EveryButtonAndShiftStateDoesTheSameAndOpensOnePopup)
{
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 300, 300);
    PictFold& sheet = Build(SimpleCover, 1);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                           Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            SCOPED_TRACE("button " + std::to_string(int(button)) + " modifiers " + std::to_string(int(mods)));
            G.ObjSelected = 0;
            G.CurIndex = 0;
            const size_t opened = Popups().Opened().size();
            Press(*sheet.OBJ(1), button, mods);
            Release(*sheet.OBJ(1), button, mods);
            ASSERT_EQ(Popups().Opened().size(), opened + 1);
            EXPECT_EQ(Popups().Opened().back().menu, "PoPlace");
            EXPECT_EQ(G.ObjSelected, -1);
            EXPECT_EQ(G.CurIndex, 1);
        }
}

TEST_F(Selection, ACharacterFieldNamesItsListBeforeItsPopupOpens)
{
    PutObject(ObjectArray::FCHAR, 1, SimpleCover, 300, 300, 0, "colours.txt");
    PictFold& sheet = Build(SimpleCover, 1);
    std::string fileAtOpen;
    Popups().OnOpen = [&](const PopupSeen&) { fileAtOpen = G.CurFieldFile; };
    Press(*sheet.FCHAR(1));
    Release(*sheet.FCHAR(1));
    EXPECT_EQ(fileAtOpen, "colours.txt");
}

// Another object's press gives every loaded element its resting border, beyond 50 and on the
// Pictext layer too; a text's own border stays.
TEST_F(Selection, APressGivesEveryOtherObjectItsRestingBorder)
{
    PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300, 1);
    PutObject(ObjectArray::OBJ, 120, DoubleCover, 300, 900);
    PutObject(ObjectArray::OBJIN, 5, DoubleCover, 300, 1500);
    PutObject(ObjectArray::FNUM, 60, DoubleCover, 300, 2100, 1);
    PutPicture(2, DoubleCover, red_, 3000, 300);
    PutPicture(3, DoubleCover, red_, 3000, 1500);
    PictFold& sheet = Build(DoubleCover, 1);
    // Selection borders left over from presses whose release never reached them.
    sheet.OBJ(120)->BorderStyle(1);
    sheet.OBJIN(5)->BorderStyle(1);
    sheet.Pic(3)->SetBorderStyle(1);
    ASSERT_EQ(sheet.OBJ(1)->BorderStyle(), 1);

    Press(*sheet.Pic(2));
    Release(*sheet.Pic(2));

    EXPECT_EQ(sheet.OBJ(1)->BorderStyle(), 1);
    EXPECT_EQ(sheet.OBJ(120)->BorderStyle(), 0);
    EXPECT_EQ(sheet.OBJIN(5)->BorderStyle(), 0);
    EXPECT_EQ(sheet.FNUM(60)->BorderStyle(), 1);
    EXPECT_EQ(sheet.Pic(3)->BorderStyle(), 0);
    EXPECT_EQ(sheet.Pic(2)->BorderStyle(), 1);   // the one pressed shows its selection
}

// Delete chosen in the pressed object's own pop-up, as the entries will do it: the element goes
// while its own press is being handled.
struct DeleteCase {
    const char* name;
    ObjectArray array;
    const char* entry;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteFromPopup : public Selection, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteFromPopup, TheElementGoesAndThePressEndsCleanly)
{
    const DeleteCase& c = GetParam();
    PictFold& sheet = DoubleCoverWithOneOfEach();
    const int index = c.array == ObjectArray::OBJ   ? 1
                      : c.array == ObjectArray::Pic ? 3
                      : c.array == ObjectArray::FCHAR ? 4
                      : c.array == ObjectArray::OBJIN ? 5
                                                      : 6;
    MDIForm1& m = Main();
    PictFold& procedures = rt::Default<PictFold>();
    m.DelOBJ.Click = [&] { procedures.OBJDEL(m); };
    m.DelPic.Click = [&] {
        sheet.Pic.Unload(G.CurIndex);
        G.PicRecs.Find(G.CurIndex)->FileName.clear();
    };
    m.AADelete.Click = m.NDelete.Click = [&] {
        G.MoveMode = 0;
        G.ResizeMode = 0;
        procedures.Delfield(m);
    };
    sheet.Pictext.Visible(c.array == ObjectArray::OBJIN);
    Popups().Answer(c.entry);

    rt::Control* element = ElementOf(sheet, c.array, index);
    ASSERT_NE(element, nullptr);
    WindowClick(element->Widget(), Qt::LeftButton);
    rt::DoEvents();

    EXPECT_EQ(Popups().Pending(), 0u);
    EXPECT_EQ(ElementOf(sheet, c.array, index), nullptr);
    EXPECT_EQ(PictFold::SelectionSheet(m), nullptr);
    // The next press on what is left works as ever.
    Popups().Answer("");
    G.ObjSelected = 0;
    sheet.Pictext.Visible(false);
    WindowClick(sheet.OBJ(2)->Widget(), Qt::LeftButton);
    EXPECT_NE(PictFold::SelectionSheet(m), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    FiveArrays, DeleteFromPopup,
    ::testing::Values(DeleteCase{"text", ObjectArray::OBJ, "DelOBJ"}, DeleteCase{"pictext", ObjectArray::OBJIN, "DelOBJ"},
                      DeleteCase{"picture", ObjectArray::Pic, "DelPic"},
                      DeleteCase{"character", ObjectArray::FCHAR, "AADelete"},
                      DeleteCase{"numeric", ObjectArray::FNUM, "NDelete"}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// --- the picture editor ---

class PictureEditor : public Selection {
protected:
    // A picture on a simple cover whose Edit entry raises the request, as it will.
    PictFold& SheetWithPicture(const std::string& file)
    {
        PutPicture(1, SimpleCover, file, 300, 300);
        PictFold& sheet = Build(SimpleCover, 1);
        Main().Picedit.Enabled(true);
        Main().Picedit.Click = [] { G.PicEditRequest = -1; };
        return sheet;
    }
};

TEST_F(PictureEditor, GetsTheFileAsItsOneArgumentAndIsNotWaitedFor)
{
    // A folder with a blank; a name that a shell would split and run.
    const QString folder = dir_.filePath("my pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string picture = (folder + "/My pic;touch x.bmp").toStdString();
    ASSERT_TRUE(QImage(20, 20, QImage::Format_RGB32).save(QString::fromStdString(picture), "BMP"));
    const std::string args = (folder + "/args").toStdString();
    const std::string done = (folder + "/done").toStdString();
    const std::string editor = (folder + "/picture editor").toStdString();
    WriteBytes(editor, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + args + ".tmp\"\nmv \"" + args + ".tmp\" \"" +
                           args + "\"\nsleep 3\ntouch \"" + done + "\"\n");
    QFile::setPermissions(QString::fromStdString(editor), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    G.PicEditorPath = editor;
    PictFold& sheet = SheetWithPicture(picture);

    Popups().Answer("Picedit");
    WindowClick(sheet.Pic(1)->Widget(), Qt::LeftButton);

    EXPECT_FALSE(QFile::exists(QString::fromStdString(done)));   // the press did not wait
    ASSERT_TRUE(wait_until([&] { return QFile::exists(QString::fromStdString(args)); }));
    EXPECT_EQ(ReadBytes(args), "1\n" + picture + "\n");
    EXPECT_FALSE(QFile::exists(folder + "/x.bmp"));
    EXPECT_FALSE(QFile::exists("x.bmp"));
    EXPECT_EQ(G.ShellCmd, editor + " " + picture);
    EXPECT_EQ(G.PicEditRequest, 0);
    EXPECT_EQ(boxes_->Count(), 0u);
}

TEST_F(PictureEditor, AProgramThatCannotStartGivesItsOneMessage)
{
    G.PicEditorPath = MissingFile("no editor here");
    PictFold& sheet = SheetWithPicture(red_);
    Popups().Answer("Picedit");
    WindowClick(sheet.Pic(1)->Widget(), Qt::LeftButton);
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Text, "The picture editor cannot be loaded.");
    EXPECT_EQ(boxes_->Last().Icon, rt::vbInformation);
    EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
    EXPECT_EQ(G.PicRecs.Find(1)->FileName, red_);
}

TEST_F(PictureEditor, ADisabledEntryStartsNothing)
{
    testsupport::FakeProgramsGuard programs;
    G.PicEditorPath = "/bin/true";
    PictFold& sheet = SheetWithPicture(red_);
    Main().Picedit.Enabled(false);
    Popups().Answer("Picedit");
    WindowClick(sheet.Pic(1)->Widget(), Qt::LeftButton);
    EXPECT_TRUE(programs->calls.empty());
    EXPECT_EQ(G.PicEditRequest, 0);
}

// --- the display mode ---

TEST_F(Selection, DisplayModeEntrySwitchesTheModeAndTheNextPressShowsIt)
{
    PutPicture(1, SimpleCover, red_, 300, 300, 1);
    PutPicture(2, SimpleCover, red_, 3000, 300, 0);   // from an older file
    PictFold& sheet = Build(SimpleCover, 1);
    MDIForm1& m = Main();
    // The entry as it will be: the caption turns to the other text, then the mode follows it.
    m.PicView.Click = [&] {
        const std::string now = m.PicView.Caption();
        const auto stretch = G.StretchCaptions[StretchCaption::Stretch];
        m.PicView.Caption(now == stretch ? G.StretchCaptions[StretchCaption::KeepProportions] : stretch);
        rt::Default<PictFold>().CHGMODE(m);
    };
    auto& pic = *sheet.Pic(1);
    pic.Move(300, 300, 1500, 1200);   // its present size differs from the record's
    auto pressPicture = [&](int i, const char* answer) {
        G.ObjSelected = 0;
        Popups().Answer(answer);
        WindowClick(sheet.Pic(i)->Widget(), Qt::LeftButton);
        return Popups().Opened().back().Entry("PicView")->caption;
    };

    EXPECT_EQ(pressPicture(1, "PicView"), "Stretch to fit");
    EXPECT_EQ(G.PicRecs.Find(1)->AutoScale, 2);
    EXPECT_EQ(pic.AutoScale(), 2);
    EXPECT_EQ(G.PicRecs.Find(1)->Width, 1500);
    EXPECT_EQ(G.PicRecs.Find(1)->Height, 1200);

    pic.Move(300, 300, 900, 900);
    EXPECT_EQ(pressPicture(1, "PicView"), "Keep proportions");
    EXPECT_EQ(G.PicRecs.Find(1)->AutoScale, 1);
    EXPECT_EQ(pic.AutoScale(), 1);
    EXPECT_EQ(G.PicRecs.Find(1)->Width, 1500);   // mode 1 keeps the size stored
    EXPECT_EQ(G.PicRecs.Find(1)->Height, 1200);

    // A record holding 0 leaves the caption of the press before.
    EXPECT_EQ(pressPicture(1, ""), "Stretch to fit");
    EXPECT_EQ(pressPicture(2, ""), "Stretch to fit");
    m.PicView.Caption("Keep proportions");
    EXPECT_EQ(pressPicture(2, ""), "Keep proportions");
}

TEST_F(Selection, DisplayModeChangesNothingWithoutThePicture)
{
    PutPicture(1, SimpleCover, red_, 300, 300, 1);
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 3000, 300);
    PictFold& sheet = Build(SimpleCover, 1);
    MDIForm1& m = Main();
    m.PicView.Caption("Keep proportions");
    // The selection is the text 1, not the picture 1.
    WindowClick(sheet.OBJ(1)->Widget(), Qt::LeftButton);
    rt::Default<PictFold>().CHGMODE(m);
    EXPECT_EQ(G.PicRecs.Find(1)->AutoScale, 1);
    EXPECT_EQ(sheet.Pic(1)->AutoScale(), 1);
    // Selected, then deleted.
    G.ObjSelected = 0;
    WindowClick(sheet.Pic(1)->Widget(), Qt::LeftButton);
    sheet.Pic.Unload(1);
    rt::Default<PictFold>().CHGMODE(m);
    EXPECT_EQ(G.PicRecs.Find(1)->AutoScale, 1);
    EXPECT_EQ(G.PicRecs.Find(1)->Width, 900);
}

} // namespace
