// The arrow buttons' steps on real sheets: one table of procedure, mode, start and step against
// the control's value and its record after each click; the object they act on is the one pressed,
// asked for again after the events the first step lets run.
#include <QColor>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "dialogs/TXTFORM.h"
#include "runtime/Events.h"
#include "support/Modal.h"

using namespace editing_test;

namespace {

enum class Coord { Top, Left, Width, Height };
enum class Mode { Move, Resize, Neither };
using Proc = void (PictFold::*)(rt::Form&);

float ControlValue(rt::Control& c, Coord coord)
{
    switch (coord) {
    case Coord::Top: return c.Top();
    case Coord::Left: return c.Left();
    case Coord::Width: return c.Width();
    case Coord::Height: return c.Height();
    }
    return 0;
}

void SetControl(rt::Control& c, Coord coord, float v)
{
    switch (coord) {
    case Coord::Top: c.Top(v); break;
    case Coord::Left: c.Left(v); break;
    case Coord::Width: c.Width(v); break;
    case Coord::Height: c.Height(v); break;
    }
}

template <class R>
int16_t& Field(R& rec, Coord coord)
{
    switch (coord) {
    case Coord::Top: return rec.Top;
    case Coord::Left: return rec.Left;
    case Coord::Width: return rec.Width;
    default: return rec.Height;
    }
}

int16_t& RecordValue(ObjectArray array, int i, Coord coord)
{
    switch (array) {
    case ObjectArray::OBJ: return Field(*G.ObjRecs.Find(i), coord);
    case ObjectArray::OBJIN: return Field(*G.ObjInRecs.Find(i), coord);
    case ObjectArray::FCHAR: return Field(*G.CharFieldRecs.Find(i), coord);
    case ObjectArray::FNUM: return Field(*G.NumFieldRecs.Find(i), coord);
    default: return Field(*G.PicRecs.Find(i), coord);
    }
}

class Nudge : public EditingTest {
protected:
    // A double cover (surface 12.3 x 11.95 cm) holding OBJ 1, OBJIN 2, FCHAR 3 and Pic 4.
    PictFold& Sheet()
    {
        PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300);
        PutObject(ObjectArray::OBJIN, 2, DoubleCover, 300, 2100);
        PutObject(ObjectArray::FCHAR, 3, DoubleCover, 300, 1500);
        PutPicture(4, DoubleCover, PictureFile("red.png", QColor(255, 0, 0)), 3000, 300);
        return Build(DoubleCover, 1);
    }
};

struct Row {
    const char* name;
    ObjectArray array;
    int index;
    Mode mode;
    int16_t step;
    Coord coord;
    float start;
    std::vector<Proc> clicks;
    std::vector<float> after;   // the value after each click, in the control and the record
};

