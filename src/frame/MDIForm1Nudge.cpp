// The eight arrow buttons and the step they move by: the step box Stepping (0 to 999 twips) and
// the slider MHSlide1 beside it. The arrows act on the selected object by MoveMode or ResizeMode;
// the diagonals take two steps, the upper ones vertical first, the lower ones horizontal first.
#include <string>

#include "app/Shared.h"
#include "frame/Commands.h"
#include "frame/MDIForm1.h"
#include "runtime/Convert.h"
#include "runtime/MsgBox.h"
#include "sheet/PictFold.h"

using commands::Sheets;

namespace {

using Step = void (PictFold::*)(rt::Form&);

void Steps(MDIForm1& m, Step first, Step second = nullptr)
{
    if (commands::SelectionGone(m))
        return;
    m.SSPanel1.Refresh();
    (Sheets().*first)(m);
    if (second)
        (Sheets().*second)(m);
}

} // namespace

void MDIForm1::SSCommand4_Click() { Steps(*this, &PictFold::UPone); }
void MDIForm1::SSCommand5_Click() { Steps(*this, &PictFold::DNone); }
void MDIForm1::SSCommand7_Click() { Steps(*this, &PictFold::ltone); }
void MDIForm1::SSCommand6_Click() { Steps(*this, &PictFold::rgone); }
void MDIForm1::LU_Click() { Steps(*this, &PictFold::UPone, &PictFold::ltone); }
void MDIForm1::RU_Click() { Steps(*this, &PictFold::UPone, &PictFold::rgone); }
void MDIForm1::LD_Click() { Steps(*this, &PictFold::ltone, &PictFold::DNone); }
void MDIForm1::RD_Click() { Steps(*this, &PictFold::rgone, &PictFold::DNone); }

// A press and a release of the straight arrows: a click is one step, holding repeats nothing.
void MDIForm1::SSCommand4_MouseDown(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand5_MouseDown(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand6_MouseDown(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand4_MouseUp(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand5_MouseUp(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand6_MouseUp(int16_t, int16_t, float, float) {}
void MDIForm1::SSCommand7_MouseUp(int16_t, int16_t, float, float) {}

void MDIForm1::Stepping_Change()
{
    // Tested before it is rounded: a value far out of range is a message, not a wrapped step.
    const double value = rt::Val(Stepping.Text());
    if (value < 0 || value > 999) {
        rt::MsgBox(G.Messages[Msg::WholeNumber] + " (1-999)", rt::vbInformation, G.Messages[Msg::ProgramTitle]);
        G.NudgeStep = 10;
        Stepping.Text("10");   // runs this handler again, which takes the 10
    } else {
        G.NudgeStep = rt::CInt(value).value_or(10);
    }
    ShowStepOnSlider();
}

void MDIForm1::ShowStepOnSlider()
{
    steppingSetsSlider_ = true;
    MHSlide1.Value(G.NudgeStep);
    steppingSetsSlider_ = false;
}

void MDIForm1::MHSlide1_Change()
{
    if (steppingSetsSlider_)
        return;
    const int32_t position = MHSlide1.Value();
    Stepping.Text(position > 999 ? std::string("999") : std::to_string(position));
    Stepping.Refresh();
}

void MDIForm1::MHSlide1_Scroll()
{
    if (steppingSetsSlider_)
        return;
    Stepping.Text(std::to_string(MHSlide1.Value()));
}
