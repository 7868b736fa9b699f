// Presses on the sheet's objects: the selection and its check, the selection borders, the object
// pop-ups of the main window, and what a picture's pop-up asks for once it has closed (the picture
// editor, another picture file).
#include <string>
#include <vector>

#include "app/Shared.h"
#include "dialogs/PICSELECT.h"
#include "frame/MDIForm1.h"
#include "platform/Programs.h"
#include "runtime/MDIForm.h"
#include "runtime/MsgBox.h"
#include "sheet/PictFold.h"

namespace {

MDIForm1& Main() { return TheMDIForm1(); }

// The resting border of a text or field: its record's own; 0 when the record is missing.
int16_t RecordBorder(ObjectArray array, int index)
{
    const TextFormat* rec = nullptr;
    switch (array) {
    case ObjectArray::OBJ: rec = G.ObjRecs.Find(index); break;
    case ObjectArray::OBJIN: rec = G.ObjInRecs.Find(index); break;
    case ObjectArray::FCHAR: rec = G.CharFieldRecs.Find(index); break;
    case ObjectArray::FNUM: rec = G.NumFieldRecs.Find(index); break;
    default: break;
    }
    return rec ? rec->BorderStyle : int16_t(0);
}

} // namespace

// --- the selection ---

void PictFold::SelectArray(ObjectArray array) { G.SelectedArray = array; }

ObjectArray PictFold::SelectedArray() { return G.SelectedArray; }

PictFold* PictFold::SelectionSheet(rt::Form& frm)
{
    PictFold* sheet = ActiveSheet(frm);
    return sheet && sheet->HasElement(G.SelectedArray, G.CurIndex) ? sheet : nullptr;
}

bool PictFold::HasElement(ObjectArray array, int index) { return ElementOf(array, index) != nullptr; }

rt::Label* PictFold::LabelOf(ObjectArray array, int index)
{
    if (!IsLoaded())
        return nullptr;
    switch (array) {
    case ObjectArray::OBJ: return OBJ(index);
    case ObjectArray::OBJIN: return OBJIN(index);
    case ObjectArray::FCHAR: return FCHAR(index);
    case ObjectArray::FNUM: return FNUM(index);
    default: return nullptr;
    }
}

rt::Control* PictFold::ElementOf(ObjectArray array, int index)
{
    if (array == ObjectArray::Pic)
        return IsLoaded() ? Pic(index) : nullptr;
    return LabelOf(array, index);
}

// --- the two procedures every press runs ---

void PictFold::devalideObj()
{
    // Every array, the Pictext texts included, and every element: a selection border left on any
    // of them would show on the sheet and on its print, and a text's own border must stay.
    const std::pair<ObjectArray, int> arrays[] = {
        {ObjectArray::OBJ, G.ObjCount}, {ObjectArray::OBJIN, G.ObjInCount},
        {ObjectArray::FCHAR, G.CharFieldCount}, {ObjectArray::FNUM, G.NumFieldCount}};
    for (const auto& [array, counter] : arrays) {
        rt::ControlArray<rt::Label>& elements = array == ObjectArray::OBJ     ? OBJ
                                                : array == ObjectArray::OBJIN ? OBJIN
                                                : array == ObjectArray::FCHAR ? FCHAR
                                                                              : FNUM;
        for (int i : elements.Indices()) {
            if (i < 1 || i > counter)
                continue;
            rt::Label* label = elements(i);
            const int16_t rest = RecordBorder(array, i);
            if (label->BorderStyle() != rest)
                label->BorderStyle(rest);
        }
    }
    for (int i : Pic.Indices())
        if (i >= 1 && i <= G.PicCount && Pic(i)->BorderStyle() != 0)
            Pic(i)->SetBorderStyle(0);
}

void PictFold::valideClip()
{
    MDIForm1& m = Main();
    m.Medit.Enabled(true);
    m.ClipCopy.Enabled(true);
    m.clipcut.Enabled(true);
    m.copyobj.Enabled(true);
    m.Cutobj.Enabled(true);
    m.BTF.Enabled(true);
    m.CHGOrder.Enabled(true);
    m.Pasteobj.Enabled(false);
}

// --- presses, releases, clicks ---

void PictFold::OBJ_MouseDown(int16_t Index, int16_t, int16_t, float, float) { PressObject(ObjectArray::OBJ, Index); }
void PictFold::OBJIN_MouseDown(int16_t Index, int16_t, int16_t, float, float) { PressObject(ObjectArray::OBJIN, Index); }
void PictFold::FCHAR_MouseDown(int16_t Index, int16_t, int16_t, float, float) { PressObject(ObjectArray::FCHAR, Index); }
void PictFold::FNUM_MouseDown(int16_t Index, int16_t, int16_t, float, float) { PressObject(ObjectArray::FNUM, Index); }
void PictFold::Pic_MouseDown(int16_t Index, int16_t, int16_t, float, float) { PressObject(ObjectArray::Pic, Index); }

void PictFold::OBJ_MouseUp(int16_t, int16_t, int16_t, float, float) { ReleaseObject(ObjectArray::OBJ); }
void PictFold::OBJIN_MouseUp(int16_t, int16_t, int16_t, float, float) { ReleaseObject(ObjectArray::OBJIN); }
void PictFold::FCHAR_MouseUp(int16_t, int16_t, int16_t, float, float) { ReleaseObject(ObjectArray::FCHAR); }
void PictFold::FNUM_MouseUp(int16_t, int16_t, int16_t, float, float) { ReleaseObject(ObjectArray::FNUM); }

