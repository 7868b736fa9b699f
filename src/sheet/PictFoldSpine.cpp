// The spine strips of the inside cover: the spine text drawn rotated on both strips, the
// spine-text command and the Hide Spline toggle.
#include <cmath>

#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "dialogs/TXTFORM.h"
#include "frame/MDIForm1.h"
#include "runtime/MDIForm.h"
#include "runtime/Screen.h"
#include "runtime/Strings.h"
#include "sheet/PictFold.h"

namespace {

// Lives for the whole run: each drawing overwrites the fields it sets.
rt::LogFont folderLogFont;

// Point sizes a font can have; anything else keeps the height of the previous drawing.
constexpr int32_t MaxSpineFontSize = 2160;

// Fills the logical font for one strip from the spine settings.
void FillFolderLogFont(int32_t escapement)
{
    if (G.FolderFontName.empty())
        G.FolderFontName = "Arial";
    rt::LogFont& lf = folderLogFont;
    // The stroke clip and output precisions and proof quality of the old font change nothing here.
    lf.lfEscapement = escapement;
    lf.lfFaceName = rt::Left(G.FolderFontName, 31);   // the name field holds 31 characters and its end
    if (G.FolderFontSize >= 0 && G.FolderFontSize <= MaxSpineFontSize)
        lf.lfHeight = -static_cast<int32_t>(
            std::nearbyint(static_cast<double>(G.FolderFontSize) * 20.0 / rt::Screen().TwipsPerPixelY()));
    lf.lfItalic = G.FolderItalic;
    lf.lfUnderline = G.FolderUnderline;
    lf.lfStrikeOut = G.FolderStrikethru;
    lf.lfWeight = G.FolderBold != 0 ? 700 : 400;
}

void DrawStrip(rt::PictureBox& strip, int32_t escapement, float x, float y)
{
    strip.BackColor(G.FolderBackColor);
    strip.ForeColor(G.FolderForeColor);
    strip.Cls();
    FillFolderLogFont(escapement);
    strip.SelectLogFont(folderLogFont);
    strip.CurrentX(x);
    strip.CurrentY(y);
    strip.Print(G.FolderCaption);
    strip.DeselectLogFont();
}

// Upward on the left strip, from 200 twips above its bottom, the letters reaching rightward.
void DrawLeft(PictFold& sheet)
{
    DrawStrip(sheet.Folder1, 900, sheet.Folder1.Left() + 5, sheet.Folder1.ScaleHeight() - 200);
}

// Downward on the right strip, from 50 twips below its top, the letters reaching leftward.
void DrawRight(PictFold& sheet)
{
    DrawStrip(sheet.Folder2, 2700, 300, 50);
}

} // namespace

const rt::LogFont& PictFold::FolderLogFont() { return folderLogFont; }

void PictFold::UpdatePic(rt::Form& frm)
{
    if (PictFold* sheet = ActiveSheet(frm))
        DrawLeft(*sheet);
    else
        FillFolderLogFont(900);
}

void PictFold::UpdatePic1(rt::Form& frm)
{
    if (PictFold* sheet = ActiveSheet(frm))
        DrawRight(*sheet);
    else
        FillFolderLogFont(2700);
}

// Each strip draws the spine on its own paints, whether or not its sheet is the active one.
void PictFold::Folder1_Paint()
{
    if (built_)
        DrawLeft(*this);
}

void PictFold::Folder2_Paint()
{
    if (built_)
        DrawRight(*this);
}

void PictFold::InstFold(rt::Form& frm)
{
    if (PictFold* sheet = ActiveSheet(frm)) {
        sheet->Folder1.Cls();
        sheet->Folder2.Cls();
    }
    G.FolderTextMode = -1;
    if (G.InsertKind == 2) {
        G.TextBuffer = "ZIRKA";
        rt::Default<TXTFORM>().Show(rt::vbModal);
    }
    // "ZIRKA" only says that no text was passed: it never becomes the spine text.
    if (G.TextBuffer != "ZIRKA")
        G.FolderText = G.TextBuffer;
    G.FolderCaption = G.FolderText;

    // The spine number: the last live numeric field linked to the spine.
    G.NumText.clear();
    for (int i = 1, n = G.NumFieldCount; i <= n; ++i)
        if (const NumFieldRec* rec = G.NumFieldRecs.Find(i); rec && rec->OnFolder == 1 && rec->Value != 0)
            G.NumText = FormatFieldNumber(rec->Value, rec->Digits);

    TheMDIForm1().Rafraichir();
    UpdateFolderTexts();
}

void PictFold::SPMode(rt::Form& frm)
{
    // Strips exist on every sheet, but only the inside cover shows them: shown anywhere else
    // they would print.
    PictFold* inside = nullptr;
    if (auto* mdi = dynamic_cast<rt::MDIForm*>(&frm))
        for (rt::Form* child : mdi->Children())
            if (auto* sheet = dynamic_cast<PictFold*>(child); sheet && sheet->Kind() == InsideCover)
                inside = sheet;
    const bool show = G.SplineHidden == -1;
    if (inside) {
        inside->Folder1.Visible(show);
        inside->Folder2.Visible(show);
    }
    G.SplineHidden = show ? 0 : -1;
}

void PictFold::ReleaseSpineNumber(NumFieldRec& rec, bool redraw)
{
    rec.Digits = 0;
    rec.OnFolder = 0;
    G.NumText.clear();
    if (redraw)
        UpdateFolderTexts();
}
