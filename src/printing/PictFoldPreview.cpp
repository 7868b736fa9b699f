// The CD label's preview: the label as it will print, with its white rings, while most of the
// main window's commands are off.
#include "frame/MDIForm1.h"
#include "platform/RingMask.h"
#include "runtime/Screen.h"
#include "sheet/PictFold.h"

namespace {

// The sheet area as the preview shows it: the label as it is now, tool panel already hidden.
rt::PictureData PreviewCapture(rt::Form& frm)
{
    return rt::Default<PictFold>().CaptureClient(frm).image;
}

// The menus and entries the preview turns off, and back on when it ends.
void EnableCommands(MDIForm1& m, bool on)
{
    m.SSPanel1.Visible(on);
    for (rt::Menu* menu : {&m.MFile, &m.Medit, &m.mtools, &m.Mwind, &m.Mhelp})
        menu->Enabled(on);
    m.ToolHide.Visible(on);
    for (rt::Menu* entry : {&m.FMSimple, &m.FMDouble, &m.FMInside, &m.FMCDROM, &m.FMSP})
        entry->Enabled(on);
}

}  // namespace

void PictFold::PrevCD(rt::Form& frm)
{
    MDIForm1& m = TheMDIForm1();
    PictFold* sheet = ActiveSheet(frm);
    if (!m.PREVIEW.Checked()) {
        if (sheet) {
            sheet->CSPicture1.Visible(true);
            sheet->CDPIC.Visible(false);
        }
        EnableCommands(m, true);
        return;
    }

    EnableCommands(m, false);
    if (!sheet)
        return;
    rt::PictureBox& box = sheet->CDPIC;
    box.Move(0, 0, sheet->CSPicture1.Width(), sheet->CSPicture1.Height());
    box.ScaleMode(rt::vbPixels);
    const plat::RingCentre centre = plat::RingMaskCentre(plat::RingMask::Preview, box.ScaleWidth(), box.ScaleHeight());
    box.Picture(plat::WithRingMask(PreviewCapture(frm), centre, plat::RingMask::Preview));
    sheet->CSPicture1.Visible(false);
    box.Visible(true);
}
