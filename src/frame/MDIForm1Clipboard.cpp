// The Edit commands and the stacking order: copy, cut and paste through the internal clipboard,
// bring to front and send to back. Copy, Cut and the stacking order act on the selected object
// only while it is still on the active sheet, in the layer it was selected in.
#include "app/Shared.h"
#include "frame/Commands.h"
#include "frame/MDIForm1.h"
#include "sheet/PictFold.h"

using commands::OnSelection;
using commands::SelectionGone;
using commands::Sheets;

namespace {

// After a copy or a cut the clipboard holds the object: Paste is offered, Copy and Cut wait for
// the next selection. (Flipping on the state of Paste instead, as the old program did, let a Cut
// made while Paste was on take Paste away with the object deleted.)
void OfferPaste(MDIForm1& m)
{
    m.Clipaste.Enabled(true);
    m.Pasteobj.Enabled(true);
    m.ClipCopy.Enabled(false);
    m.copyobj.Enabled(false);
    m.clipcut.Enabled(false);
    m.Cutobj.Enabled(false);
}

} // namespace

void MDIForm1::Copy_Clip()
{
    if (SelectionGone(*this) || !Sheets().ClipCopy(*this))
        return;
    OfferPaste(*this);
}

void MDIForm1::Cut_Clip()
{
    // Whole or nothing: the object is deleted only once the clipboard holds it.
    if (SelectionGone(*this) || !Sheets().ClipCopy(*this))
        return;
    Sheets().OBJDEL(*this);
    OfferPaste(*this);
}

void MDIForm1::Paste_Clip()
{
    Sheets().ClipPaste(*this);
    if (Clipaste.Enabled()) {
        for (rt::Menu* entry : {&Clipaste, &ClipCopy, &clipcut})
            entry->Enabled(false);
        for (rt::CommandButton* button : {&Pasteobj, &copyobj, &Cutobj})
            button->Enabled(false);
    }
}

void MDIForm1::ClipCopy_Click() { Copy_Clip(); }
void MDIForm1::copyobj_Click() { Copy_Clip(); }
void MDIForm1::clipcut_Click() { Cut_Clip(); }
void MDIForm1::Cutobj_Click() { Cut_Clip(); }
void MDIForm1::Clipaste_Click() { Paste_Clip(); }
void MDIForm1::Pasteobj_Click() { Paste_Clip(); }

void MDIForm1::MBTF_Click() { OnSelection(*this, &PictFold::ObjFront); }

void MDIForm1::BTF_Click() { MBTF_Click(); }

void MDIForm1::MSTB_Click() { OnSelection(*this, &PictFold::ObjOrder); }

void MDIForm1::CHGOrder_Click() { MSTB_Click(); }
