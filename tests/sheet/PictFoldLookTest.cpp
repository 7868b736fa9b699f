// What the picture selector's answer does to a picture object (its pop-up's Change) and to the
// sheet's background, the background entry of each kind, and the layer shown on a double cover.
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetFixture.h"
#include "dialogs/PICSELECT.h"
#include "support/FakePopup.h"
#include "support/Files.h"
#include "support/Modal.h"

using namespace sheet_test;

namespace {

// The colour in the middle of a widget as it paints itself.
QColor MiddleColour(QWidget* w)
{
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The picture selector closes with `answer` in PictureFile, as its Select or Cancel will.
void AnswerSelector(const std::string& answer)
{
    when_modal<QWidget>([answer](QWidget*) {
        G.PictureFile = answer;
        rt::Default<PICSELECT>().Unload();
    });
}

class Look : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        MakeRoom();
        green_ = PictureFile("green.png", QColor(0, 255, 0));
        blue_ = PictureFile("blue.png", QColor(0, 0, 255));
        damaged_ = MissingFile("damaged.png");
        WriteBytes(damaged_, "this is no picture");
    }
    FakePopup& Popups() { return popups_.popup(); }
    FakePopupGuard popups_;
    std::string green_, blue_, damaged_;
};

enum class Answer { Cancel, Good, Damaged, Colour };

struct AnswerCase {
    const char* name;
    bool picture;   // the picture's Change, else a new background
    Answer answer;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class SelectorAnswer : public Look, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SelectorAnswer, ChangesThePictureOrBackgroundOnlyWhenItShows)
{
    const AnswerCase& c = GetParam();
    MDIForm1& m = Main();
    PutPicture(1, SimpleCover, green_, 300, 300);
    G.BackgroundTable[SimpleCover] = {SimpleCover, green_};
    PictFold& sheet = Build(SimpleCover, 1);
    const std::string answer = c.answer == Answer::Cancel  ? ""
                               : c.answer == Answer::Good  ? blue_
                               : c.answer == Answer::Damaged ? damaged_
                                                             : "~255";
    const QColor before(0, 255, 0);

    AnswerSelector(answer);
    if (c.picture) {
        m.PicChg.Click = [] { G.PicChangeRequest = -1; };
        Popups().Answer("PicChg");
        G.PicSelectTarget = 5;
        WindowClick(sheet.Pic(1)->Widget(), Qt::LeftButton);
        EXPECT_EQ(G.PicSelectTarget, 5);   // the change leaves what the selector opens for
        EXPECT_EQ(G.PicChangeRequest, 0);
    } else {
        rt::Default<PictFold>().CHGBACK(m);
    }
    EXPECT_FALSE(rt::Default<PICSELECT>().IsLoaded());

    // A picture takes no colour; a file that cannot be shown is named and changes nothing.
    const bool changes = c.answer == Answer::Good || (!c.picture && c.answer == Answer::Colour);
    const QColor after = c.answer == Answer::Good ? QColor(0, 0, 255) : c.answer == Answer::Colour ? QColor(255, 0, 0) : before;
    QWidget* shown = c.picture ? sheet.Pic(1)->Widget() : sheet.CSPicture1.Widget();
    EXPECT_EQ(MiddleColour(shown), changes ? after : before);
    const std::string stored = changes ? answer : green_;
    EXPECT_EQ(G.PicRecs.Find(1)->FileName, c.picture ? stored : green_);
    EXPECT_EQ(G.BackgroundTable[SimpleCover].FileName, c.picture ? green_ : stored);
    EXPECT_EQ(G.BackgroundTable[SimpleCover].SheetCode, SimpleCover);
    if (c.answer == Answer::Damaged) {
        ASSERT_EQ(boxes_->Count(), 1u);
        EXPECT_EQ(boxes_->Last().Text, "The file " + damaged_ + " cannot be loaded.");
        EXPECT_EQ(boxes_->Last().Icon, rt::vbInformation);
        EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
    } else {
        EXPECT_EQ(boxes_->Count(), 0u);
    }
    // The picture keeps its place, size and mode.
    EXPECT_EQ(G.PicRecs.Find(1)->Left, 300);
    EXPECT_EQ(G.PicRecs.Find(1)->Width, 900);
    EXPECT_EQ(G.PicRecs.Find(1)->AutoScale, 1);
}

