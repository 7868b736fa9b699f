// The main window: the multiple-document frame that holds the sheet windows, carries every menu of
// the program (the seven hidden ones serve as the sheets' context pop-ups) and, docked at its right
// edge, the tool panel SSPanel1 with the tool buttons, the step controls and the printer list.
//
// Every menu entry and control is a public member named as the window design names it, and every
// event handler is a public member too, since handlers are also called as ordinary procedures
// (MDIForm1.newprj_Click from start-up, for one). The handlers live in several files:
//   MDIForm1.cpp         design, the message-file captions, menu wiring
//   MDIForm1Startup.cpp  the load handler (start-up) and the close requests
//   MDIForm1Project.cpp  New, Open, Save, Save As, Quit
//   MDIForm1ProjectFile.cpp  reading a project file into the shared state, writing it out
//   MDIForm1Sheets.cpp   adding and removing sheets, the spine redraw
//   MDIForm1Help.cpp     help, tutorial, web, about, capture, catalogues
//   MDIForm1Printer.cpp  the printer box
//   MDIForm1PrintCommands.cpp  the print entries and the print button's pop-up
//   MDIForm1Insert.cpp   the insert commands: texts, the spine text, backgrounds, pictures, fields
//   MDIForm1Clipboard.cpp  copy, cut, paste, bring to front, send to back
//   MDIForm1Popups.cpp   the entries of the object pop-ups
//   MDIForm1Nudge.cpp    the arrow buttons, the step box and its slider
//   MDIForm1Panel.cpp    the layer button, the tool panel shown and hidden, Hide Spline, the CD
//                        label's preview, export, Preferences
//   MDIForm1Windows.cpp  switching sheets, arranging the sheet windows
//   MDIForm1Scanner.cpp  Select source
//   MDIForm1Printing.cpp the print commands, their copies dialog and print steps
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/Version.h"
#include "frame/MessageFile.h"
#include "platform/Printers.h"
#include "platform/Scanner.h"
#include "runtime/Controls.h"
#include "runtime/MDIForm.h"
#include "runtime/Menu.h"
#include "sheet/ProjectFile.h"

class MDIForm1 : public rt::MDIForm, public MessageSink {
public:
    MDIForm1();
    ~MDIForm1() override;

    // The window's caption: the product name, four blanks, then the project.
    static inline const std::string CaptionPrefix = std::string(ProductName) + "    ";

    // ------------------------------------------------------------------------------------------
    // Public procedures
    // ------------------------------------------------------------------------------------------
    // Projects.
    void Nouveau_Prj();          // New project (the caller clears BlockSheetClose, sets PrjDialogFlag)
    void Ouvrir_Fichier();       // Open project (OpenRequestFile, or the Open dialog)
    void Sauver_Prj();           // Save
    void terminer();             // shut-down: save question, unload everything, end the program
    // Writes the project to G.ProjectFile, replacing the file as a whole. Negative Top and Left of
    // text objects are written as 0, and their records follow. On failure (a value that cannot be
    // stored, a folder that cannot be written, a full disk) the old file is left as it was, one
    // message has been shown (exclamation icon, title Messages(28)) and the result is false; the
    // caller then keeps the project marked as modified.
    bool SaveFile();
    // Reads G.OpenRequestFile, or, when none is named and G.ProjectFile is empty, the file chosen
    // in the Open dialog, into the record tables, counters, backgrounds, spine settings and kind
    // flags. Builds no window. Outcomes:
    //  - read: ProjectLoaded true, ProjectFile the path, tables filled from index 1, counters
    //    equal to the file's counts, each character field showing the first value of its list;
    //    at most one message for values that could not be taken;
    //  - Open dialog cancelled: tables emptied, ProjectLoaded as before, ProjectFile empty;
    //  - a file that cannot be opened or is damaged: one message, ProjectLoaded false,
    //    ProjectFile empty, tables empty, the five kind flags cleared, and nothing else taken
    //    from the file.
    void ReadFile();
    // Sheets.
    void AddSim();
    void AddDbl();
    void AddIns();
    void AddCD();
    void NewSheetWindow();       // a new PictFold for SheetKindCode / NewSheetCaption, shown
    void Rafraichir();           // redraws both spine strips of the active sheet
    void Position_Menu();        // Next / Previous of the character-field pop-up
    void Active_Windows();       // every sheet window to the normal state, the active one staying so
    // Clipboard.
    void Copy_Clip();
    void Cut_Clip();
    void Paste_Clip();
    // Printing.
    void ChangePrinter();        // nothing: the system's default printer is never changed
    // The three print commands. Each shows the printer and copies dialog first (Print Project
    // not when only the CD label is marked) and does nothing after Cancel. One runs at a time: a
    // print command given while one runs (its dialogs and waits let events through) is ignored.
    // When its sheet or the main window goes away meanwhile, a run stops and sends the pages it
    // placed; a job that cannot be started or sent stops it with one message.
    void curprt();               // the active sheet, all copies in one job, each on its own page
    void PrintProj();            // every sheet once per copy, a job per copy, fields advancing
    void PrintSelected();        // the kinds in PrintMask once per copy, a job per copy
    // The printer and copies dialog: CopyCount (0 for Cancel), and a warning when it differs
    // from the number of values in the list of the last character field.
    void HowMany();
    // How a print step ended.
    enum class StepEnd {
        NoSheet,   // no open sheet of its kind: nothing done
        Printed,   // its sheet was found and handed to the sheet's print (which may print nothing)
        Stopped,   // its sheet or the main window went away: the run sends what it placed and stops
        Failed,    // the job could not be started; the message has been shown
    };
    // The print steps: the sheet of their kind found (the sheets visited from the last built one
    // down are activated in turn), shown, left two seconds to repaint, then printed.
    StepEnd Trois();             // simple cover
    StepEnd Un();                // double cover or paper jacket
    StepEnd Quatre();            // inside cover
    StepEnd Deux();              // CD-ROM label
    void PSP();                  // advances the fields of the sheet just printed

