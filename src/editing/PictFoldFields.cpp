// Fields inserted on the active sheet and edited there, through the field dialog.
#include <optional>
#include <string>

#include "app/Shared.h"
#include "dialogs/DialogParts.h"
#include "dialogs/FieldSel.h"
#include "dialogs/ValueList.h"
#include "editing/NewObjects.h"
#include "sheet/PictFold.h"

namespace {

// The first value of a list; none when the list cannot be read or holds no value.
std::optional<std::string> FirstValue(const std::string& path)
{
    std::optional<std::string> first;
    ValueList::ForEachValue(path, [&](const std::string& v) {
        first = v;
        return false;
    });
    return first;
}

// The label of new field n on the sheet, in its record's format (the default format when the
// dialog chose no font), at the container's top left; the record takes the sheet and the place.
void ShowNewField(rt::ControlArray<rt::Label>& array, int16_t n, TextFormat& rec, int16_t& sheetCode, int kind,
                  const std::string& caption)
{
    if (array.Load(n) != rt::ElementResult::Ok)
        return;
    rt::Label& label = *array(n);
    label.ZOrder(rt::vbBringToFront);
    if (rec.FontName.empty())
        ApplyDefaultFormat(label, rec);
    else
        ApplyRecordFormat(label, rec);
    label.Move(500, 100);
    sheetCode = static_cast<int16_t>(kind);
    // The dialog's OK stored the alignment in the record.
    label.Alignment(G.TextAlignment);
    label.Caption(caption);
    label.Tag(std::to_string(n));
    // Fields take the size of each new value they show.
    label.AutoSize(true);
    label.Visible(true);
    StoreLabelPlace(label, rec);
}

// The dialog set up from the record of the field being edited: the font window starts from the
// field's font, and the back, border and alignment options show the field's (as clicks would).
void PresetFormat(FieldSel& dlg, const TextFormat& rec)
{
    DialogParts::PresetFont(dlg.FontDialog1, rec);
    (rec.BackStyle == 0 ? dlg.Option5 : dlg.Option6).Value(true);
    dlg.Check2.Value(rec.BorderStyle == 1 ? rt::vbChecked : rt::vbUnchecked);
    DialogParts::PresetAlignment(dlg.Lft, dlg.Rgt, dlg.Cntr, rec.Alignment);
}

// The start of an insertion: frm's active sheet, and the table's next index given out and made
// CurIndex for the dialog's layout `fieldKind`; null when no sheet is active or the table is full.
PictFold* BeginInsert(rt::Form& frm, int16_t& counter, int16_t fieldKind)
{
    PictFold* sheet = PictFold::ActiveSheet(frm);
    if (!sheet || RefuseFullTable(counter))
        return nullptr;
    G.TextInsertActive = -1;
    G.CurIndex = ++counter;
    // The new field is selected by its first press, not before.
    PictFold::SelectArray(ObjectArray::None);
    G.FieldKind = fieldKind;
    return sheet;
}

// The dialog, shown modally; true when it was confirmed and the sheet is still the active one.
bool Confirmed(rt::Form& frm, PictFold* sheet)
{
    rt::Default<FieldSel>().Show(rt::vbModal);
    return G.DialogAccepted != 0 && PictFold::ActiveSheet(frm) == sheet;
}

} // namespace

