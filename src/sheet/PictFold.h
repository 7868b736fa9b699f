// The sheet window: one window per sheet of the project, an MDI child of the main window. Its
// load builds the sheet from the pending kind (SheetKindCode, NewSheetCaption, InsertKind): the
// surface sized to the kind's paper, the spine strips of the inside cover, the Pictext layer of
// the double cover and the paper jacket, and the objects of the record tables.
//
// The class's default instance carries the sheet procedures that the main window calls with
// itself as `frm`; they work on frm's active sheet. The default instance is never loaded and
// never builds a sheet.
//
// The class is spread over files by topic:
//   PictFold.cpp         construction, loading a project's objects, the surface's press
//   PictFoldSelect.cpp   presses on objects: the selection, its check, the context pop-ups, the
//                        picture editor and picture change
//   PictFoldStates.cpp   the main window's command states for the active sheet, the Tools pop-up
//   PictFoldLook.cpp     background, picture display mode, the layer shown
//   PictFoldSpine.cpp    the spine strips, the spine text, the spine number's release
//   PictFoldRemove.cpp   removing a sheet, deleting a field or any object
// and, in src/editing:
//   PictFoldTexts.cpp      texts inserted, edited and deleted through the text dialog; any object
//                          deleted
//   PictFoldFields.cpp     fields inserted and edited through the field dialog
//   PictFoldSteps.cpp      field stepping: Next, Previous, Reset, the pop-up's entries, MajSel
//   PictFoldClipboard.cpp  copy and paste of one object
//   PictFoldNudge.cpp      the arrow buttons' steps
//   PictFoldPictures.cpp   picture objects inserted and deleted, the stacking order
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/Shared.h"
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
    // Deletes the selected field (FieldKind 1 a character field, else a numeric one) from the
    // active sheet and frees its record; a field that carried the spine number takes it off the
    // spine. Does nothing unless the selection check below finds the field.
    void Delfield(rt::Form& frm);
    // New background: the picture selector's file or plain colour ("~" and a colour number) behind
    // the active sheet, stored for its kind in BackgroundTable. Cancel, or a file the surface
    // cannot load (its message is shown), changes nothing.
    void CHGBACK(rt::Form& frm);
    // The selected picture's display mode, from the caption of the picture pop-up's PicView entry
    // (StretchCaptions 1: mode 1; 2: mode 2, storing the picture's present size). Does nothing
    // unless the selection check below finds the picture.
    void CHGMODE(rt::Form& frm);
    // Shows the layer EditLayer names on the active sheet (1 the sheet layer with its pictures,
    // anything else the Pictext box over them) and sets CurTextLayer to match.
    void Choisir(rt::Form& frm);
    // Next and Previous of the character-field pop-up, by the selected field's place in its list.
    void FMenuA_Change(rt::Form& frm);

    // --- editing operations, called on the default instance with the main window ---
    // Each works on frm's active sheet and the shared state.
    // Texts (src/editing/PictFoldTexts.cpp): a new one on the sheet layer (INSTXT) or on the
    // Pictext layer (TXTINS), typed in the text dialog. An insertion takes the layer's next index
    // (refused, with the limit message, when its table is full), makes it CurIndex but selects
    // nothing: the new text is the selected object only once it is pressed. Cancel or an empty
    // text leaves the index used up and its record free; TXTINS shows Pictext bordered whatever
    // the outcome. A new label sits at the top left of its layer, sized to its text, and keeps that
    // size afterwards.
    void INSTXT(rt::Form& frm);
    void TXTINS(rt::Form& frm);
    // The selected text, of the layer captured at its press, edited in the text dialog: Cancel
    // leaves its text and label (format choices made in the dialog stay in the record); OK shows
    // the new text and format within the label's size, and an empty text deletes it as OBJDEL does.
    void EditObj(rt::Form& frm);
    // The selected object, of any kind, removed from the sheet and its record freed (a character
    // field loses its value and its list); the record's other fields, the counters, the selection
    // and the spine stay. Does nothing unless the selection check finds the object.
    void OBJDEL(rt::Form& frm);
    // Fields: a new character or numeric field; the selected field edited; its value stepped
    // (Next, Previous of a character field; Next, Previous, Reset of the numbers).
    void InsFChar(rt::Form& frm);
    void InsFNum(rt::Form& frm);
    void editfield(rt::Form& frm);
    void VNEXT(rt::Form& frm);
    void VOIRPREV(rt::Form& frm);
    void Plusun(rt::Form& frm);
    void MoinsUn(rt::Form& frm);
    void RazNum(rt::Form& frm);
    // After frm's active sheet was printed by Print Selected: each character field of that sheet
    // with a list shows the value after its own in its list, each numeric field its number plus
    // one (a field on the spine also moves NumText and the spine). A field that cannot advance (its
    // value last, absent or unreadable, its number at 32767) keeps its value. Records unchanged.
    void MajSel(rt::Form& frm);
    // Pictures: a new one from the picture selector (PictureFile), made only once its file is
    // shown, the load message otherwise; the selected one deleted, its record keeping its place.
    void INSPIC(rt::Form& frm);
    void PICDEL(rt::Form& frm);
    // Stacking order of the selected text or picture within its band (a text stays under the
    // pictures): to the front, to the back. A field is not moved.
    void ObjFront(rt::Form& frm);
    void ObjOrder(rt::Form& frm);
    // The internal clipboard: the selected object's record copied into its kind's buffer (true
    // when it was taken); a new object of the kind ObjKind and FieldKind name pasted on the active
    // sheet from that buffer; devalideclip turns the main window's edit commands back off.
    bool ClipCopy(rt::Form& frm);
    void ClipPaste(rt::Form& frm);
    void devalideclip();
    // One step of the selected object, down, up, left or right, by MoveMode or ResizeMode. A step
    // that would take a place or size out of the records' 16-bit range changes nothing.
    void DNone(rt::Form& frm);
    void UPone(rt::Form& frm);
    void ltone(rt::Form& frm);
    void rgone(rt::Form& frm);

    // --- procedures of the sheet window itself ---
    // Every loaded object of the sheet back to its resting border: a text or field to its
    // record's BorderStyle, a picture to none.
    void devalideObj();
    // Enables the main window's object commands (Edit, Copy, Cut, bring to front, send to back)
    // and disables the paste button.
    void valideClip();
    // The main window's tool buttons by this sheet's kind and the layer being edited.
    void boutons();
    // The layer button and the spine-text entry by this sheet's kind, then boutons.
    void winres();

    // --- the selection ---
    // The selected object is element CurIndex of one control array. The array, and with it the
    // layer, is captured when the object is selected (a press, an insert): SelectArray.
    static void SelectArray(ObjectArray array);
    static ObjectArray SelectedArray();
    // The one check before anything acts on the selected object: frm's active sheet when it holds
    // element CurIndex of the array captured at the selection; null when nothing is selected, no
    // sheet is active, or the element is not there (deleted, its sheet closed, or on another sheet).
    // Every handler that acts on the selected object asks first, and again after any pop-up or
    // dialog it opened, and skips every step when the answer is null.
    static PictFold* SelectionSheet(rt::Form& frm);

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
    // frm's active sheet window, or null (no sheet open, or frm not the main window).
    static PictFold* ActiveSheet(rt::Form& frm);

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
    // A press selects the object (or deselects: presses alternate) and opens its pop-up; the
    // button, the shift state and the place are not used.
    void OBJ_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void OBJIN_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void FCHAR_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void FNUM_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void Pic_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    // A release gives the selected text or field its record's border back.
    void OBJ_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void OBJIN_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void FCHAR_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void FNUM_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void FCHAR_Click(int16_t Index);
    void FNUM_Click(int16_t Index);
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
    void Form_Resize() override;
    void Form_Click() override;
    // A press on the window's own area, outside the surface: the Tools pop-up.
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) override;