    // The program's end, reached only through terminer. The default ends the Qt event loop; tests
    // replace it to observe the end without leaving.
    std::function<void()> EndProgram;
    // Whether loading the window runs the program's start-up sequence. main() turns it on; tests
    // that are not about start-up leave it off and so load the window as designed.
    static inline bool RunStartupOnLoad = false;
    // True once the load found another running copy of the program and stood down.
    bool StartupWasRefused() const { return refused_; }

    // ------------------------------------------------------------------------------------------
    // Menus (designed captions; the message file recaptions most of them at start-up)
    // ------------------------------------------------------------------------------------------
    rt::Menu MFile{*this, "MFile", "&Files"};
    rt::Menu newsheet{MFile, "newsheet", "&New project"};
    rt::Menu Openfile{MFile, "Openfile", "&Open project"};
    rt::Menu sep4{MFile, "sep4", "-"};
    rt::Menu MCURPROJ{MFile, "MCURPROJ", "&Current Project"};
    rt::Menu AddForm{MCURPROJ, "AddForm", "&Add form"};
    rt::Menu AdFrmSimpl{AddForm, "AdFrmSimpl", "Simple"};
    rt::Menu AdFrmDbl{AddForm, "AdFrmDbl", "Double"};
    rt::Menu AdFrmIns{AddForm, "AdFrmIns", "Inside"};
    rt::Menu AdFrmCDR{AddForm, "AdFrmCDR", "CDROM"};
    rt::Menu Mremove{MCURPROJ, "Mremove", "&Remove Active form"};
    rt::Menu savefilefirst{MFile, "savefilefirst", "&Save project"};
    rt::Menu saveas{MFile, "saveas", "Save project &As"};
    rt::Menu sep0{MFile, "sep0", "-"};
    rt::Menu Exportshhet{MFile, "Exportshhet", "Export current sheet"};
    rt::Menu sep01{MFile, "sep01", "-"};
    rt::Menu Capture{MFile, "Capture", "&Capture"};
    rt::Menu SepScan1{MFile, "SepScan1", "-"};
    rt::Menu ScanSel{MFile, "ScanSel", "Select source"};
    rt::Menu sep04{MFile, "sep04", "-"};
    rt::Menu imprime{MFile, "imprime", "P&rint current sheet"};
    rt::Menu IMPPRJ{MFile, "IMPPRJ", "Print Pro&ject"};
    rt::Menu PRNSELECT{MFile, "PRNSELECT", "Print &Selected"};
    rt::Menu PRTFNTCAT{MFile, "PRTFNTCAT", "Print fonts &catalog"};
    rt::Menu PRTPICCAT{MFile, "PRTPICCAT", "Print &pictures catalog"};
    rt::Menu sep1{MFile, "sep1", "-"};
    rt::Menu PREFERENCE{MFile, "PREFERENCE", "Pre&ferences"};
    rt::Menu sepq{MFile, "sepq", "-"};
    rt::Menu quit{MFile, "quit", "&Quit"};