INSTANTIATE_TEST_SUITE_P(
    PictureAndBackground, SelectorAnswer,
    ::testing::Values(AnswerCase{"picture_cancel", true, Answer::Cancel}, AnswerCase{"picture_file", true, Answer::Good},
                      AnswerCase{"picture_damaged", true, Answer::Damaged},
                      AnswerCase{"picture_colour", true, Answer::Colour},
                      AnswerCase{"background_cancel", false, Answer::Cancel},
                      AnswerCase{"background_file", false, Answer::Good},
                      AnswerCase{"background_damaged", false, Answer::Damaged},
                      AnswerCase{"background_colour", false, Answer::Colour}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// Three of the kinds' names end alike ("...ver]" while maximised): the entry follows the sheet's
// kind, maximised or not.
TEST_F(Look, EachKindWritesItsOwnBackgroundEntry)
{
    MDIForm1& m = Main();
    for (int16_t kind : SheetKinds) {
        SCOPED_TRACE(KindName(kind));
        PictFold& sheet = Build(kind);
        for (bool maximised : {false, true}) {
            sheet.WindowState(maximised ? rt::vbMaximized : rt::vbNormal);
            const std::string colour = "~" + std::to_string(kind * 10 + maximised);
            AnswerSelector(colour);
            rt::Default<PictFold>().CHGBACK(m);
            for (int16_t other : SheetKinds) {
                const BackRec& entry = G.BackgroundTable[static_cast<size_t>(other)];
                EXPECT_EQ(entry.FileName, other == kind ? colour : "") << KindName(other);
            }
            EXPECT_EQ(G.BackgroundTable[static_cast<size_t>(kind)].SheetCode, kind);
        }
        G.BlockSheetClose = 0;
        ASSERT_TRUE(sheet.Unload());   // takes its background with it
        rt::DoEvents();
    }
}

// --- the layer shown ---

TEST_F(Look, ChoisirShowsTheChosenLayerOfTheActiveSheet)
{
    MDIForm1& m = Main();
    PutPicture(1, DoubleCover, green_, 300, 300);
    PutPicture(2, SimpleCover, green_, 300, 300);
    PutPicture(3, DoubleCover, green_, 1500, 300);
    PutPicture(4, DoubleCover, "", 2700, 300);   // deleted
    PutPicture(5, DoubleCover, green_, 3900, 300);
    PutObject(ObjectArray::OBJ, 7, DoubleCover, 300, 3000);
    PictFold& simple = Build(SimpleCover, 1);
    PictFold& dbl = Build(DoubleCover, 1);
    ASSERT_EQ(dbl.Pic(4), nullptr);
    PictFold& procedures = rt::Default<PictFold>();
    auto shown = [&](int i) { return (i == 2 ? simple : dbl).Pic(i)->Visible() != 0; };

    for (int16_t layer : {2, 1, 0}) {
        SCOPED_TRACE("EditLayer " + std::to_string(layer));
        G.EditLayer = layer;
        procedures.Choisir(m);
        const bool text = layer != 1;
        for (int i : {1, 3, 5})
            EXPECT_EQ(shown(i), !text) << i;
        EXPECT_TRUE(shown(2));   // another sheet's picture
        EXPECT_EQ(dbl.Pictext.Visible() != 0, text);
        EXPECT_EQ(dbl.Pictext.BorderStyle(), text ? 1 : 0);
        EXPECT_EQ(G.CurTextLayer, text ? 0 : 1);
    }
    EXPECT_EQ(simple.Pictext.Visible(), 0);

    // With the box shown it lies over the sheet layer: a press on a text's place reaches the box,
    // and the box is what shows there.
    G.EditLayer = 1;
    procedures.Choisir(m);
    dbl.Move(0, 0);
    dbl.Window()->raise();
    rt::Label& text = *dbl.OBJ(7);
    QWidget* client = dbl.ClientWidget();
    const QRect place(text.Widget()->mapTo(client, QPoint(0, 0)), text.Widget()->size());
    EXPECT_FALSE(DarkBox(client->grab(place).toImage()).isNull());
    G.EditLayer = 2;
    procedures.Choisir(m);
    EXPECT_EQ(client->childAt(place.center()), dbl.Pictext.Widget());
    EXPECT_TRUE(DarkBox(client->grab(place.adjusted(2, 2, -2, -2)).toImage()).isNull());
    G.ObjSelected = 0;
    WindowClick(client, Qt::LeftButton, {}, place.center());
    EXPECT_EQ(G.ObjSelected, 0);
    EXPECT_TRUE(Popups().Opened().empty());
}

TEST_F(Look, ChoisirWithoutASheetOnlySetsTheTextLayer)
{
    G.EditLayer = 2;
    rt::Default<PictFold>().Choisir(Main());
    EXPECT_EQ(G.CurTextLayer, 0);
}

} // namespace
