// The sheet capture that printing, the CD label's preview and export take, and the arranging of
// the sheet they share.
#include <cmath>

#include "app/Shared.h"

#include "runtime/Screen.h"
#include "sheet/PictFold.h"

namespace {

// Capture sizes are counted in pixels of 15 twips, the old screen's, whatever the screen here.
constexpr double kTwipsPerCapturePixel = 15;
constexpr double kStripTwips = 1.5 * 1440 / 2.54;   // 1.5 cm

// A length of the sheet's inner area, in its own scale, less the 1.5 cm strip, in capture pixels.
double CapturePixels(double inner, int16_t scaleMode, bool horizontal)
{
    return (rt::ScaleConvert(inner, scaleMode, rt::vbTwips, horizontal) - kStripTwips) / kTwipsPerCapturePixel;
}

}  // namespace

plat::Capture PictFold::CaptureClient(rt::Form& frm, plat::CaptureFor use)
{
    PictFold* sheet = ActiveSheet(frm);
    if (!sheet)
        return {};
    // The sheet's own inner size, without the strips of 1.5 cm at its right and bottom edges (and
    // 3 pixels more at the bottom), from the top left of its client area.
    const int16_t scale = sheet->ScaleMode();
    const int width = int(std::lround(CapturePixels(sheet->ScaleWidth(), scale, true)));
    const int height = int(std::lround(CapturePixels(sheet->ScaleHeight(), scale, false) - 3));
    return plat::CaptureForm(*sheet, width, height, use);
}

void PictFold::ShowOwnPictures(bool show)
{
    const int kind = Kind();
    for (int i = 1, n = G.PicCount; i <= n; ++i) {
        const PicRec* rec = G.PicRecs.Find(i);
        if (rec && rec->SheetCode == kind)
            if (plat::ImageMan* pic = Pic(i))
                pic->Visible(show);
    }
}

void PictFold::RestoreSurface()
{
    // A plain colour is the surface's own colour and never went; a file that cannot be loaded
    // again is left out.
    const int kind = Kind();
    const std::string& file = kind > 0 ? G.BackgroundTable[static_cast<size_t>(kind)].FileName : std::string();
    if (file.empty() || file[0] != '~')
        CSPicture1.SetPicture(file);
    CSPicture1.SetBorderStyle(1);
}
