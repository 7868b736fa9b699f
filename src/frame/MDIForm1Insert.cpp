// The insert commands of the Tools > Insert menu and the tool panel: a text on the layer the sheet
// shows, the spine text, a new background, a picture, a character or a numeric field. Each sets
// the state its operation reads, prepares the operation's dialog where it says so, and calls the
// operation on the active sheet. With no sheet open they do nothing: an insert then would make a
// record no sheet shows and nothing deletes.
#include "app/Shared.h"
#include "dialogs/PICSELECT.h"
#include "dialogs/TXTFORM.h"
#include "frame/Commands.h"
#include "frame/MDIForm1.h"
#include "sheet/PictFold.h"

using commands::NoSheetOpen;
using commands::Sheets;

namespace {

void StartTextInsert()
{
    G.FolderTextMode = 0;
    G.InsertKind = 0;
    G.FieldKind = 0;
    G.ProjectModified = -1;
}

// The layer a new text goes to: the one the sheet shows. EditLayer names it, except on a double
// cover or paper jacket just built, which leaves it set for the Pictext layer while the sheet
// layer shows: a text put on the hidden layer would not be seen.
bool OnPictext(MDIForm1& m)
{
    PictFold* sheet = PictFold::ActiveSheet(m);
    return sheet && sheet->Pictext.Visible() != 0;
}

void InsertTextOnShownLayer(MDIForm1& m)
{
    if (!OnPictext(m)) {
        G.CurTextLayer = 1;
        Sheets().INSTXT(m);
    } else {
        G.CurTextLayer = 0;
        Sheets().TXTINS(m);
    }
}

void InsertSpineText(MDIForm1& m)
{
    Sheets().InstFold(m);
    Sheets().UpdatePic(m);
    Sheets().UpdatePic1(m);
}

// The picture selector loads with the variables already set: its load reads PicSelectTarget.
void PrepareSelector(bool colourButton, int16_t previewMode)
{
    PICSELECT& selector = rt::Default<PICSELECT>();
    selector.Command3.Visible(colourButton);
    selector.ImageMan1.SetAutoScale(previewMode);
}

void NewBackground(MDIForm1& m)
{
    m.SSPanel1.Refresh();
    PrepareSelector(true, 2);
    Sheets().CHGBACK(m);
}

void InsertPicture(MDIForm1& m)
{
    G.FieldKind = 0;
    G.ProjectModified = -1;
    G.PicSelectTarget = 1;
    G.InsertKind = 1;
    PrepareSelector(false, 1);
    Sheets().INSPIC(m);
}

void InsertField(MDIForm1& m, int16_t fieldKind)
{
    G.ObjKind = 2;
    G.InsertKind = 0;
    G.FieldKind = fieldKind;
    if (fieldKind == 1)
        G.CurFieldFile.clear();
    G.ProjectModified = -1;
    m.SSPanel1.Refresh();
    G.CurTextLayer = 1;
    if (fieldKind == 1)
        Sheets().InsFChar(m);
    else
        Sheets().InsFNum(m);
}

} // namespace

void MDIForm1::Insertext_Click()
{
    if (NoSheetOpen(*this))
        return;
    StartTextInsert();
    SSPanel1.Refresh();
    InsertTextOnShownLayer(*this);
}

void MDIForm1::SSCommand12_Click()
{
    if (NoSheetOpen(*this))
        return;
    StartTextInsert();
    G.TextBuffer.clear();
    SSPanel1.Refresh();
    // The dialog loads here, reading the record of the layer it is told before it is touched.
    TXTFORM& text = rt::Default<TXTFORM>();
    text.EditedLayer = OnPictext(*this) ? TXTFORM::Layer::Pictext : TXTFORM::Layer::Sheet;
    text.Frame4.Visible(true);
    InsertTextOnShownLayer(*this);
}

void MDIForm1::Txtfold_Click()
{
    if (NoSheetOpen(*this))
        return;
    G.InsertKind = 2;
    G.ProjectModified = -1;
    InsertSpineText(*this);
}

void MDIForm1::SSCommand15_Click()
{
    if (NoSheetOpen(*this))
        return;
    G.ProjectModified = -1;
    SSPanel1.Refresh();
    G.InsertKind = 2;
    G.FieldKind = 3;
    G.FolderTextMode = -1;
    G.TextBuffer = "ZIRKA";
    rt::Default<TXTFORM>().Frame4.Visible(false);
    InsertSpineText(*this);
}

void MDIForm1::Backpic_Click()
{
    if (NoSheetOpen(*this))
        return;
    G.ProjectModified = -1;
    G.PicSelectTarget = 0;
    NewBackground(*this);
}

void MDIForm1::SSCommand14_Click()
{
    if (NoSheetOpen(*this))
        return;
    G.ProjectModified = -1;
    G.FieldKind = 0;
    G.PicSelectTarget = 0;
    NewBackground(*this);
}

// A menu entry and its tool button do the same.
void MDIForm1::InsertPic_Click()
{
    if (!NoSheetOpen(*this))
        InsertPicture(*this);
}

void MDIForm1::SSCommand13_Click() { InsertPic_Click(); }

void MDIForm1::FieldCharacter_Click()
{
    if (!NoSheetOpen(*this))
        InsertField(*this, 1);
}

void MDIForm1::FDA_Click() { FieldCharacter_Click(); }

void MDIForm1::FieldNumeric_Click()
{
    if (!NoSheetOpen(*this))
        InsertField(*this, 2);
}

void MDIForm1::FDN_Click() { FieldNumeric_Click(); }