void PictFold::PressObject(ObjectArray array, int16_t index)
{
    if (!built_ || !IsLoaded())
        return;
    MDIForm1& m = Main();
    const bool picture = array == ObjectArray::Pic;
    SelectElement(array, index);
    devalideObj();
    valideClip();
    G.ProjectModified = -1;

    // The character field names its list before its pop-up's Next and Previous are set.
    if (array == ObjectArray::FCHAR) {
        m.Position_Menu();
        if (!IsLoaded())
            return;
    }

    // One flag for every object of every sheet: presses alternate between selecting and not.
    rt::Label* label = LabelOf(array, index);
    auto* pic = picture ? Pic(index) : nullptr;
    if (G.ObjSelected == 0) {
        if (label)
            label->BorderStyle(1);
        if (pic)
            pic->SetBorderStyle(1);
        G.ObjSelected = -1;
    } else {
        G.ObjSelected = 0;
        if (picture) {
            if (pic)
                pic->SetBorderStyle(0);
        } else {
            if (label)
                label->BorderStyle(RecordBorder(array, index));
            G.MoveMode = 0;
            G.ResizeMode = 0;
        }
    }

    if (picture)
        if (const PicRec* rec = G.PicRecs.Find(index); rec && (rec->AutoScale == 1 || rec->AutoScale == 2))
            m.PicView.Caption(G.StretchCaptions[static_cast<StretchCaption>(rec->AutoScale)]);

    const bool opens = (array != ObjectArray::OBJ && !picture) || G.ObjSelected != 0;
    if (!opens)
        return;
    rt::Menu& popup = array == ObjectArray::OBJ || array == ObjectArray::OBJIN ? m.PoPlace
                      : array == ObjectArray::FCHAR                          ? m.AAction
                      : array == ObjectArray::FNUM                           ? m.Naction
                                                                             : m.Piplace;
    PopupMenu(popup);

    // The entry's command has run: it may have deleted the object, or closed the sheet.
    if (!IsLoaded())
        return;
    if (picture)
        AfterPicturePopup();
    else
        Refresh();
}

void PictFold::ReleaseObject(ObjectArray array)
{
    if (!built_ || !IsLoaded())
        return;
    if (rt::Label* label = LabelOf(array, G.CurIndex))
        label->BorderStyle(RecordBorder(array, G.CurIndex));
}

// The values the field's press has already set.
void PictFold::FCHAR_Click(int16_t Index) { SelectElement(ObjectArray::FCHAR, Index); }
void PictFold::FNUM_Click(int16_t Index) { SelectElement(ObjectArray::FNUM, Index); }

void PictFold::SelectElement(ObjectArray array, int16_t index)
{
    G.CurIndex = index;
    SelectArray(array);
    switch (array) {
    case ObjectArray::OBJ: G.ObjKind = 0; G.FieldKind = 3; G.CurTextLayer = 1; break;
    case ObjectArray::OBJIN: G.ObjKind = 0; G.FieldKind = 3; G.CurTextLayer = 0; break;
    case ObjectArray::FCHAR: G.ObjKind = 2; G.FieldKind = 1; G.CurTextLayer = 1; break;
    case ObjectArray::FNUM: G.ObjKind = 2; G.FieldKind = 2; G.CurTextLayer = 1; break;
    default: G.ObjKind = 1; G.FieldKind = 0; break;   // a picture keeps the text layer
    }
    if (array == ObjectArray::FCHAR)
        if (const CharFieldRec* rec = G.CharFieldRecs.Find(index))
            G.CurFieldFile = rec->ListFile;
}

// --- after the picture pop-up ---

void PictFold::AfterPicturePopup()
{
    // Acts only on the picture pressed, while it is still there.
    if (SelectionSheet(Main()) != this || G.SelectedArray != ObjectArray::Pic || !G.PicRecs.Find(G.CurIndex))
        return;
    if (G.MoveMode)
        G.ResizeMode = 0;
    if (G.PicEditRequest) {
        G.PicEditRequest = 0;
        StartPictureEditor(G.PicRecs.Find(G.CurIndex)->FileName);
    }
    if (G.ResizeMode)
        G.MoveMode = 0;
    if (G.PicChangeRequest) {
        G.PicChangeRequest = 0;
        ChangePicture();
    }
}

void PictFold::StartPictureEditor(const std::string& file)
{
    // The command line as the settings and the record give it is kept, never run: the editor
    // gets the file as its one argument, so a blank or a shell character in a name from a
    // project file stays part of the name.
    G.ShellCmd = G.PicEditorPath + " " + file;
    if (!plat::Programs().Start(G.PicEditorPath, {file}))
        rt::MsgBox(G.Messages[Msg::PictureEditor] + " " + G.Messages[Msg::CannotBeUsed], rt::vbInformation,
                   G.Messages[Msg::ProgramTitle]);
}

void PictFold::ChangePicture()
{
    rt::Default<PICSELECT>().Show(rt::vbModal);
    // The selector is modal: the picture or its sheet may be gone by now.
    if (!IsLoaded() || SelectionSheet(Main()) != this)
        return;
    const std::string chosen = G.PictureFile;
    // A picture takes no colour; and the name is stored only once the picture is shown, so that
    // saving never trades the old picture for one that cannot be loaded.
    if (chosen.empty() || chosen[0] == '~')
        return;
    auto& pic = *Pic(G.CurIndex);
    if (!LoadPictureInto(pic, chosen))
        return;
    if (PicRec* rec = G.PicRecs.Find(G.CurIndex))
        rec->FileName = chosen;
    pic.Visible(true);
}
