// Picture objects inserted from the picture selector and deleted; the stacking order of the
// selected text or picture.
#include <cmath>
#include <string>

#include "app/Shared.h"
#include "dialogs/PICSELECT.h"
#include "editing/NewObjects.h"
#include "sheet/PictFold.h"

void PictFold::INSPIC(rt::Form& frm)
{
    G.PictureFile.clear();
    if (G.InsertKind != 1)
        return;
    PictFold* sheet = ActiveSheet(frm);
    if (!sheet || RefuseFullTable(G.PicCount))
        return;
    // The caller has prepared the selector for a picture object (its pictures folder, no colour).
    rt::Default<PICSELECT>().Show(rt::vbModal);
    const std::string chosen = G.PictureFile;
    // Events ran while the selector was up: the sheet must still be the one it was opened for.
    if (chosen.empty() || chosen[0] == '~' || ActiveSheet(frm) != sheet)
        return;

    // The object is made only once its file shows: a file that cannot be loaded (its message is
    // shown) leaves the sheet, the table and the counter as they were. The picture is drawn over
    // the control's whole inner area, so no drawing area is set.
    const int n = G.PicCount + 1;
    if (!sheet->LoadElement(ObjectArray::Pic, n))
        return;
    plat::ImageMan& pic = *sheet->Pic(n);
    if (!sheet->LoadPictureInto(pic, chosen)) {
        if (sheet->IsLoaded())
            sheet->Pic.Unload(n);
        return;
    }
    G.ObjSelected = 0;
    G.PicCount = static_cast<int16_t>(n);
    pic.ZOrder(rt::vbBringToFront);
    PicRec& rec = *G.PicRecs.Grow(n);
    rec = PicRec{};
    rec.FileName = chosen;
    rec.SheetCode = static_cast<int16_t>(sheet->Kind());
    pic.Tag(std::to_string(n));
    pic.Visible(true);
    // The template's place and size, in whole twips.
    rec.Top = static_cast<int16_t>(std::lround(pic.Top()));
    rec.Left = static_cast<int16_t>(std::lround(pic.Left()));
    rec.Width = static_cast<int16_t>(std::lround(pic.Width()));
    rec.Height = static_cast<int16_t>(std::lround(pic.Height()));
    rec.AutoScale = 1;
}

void PictFold::PICDEL(rt::Form& frm)
{
    PictFold* sheet = SelectionSheet(frm);
    if (!sheet || G.SelectedArray != ObjectArray::Pic)
        return;
    sheet->DeleteObject(ObjectArray::Pic, G.CurIndex);
}

void PictFold::ObjFront(rt::Form& frm) { Restack(frm, rt::vbBringToFront); }
void PictFold::ObjOrder(rt::Form& frm) { Restack(frm, rt::vbSendToBack); }

void PictFold::Restack(rt::Form& frm, int16_t position)
{
    PictFold* sheet = SelectionSheet(frm);
    const ObjectArray array = G.SelectedArray;
    if (!sheet || (array != ObjectArray::OBJ && array != ObjectArray::OBJIN && array != ObjectArray::Pic))
        return;
    sheet->ElementOf(array, G.CurIndex)->ZOrder(position);
}