private:
    enum class Way { Down, Up, Left, Right };

    void BuildKind(int kind);
    void BuildSpineStrips();
    void LoadPictextTexts();
    void LoadObjects();
    void LoadBackground();
    void LoadPictures();
    bool LoadPictureInto(plat::ImageMan& control, const std::string& path);
    bool ShowBackground(const std::string& entry);
    void LeaveProject();
    void FreeRecords(int kind);
    // Element index of the array off this sheet, and its record freed.
    void DeleteObject(ObjectArray array, int index);
    static void ReleaseSpineNumber(NumFieldRec& rec, bool redraw);

    void SelectElement(ObjectArray array, int16_t index);
    void PressObject(ObjectArray array, int16_t index);
    void ReleaseObject(ObjectArray array);
    void AfterPicturePopup();
    void StartPictureEditor(const std::string& file);
    void ChangePicture();
    bool IsActiveSheet();
    bool HasElement(ObjectArray array, int index);
    rt::Label* LabelOf(ObjectArray array, int index);
    rt::Control* ElementOf(ObjectArray array, int index);
    static void ApplyText(rt::Label& label, const TextFormat& rec, const std::string& caption, int index);

    bool LoadElement(ObjectArray array, int index);
    void PasteInto(ObjectArray array);
    static void Nudge(rt::Form& frm, Way way);
    static void Restack(rt::Form& frm, int16_t position);

    // Printing and export: the sheet's own pictures shown or hidden; the surface's border and
    // background picture back as the background table has them.
    void ShowOwnPictures(bool show);
    void RestoreSurface();

    bool built_ = false;   // a sheet was built here (not a window loaded with no sheet pending)
};
