// Field stepping: the fields of a printed sheet advance to their next values.
#include <cstdint>
#include <optional>
#include <string>

#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "dialogs/ValueList.h"
#include "runtime/Convert.h"
#include "runtime/MDIForm.h"
#include "sheet/PictFold.h"

namespace {

PictFold* ActiveSheetOf(rt::Form& frm)
{
    auto* sheet = dynamic_cast<PictFold*>(rt::ActiveChildOf(frm));
    return sheet && !sheet->IsDefaultInstance() ? sheet : nullptr;
}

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

} // namespace

// Each field advances on its own: one whose list ends, lacks the value shown or cannot be read
// keeps its value, and the others and the numbers still advance. The numbers stay on the printed
// sheet; the spine follows only its own live field.
void PictFold::MajSel(rt::Form& frm)
{
    PictFold* sheet = ActiveSheetOf(frm);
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