    rt::Menu Medit{*this, "Medit", "&Edit"};
    rt::Menu ClipCopy{Medit, "ClipCopy", "&Copy"};
    rt::Menu clipcut{Medit, "clipcut", "&C&ut"};
    rt::Menu Clipaste{Medit, "Clipaste", "&Paste"};

    rt::Menu mtools{*this, "mtools", "&Tools"};
    rt::Menu Minsert{mtools, "Minsert", "&Insert"};
    rt::Menu Backpic{Minsert, "Backpic", "&New background"};
    rt::Menu InsertPic{Minsert, "InsertPic", "&Picture"};
    rt::Menu Insertxt{Minsert, "Insertxt", "&Text"};
    rt::Menu Insertext{Insertxt, "Insertext", "Normal"};
    rt::Menu Txtfold{Insertxt, "Txtfold", "Folder"};
    rt::Menu MneuField{Minsert, "MneuField", "&Fields"};
    rt::Menu FieldCharacter{MneuField, "FieldCharacter", "Characters"};
    rt::Menu FieldNumeric{MneuField, "FieldNumeric", "Numeric"};
    rt::Menu sep7{mtools, "sep7", "-"};
    rt::Menu MBTF{mtools, "MBTF", "Bring to &front"};
    rt::Menu MSTB{mtools, "MSTB", "Send to &Back"};
    rt::Menu sepe{mtools, "sepe", "-"};
    rt::Menu Tools{mtools, "Tools", "&Tools box"};

    rt::Menu Mwind{*this, "Mwind", "&Windows"};
    rt::Menu WCasc{Mwind, "WCasc", "&Cascaded"};
    rt::Menu WtileH{Mwind, "WtileH", "Tiled &Horizontal"};
    rt::Menu WTILEV{Mwind, "WTILEV", "Tiled &Vertical"};
    rt::Menu ArrIcons{Mwind, "ArrIcons", "&Arrange icons"};

    rt::Menu Mhelp{*this, "Mhelp", "&Help"};
    rt::Menu Helpprog{Mhelp, "Helpprog", "&Contents"};
    rt::Menu Tutorial{Mhelp, "Tutorial", "&Tutorial"};
    rt::Menu sep3{Mhelp, "sep3", "-"};
    rt::Menu WEB{Mhelp, "WEB", "&Web"};
    rt::Menu hsep1{Mhelp, "hsep1", "-"};
    rt::Menu about{Mhelp, "about", "&About"};

    // --- the hidden menus, opened as pop-ups ---
    rt::Menu PoPlace{*this, "PoPlace", "Action"};          // a text object
    rt::Menu EditObj{PoPlace, "EditObj", "Edit"};
    rt::Menu DelOBJ{PoPlace, "DelOBJ", "Delete"};
    rt::Menu MoveObj{PoPlace, "MoveObj", "Move"};
    rt::Menu resObj{PoPlace, "resObj", "Resize"};

    rt::Menu Piplace{*this, "Piplace", "Paction"};         // a picture
    rt::Menu Picedit{Piplace, "Picedit", "Edit"};
    rt::Menu DelPic{Piplace, "DelPic", "Delete"};
    rt::Menu PicMove{Piplace, "PicMove", "Move"};
    rt::Menu PicRes{Piplace, "PicRes", "Resize"};
    rt::Menu PicView{Piplace, "PicView", "Strech to fit"};
    rt::Menu PicChg{Piplace, "PicChg", "Change"};

