// The sheet window's construction and the loading of a project's objects onto it.
#include "sheet/PictFold.h"

#include <algorithm>
#include <cstdint>

#include "app/Shared.h"
#include "editing/NewObjects.h"
#include "frame/MDIForm1.h"
#include "printing/SELPFRM.h"
#include "runtime/Convert.h"
#include "runtime/MDIForm.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"

namespace {

MDIForm1& Main() { return TheMDIForm1(); }

bool IsSheetKind(int kind)
{
    return kind == SimpleCover || kind == DoubleCover || kind == InsideCover || kind == CdRomLabel ||
           kind == PaperJacket;
}

// The number after "~" in a plain-colour background: leading blanks skipped, digits up to the first
// character that cannot continue the number, 0 when there is none; held within a colour number's
// 32 bits.
int32_t ColourNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX + int64_t(1));
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

PictFold::PictFold() : rt::Form("PictFold")
{
    MDIChild(true);
    CSPicture1.MouseDown = [this](int16_t b, int16_t s, float x, float y) { CSPicture1_MouseDown(b, s, x, y); };
    using Press = void (PictFold::*)(int16_t, int16_t, int16_t, float, float);
    auto press = [this](Press h) {
        return [this, h](int16_t i, int16_t b, int16_t s, float x, float y) { (this->*h)(i, b, s, x, y); };
    };
    OBJ.MouseDown = press(&PictFold::OBJ_MouseDown);
    OBJIN.MouseDown = press(&PictFold::OBJIN_MouseDown);
    FCHAR.MouseDown = press(&PictFold::FCHAR_MouseDown);
    FNUM.MouseDown = press(&PictFold::FNUM_MouseDown);
    Pic.MouseDown = press(&PictFold::Pic_MouseDown);
    OBJ.MouseUp = press(&PictFold::OBJ_MouseUp);
    OBJIN.MouseUp = press(&PictFold::OBJIN_MouseUp);
    FCHAR.MouseUp = press(&PictFold::FCHAR_MouseUp);
    FNUM.MouseUp = press(&PictFold::FNUM_MouseUp);
    FCHAR.Click = [this](int16_t i) { FCHAR_Click(i); };
    FNUM.Click = [this](int16_t i) { FNUM_Click(i); };
    Folder1.Paint = [this] { Folder1_Paint(); };
    Folder2.Paint = [this] { Folder2_Paint(); };
}

void PictFold::Design()
{
    ClientSize(8760, 7620);
    // White around the surface: what a capture takes beyond it prints no ink.
    BackColor(0xFFFFFF);
    CSPicture1.Move(0, 0, 6975, 6765);
    CSPicture1.SetSurfaceBackground(true);
    for (rt::PictureBox* box : {&Folder1, &Folder2, &Picture3, &Pictext, &CDPIC, &Picture2, &Picture1}) {
        box->Visible(false);
        box->BorderStyle(0);
    }
    Folder1.BackColor(0xFFFFFF);
    Folder2.BackColor(0xFFFFFF);
    Pictext.Move(0, -120, 8505, 7250);
    Pictext.BackColor(0xFFFFFF);
    ExportMan.Visible(false);
    OBJIN(0)->Caption("Label1");
    FNUM(0)->Caption("Fnum0");
    FCHAR(0)->Caption("Fchar0");
    OBJ(0)->Caption("Label1");
    for (rt::Label* tmpl : {OBJIN(0), FNUM(0), FCHAR(0), OBJ(0)})
        tmpl->Visible(false);
    // The template of every picture object. Pictures stack above the texts, as windows above
    // what is drawn on their container: a text brought to the front stays under them.
    Pic(0)->Stacking(rt::Control::Band::High);
    Pic(0)->Move(1320, 720, 3615, 3495);
    Pic(0)->SetAutoScale(1);
    Pic(0)->Visible(false);
}

