/*
 * Carries fonts, colours and alignment between records, the font window and the dialogs' controls.
 * PresetFont loads a record into the font window before it is shown; afterwards ShowFont passes
 * the choice to a preview box and StoreFont to a record. ShowAlignment holds the option's click
 * handler back, while PresetAlignment leaves it in place.
 */
#include "dialogs/DialogParts.h"

#include <optional>

#include "app/Shared.h"
#include "runtime/Convert.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "sheet/Records.h"

namespace DialogParts {

void ShowFailure(const std::string& text)
{
    rt::MsgBox(text, rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
}

void ShowAlignment(rt::OptionButton& left, rt::OptionButton& right, rt::OptionButton& centre)
{
    rt::OptionButton* shown = G.TextAlignment == 0 ? &left : G.TextAlignment == 1 ? &right : G.TextAlignment == 2 ? &centre : nullptr;
    if (shown)
        Quietly(*shown, [shown] { shown->Value(true); });
    else
        Quietly(left, [&left] { left.Value(false); });
}

void CentreOnScreen(rt::Form& dialog, float width, float height)
{
    dialog.Height(height);
    dialog.Width(width);
    // On a screen 15360 twips wide, a dialog of 6885 starts at (15360 - 6885) / 2 = 4237.5.
    dialog.Move(static_cast<float>((rt::Screen().Width() - width) / 2),
                static_cast<float>((rt::Screen().Height() - height) / 2));
}

int32_t PreviewBackground(int32_t text, int32_t back)
{
    // Only a clash needs a new background.
    if (back != text)
        return back;
    if (text == 0)
        return 0xFFFFFF;
    if (text == 0xFFFFFF)
        return 0;
    // A colour number past white is no colour: the background stays as it is.
    const int64_t lighter = static_cast<int64_t>(text) + 255;
    // Text 0x800000 gives 0x8000FF. The sum is taken in 64 bits, so a large colour number cannot
    // overflow before it is compared.
    return text < 0 || lighter > 0xFFFFFF ? back : static_cast<int32_t>(lighter);
}

void PresetFont(rt::CommonDialog& window, const TextFormat& rec)
{
    window.FontName = rec.FontName;
    window.FontSize = rec.FontSize;
    // Records hold flags as 16-bit numbers and the font window as bool; anything but 0 counts as
    // set.
    window.FontBold = rec.FontBold != 0;
    window.FontItalic = rec.FontItalic != 0;
    window.FontStrikethru = rec.FontStrikethru != 0;
    window.FontUnderline = rec.FontUnderline != 0;
    window.Color = rec.ForeColor;
}

void PresetAlignment(rt::OptionButton& left, rt::OptionButton& right, rt::OptionButton& centre, int16_t alignment)
{
    switch (alignment) {
    case 0: left.Value(true); break;
    case 1: right.Value(true); break;
    case 2: centre.Value(true); break;
    default: break;
    }
}

void ShowFont(const rt::CommonDialog& chosen, rt::TextBox& box)
{
    box.FontName(chosen.FontName);
    box.FontSize(chosen.FontSize);
    box.FontBold(chosen.FontBold);
    box.FontItalic(chosen.FontItalic);
    box.FontStrikethru(chosen.FontStrikethru);
    box.FontUnderline(chosen.FontUnderline);
    box.ForeColor(chosen.Color);
}

void StoreFont(const rt::CommonDialog& chosen, TextFormat& rec)
{
    rec.FontName = chosen.FontName;
    // A size of 11.75 is stored as 12 and 10.5 as 10, while ShowFont hands the fraction on to the
    // preview box.
    if (const std::optional<int16_t> size = rt::CInt(chosen.FontSize))
        rec.FontSize = *size;
    rec.FontBold = chosen.FontBold ? -1 : 0;
    rec.FontItalic = chosen.FontItalic ? -1 : 0;
    rec.FontStrikethru = chosen.FontStrikethru ? -1 : 0;
    rec.FontUnderline = chosen.FontUnderline ? -1 : 0;
    rec.ForeColor = chosen.Color;
}

} // namespace DialogParts