    rt::Menu Toolsmenu{*this, "Toolsmenu", "MTools"};      // the sheet outside its objects
    rt::Menu PREVIEW{Toolsmenu, "PREVIEW", "Preview"};
    rt::Menu FMSP{Toolsmenu, "FMSP", "Hide Spline"};
    rt::Menu FMSimple{Toolsmenu, "FMSimple", "Simple"};
    rt::Menu FMDouble{Toolsmenu, "FMDouble", "Double"};
    rt::Menu FMInside{Toolsmenu, "FMInside", "Inside"};
    rt::Menu FMCDROM{Toolsmenu, "FMCDROM", "CDROM"};
    rt::Menu ToolHide{Toolsmenu, "ToolHide", "Hide Tools bar"};

    rt::Menu Faction{*this, "Faction", "Faction"};         // the add-sheet button
    rt::Menu Taddsimple{Faction, "Taddsimple", "Simple"};
    rt::Menu TaddDbl{Faction, "TaddDbl", "Double"};
    rt::Menu TAddINS{Faction, "TAddINS", "Inside"};
    rt::Menu TAddCDR{Faction, "TAddCDR", "CDROM"};

    rt::Menu MPRINT{*this, "MPRINT", "MPRINT"};            // the print button
    rt::Menu MPCS{MPRINT, "MPCS", "Current sheet"};
    rt::Menu MPPRJ{MPRINT, "MPPRJ", "Project"};
    rt::Menu MFPrnSelect{MPRINT, "MFPrnSelect", "Print Selected"};

    rt::Menu AAction{*this, "AAction", "AAction"};         // a character field
    rt::Menu voirnext{AAction, "voirnext", "Next"};
    rt::Menu VoirPrevious{AAction, "VoirPrevious", "Previous"};
    rt::Menu AAEdit{AAction, "AAEdit", "Edit"};
    rt::Menu AADelete{AAction, "AADelete", "Delete"};
    rt::Menu AAMove{AAction, "AAMove", "Move"};

    rt::Menu Naction{*this, "Naction", "Naction"};         // a numeric field
    rt::Menu raz{Naction, "raz", "Reset"};
    rt::Menu Plus1{Naction, "Plus1", "Next"};
    rt::Menu Moins1{Naction, "Moins1", "Previous"};
    rt::Menu Nedit{Naction, "Nedit", "Edit"};
    rt::Menu NDelete{Naction, "NDelete", "Delete"};
    rt::Menu Nmove{Naction, "Nmove", "Move"};

    // ------------------------------------------------------------------------------------------
    // The tool panel
    // ------------------------------------------------------------------------------------------
    rt::PictureBox SSPanel1{*this};
    // Frames around the button groups (decoration only). Shape3 frames the help button; start-up
    // places Picture1 below it.
    rt::Shape Shape1{*this, SSPanel1};   // file row
    rt::Shape Shape2{*this, SSPanel1};   // window row
    rt::Shape Shape3{*this, SSPanel1};   // help button
    rt::Shape Shape4{*this, SSPanel1};   // sheet row
    rt::Shape Shape5{*this, SSPanel1};   // clipboard row
    rt::Shape Shape6{*this, SSPanel1};   // stacking-order row
    rt::Shape Shape7{*this, SSPanel1};   // insert block
    rt::Shape Shape8{*this, SSPanel1};   // arrow block

    rt::CommandButton newprj{*this, SSPanel1};
    rt::CommandButton openprj{*this, SSPanel1};
    rt::CommandButton Saveprj{*this, SSPanel1};
    rt::CommandButton AddSheet{*this, SSPanel1};
    rt::CommandButton removesheet{*this, SSPanel1};
    rt::CommandButton copyobj{*this, SSPanel1};
    rt::CommandButton Cutobj{*this, SSPanel1};
    rt::CommandButton Pasteobj{*this, SSPanel1};
    rt::CommandButton BTF{*this, SSPanel1};
    rt::CommandButton CHGOrder{*this, SSPanel1};
    rt::CommandButton SSCommand1{*this, SSPanel1};    // print
    rt::CommandButton SSCommand14{*this, SSPanel1};   // new background
    rt::CommandButton SSCommand12{*this, SSPanel1};   // insert text
    rt::CommandButton SSCommand15{*this, SSPanel1};   // spine text
    rt::CommandButton SSCommand2{*this, SSPanel1};    // layer toggle
    rt::CommandButton SSCommand13{*this, SSPanel1};   // insert picture
    rt::CommandButton FDN{*this, SSPanel1};           // numeric field
    rt::CommandButton FDA{*this, SSPanel1};           // character field
    rt::CommandButton LU{*this, SSPanel1};
    rt::CommandButton SSCommand4{*this, SSPanel1};    // up
    rt::CommandButton RU{*this, SSPanel1};
    rt::CommandButton SSCommand7{*this, SSPanel1};    // left
    rt::TextBox Stepping{*this, SSPanel1};
    rt::CommandButton SSCommand6{*this, SSPanel1};    // right
    rt::CommandButton LD{*this, SSPanel1};
    rt::CommandButton SSCommand5{*this, SSPanel1};    // down
    rt::CommandButton RD{*this, SSPanel1};
    rt::Slider MHSlide1{*this, SSPanel1};
    rt::CommandButton SSCommand9{*this, SSPanel1};    // tile horizontally
    rt::CommandButton SSCommand10{*this, SSPanel1};   // tile vertically
    rt::CommandButton SSCommand8{*this, SSPanel1};    // cascade
    rt::CommandButton SSCommand11{*this, SSPanel1};   // help
    rt::ComboBox Combo1{*this, SSPanel1};             // printers
    rt::PictureBox Picture1{*this, SSPanel1};