// An insertion that stops (Cancel, no value, a number 0) leaves its record fresh: the print
// commands read the lists of free records too.
void PictFold::InsFChar(rt::Form& frm)
{
    PictFold* sheet = BeginInsert(frm, G.CharFieldCount, 1);
    if (!sheet)
        return;
    const int16_t n = G.CurIndex;
    // The dialog's OK writes the list only to a file named in the dialog.
    G.CurFieldFile.clear();
    *G.CharFieldRecs.Grow(n) = CharFieldRec{};
    const bool confirmed = Confirmed(frm, sheet);
    CharFieldRec& rec = *G.CharFieldRecs.Find(n);
    if (!confirmed) {
        rec = CharFieldRec{};
        return;
    }
    rec.Caption = G.TextBuffer;
    if (!rec.ListFile.empty()) {
        G.CurFieldFile = rec.ListFile;
        rec.Caption = FirstValue(rec.ListFile).value_or("");
    }
    if (rec.Caption.empty()) {
        rec = CharFieldRec{};
        return;
    }
    ShowNewField(sheet->FCHAR, n, rec, rec.SheetCode, sheet->Kind(), rec.Caption);
}

void PictFold::InsFNum(rt::Form& frm)
{
    PictFold* sheet = BeginInsert(frm, G.NumFieldCount, 2);
    if (!sheet)
        return;
    const int16_t n = G.CurIndex;
    *G.NumFieldRecs.Grow(n) = NumFieldRec{};
    const bool confirmed = Confirmed(frm, sheet);
    NumFieldRec& rec = *G.NumFieldRecs.Find(n);
    if (confirmed)
        if (const std::optional<int16_t> number = FieldNumberOf(G.NumText))
            rec.Value = *number;
    if (!confirmed || rec.Value == 0) {
        rec = NumFieldRec{};
        return;
    }
    ShowNewField(sheet->FNUM, n, rec, rec.SheetCode, sheet->Kind(), FormatFieldNumber(rec.Value, rec.Digits));
}

// The field captured at the press that selected it, whatever FieldKind says since.
void PictFold::editfield(rt::Form& frm)
{
    PictFold* sheet = SelectionSheet(frm);
    const ObjectArray array = SelectedArray();
    if (!sheet || (array != ObjectArray::FCHAR && array != ObjectArray::FNUM))
        return;
    const int16_t n = G.CurIndex;
    G.TextInsertActive = 0;
    FieldSel& dlg = rt::Default<FieldSel>();

    if (array == ObjectArray::FCHAR) {
        G.FieldKind = 1;
        if (!G.CharFieldRecs.Find(n))
            return;
        dlg.Load();   // its load reads the field's list into the list box
        PresetFormat(dlg, *G.CharFieldRecs.Find(n));
        dlg.Show(rt::vbModal);
        if (SelectionSheet(frm) != sheet)
            return;
        // After OK and Cancel alike, the label shows the list's first value in the format the
        // record now holds. A list that gives no value leaves the field its own, so that it stays
        // live and is saved.
        CharFieldRec& rec = *G.CharFieldRecs.Find(n);
        if (const std::optional<std::string> first = FirstValue(G.CurFieldFile); first && !first->empty())
            rec.Caption = *first;
        rt::Label& label = *sheet->FCHAR(n);
        ApplyRecordFormat(label, rec);
        label.Caption(rec.Caption);
        label.Alignment(G.TextAlignment);
        return;
    }

    G.FieldKind = 2;
    if (!G.NumFieldRecs.Find(n))
        return;
    {
        const NumFieldRec& rec = *G.NumFieldRecs.Find(n);
        // The field's own number again, in place of a stepped one.
        sheet->FNUM(n)->Caption(FormatFieldNumber(rec.Value, rec.Digits));
        dlg.Load();
        PresetFormat(dlg, rec);
    }
    dlg.Show(rt::vbModal);
    if (SelectionSheet(frm) != sheet)
        return;
    NumFieldRec& rec = *G.NumFieldRecs.Find(n);
    // Never 0: an edit does not free a field it still shows.
    if (const std::optional<int16_t> number = FieldNumberOf(G.NumText))
        rec.Value = *number;
    if (G.DialogAccepted == 0)
        return;
    rt::Label& label = *sheet->FNUM(n);
    ApplyRecordFormat(label, rec);
    label.Alignment(G.TextAlignment);
    label.Caption(FormatFieldNumber(rec.Value, rec.Digits));
}
