// Printing the active sheet: the sheet arranged as it is to print, captured, and placed on the page
// by its kind.
#include <initializer_list>

#include "app/Shared.h"
#include "platform/Printer.h"
#include "platform/RingMask.h"
#include "printing/CDCHOOSE.h"
#include "printing/PrintFailure.h"
#include "runtime/Events.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "sheet/PictFold.h"
#include "sheet/Wait.h"

namespace {

bool OneOf(int16_t mask, std::initializer_list<int16_t> masks)
{
    for (int16_t m : masks)
        if (m == mask)
            return true;
    return false;
}

// The sheet being printed and the main window: either may be closed by the events that run while
// the print waits, and the print then stops with what it placed so far.
class PrintRun {
public:
    PrintRun(PictFold& sheet, rt::Form& frm) : sheet_(sheet), frm_(frm), keep_(sheet) {}
    bool Alive() { return sheet_.IsLoaded() && frm_.IsLoaded(); }
    bool DoEvents()
    {
        rt::DoEvents();
        return Alive();
    }
    bool Wait()
    {
        WaitTwoSeconds();
        return Alive();
    }

private:
    PictFold& sheet_;
    rt::Form& frm_;
    rt::HandlerScope keep_;   // the window object outlives its closing while the print runs
};

}  // namespace

PictFold::PrintStep PictFold::imprime(rt::Form& frm)
{
    PictFold* sheet = ActiveSheet(frm);
    if (!sheet)
        return PrintStep::Done;
    PrintRun run(*sheet, frm);
    plat::Printer& printer = plat::ThePrinter();

    sheet->WindowState(rt::vbMaximized);
    sheet->Refresh();
    G.PrintMode = 0;
    if (!run.DoEvents())
        return PrintStep::Stopped;

    const int kind = sheet->Kind();
    const int16_t mask = G.PrintMask;
    bool printed = true;
    if (kind == DoubleCover || kind == PaperJacket) {
        if (OneOf(mask, {1, 3, 9, 11, 16, 18})) {
            // The left panel: the Pictext layer with its texts, no pictures; the right panel: the
            // pictures and the sheet's own texts, no Pictext layer.
            sheet->ShowOwnPictures(false);
            sheet->Pictext.Visible(true);
            sheet->Refresh();
            const plat::Capture left = CaptureClient(frm, plat::CaptureFor::Printer);
            sheet->Picture1.Picture(left.image);
            sheet->ShowOwnPictures(true);
            if (!run.DoEvents())
                return PrintStep::Stopped;
            sheet->Pictext.Visible(false);
            sheet->Refresh();
            const plat::Capture right = CaptureClient(frm, plat::CaptureFor::Printer);
            sheet->Picture2.Picture(right.image);
            G.PrintMode = 1;
            printed = PrintPictureToFitPage(printer, left, frm);
            G.PrintMode = 2;
            printed = printed && PrintPictureToFitPage(printer, right, frm);
        }
    } else if (kind == CdRomLabel) {
        if (OneOf(mask, {2, 3, 6, 10, 11, 14, 18})) {
            G.PrintMode = 3;
            // Shown for every label; it unloads itself when answered.
            rt::Default<CDCHOOSE>().Show(rt::vbModal);
            if (!run.DoEvents())
                return PrintStep::Stopped;
            if (G.CdChooseResult == 2)
                return PrintStep::Done;
            if (G.CdChooseResult != 1) {
                rt::MsgBox(G.Messages[Msg::NoCdLabelDestination], rt::vbInformation, G.Messages[Msg::ProgramTitle]);
                sheet->Refresh();
                return PrintStep::Done;
            }

            sheet->CSPicture1.SetBorderStyle(0);
            if (G.CdKeepBackground == 0)
                sheet->CSPicture1.SetPicture("");
            sheet->Refresh();
            rt::PictureBox& box = sheet->CDPIC;
            box.Move(0, 0, sheet->CSPicture1.Width(), sheet->CSPicture1.Height());
            box.ScaleMode(rt::vbPixels);
            const plat::Capture label = CaptureClient(frm, plat::CaptureFor::Printer);
            const plat::RingCentre centre = plat::RingMaskCentre(plat::RingMask::Print, box.ScaleWidth(), box.ScaleHeight());
            plat::Capture masked;
            masked.image = plat::WithRingMask(label.image, centre, plat::RingMask::Print);
            masked.recording = plat::WithRingMask(label.recording, centre, plat::RingMask::Print);
            box.Picture(masked.image);
            sheet->CSPicture1.Visible(false);
            box.Visible(true);
            if (!run.Wait()) {
                if (sheet->IsLoaded())
                    sheet->RestoreSurface();
                return PrintStep::Stopped;
            }

            // The masked label as the screen shows it now; the printer gets it as drawing.
            sheet->Picture1.Picture(masked.image);
            box.Visible(false);
            sheet->Picture1.Visible(true);
            printed = PrintPictureToFitPage(printer, masked, frm);
            if (!run.Wait())
                return PrintStep::Stopped;
            sheet->CSPicture1.Visible(true);
            box.Visible(false);
            sheet->Picture1.Visible(false);
        }
    } else if (kind == SimpleCover || kind == InsideCover) {
        G.PrintMode = kind == SimpleCover ? 0 : 4;
        if (kind == SimpleCover ? OneOf(mask, {4, 6, 12, 14}) : OneOf(mask, {8, 9, 10, 11, 12, 14})) {
            if (!run.DoEvents())
                return PrintStep::Stopped;
            const plat::Capture cover = CaptureClient(frm, plat::CaptureFor::Printer);
            sheet->Picture1.Picture(cover.image);
            printed = PrintPictureToFitPage(printer, cover, frm);
        }
    }
    if (!printed) {
        ReportPrinterFailure(printer);
        return PrintStep::Failed;
    }
    return run.DoEvents() ? PrintStep::Done : PrintStep::Stopped;
}

bool PictFold::PrintPictureToFitPage(plat::Printer& prn, const plat::Capture& picture, rt::Form& frm)
{
    rt::Screen().MousePointer(rt::vbHourglass);
    const int16_t mode = G.PrintMode;
    if (mode == 0 || mode == 3 || mode == 4)
        prn.SetOrientation(plat::PageOrientation::Portrait);
    else if (mode == 1)
        prn.SetOrientation(plat::PageOrientation::Landscape);
    prn.SetUnit(plat::PrintUnit::Centimetres);

    // The empty line opens the job and the page when none is open; only its failure is the job's.
    auto paint = [&](double x, double y) {
        if (!prn.Print())
            return false;
        if (!picture.recording.IsEmpty())
            prn.PaintRecording(picture.recording, x, y);
        return true;
    };
    bool ok = true;
    switch (mode) {
    case 0:
    case 1:
        ok = paint(0, 0);
        break;
    case 2:
        ok = paint(12.1, 0);
        prn.NewPage();
        break;
    case 3:
        if (PictFold* sheet = ActiveSheet(frm))
            sheet->RestoreSurface();
        prn.SetUnit(plat::PrintUnit::Millimetres);
        ok = paint(G.CdOffsetX, G.CdOffsetY);
        prn.SetUnit(plat::PrintUnit::Centimetres);
        prn.NewPage();
        break;
    case 4:
        ok = paint(0, 13);
        prn.NewPage();
        break;
    default:
        break;
    }
    rt::Screen().MousePointer(rt::vbDefault);
    return ok;
}
