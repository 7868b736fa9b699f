// Texts on the sheet: a new one on either layer, the selected one edited, the selected object of
// any kind deleted; and what every insertion shares, the limit check and the default format.
#include <cstdint>
#include <string>

#include "app/Shared.h"
#include "dialogs/TXTFORM.h"
#include "runtime/Convert.h"
#include "runtime/MsgBox.h"
#include "sheet/PictFold.h"

namespace {

constexpr int32_t DefaultForeColor = 80008;

RecordTable<TextRec>& TableOf(bool pictext) { return pictext ? G.ObjInRecs : G.ObjRecs; }

rt::ControlArray<rt::Label>& LabelsOf(PictFold& sheet, bool pictext) { return pictext ? sheet.OBJIN : sheet.OBJ; }

TXTFORM& TextDialogFor(bool pictext)
{
    TXTFORM& dialog = rt::Default<TXTFORM>();
    dialog.EditedLayer = pictext ? TXTFORM::Layer::Pictext : TXTFORM::Layer::Sheet;
    dialog.Load();
    return dialog;
}

void InsertText(rt::Form& frm, bool pictext)
{
    PictFold* sheet = PictFold::ActiveSheet(frm);
    if (!sheet)
        return;
    int16_t& counter = pictext ? G.ObjInCount : G.ObjCount;
    if (PictFold::TableFull(counter))
        return;
    G.TextBuffer.clear();
    const int16_t n = ++counter;
    G.CurIndex = n;
    // CurIndex names the new text, but it is not selected: a command on the selection acts on it
    // only once it is pressed, never on another object that has this index.
    PictFold::SelectArray(ObjectArray::None);
    if (TextRec* fresh = TableOf(pictext).Grow(n))
        *fresh = TextRec{};
    if (pictext) {
        sheet->Pictext.BorderStyle(1);
        sheet->Pictext.Visible(true);
    }

    TXTFORM& dialog = TextDialogFor(pictext);
    // The dialog may have been built before this index was taken (the text tool button builds it),
    // with the colour of another record.
    dialog.Textinput.ForeColor(0);
    // The load cleared it: for a new text Colors opens its colour window.
    G.TextInsertActive = -1;
    dialog.Show(rt::vbModal);
    if (G.DialogAccepted == 0 || PictFold::ActiveSheet(frm) != sheet)
        return;

    TextRec* rec = TableOf(pictext).Find(n);
    if (!rec)
        return;
    rec->Caption = G.TextBuffer;
    if (IsFree(*rec))
        return;
    rt::ControlArray<rt::Label>& labels = LabelsOf(*sheet, pictext);
    if (labels.Load(n) != rt::ElementResult::Ok) {
        rec->Caption.clear();   // a text the sheet does not show is not saved either
        return;
    }
    rt::Label& label = *labels(n);
    if (pictext)
        label.Visible(true);
    label.ZOrder(rt::vbBringToFront);
    if (rec->FontName.empty())
        PictFold::DefaultFormat(label, *rec);
    else
        PictFold::ShowFormat(label, *rec);
    label.Top(0);
    label.Left(0);
    rec->SheetCode = static_cast<int16_t>(sheet->Kind());
    label.Alignment(G.TextAlignment);
    label.Caption(rec->Caption);
    label.Tag(std::to_string(n));
    label.AutoSize(true);
    label.Visible(true);
    rec->Top = Twips16(label.Top());
    rec->Left = Twips16(label.Left());
    rec->Height = Twips16(label.Height());
    rec->Width = Twips16(label.Width());
    label.AutoSize(false);
}

// The dialog set up from the text's record, as a person left it: the font window and the text box
// in its font, its back style, border and alignment (an alignment outside 0 to 2 sets none).
void PresetFromRecord(TXTFORM& dialog, const TextRec& rec)
{
    rt::CommonDialog& fonts = dialog.FontDialog1;
    fonts.FontName = rec.FontName;
    fonts.FontSize = rec.FontSize;
    fonts.FontBold = rec.FontBold != 0;
    fonts.FontItalic = rec.FontItalic != 0;
    fonts.FontStrikethru = rec.FontStrikethru != 0;
    fonts.FontUnderline = rec.FontUnderline != 0;
    fonts.Color = rec.ForeColor;
    dialog.Textinput.Font({rec.FontName, static_cast<float>(rec.FontSize), rec.FontBold != 0, rec.FontItalic != 0,
                           rec.FontUnderline != 0, rec.FontStrikethru != 0});
    dialog.Textinput.ForeColor(rec.ForeColor);
    // The text itself too: the load shows no text that reads "ZIRKA", and OK would then delete it.
    dialog.Textinput.Text(rec.Caption);
    if (rec.BackStyle != 0)
        dialog.Option2.Value(true);
    else
        dialog.Option1.Value(true);
    dialog.Check1.Value(rec.BorderStyle == 1 ? rt::vbChecked : rt::vbUnchecked);
    switch (rec.Alignment) {
    case 0: dialog.Lft.Value(true); break;
    case 1: dialog.Rgt.Value(true); break;
    case 2: dialog.Cntr.Value(true); break;
    default: break;
    }
}

} // namespace

