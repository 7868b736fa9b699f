// The step value and the arrows: the step box read as a number within 0 to 999, typed key by key
// without being written back, the slider and the box agreeing, the first step after start-up, and
// the eight arrows' steps on the selected object.
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandsFixture.h"

using namespace commands_test;
using namespace sheet_test;

namespace {

class StepValue : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        G.Messages[Msg::WholeNumber] = "Type a whole number";
    }

    QLineEdit* Box() { return qobject_cast<QLineEdit*>(Main().Stepping.Widget()); }
    QSlider* Slider() { return qobject_cast<QSlider*>(Main().MHSlide1.Widget()); }
};

struct StepCase {
    const char* text;
    int16_t step;
    const char* box;   // the box afterwards
    bool message;
};

TEST_F(StepValue, TheBoxIsReadAsANumberFrom0To999)
{
    const StepCase cases[] = {
        {"250", 250, "250", false}, {"-5", 10, "10", true},   {"1000", 10, "10", true},
        {"0", 0, "0", false},       {"", 0, "", false},        {"7abc", 7, "7abc", false},
        {"12.5", 12, "12.5", false}, {"13.5", 14, "13.5", false}, {" 2 5", 25, " 2 5", false},
        {"99999", 10, "10", true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        Main().Stepping.Text("1");
        boxes_->Clear();
        Main().Stepping.Text(c.text);
        EXPECT_EQ(G.NudgeStep, c.step);
        EXPECT_EQ(Main().Stepping.Text(), c.box);
        EXPECT_EQ(Main().MHSlide1.Value(), c.step);
        ASSERT_EQ(boxes_->Count(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(boxes_->Last().Text, "Type a whole number (1-999)");
            EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
            EXPECT_EQ(boxes_->Last().Icon, rt::vbInformation);
        }
    }
}

// Key by key, the box keeps what is typed; the slider follows without writing the box back.
TEST_F(StepValue, TypingKeyByKeyLeavesTheBoxAsTyped)
{
    struct Typed {
        const char* keys;
        std::vector<int16_t> steps;   // after each key
        const char* box;
        size_t messages;
    };
    const Typed runs[] = {{"250", {2, 25, 250}, "250", 0}, {"-5", {0, 10}, "10", 1}};
    for (const Typed& t : runs) {
        SCOPED_TRACE(t.keys);
        Box()->clear();
        boxes_->Clear();
        const std::string keys = t.keys;
        for (size_t i = 0; i < keys.size(); ++i) {
            QTest::keyClick(Box(), keys[i]);
            EXPECT_EQ(G.NudgeStep, t.steps[i]) << "after " << keys.substr(0, i + 1);
            EXPECT_EQ(Main().MHSlide1.Value(), t.steps[i]);
            if (i + 1 < keys.size())
                EXPECT_EQ(Main().Stepping.Text(), keys.substr(0, i + 1));
        }
        EXPECT_EQ(Main().Stepping.Text(), t.box);
        EXPECT_EQ(boxes_->Count(), t.messages);
    }
}

TEST_F(StepValue, TheSliderWritesTheBoxAndTheStep)
{
    // Dragged to its end.
    Slider()->setSliderDown(true);
    Slider()->setValue(999);
    EXPECT_EQ(Main().Stepping.Text(), "999");
    Slider()->setSliderDown(false);
    EXPECT_EQ(Main().Stepping.Text(), "999");
    EXPECT_EQ(G.NudgeStep, 999);
    // A key on the slider.
    Slider()->setFocus();
    QTest::keyClick(Slider(), Qt::Key_Left);
    EXPECT_EQ(Main().Stepping.Text(), "998");
    EXPECT_EQ(G.NudgeStep, 998);
    EXPECT_EQ(boxes_->Count(), 0u);
}

// A fresh main window: the box shows 10, the slider stands at 10, the step is still 40.
TEST_F(StepValue, TheFirstStepAfterStartUpIs40)
{
    EXPECT_EQ(G.NudgeStep, 40);
    EXPECT_EQ(Main().Stepping.Text(), "10");
    EXPECT_EQ(Main().MHSlide1.Value(), 10);
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 300, 300);
    Build(SimpleCover, 1);
    G.CurIndex = 1;
    PictFold::SelectArray(ObjectArray::OBJ);
    G.MoveMode = -1;
    G.ResizeMode = 0;
    Main().SSCommand5.Press();
    EXPECT_EQ(G.ObjRecs.Find(1)->Top, 340);
}

// Each arrow's step on the selected object, control and record, with the mode set: moved by the
// step, or resized by it; the diagonals take a step on each axis. With neither mode nothing moves,
// and with the object gone the arrows do nothing.
TEST_F(CommandsTest, TheArrowsStepTheSelectedObject)
{
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 600, 600);
    PictFold& sheet = Build(SimpleCover, 1);
    G.CurIndex = 1;
    PictFold::SelectArray(ObjectArray::OBJ);
    G.NudgeStep = 40;
    struct Arrow {
        rt::CommandButton* button;
        int dx, dy;   // in steps: moved left and top, or resized width and height
    };
    const Arrow arrows[] = {
        {&Main().SSCommand4, 0, -1}, {&Main().SSCommand5, 0, 1}, {&Main().SSCommand7, -1, 0},
        {&Main().SSCommand6, 1, 0},  {&Main().LU, -1, -1},       {&Main().RU, 1, -1},
        {&Main().LD, -1, 1},         {&Main().RD, 1, 1},
    };
    rt::Label& label = *sheet.OBJ(1);
    auto place = [&] {
        const TextRec& r = *G.ObjRecs.Find(1);
        return std::vector<int>{static_cast<int>(label.Left()), static_cast<int>(label.Top()),
                                static_cast<int>(label.Width()), static_cast<int>(label.Height()),
                                r.Left, r.Top, r.Width, r.Height};
    };
    for (const auto& [move, resize] : {std::pair<int16_t, int16_t>{-1, 0}, {0, -1}, {0, 0}})
        for (const Arrow& a : arrows) {
            SCOPED_TRACE("move " + std::to_string(move) + " resize " + std::to_string(resize) + " arrow " +
                         std::to_string(&a - arrows));
            G.MoveMode = move;
            G.ResizeMode = resize;
            std::vector<int> wanted = place();
            const int at = move ? 0 : resize ? 2 : -1;   // left and top, or width and height
            if (at >= 0)
                for (int record : {0, 4}) {
                    wanted[record + at] += 40 * a.dx;
                    wanted[record + at + 1] += 40 * a.dy;
                }
            const std::string before = CommandStates();
            a.button->Press();
            EXPECT_EQ(CommandStates(), before);
            EXPECT_EQ(place(), wanted);
        }
    sheet.OBJ.Unload(1);
    G.MoveMode = -1;
    const std::string before = CommandStates();
    for (const Arrow& a : arrows)
        a.button->Press();
    EXPECT_EQ(CommandStates(), before);
}

} // namespace
