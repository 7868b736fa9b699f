// What the text dialog and the field dialog share: setting a control as the design or the load
// does, the failures they report, the alignment they show, the place they take, and the font
// window's choice shown in a preview box and taken into a record.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "runtime/CommonDialog.h"
#include "runtime/Controls.h"
#include "runtime/Form.h"

struct TextFormat;

namespace DialogParts {

// Sets a control the way the design or the load does, which is not the user's choice: its click
// (or change) handler does not run.
template <class Change>
void Quietly(std::function<void()>& handler, Change change)
{
    auto held = std::exchange(handler, nullptr);
    change();
    handler = std::move(held);
}

template <class Change>
void Quietly(rt::Control& control, Change change)
{
    Quietly(control.Click, change);
}

// A message with the program's title and the exclamation icon.
void ShowFailure(const std::string& text);

// Selects, as the load does, the alignment option TextAlignment names (0 left, 1 right, 2 centre),
// so that OK stores the alignment shown; for any other value none is selected.
void ShowAlignment(rt::OptionButton& left, rt::OptionButton& right, rt::OptionButton& centre);

// Gives the dialog its size in twips and centres it on the screen.
void CentreOnScreen(rt::Form& dialog, float width, float height);

// A preview box's background once its text takes the colour `text`: moved off the text's own
// colour, so the text stays readable.
int32_t PreviewBackground(int32_t text, int32_t back);

// The record's font and text colour preset in the font window, as an edit starts from them.
void PresetFont(rt::CommonDialog& window, const TextFormat& rec);
// Selects, as a click does, the alignment option `alignment` names (0 left, 1 right, 2 centre);
// for any other value no option is touched.
void PresetAlignment(rt::OptionButton& left, rt::OptionButton& right, rt::OptionButton& centre, int16_t alignment);

// The font window's font and colour on a preview box.
void ShowFont(const rt::CommonDialog& chosen, rt::TextBox& box);
// The font window's font and colour into a record: the size rounded to whole points, a half to
// the even one (a size that does not round to 16 bits leaves the record's), the flags -1/0.
void StoreFont(const rt::CommonDialog& chosen, TextFormat& rec);

} // namespace DialogParts
