// Field stepping: the selected field shows the next or previous value of its list, or another
// number on every sheet; the pop-up's Next and Previous follow its place in its list; the fields
// of a printed sheet advance to their next values.
#include <cstdint>
#include <optional>
#include <string>

#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "dialogs/ValueList.h"
#include "frame/MDIForm1.h"
#include "runtime/Convert.h"
#include "sheet/PictFold.h"

namespace {

// The number a numeric field's caption begins with (0 when none), moved by `step`; none when the
// result would leave the 16-bit range the fields count in.
std::optional<int16_t> StepCaption(const std::string& caption, int step)
{
    const std::optional<int16_t> n = rt::CInt(rt::Val(caption));
    if (!n)
        return std::nullopt;
    const int next = *n + step;
    if (next < INT16_MIN || next > INT16_MAX)
        return std::nullopt;
    return static_cast<int16_t>(next);
}

void MoveNumValue(int step)
{
    const int next = G.NumValue + step;
    if (next >= INT16_MIN && next <= INT16_MAX)
        G.NumValue = static_cast<int16_t>(next);
}

// The selected field's label and record when the selection check finds a field of that array.
struct Selected {
    PictFold* sheet = nullptr;
    rt::Label* label = nullptr;
    int16_t index = 0;
};

Selected SelectedField(rt::Form& frm, ObjectArray array)
{
    PictFold* sheet = PictFold::SelectionSheet(frm);
    if (!sheet || PictFold::SelectedArray() != array)
        return {};
    rt::Label* label = array == ObjectArray::FCHAR ? sheet->FCHAR(G.CurIndex) : sheet->FNUM(G.CurIndex);
    return {sheet, label, G.CurIndex};
}

void PositionMenu(rt::Form& frm)
{
    if (auto* main = dynamic_cast<MDIForm1*>(&frm))
        main->Position_Menu();
}

} // namespace

// --- a character field's Next and Previous ---

void PictFold::VNEXT(rt::Form& frm)
{
    const Selected field = SelectedField(frm, ObjectArray::FCHAR);
    const CharFieldRec* rec = G.CharFieldRecs.Find(field.index);
    if (field.label && rec) {
        std::string next;
        switch (ValueList::ValueAfter(rec->ListFile, field.label->Caption(), next)) {
        case ValueList::NextValue::Found:
            field.label->Caption(next);
            MoveNumValue(1);
            break;
        case ValueList::NextValue::Last:   // the label keeps its value; the count still moves on
            MoveNumValue(1);
            break;
        default:
            break;
        }
    }
    PositionMenu(frm);
}

// Once, from the first place of the value shown that has a value before it; never to an empty
// place before the first value.
void PictFold::VOIRPREV(rt::Form& frm)
{
    const Selected field = SelectedField(frm, ObjectArray::FCHAR);
    const CharFieldRec* rec = G.CharFieldRecs.Find(field.index);
    if (field.label && rec) {
        const std::string shown = field.label->Caption();
        std::optional<std::string> before, previous;
        ValueList::ForEachValue(rec->ListFile, [&](const std::string& v) {
            if (previous && v == shown) {
                before = previous;
                return false;
            }
            previous = v;
            return true;
        });
        if (before) {
            field.label->Caption(*before);
            MoveNumValue(-1);
        }
    }
    PositionMenu(frm);
}

// Counted up to the list's first empty value: Previous needs a value before the last place of the
// value shown, Next a value after it.
void PictFold::FMenuA_Change(rt::Form& frm)
{
    auto* main = dynamic_cast<MDIForm1*>(&frm);
    const Selected field = SelectedField(frm, ObjectArray::FCHAR);
    const CharFieldRec* rec = G.CharFieldRecs.Find(field.index);
    if (!main || !field.label || !rec)
        return;
    const std::string shown = field.label->Caption();
    int count = 0, place = 0;
    const bool read = ValueList::ForEachValue(rec->ListFile, [&](const std::string& v) {
        if (v.empty())
            return false;
        ++count;
        if (v == shown)
            place = count;
        return true;
    });
    if (!read)
        place = 0;
    const bool previous = place > 1;
    const bool next = place <= 1 || place != count;
    main->VoirPrevious.Enabled(previous);
    main->voirnext.Enabled(next);
}

// --- a numeric field's Next, Previous and Reset ---

namespace {

// The new number on the selected field, as NumValue and NumText, and on every numeric field of
// every sheet; the spine ends with it when a live field is on the spine. The records keep theirs.
void ShowNumberEverywhere(const Selected& field, int16_t number)
{
    const NumFieldRec* rec = G.NumFieldRecs.Find(field.index);
    const std::string text = FormatFieldNumber(number, rec ? rec->Digits : 0);
    G.NumValue = number;
    G.NumText = text;
    field.label->Caption(text);
    SetNumFieldOnSheets(text);
    for (int k = 1, n = G.NumFieldCount; k <= n; ++k)
        if (const NumFieldRec* r = G.NumFieldRecs.Find(k); r && r->OnFolder == 1 && r->Value != 0) {
            UpdateFolderTexts();
            break;
        }
}

} // namespace

void PictFold::Plusun(rt::Form& frm)
{
    const Selected field = SelectedField(frm, ObjectArray::FNUM);
    if (!field.label)
        return;
    if (const std::optional<int16_t> next = StepCaption(field.label->Caption(), 1))
        ShowNumberEverywhere(field, *next);
}

void PictFold::MoinsUn(rt::Form& frm)
{
    const Selected field = SelectedField(frm, ObjectArray::FNUM);
    if (!field.label)
        return;
    const std::optional<int16_t> shown = StepCaption(field.label->Caption(), 0);
    if (shown && *shown > 0)
        ShowNumberEverywhere(field, static_cast<int16_t>(*shown - 1));
}

void PictFold::RazNum(rt::Form& frm)
{
    const Selected field = SelectedField(frm, ObjectArray::FNUM);
    if (field.label)
        ShowNumberEverywhere(field, 1);
}

// --- after a sheet printed by Print Selected ---

// Each field advances on its own: one whose list ends, lacks the value shown or cannot be read
// keeps its value, and the others and the numbers still advance. The numbers stay on the printed
// sheet; the spine follows only its own live field.
void PictFold::MajSel(rt::Form& frm)
{
    PictFold* sheet = ActiveSheet(frm);
    if (!sheet)
        return;
    const int kind = sheet->Kind();
    for (int j : sheet->FCHAR.Indices()) {
        const CharFieldRec* rec = G.CharFieldRecs.Find(j);
        if (j < 1 || j > G.CharFieldCount || !rec || rec->ListFile.empty() || rec->SheetCode != kind)
            continue;
        rt::Label& label = *sheet->FCHAR(j);
        std::string next;
        if (ValueList::ValueAfter(rec->ListFile, label.Caption(), next) == ValueList::NextValue::Found)
            label.Caption(next);
    }
    for (int j : sheet->FNUM.Indices()) {
        const NumFieldRec* rec = G.NumFieldRecs.Find(j);
        if (j < 1 || j > G.NumFieldCount || !rec || rec->SheetCode != kind)
            continue;
        rt::Label& label = *sheet->FNUM(j);
        const std::string caption = label.Caption();
        if (caption.empty())
            continue;
        const std::optional<int16_t> next = StepCaption(caption, 1);
        if (!next)
            continue;
        const std::string text = FormatFieldNumber(*next, rec->Digits);
        label.Caption(text);
        if (rec->OnFolder == 1 && rec->Value != 0) {
            G.NumText = text;
            UpdateFolderTexts();
        }
    }
}
