// The arrow buttons: one step of the selected object per click, moved (MoveMode) or resized
// (ResizeMode), its record following the control.
#include <cmath>
#include <cstdint>

#include "app/Shared.h"
#include "runtime/Events.h"
#include "sheet/PictFold.h"

namespace {

// Twips per centimetre of the surface at which moving down and moving right stop taking steps.
// The right one lies far beyond the surface's right edge, as the arrows have always allowed.
constexpr double BottomBoundPerCm = 550, RightBoundPerCm = 1545;

// The record fields that follow the control.
struct Place {
    int16_t* Top = nullptr;
    int16_t* Left = nullptr;
    int16_t* Width = nullptr;
    int16_t* Height = nullptr;
};

template <class R>
Place PlaceOf(R* rec)
{
    return rec ? Place{&rec->Top, &rec->Left, &rec->Width, &rec->Height} : Place{};
}

Place RecordPlace(ObjectArray array, int index)
{
    switch (array) {
    case ObjectArray::OBJ: return PlaceOf(G.ObjRecs.Find(index));
    case ObjectArray::OBJIN: return PlaceOf(G.ObjInRecs.Find(index));
    case ObjectArray::FCHAR: return PlaceOf(G.CharFieldRecs.Find(index));
    case ObjectArray::FNUM: return PlaceOf(G.NumFieldRecs.Find(index));
    case ObjectArray::Pic: return PlaceOf(G.PicRecs.Find(index));
    default: return {};
    }
}

// One coordinate of the control and its record field.
class Coordinate {
public:
    using Getter = float (rt::Control::*)();
    using Setter = void (rt::Control::*)(float);
    Coordinate(rt::Control& c, Getter get, Setter set, int16_t* field) : c_(c), get_(get), set_(set), field_(field) {}

    double Value() { return (c_.*get_)(); }
    // Sets the control and then the record to the control's value in whole twips; a value the
    // record cannot hold changes neither.
    void Set(double value)
    {
        if (value < -32768.0 || value > 32767.0)
            return;
        (c_.*set_)(static_cast<float>(value));
        *field_ = static_cast<int16_t>(std::nearbyint(Value()));
    }

private:
    rt::Control& c_;
    Getter get_;
    Setter set_;
    int16_t* field_;
};

} // namespace

void PictFold::DNone(rt::Form& frm) { Nudge(frm, Way::Down); }
void PictFold::UPone(rt::Form& frm) { Nudge(frm, Way::Up); }
void PictFold::ltone(rt::Form& frm) { Nudge(frm, Way::Left); }
void PictFold::rgone(rt::Form& frm) { Nudge(frm, Way::Right); }

void PictFold::Nudge(rt::Form& frm, Way way)
{
    // A click already waiting on an arrow takes its step first; it may also have taken the object
    // away, so the selection is asked for after.
    rt::DoEvents();
    PictFold* sheet = SelectionSheet(frm);
    if (!sheet)
        return;
    rt::Control& c = *sheet->ElementOf(G.SelectedArray, G.CurIndex);
    const Place rec = RecordPlace(G.SelectedArray, G.CurIndex);
    if (!rec.Top)
        return;
    Coordinate top(c, &rt::Control::Top, &rt::Control::Top, rec.Top);
    Coordinate left(c, &rt::Control::Left, &rt::Control::Left, rec.Left);
    Coordinate width(c, &rt::Control::Width, &rt::Control::Width, rec.Width);
    Coordinate height(c, &rt::Control::Height, &rt::Control::Height, rec.Height);
    const double step = G.NudgeStep;

    if (G.MoveMode) {
        switch (way) {
        case Way::Down:
            if (top.Value() <= BottomBoundPerCm * sheet->CSPicture1.Height())
                top.Set(top.Value() + step);
            break;
        case Way::Up:
            top.Set(top.Value() > 0 ? top.Value() - step : 0);
            break;
        case Way::Left:
            left.Set(left.Value() > 0 ? left.Value() - step : 0);
            break;
        case Way::Right:
            if (left.Value() <= RightBoundPerCm * sheet->CSPicture1.Width())
                left.Set(left.Value() + step);
            break;
        }
    }
    if (G.ResizeMode) {
        switch (way) {
        case Way::Down: height.Set(height.Value() + step); break;
        case Way::Up:
            if (height.Value() > step)
                height.Set(height.Value() - step);
            break;
        case Way::Left:
            if (width.Value() > step)
                width.Set(width.Value() - step);
            break;
        case Way::Right: width.Set(width.Value() + step); break;
        }
    }
    c.Refresh();
}