TEST_F(Nudge, EachClickTakesOneStepAndTheRecordFollowsTheControl)
{
    PictFold& sheet = Sheet();
    const Proc down = &PictFold::DNone, up = &PictFold::UPone, left = &PictFold::ltone, right = &PictFold::rgone;
    // The bounds: 550 twips per centimetre of the surface's height (6572.5), 1545 per centimetre
    // of its width (19003.5), for the Pictext texts too.
    const Row rows[] = {
        {"picture_left_move_stops_at_0", ObjectArray::Pic, 4, Mode::Move, 40, Coord::Left, 10, {left, left, left},
         {-30, 0, 0}},
        {"text_left_resize_stops_above_the_step", ObjectArray::OBJ, 1, Mode::Resize, 40, Coord::Width, 50,
         {left, left}, {10, 10}},
        {"text_height_of_the_step_stays", ObjectArray::OBJ, 1, Mode::Resize, 40, Coord::Height, 40, {up}, {40}},
        {"down_move_passes_the_bound_once", ObjectArray::OBJ, 1, Mode::Move, 40, Coord::Top, 6560, {down, down},
         {6600, 6600}},
        {"down_resize_grows", ObjectArray::Pic, 4, Mode::Resize, 40, Coord::Height, 900, {down, down, down},
         {940, 980, 1020}},
        {"right_resize_grows", ObjectArray::FCHAR, 3, Mode::Resize, 40, Coord::Width, 1200, {right, right},
         {1240, 1280}},
        {"step_0_takes_a_negative_top_to_0", ObjectArray::OBJ, 1, Mode::Move, 0, Coord::Top, -5, {up, up}, {0, 0}},
        {"step_0_moves_nothing", ObjectArray::OBJ, 1, Mode::Move, 0, Coord::Left, 300, {left, right}, {300, 300}},
        {"width_kept_within_16_bits", ObjectArray::OBJ, 1, Mode::Resize, 40, Coord::Width, 32760, {right},
         {32760}},
        {"neither_mode", ObjectArray::OBJ, 1, Mode::Neither, 40, Coord::Left, 300, {left, right, up, down},
         {300, 300, 300, 300}},
        {"field_moves_like_a_text", ObjectArray::FCHAR, 3, Mode::Move, 40, Coord::Top, 1500, {down, up, up},
         {1540, 1500, 1460}},
        {"pictext_text_right_bound_from_the_surface", ObjectArray::OBJIN, 2, Mode::Move, 40, Coord::Left,
         19000, {right, right}, {19040, 19040}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sheet.Pictext.Visible(row.array == ObjectArray::OBJIN);
        rt::Control& c = *ElementOf(sheet, row.array, row.index);
        const float top = c.Top(), leftPos = c.Left(), width = c.Width(), height = c.Height();
        Press(c);
        G.MoveMode = row.mode == Mode::Move ? -1 : 0;
        G.ResizeMode = row.mode == Mode::Resize ? -1 : 0;
        G.NudgeStep = row.step;
        SetControl(c, row.coord, row.start);
        int16_t& rec = RecordValue(row.array, row.index, row.coord);
        const int16_t kept = rec;
        rec = static_cast<int16_t>(row.start);
        for (size_t i = 0; i < row.clicks.size(); ++i) {
            SCOPED_TRACE("click " + std::to_string(i + 1));
            (Procs().*row.clicks[i])(Main());
            EXPECT_FLOAT_EQ(ControlValue(c, row.coord), row.after[i]);
            EXPECT_EQ(rec, static_cast<int16_t>(row.after[i]));
        }
        c.Move(leftPos, top, width, height);   // the next row presses it where it was
        rec = kept;
    }
}

TEST_F(Nudge, TheDiagonalTakesTwoStepsWithTwoRecordUpdates)
{
    PictFold& sheet = Sheet();
    Press(*sheet.OBJ(1));
    G.MoveMode = -1;
    G.NudgeStep = 40;
    // LU: up, then left.
    Procs().UPone(Main());
    EXPECT_EQ(G.ObjRecs.Find(1)->Top, 260);
    EXPECT_EQ(G.ObjRecs.Find(1)->Left, 300);
    Procs().ltone(Main());
    EXPECT_EQ(G.ObjRecs.Find(1)->Left, 260);
    EXPECT_EQ(sheet.OBJ(1)->Top(), 260);
    EXPECT_EQ(sheet.OBJ(1)->Left(), 260);
}

TEST_F(Nudge, TheArrowsMoveThePressedObjectOnly)
{
    // A field and a picture with the same number: the field pressed, then the picture.
    PutObject(ObjectArray::FCHAR, 1, SimpleCover, 300, 1500);
    PutPicture(1, SimpleCover, PictureFile("red.png", QColor(255, 0, 0)), 3000, 300);
    PutObject(ObjectArray::OBJ, 2, SimpleCover, 300, 300);
    PutObject(ObjectArray::OBJIN, 2, SimpleCover, 300, 300);   // an OBJIN record with the text's number
    PictFold& sheet = Build(SimpleCover, 1);
    Press(*sheet.FCHAR(1));
    Press(*sheet.Pic(1));
    G.MoveMode = -1;
    G.NudgeStep = 40;
    Procs().DNone(Main());
    EXPECT_EQ(sheet.Pic(1)->Top(), 340);
    EXPECT_EQ(G.PicRecs.Find(1)->Top, 340);
    EXPECT_EQ(sheet.FCHAR(1)->Top(), 1500);
    EXPECT_EQ(G.CharFieldRecs.Find(1)->Top, 1500);

    // A text pressed, then the layer switched: the pressed sheet-layer text moves.
    Press(*sheet.OBJ(2));
    G.MoveMode = -1;
    G.EditLayer = 2;
    Procs().DNone(Main());
    EXPECT_EQ(G.ObjRecs.Find(2)->Top, 340);
    EXPECT_EQ(G.ObjInRecs.Find(2)->Top, 300);

    // A text inserted is CurIndex but not selected: no arrow moves anything.
    when_modal<QWidget>([](QWidget*) {
        TXTFORM& d = rt::Default<TXTFORM>();
        d.Textinput.Text("Inserted");
        d.Command1.Press();
    });
    G.EditLayer = 1;
    G.CurTextLayer = 1;
    Procs().INSTXT(Main());
    ASSERT_EQ(G.CurIndex, 3);
    ASSERT_NE(sheet.OBJ(3), nullptr);
    const float inserted = sheet.OBJ(3)->Top();
    Procs().DNone(Main());
    EXPECT_EQ(sheet.OBJ(3)->Top(), inserted);
    EXPECT_EQ(sheet.OBJ(2)->Top(), 340);
    EXPECT_EQ(sheet.Pic(1)->Top(), 340);
}

TEST_F(Nudge, AnObjectTakenAwayWhileTheFirstStepLetsEventsRunIsNotTouched)
{
    PictFold& sheet = Sheet();
    Press(*sheet.Pic(4));
    G.MoveMode = -1;
    G.NudgeStep = 40;
    rt::DoEvents();
    // The picture's Delete, waiting in the queue when the arrow is clicked.
    rt::RunLater([&] { Procs().PICDEL(Main()); });
    Procs().DNone(Main());
    EXPECT_EQ(sheet.Pic(4), nullptr);
    EXPECT_EQ(G.PicRecs.Find(4)->Top, 300);
}

} // namespace