    // ------------------------------------------------------------------------------------------
    // Event handlers
    // ------------------------------------------------------------------------------------------
    // Start-up and the window.
    void MDIForm_Load() override;
    void MDIForm_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void MDIForm_Unload(int16_t& Cancel) override;

    // Projects.
    void newprj_Click();
    void newsheet_Click();
    void Openfile_Click();
    void openprj_Click();
    void savefilefirst_Click();
    void Saveprj_Click();
    void saveas_Click();
    void quit_Click();
    void PREFERENCE_Click();

    // Sheets.
    void AdFrmSimpl_Click();
    void AdFrmDbl_Click();
    void AdFrmIns_Click();
    void AdFrmCDR_Click();
    void Taddsimple_Click();
    void TaddDbl_Click();
    void TAddINS_Click();
    void TAddCDR_Click();
    void AddSheet_Click();
    void Mremove_Click();
    void removesheet_Click();

    // Help and companion tools.
    void Helpprog_Click();
    void Tutorial_Click();
    void WEB_Click();
    void about_Click();
    void Capture_Click();
    void PRTFNTCAT_Click();
    void PRTPICCAT_Click();
    void SSCommand11_Click();

    // Printing and export.
    void imprime_Click();
    void IMPPRJ_Click();
    void PRNSELECT_Click();
    void MPCS_Click();
    void MPPRJ_Click();
    void MFPrnSelect_Click();
    void SSCommand1_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void SSCommand1_Click();
    void Combo1_Change();
    void Combo1_GotFocus();
    void Exportshhet_Click();
    void ScanSel_Click();

    // Insert commands.
    void Insertext_Click();
    void SSCommand12_Click();
    void Txtfold_Click();
    void SSCommand15_Click();
    void Backpic_Click();
    void SSCommand14_Click();
    void InsertPic_Click();
    void SSCommand13_Click();
    void FieldCharacter_Click();
    void FDA_Click();
    void FieldNumeric_Click();
    void FDN_Click();

    // Clipboard and stacking order.
    void ClipCopy_Click();
    void clipcut_Click();
    void Clipaste_Click();
    void copyobj_Click();
    void Cutobj_Click();
    void Pasteobj_Click();
    void MBTF_Click();
    void BTF_Click();
    void MSTB_Click();
    void CHGOrder_Click();

    // Object pop-ups.
    void EditObj_Click();
    void DelOBJ_Click();
    void MoveObj_Click();
    void resObj_Click();
    void Picedit_Click();
    void DelPic_Click();
    void PicMove_Click();
    void PicRes_Click();
    void PicView_Click();
    void PicChg_Click();
    void voirnext_Click();
    void VoirPrevious_Click();
    void AAEdit_Click();
    void AADelete_Click();
    void AAMove_Click();
    void raz_Click();
    void Plus1_Click();
    void Moins1_Click();
    void Nedit_Click();
    void NDelete_Click();
    void Nmove_Click();

    // The sheet's Tools pop-up, the layer button and the tool panel.
    void PREVIEW_Click();
    void FMSP_Click();
    void FMSimple_Click();
    void FMDouble_Click();
    void FMInside_Click();
    void FMCDROM_Click();
    void ToolHide_Click();
    void Tools_Click();
    void SSCommand2_Click();

