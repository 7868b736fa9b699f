// How a sheet looks without adding objects: a new background, a picture's display mode, and the
// layer shown on a double cover or paper jacket.
#include <cstdint>

#include "app/Shared.h"
#include "dialogs/PICSELECT.h"
#include "frame/MDIForm1.h"
#include "sheet/PictFold.h"

namespace {

MDIForm1& Main() { return TheMDIForm1(); }

} // namespace

void PictFold::CHGBACK(rt::Form& frm)
{
    G.PictureFile.clear();
    rt::Default<PICSELECT>().Show(rt::vbModal);
    const std::string chosen = G.PictureFile;
    if (chosen.empty())
        return;
    PictFold* sheet = ActiveSheet(frm);
    if (!sheet)
        return;
    // Stored only once it shows: a file the surface cannot load would lose the old background at
    // the next save.
    if (!sheet->ShowBackground(chosen))
        return;
    sheet->CSPicture1.SetScaleMode(0);
    sheet->Refresh();
    if (const int kind = sheet->Kind())
        G.BackgroundTable[static_cast<size_t>(kind)] = {static_cast<int16_t>(kind), chosen};
}

void PictFold::CHGMODE(rt::Form& frm)
{
    PictFold* sheet = SelectionSheet(frm);
    PicRec* rec = G.PicRecs.Find(G.CurIndex);
    if (!sheet || G.SelectedArray != ObjectArray::Pic || !rec)
        return;
    auto& pic = *sheet->Pic(G.CurIndex);
    const std::string caption = Main().PicView.Caption();
    if (caption == G.StretchCaptions[StretchCaption::Stretch]) {
        pic.SetAutoScale(1);
        rec->AutoScale = 1;
    } else if (caption == G.StretchCaptions[StretchCaption::KeepProportions]) {
        pic.SetAutoScale(2);
        rec->AutoScale = 2;
        rec->Width = Twips16(pic.Width());
        rec->Height = Twips16(pic.Height());
    }
    pic.RePaint();
}

void PictFold::Choisir(rt::Form& frm)
{
    const bool textLayer = G.EditLayer != 1;
    if (PictFold* sheet = ActiveSheet(frm)) {
        const int kind = sheet->Kind();
        for (int i = 1, n = G.PicCount; i <= n; ++i)
            if (const PicRec* rec = G.PicRecs.Find(i); rec && rec->SheetCode == kind)
                if (auto* pic = sheet->Pic(i))
                    pic->Visible(!textLayer);
        sheet->Pictext.BorderStyle(textLayer ? 1 : 0);
        sheet->Pictext.Visible(textLayer);
    }
    G.CurTextLayer = textLayer ? 0 : 1;
}