bool PictFold::TableFull(int counter)
{
    if (counter < RecordLimit)
        return false;
    rt::MsgBox("The project holds as many objects of this kind as it can number (" + std::to_string(RecordLimit) +
                   "), so no other can be added. Save the project and open it again: its objects are then "
                   "numbered afresh from 1.",
               rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
    return true;
}

void PictFold::DefaultFormat(rt::Label& label, TextFormat& rec)
{
    label.FontName("Ms Sans Serif");
    rec.FontName = label.FontName();
    label.FontSize(9.75f);
    rec.FontSize = rt::CInt(label.FontSize()).value_or(rec.FontSize);
    label.FontBold(true);
    rec.FontBold = label.FontBold();
    label.FontItalic(false);
    rec.FontItalic = label.FontItalic();
    label.FontStrikethru(false);
    rec.FontStrikethru = label.FontStrikethru();
    label.FontUnderline(false);
    rec.FontUnderline = label.FontUnderline();
    label.ForeColor(DefaultForeColor);
    rec.ForeColor = label.ForeColor();
    label.BackStyle(rt::vbTransparent);
    rec.BackStyle = label.BackStyle();
    label.BorderStyle(0);
    rec.BorderStyle = label.BorderStyle();
    label.BackColor(0);
    rec.BackColor = label.BackColor();
}

void PictFold::INSTXT(rt::Form& frm) { InsertText(frm, false); }

void PictFold::TXTINS(rt::Form& frm) { InsertText(frm, true); }

void PictFold::EditObj(rt::Form& frm)
{
    // The layer is the one captured at the press: the layer switch may have changed CurTextLayer.
    PictFold* sheet = SelectionSheet(frm);
    const ObjectArray array = SelectedArray();
    if (!sheet || (array != ObjectArray::OBJ && array != ObjectArray::OBJIN))
        return;
    const bool pictext = array == ObjectArray::OBJIN;
    const int16_t index = G.CurIndex;
    const TextRec* before = TableOf(pictext).Find(index);
    if (!before)
        return;
    G.FolderTextMode = 0;
    G.TextInsertActive = 0;
    G.TextBuffer = before->Caption;

    TXTFORM& dialog = TextDialogFor(pictext);
    PresetFromRecord(dialog, *before);
    dialog.Show(rt::vbModal);
    if (G.DialogAccepted == 0 || SelectionSheet(frm) != sheet)
        return;

    TextRec* rec = TableOf(pictext).Find(index);
    if (!rec)
        return;
    rec->Caption = G.TextBuffer;
    // An empty text frees the record: the label goes with it, so the sheet shows what is saved.
    if (IsFree(*rec)) {
        sheet->DeleteObject(array, index);
        return;
    }
    rt::Label& label = *LabelsOf(*sheet, pictext)(index);
    ShowFormat(label, *rec);
    label.Caption(rec->Caption);
    label.Alignment(G.TextAlignment);
}

void PictFold::OBJDEL(rt::Form& frm)
{
    if (PictFold* sheet = SelectionSheet(frm))
        sheet->DeleteObject(SelectedArray(), G.CurIndex);
}