    // Windows.
    void WCasc_Click();
    void WtileH_Click();
    void WTILEV_Click();
    void SSCommand8_Click();
    void SSCommand9_Click();
    void SSCommand10_Click();

    // Nudge buttons and the step value.
    void SSCommand4_Click();
    void SSCommand5_Click();
    void SSCommand6_Click();
    void SSCommand7_Click();
    void LU_Click();
    void RU_Click();
    void LD_Click();
    void RD_Click();
    void SSCommand4_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void SSCommand5_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void SSCommand6_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void SSCommand4_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void SSCommand5_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void SSCommand6_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void SSCommand7_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void Stepping_Change();
    void MHSlide1_Change();
    void MHSlide1_Scroll();

    // ------------------------------------------------------------------------------------------
    // Helpers of our own
    // ------------------------------------------------------------------------------------------
    // MessageSink: the message file's captions and tips land on the menus and buttons by name.
    void SetCaption(std::string_view entryName, const std::string& text) override;
    void SetToolTip(std::string_view buttonName, const std::string& text) override;
    // A sheet kind's two add entries, Current project > Add form and the add-sheet pop-up's, on or
    // off together (simple, double, inside cover and CD-ROM label; other kinds have none).
    void EnableAddEntries(int kind, bool enabled);
    // A tool button by its design name ("newprj", "SSCommand14"...), or null.
    rt::CommandButton* ButtonByName(std::string_view name);
    // The command line's project: the arguments after the program name, joined with single blanks,
    // with one enclosing pair of double quotes removed. Set by main() before the first load.
    static void SetCommandLine(int argc, char** argv);
    static const std::string& CommandTail();
    // Remove active sheet: the tool button and the menu entry Mremove on or off together.
    void EnableRemoveSheet(bool on);
    // The save-changes question of New, Open and Quit. False: the command stops here (Cancel,
    // a cancelled Save dialog, or a save that failed).
    bool AskToSave(bool quitting);
    // The project in the shared state, as its file holds it.
    static ProjectData SharedProject();
    // Writes the shared state's project to `path`, as SaveFile does but without a message; false
    // with the reason.
    static bool WriteProjectFile(const std::string& path, std::string* errorText = nullptr);
    // The layer button's two directions, also taken by the switch to the double cover: the command
    // states, LayerToggleState and EditLayer of editing the sheet layer, or the Pictext layer.
    void EditSheetLayer();
    void EditPictextLayer();

protected:
    void Design() override;

private:
    void WireEvents();
    // ReadFile's last step: the project read becomes the shared state's, the menus follow it.
    void TakeOver(ProjectData& project);
    // Shows Dialogue1 as a Save dialog for a project; false when cancelled. `nameShown` is the file
    // name proposed ("" keeps the dialog's last one); `inProjects` opens it in ProjectPath.
    bool AskProjectName(const std::string& nameShown, bool inProjects);
    // Writes the project to `path` as its new ProjectFile; on failure the old name is kept.
    bool WriteProjectTo(const std::string& path);
    void BuildKinds(bool opening);
    // Start-up's last steps with the printers, once they are known: the print commands, the
    // system's default printer as the start-up printer, the printer box.
    void TakeStartupPrinters(const plat::PrinterList& printers);
    // The print commands a project needs, off until one is open.
    void DisablePrinting();
    void AfterOpenBuilt(int kind);

    // Sets the slider to the step the step box holds, without its handlers: they would write the
    // box back while the user types into it.
    void ShowStepOnSlider();
    // The sheet switches of the Tools pop-up: the list form (every sheet minimised first) or the
    // walk form (the CD-ROM label's).
    void SwitchToSheet(int kind, rt::Menu& own, bool listForm);

    bool steppingSetsSlider_ = false;
    bool ending_ = false;    // terminer has gone past its question: close requests pass
    bool refused_ = false;   // another copy runs: this one ends at once
    plat::ScannerAnswer scanners_;   // Select source waits for SANE's answer
    plat::PrinterAnswer printers_;   // the print commands and the printer box wait for CUPS's
};

// The window's default instance, as the program's code names it: MDIForm1.xxx.
MDIForm1& TheMDIForm1();
