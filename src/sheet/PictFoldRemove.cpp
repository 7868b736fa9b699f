// A sheet leaving the project: the Remove command, the close guard and the work of an accepted
// close; an object leaving its sheet.
#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "frame/MDIForm1.h"
#include "runtime/MDIForm.h"
#include "sheet/PictFold.h"

namespace {

MDIForm1& Main() { return TheMDIForm1(); }

rt::Menu* SwitchEntry(MDIForm1& m, int kind)
{
    switch (kind) {
    case SimpleCover: return &m.FMSimple;
    case DoubleCover: return &m.FMDouble;
    case InsideCover: return &m.FMInside;
    case CdRomLabel: return &m.FMCDROM;
    default: return nullptr;
    }
}

// The add entries by the kinds that remain: a kind can be added while the project lacks it and
// the file format can hold it beside the others.
void SetAddEntries(MDIForm1& m, int16_t mask)
{
    bool simple = false, dbl = false, inside = false, cd = false;
    switch (mask) {
    case 1: case 2: inside = cd = true; break;
    case 4: simple = dbl = cd = true; break;
    case 5: case 6: cd = true; break;
    case 8: simple = dbl = inside = true; break;
    case 9: case 10: inside = true; break;
    case 12: simple = dbl = true; break;
    case 16: cd = true; break;   // the paper jacket alone takes its CD-ROM label back
    default: break;
    }
    m.EnableAddEntries(SimpleCover, simple);
    m.EnableAddEntries(DoubleCover, dbl);
    m.EnableAddEntries(InsideCover, inside);
    m.EnableAddEntries(CdRomLabel, cd);
}

} // namespace

void PictFold::Deload(rt::Form& frm)
{
    PictFold* sheet = ActiveSheet(frm);
    if (!sheet)
        return;
    // The close itself takes the sheet out of the project, once it is certain.
    sheet->Unload();
}

void PictFold::Form_Unload(int16_t& Cancel)
{
    Cancel = G.BlockSheetClose;
    if (Cancel)
        return;
    if (built_)
        LeaveProject();
    const bool noSheetLeft = Control_Box();
    Main().EnableRemoveSheet(!noSheetLeft);
}

// The masks follow the open sheets: one bit each, cleared when the sheet goes.
void PictFold::LeaveProject()
{
    const int kind = Kind();
    MDIForm1& m = Main();
    if (rt::Menu* entry = SwitchEntry(m, kind))
        entry->Visible(false);
    const int16_t bit = PrintBitOf(kind);
    G.PrintMask = static_cast<int16_t>(G.PrintMask & ~bit);
    G.SavedPrintMask = static_cast<int16_t>(G.SavedPrintMask & ~bit);
    if (kind)
        G.SheetMask = static_cast<int16_t>(G.SheetMask & ~kind);
}

bool PictFold::Control_Box()
{
    MDIForm1& m = Main();
    G.ProjectModified = -1;
    const bool canAdd = G.SheetMask < 24;
    m.AddSheet.Enabled(canAdd);
    m.AddForm.Enabled(canAdd);
    const int kind = Kind();
    if (kind == InsideCover) {
        G.FolderFontName.clear();
        G.FolderCaption.clear();
    }
    SetAddEntries(m, G.SheetMask);
    if (kind)
        FreeRecords(kind);

    bool otherSheet = false;
    for (PictFold* sheet : OpenSheets())
        otherSheet = otherSheet || sheet != this;
    if (otherSheet)
        return false;
    m.EnableRemoveSheet(false);
    m.Medit.Enabled(false);
    m.AddSheet.Enabled(true);
    m.AddForm.Enabled(true);
    for (int kind : {SimpleCover, DoubleCover, InsideCover, CdRomLabel})
        m.EnableAddEntries(kind, true);
    m.Pasteobj.Enabled(false);
    m.copyobj.Enabled(false);
    m.Cutobj.Enabled(false);
    return true;
}

// Every object of the closing sheet is deleted, fields included: left in the tables they would be
// saved under a kind the project no longer has and come back on a sheet added later.
void PictFold::FreeRecords(int kind)
{
    for (int i = 1; i <= G.PicCount; ++i)
        if (PicRec* rec = G.PicRecs.Find(i); rec && rec->SheetCode == kind)
            rec->FileName.clear();
    for (int i = 1; i <= 16; ++i)
        if (BackRec& back = G.BackgroundTable[static_cast<size_t>(i)]; back.SheetCode == kind)
            back.FileName.clear();
    for (int i = 1; i <= G.ObjCount; ++i)
        if (TextRec* rec = G.ObjRecs.Find(i); rec && rec->SheetCode == kind)
            rec->Caption.clear();
    for (int i = 1; i <= G.ObjInCount; ++i)
        if (TextRec* rec = G.ObjInRecs.Find(i); rec && rec->SheetCode == kind)
            rec->Caption.clear();
    for (int i = 1; i <= G.CharFieldCount; ++i)
        if (CharFieldRec* rec = G.CharFieldRecs.Find(i); rec && rec->SheetCode == kind) {
            rec->Caption.clear();
            rec->ListFile.clear();
        }
    for (int i = 1; i <= G.NumFieldCount; ++i) {
        NumFieldRec* rec = G.NumFieldRecs.Find(i);
        if (!rec || rec->SheetCode != kind)
            continue;
        rec->Value = 0;
        // Off the spine, as deleting the field does; the inside cover's own spine caption has
        // just been emptied with it and stays so.
        if (rec->OnFolder == 1)
            ReleaseSpineNumber(*rec, kind != InsideCover);
    }
}

// --- field deletion ---

void PictFold::Delfield(rt::Form& frm)
{
    const bool character = G.FieldKind == 1;
    PictFold* sheet = SelectionSheet(frm);
    if (!sheet || G.SelectedArray != (character ? ObjectArray::FCHAR : ObjectArray::FNUM))
        return;
    const int index = G.CurIndex;
    sheet->DeleteObject(G.SelectedArray, index);
    if (character)
        return;
    NumFieldRec* rec = G.NumFieldRecs.Find(index);
    if (!rec || rec->OnFolder != 1)
        return;
    // The field dialog is left alone: loading it now would leave it prepared for this deleted
    // field, and the next field insert would show it so.
    G.InsertKind = 1;
    ReleaseSpineNumber(*rec, true);
}

// A deleted object keeps its record with the free marker set; its other fields stay. A character
// field loses its list too: the readers of the tables test either.
void PictFold::DeleteObject(ObjectArray array, int index)
{
    switch (array) {
    case ObjectArray::OBJ:
    case ObjectArray::OBJIN: {
        const bool pictext = array == ObjectArray::OBJIN;
        (pictext ? OBJIN : OBJ).Unload(index);
        if (TextRec* rec = (pictext ? G.ObjInRecs : G.ObjRecs).Find(index))
            rec->Caption.clear();
        break;
    }
    case ObjectArray::Pic:
        Pic.Unload(index);
        if (PicRec* rec = G.PicRecs.Find(index))
            rec->FileName.clear();
        break;
    case ObjectArray::FCHAR:
        FCHAR.Unload(index);
        if (CharFieldRec* rec = G.CharFieldRecs.Find(index)) {
            rec->Caption.clear();
            rec->ListFile.clear();
        }
        break;
    case ObjectArray::FNUM:
        FNUM.Unload(index);
        if (NumFieldRec* rec = G.NumFieldRecs.Find(index))
            rec->Value = 0;
        break;
    default:
        break;
    }
}
