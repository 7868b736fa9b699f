// The shared module: the program-wide state every window reads and writes, in one place.
// Flags are 16-bit -1/0 unless noted; widths follow the stored files.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "frame/MessageFile.h"
#include "runtime/CommonDialog.h"
#include "sheet/Records.h"

// The control arrays of a sheet's objects, as a selection names them.
enum class ObjectArray : int16_t { None, OBJ, OBJIN, FCHAR, FNUM, Pic };

// The record tables with their counters, and the spine settings, are groups of their own
// (sheet/Records.h), so that a project read from its file is taken over whole.
struct SharedState : ProjectTables, SpineSettings {
    ProjectTables& Tables() { return *this; }
    const ProjectTables& Tables() const { return *this; }
    SpineSettings& Spine() { return *this; }
    const SpineSettings& Spine() const { return *this; }

    std::array<BackRec, 17> BackgroundTable{};   // 1 to 16, indexed by the kind code

    // --- internal clipboard ---
    TextRec ClipText;
    CharFieldRec ClipFchar;
    NumFieldRec ClipFnum;
    PicRec ClipPic;

    // --- sheets and kinds ---
    int16_t SheetKindCode = NoSheetPending;
    std::string NewSheetCaption;
    int16_t SheetMask = 0;
    int16_t PrintMask = 0, SavedPrintMask = 0;
    int16_t NewPrjSimple = 0, NewPrjDouble = 0, NewPrjInside = 0, NewPrjCDROM = 0, NewPrjJacket = 0;
    int16_t BlockSheetClose = -1;
    int16_t InsertKind = 0;              // 0 text or field, 1 picture, 2 spine text

    // --- selection ---
    int16_t CurIndex = 0;
    int16_t ObjKind = 0;                 // 0 text, 1 picture, 2 field
    int16_t FieldKind = 0;               // 1 character field, 2 numeric field, 3 text object
    int16_t CurTextLayer = 0;            // 1 sheet layer, 0 Pictext layer
    int16_t EditLayer = 1;               // 1 sheet layer, anything else the Pictext layer
    int16_t LayerToggleState = 1;
    int16_t MoveMode = 0, ResizeMode = 0;
    int16_t NudgeStep = 40;
    int16_t ObjSelected = 0;
    int16_t PicEditRequest = 0, PicChangeRequest = 0;
    // Ours: the array of the selected element CurIndex, captured when it was selected, so that a
    // later change of CurTextLayer or FieldKind cannot point a command at another object.
    ObjectArray SelectedArray = ObjectArray::None;

    // --- dialogs ---
    std::string TextBuffer;              // "ZIRKA": no text passed
    int16_t DialogAccepted = 0;
    int16_t TextAlignment = 0;           // 0 left, 1 right, 2 centre
    std::string PictureFile;             // "" cancelled, "~colour", or a picture path
    int16_t PicSelectTarget = 0;         // 0 backgrounds, 1 pictures
    int16_t ScanPending = 0;             // 1 while the picture selector's choice is a scan not yet saved
    int16_t FolderTextMode = 0;
    int16_t TextInsertActive = 0;
    int16_t ScanFontFlag = 0;
    // --- disc scanner ---
    int16_t ScanSizeFlag = 0, ScanDateFlag = 0;   // size, date (track length) column listed
    std::string LineBreak;                         // ends every listing line
    int16_t NumTracks = 0;                         // entries of the last audio disc scanned
    std::string TrackLength;                       // "mm:ss" of the track last measured
    std::string VolumeSerial;                      // " XXXX-XXXX" of the last audio disc, or empty
    std::string CurFieldFile;
    std::string TextFileBuffer;
    int16_t NumValue = 1;
    int16_t CopyCount = 0, CopyIndex = 0;
    int16_t DialogLeft = 0, DialogTop = 0;
    int16_t PrintButtonDown = 0;
    int16_t BrowseTarget = 0;            // preferences: 1 editor, 2 pictures, 3 backgrounds, 4 projects

    // --- printing and export ---
    int16_t PrintMode = 0;               // the part of the page being printed
    int16_t CdChooseResult = 0;          // CD-label destination: 1 OK, 2 Cancel, 0 neither
    int16_t CdOffsetX = 0, CdOffsetY = 0; // millimetres
    int16_t CdKeepBackground = 0;        // 1 keep the background on the label, 0 not
    std::string ExportFile;              // full name chosen in the export dialog
    std::string ExportTitle;             // the same without its folder

    // --- message tables, 1-based (element 0 unused) ---
    TextTable<Msg, MessageCount> Messages{};
    TextTable<SheetKindName, SheetKindNameCount> SheetKindNames{};
    TextTable<Tip, TipCount> ToolTips{};
    TextTable<StretchCaption, 2> StretchCaptions{};
    TextTable<SplineCaption, 2> SplineCaptions{};
    std::string MsgScratch;
    std::string ScannerCaption = "Scanner";   // the picture selector's Scanner button (message 175)

    // --- settings ---
    std::string PicEditorPath, PicturesPath, BackgroundPath, ProjectPath;
    std::string SettingsFile, FontsListFile, CdPlayerIni;

    // --- project ---
    std::string ProjectFile;
    int16_t ProjectModified = 0;
    int16_t ProjectLoaded = 0;
    int16_t PrjDialogFlag = 0;
    std::string OpenRequestFile;
    // The new-project dialog's Open button: -1 asks Nouveau_Prj to open OpenRequestFile once the
    // dialog's modal show has returned; 0 otherwise.
    int16_t PrjOpenRequest = 0;
    // The main window's file dialog (project Open, Save, Save As and export). Kept here so the
    // project reader can use it before the main window exists; it remembers its last folder and
    // file name between uses.
    rt::CommonDialog Dialogue1;

    // --- printers and programs ---
    int32_t MainHwnd = 0;
    int16_t PrinterAvailable = 0;
    std::string StartupPrinter;
    std::string ShellCmd;
};

// The one instance. Tests start from a clean state with ResetShared(): the state of a program that
// has just started, before its start-up code ran.
extern SharedState G;
void ResetShared();

// The counter of the table behind a control array; null for none.
int16_t* CounterOf(ObjectArray array);

// Sizes the shared record tables for one of the moments of TableMoment, emptying them.
void ResizeRecordTables(TableMoment moment);