// The font and the colours each go on in one step: a label of a large project is made once, not
// rebuilt for every property.
void PictFold::ApplyText(rt::Label& label, const TextFormat& rec, const std::string& caption, int index)
{
    ApplyRecordFormat(label, rec);
    label.Alignment(rec.Alignment);
    label.Caption(caption);
    label.Move(rec.Left, rec.Top, rec.Width, rec.Height);
    label.Tag(std::to_string(index));
    label.Visible(true);
}

int PictFold::Kind()
{
    if (!IsLoaded())
        return 0;
    int16_t kind = 0;
    if (rt::ParseNumber(Tag(), kind) != rt::ParseResult::Ok || !IsSheetKind(kind))
        return 0;
    return kind;
}

PictFold* PictFold::ActiveSheet(rt::Form& frm)
{
    auto* sheet = dynamic_cast<PictFold*>(rt::ActiveChildOf(frm));
    return sheet && !sheet->IsDefaultInstance() ? sheet : nullptr;
}

std::vector<PictFold*> PictFold::OpenSheets()
{
    std::vector<PictFold*> out;
    for (rt::Form* f : rt::Forms())
        if (auto* sheet = dynamic_cast<PictFold*>(f); sheet && !sheet->IsDefaultInstance() && sheet->built_)
            out.push_back(sheet);
    return out;
}

PictFold* PictFold::SheetOfKind(int kind)
{
    for (PictFold* sheet : OpenSheets())
        if (sheet->Kind() == kind)
            return sheet;
    return nullptr;
}

bool PictFold::CloseAllSheets()
{
    // Asked afresh after every close: a close may let events run, and a closed window goes away.
    for (std::vector<PictFold*> sheets = OpenSheets(); !sheets.empty(); sheets = OpenSheets()) {
        G.BlockSheetClose = 0;
        if (!sheets.back()->Unload())
            return false;
    }
    return true;
}

// --- construction ---

void PictFold::Form_Load()
{
    for (int position : {10, 9, 8, 7, 6, 5, 2, 1})
        RemoveSystemMenuItem(position);
    MDIForm1& m = Main();
    m.FMInside.Enabled(false);
    m.Exportshhet.Enabled(true);

    rt::Hourglass hourglass;
    m.copyobj.Enabled(false);
    m.Cutobj.Enabled(false);
    m.Medit.Enabled(false);

    // The default instance only carries the procedures: whatever is pending, it builds nothing.
    const int kind = IsDefaultInstance() || !IsSheetKind(G.SheetKindCode) ? int(NoSheetPending) : int(G.SheetKindCode);
    SELPFRM& selection = rt::Default<SELPFRM>();
    switch (kind) {
    case SimpleCover:
        m.FMSimple.Caption(G.SheetKindNames[SheetKindName::SimpleCover]);
        m.FMSimple.Visible(true);
        selection.Check2.Value(rt::vbUnchecked);
        break;
    case DoubleCover:
        m.FMDouble.Caption(G.SheetKindNames[SheetKindName::DoubleCover]);
        m.FMDouble.Visible(true);
        selection.Check1.Value(rt::vbUnchecked);
        break;
    case InsideCover:
        m.FMInside.Caption(G.SheetKindNames[SheetKindName::InsideCover]);
        m.FMInside.Visible(true);
        m.FMSP.Visible(true);
        selection.Check3.Value(rt::vbUnchecked);
        break;
    case CdRomLabel:
        m.FMCDROM.Caption(G.SheetKindNames[SheetKindName::CdRomLabel]);
        m.FMCDROM.Visible(true);
        selection.Check4.Value(rt::vbUnchecked);
        break;
    default:
        break;
    }
    if (kind == NoSheetPending)
        return;

    ScaleMode(rt::vbCentimeters);
    Caption(G.NewSheetCaption);
    // The old control's members 32 and 31 (238, 318) change nothing here, so they are not set.
    BuildKind(kind);
    built_ = true;
    Picture1.Move(0, 0, CSPicture1.Width(), CSPicture1.Height());
    if (G.InsertKind == 1) {
        LoadObjects();
        Refresh();
    }
    // The project's sheets, whatever the last print selection left in PrintMask.
    int16_t open = 0;
    for (PictFold* sheet : OpenSheets())
        open = static_cast<int16_t>(open | PrintBitOf(sheet->Kind()));
    G.SavedPrintMask = open;
    G.SheetKindCode = NoSheetPending;
}

