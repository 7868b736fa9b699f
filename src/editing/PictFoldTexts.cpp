// Texts on the sheet: a new one on either layer, the selected one edited, the selected object of
// any kind deleted.
#include <cstdint>
#include <string>

#include "app/Shared.h"
#include "dialogs/DialogParts.h"
#include "dialogs/TXTFORM.h"
#include "editing/NewObjects.h"
#include "sheet/PictFold.h"

namespace {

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
    if (RefuseFullTable(counter))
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
        ApplyDefaultFormat(label, *rec);
    else
        ApplyRecordFormat(label, *rec);
    label.Top(0);
    label.Left(0);
    rec->SheetCode = static_cast<int16_t>(sheet->Kind());
    label.Alignment(G.TextAlignment);
    label.Caption(rec->Caption);
    label.Tag(std::to_string(n));
    label.AutoSize(true);
    label.Visible(true);
    StoreLabelPlace(label, *rec);
    label.AutoSize(false);
}

// The dialog set up from the text's record, as a person left it: the font window and the text box
// in its font, its back style, border and alignment (an alignment outside 0 to 2 sets none).
void PresetFromRecord(TXTFORM& dialog, const TextRec& rec)
{
    DialogParts::PresetFont(dialog.FontDialog1, rec);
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
    DialogParts::PresetAlignment(dialog.Lft, dialog.Rgt, dialog.Cntr, rec.Alignment);
}

} // namespace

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
    ApplyRecordFormat(label, *rec);
    label.Caption(rec->Caption);
    label.Alignment(G.TextAlignment);
}

void PictFold::OBJDEL(rt::Form& frm)
{
    if (PictFold* sheet = SelectionSheet(frm))
        sheet->DeleteObject(SelectedArray(), G.CurIndex);
}
