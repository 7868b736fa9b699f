/*
 * Moves format and place between a label and its record, and stops an insertion when its table is
 * full. A new field gets its format first, from defaults or from its record, and its place is
 * stored last, once font, caption and AutoSize have settled the label's size.
 */
#include "editing/NewObjects.h"

#include <optional>

#include "app/Shared.h"
#include "runtime/Convert.h"
#include "runtime/MsgBox.h"
#include "sheet/Records.h"

bool RefuseFullTable(int counter)
{
    // The counter is the last index given out, so at RecordLimit - 1 one more object still fits,
    // taking index RecordLimit.
    if (counter < RecordLimit)
        return false;
    rt::MsgBox("The project holds as many objects of this kind as it can (" + std::to_string(RecordLimit) +
                   "): no other can be added. Save the project and open it again to number them afresh.",
               rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
    return true;
}

void ApplyDefaultFormat(rt::Label& label, TextFormat& rec)
{
    label.FontName("Ms Sans Serif");
    rec.FontName = label.FontName();
    label.FontSize(9.75f);
    // CInt rounds 9.75 to 10, so a later ApplyRecordFormat sets the label to 10 points.
    rec.FontSize = rt::CInt(label.FontSize()).value_or(10);
    label.FontBold(true);
    rec.FontBold = label.FontBold();
    label.FontItalic(false);
    rec.FontItalic = label.FontItalic();
    label.FontStrikethru(false);
    rec.FontStrikethru = label.FontStrikethru();
    label.FontUnderline(false);
    rec.FontUnderline = label.FontUnderline();
    label.ForeColor(80008);
    rec.ForeColor = label.ForeColor();
    label.BackStyle(rt::vbTransparent);
    rec.BackStyle = label.BackStyle();
    label.BorderStyle(0);
    rec.BorderStyle = label.BorderStyle();
    label.BackColor(0);
    rec.BackColor = label.BackColor();
}

void ApplyRecordFormat(rt::Label& label, const TextFormat& rec)
{
    // The record keeps its style flags as numbers; any nonzero value turns the style on.
    label.Font({rec.FontName, static_cast<float>(rec.FontSize), rec.FontBold != 0, rec.FontItalic != 0,
                rec.FontUnderline != 0, rec.FontStrikethru != 0});
    label.BackStyle(rec.BackStyle);
    label.BorderStyle(rec.BorderStyle);
    label.Colours(rec.ForeColor, rec.BackColor);
}

void StoreLabelPlace(rt::Label& label, TextFormat& rec)
{
    rec.Top = Twips16(label.Top());
    rec.Left = Twips16(label.Left());
    rec.Height = Twips16(label.Height());
    rec.Width = Twips16(label.Width());
}