void PictFold::BuildKind(int kind)
{
    MDIForm1& m = Main();
    Tag(std::to_string(kind));
    // The print masks hold one bit per open sheet: setting it twice must not count it twice.
    if (kind != PaperJacket)
        G.PrintMask = static_cast<int16_t>(G.PrintMask | PrintBitOf(kind));
    switch (kind) {
    case SimpleCover:
        CSPicture1.Move(0, 0, 12.3f, 11.95f);
        CSPicture1.SetBorderStyle(1);
        m.EnableAddEntries(SimpleCover, false);
        m.EnableAddEntries(DoubleCover, false);
        break;
    case DoubleCover:
        CSPicture1.Move(0, 0, 12.3f, 11.95f);
        CSPicture1.SetBorderStyle(1);
        LoadPictextTexts();
        m.EnableAddEntries(DoubleCover, false);
        m.EnableAddEntries(SimpleCover, false);
        m.SSCommand14.Enabled(true);
        m.SSCommand13.Enabled(true);
        G.InsertKind = 1;
        G.LayerToggleState = 0;
        break;
    case InsideCover:
        CSPicture1.Move(0, 0, 15, 11.75f);
        CSPicture1.SetBorderStyle(1);
        BuildSpineStrips();
        break;
    case CdRomLabel:
        CSPicture1.Move(0, 0, 12, 12);
        CSPicture1.SetBorderStyle(1);
        m.EnableAddEntries(CdRomLabel, false);
        break;
    case PaperJacket:
        CSPicture1.Move(0.5f, 0.5f, 12.3f, 12.5f);
        CSPicture1.SetBorderStyle(1);
        G.PrintMask = static_cast<int16_t>(G.PrintMask | PrintPaperJacket);
        m.PRNSELECT.Enabled(false);
        m.MFPrnSelect.Enabled(false);
        m.Exportshhet.Enabled(false);
        m.SSCommand2.Enabled(true);
        LoadPictextTexts();
        m.EnableAddEntries(DoubleCover, false);
        m.EnableAddEntries(SimpleCover, false);
        break;
    default:
        break;
    }
}

void PictFold::BuildSpineStrips()
{
    MDIForm1& m = Main();
    Folder1.Move(0, 0, 320, 6790);
    Folder2.Move(8180, 5, 320, 6790);
    Folder1.Visible(true);
    Folder2.Visible(true);
    if (G.InsertKind == 1) {
        Folder1.Cls();
        Folder2.Cls();
        Folder2.CurrentX(260);
        Folder2.CurrentY(40);
    }
    m.EnableAddEntries(InsideCover, false);
    const bool hidden = G.SplineHidden == -1;
    Folder1.Visible(!hidden);
    Folder2.Visible(!hidden);
    m.SSCommand15.Enabled(!hidden);
    m.Txtfold.Enabled(!hidden);
    // Closing an inside cover empties the spine caption while the project keeps the text: a
    // re-added inside cover shows it again, built as the spine-text command builds it (a blank
    // for a missing part).
    if (!G.FolderText.empty() || !G.NumText.empty())
        G.FolderCaption = (G.FolderText.empty() ? std::string(" ") : G.FolderText) + " " +
                          (G.NumText.empty() ? std::string(" ") : G.NumText);
}

// --- loading the records of this sheet's kind ---

bool PictFold::LoadPictureInto(plat::ImageMan& control, const std::string& path)
{
    if (control.SetPicture(path))
        return true;
    if (!path.empty())
        rt::MsgBox(G.Messages[Msg::FileOpen] + " " + path + " " + G.Messages[Msg::CannotBeUsed], rt::vbInformation, G.Messages[Msg::ProgramTitle]);
    return false;
}

