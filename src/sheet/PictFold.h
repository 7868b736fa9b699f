// The sheet window: one window per sheet of the project, an MDI child of the main window. Its
// load builds the sheet from the pending kind (SheetKindCode, NewSheetCaption, InsertKind): the
// surface sized to the kind's paper, the spine strips of the inside cover, the Pictext layer of
// the double cover and the paper jacket, and the objects of the record tables.
//
// The class's default instance carries the sheet procedures that the main window calls with
// itself as `frm`; they work on frm's active sheet. The default instance is never loaded and
// never builds a sheet.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Capture.h"
#include "platform/ImageMan.h"
#include "runtime/ControlArray.h"
#include "runtime/Controls.h"
#include "runtime/Form.h"

namespace plat {
class Printer;
}

class PictFold : public rt::Form {
public:
    PictFold();

    // How a print step ended, for the print commands.
    enum class PrintStep {
        Done,      // printed, or nothing to print for this kind and PrintMask
        Stopped,   // the sheet or the main window went away meanwhile: send the pages placed, stop
        Failed,    // the job could not be started; the message has been shown
    };

    // --- procedures called on the default instance with the main window ---
    // Draws FolderCaption on Folder1 (upward) and Folder2 (downward) of frm's active sheet.
    void UpdatePic(rt::Form& frm);
    void UpdatePic1(rt::Form& frm);
    // The spine-text command: edits the spine text (through TXTFORM when InsertKind is 2) and
    // redraws the strips.
    void InstFold(rt::Form& frm);
    // Hide Spline: flips SplineHidden and hides or shows the inside cover's strips.
    void SPMode(rt::Form& frm);
    // Remove: closes frm's active sheet; the close takes it out of the project.
    void Deload(rt::Form& frm);
    // The CD label's preview, by the check mark of the main window's PREVIEW entry: checked, frm's
    // active sheet shows the label masked as it prints and the tool panel, the main menus and the
    // sheet pop-up's switch entries are off; cleared, the sheet and all of those come back.
    void PrevCD(rt::Form& frm);

    // --- printing and export (src/printing) ---
    // frm's active sheet as the printer, the preview and export take it: its client area from its
    // top left, its inner size less 1.5 cm across and less 1.5 cm and 3 pixels down. Empty when
    // frm has no active sheet.
    plat::Capture CaptureClient(rt::Form& frm, plat::CaptureFor use = plat::CaptureFor::Screen);
    // Prints frm's active sheet on the program's printer when its kind is in PrintMask: a double
    // cover or paper jacket as two panels of a landscape page, a CD label at the destination
    // CDCHOOSE gives, masked with its white rings, the covers at their places on a portrait page.
    // Never ends the job.
    PrintStep imprime(rt::Form& frm);
    // Paints the capture on `prn` at the place PrintMode gives, setting the orientation and unit
    // it needs and ending the page where that place ends one. False when the job could not be
    // started (prn.LastError() says why).
    bool PrintPictureToFitPage(plat::Printer& prn, const plat::Capture& picture, rt::Form& frm);
    // Writes frm's active sheet as the picture file ExportFile names (a double cover as the two
    // files "1..." and "2..." beside it), in the type of its extension or else of the filter
    // picked in Dialogue1. A file that cannot be written is reported; the old one stays whole.
    void Export(rt::Form& frm);

    // --- helpers of our own for the main window ---
    // The open sheet windows (the default instance never counts), in the order they were built.
    static std::vector<PictFold*> OpenSheets();
    // The open sheet of a kind, or null.
    static PictFold* SheetOfKind(int kind);
    // Closes every open sheet, the most recent first. Each close is let through on its own, since
    // closing one sheet activates the next, and activation blocks closing again. True when every
    // sheet closed.
    static bool CloseAllSheets();
    // The kind code held by the window's Tag; 0 when it holds none.
    int Kind();
    // frm's active sheet window, or null when frm has none open.
    static PictFold* ActiveSheetOf(rt::Form& frm);

    // The logical font of the last spine drawing (its fields persist from one drawing to the next).
    static const rt::LogFont& FolderLogFont();

    // --- controls ---
    plat::ImageMan CSPicture1{*this};          // the surface
    rt::ControlArray<plat::ImageMan> Pic{*this, CSPicture1};
    rt::PictureBox Folder1{*this, CSPicture1};
    rt::PictureBox Folder2{*this, CSPicture1};
    rt::PictureBox Picture3{*this, CSPicture1};
    rt::PictureBox Pictext{*this, CSPicture1};
    rt::ControlArray<rt::Label> OBJIN{*this, Pictext};
    rt::ControlArray<rt::Label> FNUM{*this, CSPicture1};
    rt::ControlArray<rt::Label> FCHAR{*this, CSPicture1};
    rt::ControlArray<rt::Label> OBJ{*this, CSPicture1};
    plat::ImageMan ExportMan{*this};
    rt::PictureBox CDPIC{*this};
    rt::PictureBox Picture2{*this};
    rt::PictureBox Picture1{*this};

    // --- event handlers, also called as procedures ---
    void CSPicture1_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void Folder1_Paint();
    void Folder2_Paint();
    // The close work of an accepted close; runs on the closing window. True when no other sheet
    // is left open.
    bool Control_Box();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;
    void Form_Activate() override;
    void Form_GotFocus() override;

private:
    void BuildKind(int kind);
    void BuildSpineStrips();
    void LoadPictextTexts();
    void LoadObjects();
    void LoadBackground();
    void LoadPictures();
    bool LoadPictureInto(plat::ImageMan& control, const std::string& path);
    void LeaveProject();
    void FreeRecords(int kind);
    // Printing and export: the sheet's own pictures shown or hidden; the surface's border and
    // background picture back as the background table has them.
    void ShowOwnPictures(bool show);
    void RestoreSurface();

    bool built_ = false;   // a sheet was built here (not a window loaded with no sheet pending)
};
