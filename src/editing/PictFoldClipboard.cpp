// The internal clipboard: one buffer per record type, filled by Copy from the selected object's
// record and read by Paste into a new object on the active sheet. Nothing goes to the system's
// clipboard or to disk; the buffers outlive the project, so an object can be pasted into the next.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Shared.h"
#include "editing/NewObjects.h"
#include "frame/MDIForm1.h"
#include "sheet/PictFold.h"

namespace {

MDIForm1& Main() { return TheMDIForm1(); }

// A record copied into its buffer, every field but the buffer's own SheetCode; false for none.
template <class R>
bool Take(R& buffer, const R* rec)
{
    if (!rec)
        return false;
    const int16_t code = buffer.SheetCode;
    buffer = *rec;
    buffer.SheetCode = code;
    return true;
}

// What a paste makes on `sheet`, from the kind selected now.
ObjectArray PasteTarget(PictFold& sheet)
{
    switch (G.ObjKind) {
    case 0:
        // The layer button is on only on a double cover or paper jacket: their Pictext layer.
        return Main().SSCommand2.Enabled() && G.LayerToggleState == 0 ? ObjectArray::OBJIN : ObjectArray::OBJ;
    case 1:
        // The double cover's Pictext layer takes no picture; the paper jacket's does.
        return sheet.Kind() != DoubleCover || G.LayerToggleState == 1 ? ObjectArray::Pic : ObjectArray::None;
    case 2:
        return G.FieldKind == 1 ? ObjectArray::FCHAR : G.FieldKind == 2 ? ObjectArray::FNUM : ObjectArray::None;
    default:
        return ObjectArray::None;
    }
}

// The right-edge rule: a buffer placed beyond the sheet window's width comes back to end at it.
template <class R>
void KeepInWindow(R& buffer, float windowWidth)
{
    if (buffer.Left > windowWidth) {
        const double left = std::nearbyint(double(windowWidth) - buffer.Width);
        buffer.Left = static_cast<int16_t>(std::clamp(left, -32768.0, 32767.0));
    }
}

} // namespace

bool PictFold::ClipCopy(rt::Form& frm)
{
    // The object captured at the press, in its own array and layer.
    if (!SelectionSheet(frm))
        return false;
    const int i = G.CurIndex;
    bool taken = false;
    switch (G.SelectedArray) {
    case ObjectArray::OBJ: taken = Take(G.ClipText, G.ObjRecs.Find(i)); break;
    case ObjectArray::OBJIN: taken = Take(G.ClipText, G.ObjInRecs.Find(i)); break;
    case ObjectArray::Pic: taken = Take(G.ClipPic, G.PicRecs.Find(i)); break;
    // The record's value: a value stepped since lives only in the label.
    case ObjectArray::FCHAR: taken = Take(G.ClipFchar, G.CharFieldRecs.Find(i)); break;
    case ObjectArray::FNUM:
        // A number's buffer takes the whole record; the paste leaves out what it must not carry.
        if (const NumFieldRec* rec = G.NumFieldRecs.Find(i)) {
            G.ClipFnum = *rec;
            taken = true;
        }
        break;
    default:
        break;
    }
    if (taken)
        Main().Pasteobj.Enabled(true);
    return taken;
}

void PictFold::ClipPaste(rt::Form& frm)
{
    for (int16_t* place : {&G.ClipText.Top, &G.ClipText.Left, &G.ClipFchar.Top, &G.ClipFchar.Left,
                           &G.ClipFnum.Top, &G.ClipFnum.Left, &G.ClipPic.Top, &G.ClipPic.Left})
        *place = std::max<int16_t>(*place, 0);
    if (PictFold* sheet = ActiveSheet(frm))
        sheet->PasteInto(PasteTarget(*sheet));
    devalideclip();
}

void PictFold::devalideclip()
{
    MDIForm1& m = Main();
    m.Medit.Enabled(false);
    m.Pasteobj.Enabled(false);
    m.copyobj.Enabled(false);
    m.Cutobj.Enabled(false);
    m.BTF.Enabled(false);
    m.CHGOrder.Enabled(false);
}

bool PictFold::LoadElement(ObjectArray array, int index)
{
    rt::ElementResult loaded = rt::ElementResult::BadIndex;
    switch (array) {
    case ObjectArray::OBJ: loaded = OBJ.Load(index); break;
    case ObjectArray::OBJIN: loaded = OBJIN.Load(index); break;
    case ObjectArray::FCHAR: loaded = FCHAR.Load(index); break;
    case ObjectArray::FNUM: loaded = FNUM.Load(index); break;
    case ObjectArray::Pic: loaded = Pic.Load(index); break;
    default: break;
    }
    return loaded == rt::ElementResult::Ok;
}

// A new element of `array` from its buffer, with the next index of its table, in front.
void PictFold::PasteInto(ObjectArray array)
{
    int16_t* counter = CounterOf(array);
    if (!counter || RefuseFullTable(*counter) || !IsLoaded())
        return;
    const int n = *counter + 1;
    if (!LoadElement(array, n))
        return;
    *counter = static_cast<int16_t>(n);
    rt::Control& element = *ElementOf(array, n);
    element.ZOrder(rt::vbBringToFront);
    const int16_t kind = static_cast<int16_t>(Kind());
    const float width = Width();

    // The buffer within the window, then record n from it, owned by this sheet.
    auto fromBuffer = [&](auto& buffer, auto& table) -> auto& {
        KeepInWindow(buffer, width);
        auto& rec = *table.Grow(n);
        rec = buffer;
        rec.SheetCode = kind;
        return rec;
    };
    switch (array) {
    case ObjectArray::OBJ:
    case ObjectArray::OBJIN: {
        const TextRec& rec = fromBuffer(G.ClipText, array == ObjectArray::OBJ ? G.ObjRecs : G.ObjInRecs);
        ApplyText(*LabelOf(array, n), rec, rec.Caption, n);
        break;
    }
    case ObjectArray::FCHAR: {
        const CharFieldRec& rec = fromBuffer(G.ClipFchar, G.CharFieldRecs);
        // A field takes the size of each new value, as a created one does.
        FCHAR(n)->AutoSize(true);
        ApplyText(*FCHAR(n), rec, rec.Caption, n);
        break;
    }
    case ObjectArray::FNUM: {
        NumFieldRec& rec = fromBuffer(G.ClipFnum, G.NumFieldRecs);
        rec.OnFolder = 0;   // the spine keeps its own field
        FNUM(n)->AutoSize(true);
        ApplyText(*FNUM(n), rec, FormatFieldNumber(rec.Value, rec.Digits), n);
        break;
    }
    case ObjectArray::Pic: {
        const PicRec& rec = fromBuffer(G.ClipPic, G.PicRecs);
        plat::ImageMan& pic = *Pic(n);
        pic.Tag(std::to_string(n));
        // Placed and moded before the picture comes, so it is decoded once, at the size shown. A
        // file that cannot be loaded leaves the object without a picture, as the copied one was.
        pic.Move(rec.Left, rec.Top, rec.Width, rec.Height);
        pic.SetAutoScale(rec.AutoScale);
        pic.SetPicture(rec.FileName);
        pic.Visible(true);
        break;
    }
    default:
        break;
    }
}
