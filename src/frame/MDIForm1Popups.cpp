// The entries of the object pop-ups (texts, pictures, character and numeric fields). The press
// that opened the pop-up has set the selection; an entry either sets a mode or a request that the
// arrows or the press act on later, or calls one operation on the selected object. An entry that
// calls an operation does nothing once the object is gone from the active sheet.
#include "app/Shared.h"
#include "frame/Commands.h"
#include "frame/MDIForm1.h"
#include "sheet/PictFold.h"

using commands::OnSelection;
using commands::SelectionGone;
using commands::Sheets;

namespace {

void EndModes()
{
    G.MoveMode = 0;
    G.ResizeMode = 0;
}

// Move and Resize of texts and pictures; a sheet built while InsertKind is 1 loads its objects.
void TextOrPictureMode(bool move)
{
    G.MoveMode = move ? -1 : 0;
    G.ResizeMode = move ? 0 : -1;
    G.InsertKind = 1;
}

void FieldMove()
{
    G.MoveMode = -1;
    G.ResizeMode = 0;
}

} // namespace

// --- texts ---

void MDIForm1::EditObj_Click()
{
    if (SelectionGone(*this))
        return;
    EndModes();
    G.TextInsertActive = 0;
    Sheets().EditObj(*this);
}

void MDIForm1::DelOBJ_Click() { OnSelection(*this, &PictFold::OBJDEL); }

void MDIForm1::MoveObj_Click() { TextOrPictureMode(true); }
void MDIForm1::resObj_Click() { TextOrPictureMode(false); }

// --- pictures ---

void MDIForm1::Picedit_Click() { G.PicEditRequest = -1; }

void MDIForm1::DelPic_Click() { OnSelection(*this, &PictFold::PICDEL); }

void MDIForm1::PicMove_Click() { TextOrPictureMode(true); }
void MDIForm1::PicRes_Click() { TextOrPictureMode(false); }

void MDIForm1::PicView_Click()
{
    if (SelectionGone(*this))
        return;
    // The caption names the mode the picture goes to: CHGMODE reads it.
    const std::string caption = PicView.Caption();
    const std::string& stretch = G.StretchCaptions[StretchCaption::Stretch];
    const std::string& keep = G.StretchCaptions[StretchCaption::KeepProportions];
    if (caption == stretch)
        PicView.Caption(keep);
    else if (caption == keep)
        PicView.Caption(stretch);
    Sheets().CHGMODE(*this);
}

void MDIForm1::PicChg_Click() { G.PicChangeRequest = -1; }

// --- character fields ---

void MDIForm1::voirnext_Click() { OnSelection(*this, &PictFold::VNEXT); }

void MDIForm1::VoirPrevious_Click() { OnSelection(*this, &PictFold::VOIRPREV); }

void MDIForm1::AAEdit_Click()
{
    if (SelectionGone(*this))
        return;
    EndModes();
    Sheets().editfield(*this);
}

void MDIForm1::AADelete_Click()
{
    if (SelectionGone(*this))
        return;
    EndModes();
    Sheets().Delfield(*this);
}

void MDIForm1::AAMove_Click() { FieldMove(); }

// --- numeric fields ---

void MDIForm1::raz_Click() { OnSelection(*this, &PictFold::RazNum); }

void MDIForm1::Plus1_Click() { OnSelection(*this, &PictFold::Plusun); }

void MDIForm1::Moins1_Click() { OnSelection(*this, &PictFold::MoinsUn); }

void MDIForm1::Nedit_Click() { AAEdit_Click(); }
void MDIForm1::NDelete_Click() { AADelete_Click(); }
void MDIForm1::Nmove_Click() { FieldMove(); }