void PictFold::LoadPictextTexts()
{
    const int kind = Kind();
    for (int i = 1, n = G.ObjInCount; i <= n; ++i) {
        const TextRec* rec = G.ObjInRecs.Find(i);
        if (!rec || rec->SheetCode != kind || IsFree(*rec))
            continue;
        if (OBJIN.Load(i) != rt::ElementResult::Ok)
            continue;
        ApplyText(*OBJIN(i), *rec, rec->Caption, i);
    }
}

void PictFold::LoadObjects()
{
    const int kind = Kind();
    LoadBackground();
    LoadPictures();
    for (int i = 1, n = G.ObjCount; i <= n; ++i) {
        const TextRec* rec = G.ObjRecs.Find(i);
        if (!rec || rec->SheetCode != kind || IsFree(*rec) || OBJ.Load(i) != rt::ElementResult::Ok)
            continue;
        ApplyText(*OBJ(i), *rec, rec->Caption, i);
    }
    for (int i = 1, n = G.CharFieldCount; i <= n; ++i) {
        const CharFieldRec* rec = G.CharFieldRecs.Find(i);
        if (!rec || rec->SheetCode != kind || IsFree(*rec) || FCHAR.Load(i) != rt::ElementResult::Ok)
            continue;
        ApplyText(*FCHAR(i), *rec, rec->Caption, i);
    }
    bool numbers = false;
    for (int i = 1, n = G.NumFieldCount; i <= n; ++i) {
        const NumFieldRec* rec = G.NumFieldRecs.Find(i);
        if (!rec || rec->SheetCode != kind || IsFree(*rec) || FNUM.Load(i) != rt::ElementResult::Ok)
            continue;
        ApplyText(*FNUM(i), *rec, FormatFieldNumber(rec->Value, rec->Digits), i);
        numbers = true;
    }
    // The spine may carry a field's number: redraw it once the numbers are in place.
    if (numbers)
        Main().Rafraichir();
}

void PictFold::LoadBackground()
{
    const int kind = Kind();
    for (int i = 1; i <= 16; ++i) {
        const BackRec& back = G.BackgroundTable[static_cast<size_t>(i)];
        if (back.SheetCode == kind && !back.FileName.empty())
            ShowBackground(back.FileName);
    }
}

// A background entry on the surface: a plain colour ("~" and its number) in place of any picture,
// or a picture file. False, with the load message shown, when the file cannot be loaded: the
// surface then shows what it showed before.
bool PictFold::ShowBackground(const std::string& entry)
{
    if (!entry.empty() && entry[0] == '~') {
        CSPicture1.SetPicture("");
        CSPicture1.SetBackColor(ColourNumber(entry.substr(1)));
    } else if (!LoadPictureInto(CSPicture1, entry)) {
        return false;
    }
    CSPicture1.Refresh();
    return true;
}

void PictFold::LoadPictures()
{
    const int kind = Kind();
    for (int i = 1, n = G.PicCount; i <= n; ++i) {
        const PicRec* rec = G.PicRecs.Find(i);
        if (!rec || rec->SheetCode != kind)
            continue;
        G.PictureFile = rec->FileName;
        if (G.PictureFile.empty() || Pic.Load(i) != rt::ElementResult::Ok)
            continue;
        plat::ImageMan& pic = *Pic(i);
        pic.Tag(std::to_string(i));   // brought to the front as it was made
        // Sized and moded before the picture comes, so it is decoded once, at the size shown.
        pic.Top(rec->Top);
        pic.Left(rec->Left);
        pic.Width(rec->Width);
        pic.Height(rec->Height);
        pic.SetAutoScale(rec->AutoScale);
        LoadPictureInto(pic, G.PictureFile);
        pic.Visible(true);
    }
}

// --- events ---

void PictFold::CSPicture1_MouseDown(int16_t, int16_t, float, float)
{
    MDIForm1& m = Main();
    if (m.PREVIEW.Checked())
        return;
    m.copyobj.Enabled(false);
    m.ClipCopy.Enabled(false);
    m.Cutobj.Enabled(false);
    m.clipcut.Enabled(false);
    m.Pasteobj.Enabled(false);
    m.Clipaste.Enabled(false);
}
