// Projects: New, Open, Save, Save As and Quit, with the save question they share. A save that
// fails, or a Save dialog the user cancels, stops the command that asked for it: nothing unsaved
// is thrown away without the user having said so.
#include <algorithm>
#include <cctype>
#include <vector>

#include "app/Help.h"
#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "frame/Creeprojet.h"
#include "frame/HelpWindow.h"
#include "frame/MDIForm1.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "sheet/PictFold.h"
#include "sheet/Records.h"

namespace {

constexpr const char* ProjectFilter = "Project (*.prj)|*.prj|All Files (*.*)|*.*";
constexpr int32_t ProjectSaveFlags = 0x308802;
constexpr const char* UntitledName = "Untitled.prj";

// New and Open: the project is untitled when it carries exactly the name a new project gets.
bool UntitledForNewOrOpen(const std::string& file)
{
    return file.empty() || file == UntitledName;
}

// Save and Quit: the file's first twelve characters read UNTITLED.PRJ in any case, or the path
// holds untitled.prj in lower case anywhere.
bool UntitledForSave(const std::string& file)
{
    if (file.empty())
        return true;
    std::string head = file.substr(0, 12);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return head == "UNTITLED.PRJ" || file.find("untitled.prj") != std::string::npos;
}

// The kinds a project builds, in the order they are built.
struct BuildStep {
    int16_t code;
    int16_t SharedState::*flag;
};
constexpr BuildStep buildOrder[] = {
    {SimpleCover, &SharedState::NewPrjSimple}, {DoubleCover, &SharedState::NewPrjDouble},
    {PaperJacket, &SharedState::NewPrjJacket}, {CdRomLabel, &SharedState::NewPrjCDROM},
    {InsideCover, &SharedState::NewPrjInside},
};

// Every loaded window of the project except the main window goes, the most recent first; the
// sheets first of all, each let through on its own. The help window is no part of the project: it
// stays open (Quit closes it with CloseHelp).
void UnloadAllButMain(rt::Form& main)
{
    PictFold::CloseAllSheets();
    std::vector<rt::Form*> forms = rt::Forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (*it != &main && !dynamic_cast<HelpWindow*>(*it))
            (*it)->Unload();
}

// What New and Open clear once the save question has let them go on: nothing prints, the layer
// button and the sheet-switch entries wait for the sheets to be built again.
void ClearSheetCommands(MDIForm1& m)
{
    G.PrintMask = 0;
    m.SSCommand2.Enabled(false);
    for (rt::Menu* entry : {&m.FMSimple, &m.FMDouble, &m.FMInside, &m.FMCDROM})
        entry->Visible(false);
}

// What New and Open give back once the project's sheets are built: saving, the Tools and Windows
// menus, the tool panel, removing and (while a kind can still be added) adding sheets.
void ShowProjectCommands(MDIForm1& m)
{
    m.savefilefirst.Enabled(true);
    m.saveas.Enabled(true);
    m.mtools.Enabled(true);
    m.Mwind.Enabled(true);
    m.SSPanel1.Visible(true);
    m.Tools.Checked(true);
    m.EnableRemoveSheet(true);
    const bool canAdd = G.SheetMask < 24;
    m.AddSheet.Enabled(canAdd);
    m.AddForm.Enabled(canAdd);
    G.InsertKind = 0;
    m.MCURPROJ.Enabled(true);
}

} // namespace

// --- the save question ---

bool MDIForm1::AskProjectName(const std::string& nameShown, bool inProjects)
{
    rt::CommonDialog& dlg = G.Dialogue1;
    dlg.Filter = ProjectFilter;
    dlg.DefaultExt = ".prj";
    dlg.Flags = ProjectSaveFlags;
    if (!nameShown.empty())
        dlg.FileName = nameShown;
    if (inProjects)
        dlg.InitDir = G.ProjectPath;
    return dlg.ShowSave();
}

bool MDIForm1::WriteProjectTo(const std::string& path)
{
    const std::string previous = G.ProjectFile;
    G.ProjectFile = path;
    if (SaveFile())
        return true;
    // The writer has said why; the project keeps its old name and stays marked as modified.
    G.ProjectFile = previous;
    return false;
}

bool MDIForm1::AskToSave(bool quitting)
{
    if (!G.ProjectModified)
        return true;
    const std::string& text = G.Messages[G.ProjectFile.empty() ? Msg::SaveNewProject : Msg::SaveChanges];
    const int answer = rt::MsgBox(text, rt::vbYesNoCancel | rt::vbExclamation, G.Messages[Msg::SaveChangesTitle]);
    if (answer == rt::vbNo)
        return true;
    if (answer != rt::vbYes)
        return false;

    std::string path = G.ProjectFile;
    const bool untitled = quitting ? UntitledForSave(path) : UntitledForNewOrOpen(path);
    if (untitled) {
        // Quit opens the dialog where it was left; New and Open in the projects folder.
        if (!AskProjectName("", !quitting))
            return false;
        path = G.Dialogue1.FileName;
    }
    if (!WriteProjectTo(path))
        return false;
    G.ProjectModified = 0;
    return true;
}

// --- New project ---

void MDIForm1::newprj_Click()
{
    // The clipboard's buffers stay: an object copied here can be pasted into the next project.
    rt::Default<PictFold>().devalideclip();
    G.PictureFile.clear();
    Exportshhet.Enabled(false);
    G.BlockSheetClose = 0;
    G.PrjDialogFlag = -1;
    Nouveau_Prj();
    MCURPROJ.Enabled(true);
}

void MDIForm1::newsheet_Click() { newprj_Click(); }

void MDIForm1::Nouveau_Prj()
{
    // The question comes first: a Cancel leaves the kept project exactly as it was.
    if (!AskToSave(false))
        return;
    ClearSheetCommands(*this);

    G.SheetMask = 0;
    UnloadAllButMain(*this);
    ResizeRecordTables(TableMoment::NewProject);
    SetSpineDefaults();
    G.ProjectModified = 0;

    bool openRequested = false;
    {
        Creeprojet& dlg = rt::Default<Creeprojet>();
        dlg.Left(static_cast<float>((rt::Screen().Width() - dlg.Width()) / 2));
        dlg.Top(static_cast<float>((rt::Screen().Height() - dlg.Height()) / 2));
        if (G.PrjDialogFlag) {
            G.PrjOpenRequest = 0;
            dlg.Show(rt::vbModal);
            openRequested = G.PrjOpenRequest != 0;
            G.PrjOpenRequest = 0;
            // Closed without a choice: the project that is left is a new one, so a later Save asks
            // for a name instead of writing an empty project over the previous file.
            if (G.PrjDialogFlag && !openRequested)
                G.ProjectFile = UntitledName;
        }
    }
    // The dialog's Open: the project is opened once its modal show has returned.
    if (openRequested)
        Ouvrir_Fichier();

    G.InsertKind = 0;
    G.NumValue = 1;
    if (G.ProjectFile.empty())
        G.ProjectFile = UntitledName;
    Caption(CaptionPrefix + G.ProjectFile);

    savefilefirst.Enabled(true);
    saveas.Enabled(false);
    Medit.Enabled(true);
    mtools.Enabled(true);
    Mwind.Enabled(true);
    if (G.PrjDialogFlag)
        return;

    BuildKinds(false);

    FMSP.Caption(G.SplineCaptions[SplineCaption::Hide]);
    ShowProjectCommands(*this);

    if (!G.NewPrjJacket)
        G.SplineHidden = -1;
    FMSP.Enabled(true);
    rt::Default<PictFold>().SPMode(*this);
}

void MDIForm1::BuildKinds(bool opening)
{
    for (const BuildStep& step : buildOrder) {
        if (!(G.*step.flag))
            continue;
        G.SheetMask = static_cast<int16_t>(G.SheetMask + step.code);
        G.SheetKindCode = step.code;
        G.NewSheetCaption = G.SheetKindNames[SheetKindNameOf(step.code)];
        NewSheetWindow();
        if (opening) {
            AfterOpenBuilt(step.code);
        } else if (step.code == PaperJacket) {
            EnableAddEntries(InsideCover, false);
        }
    }
}

void MDIForm1::AfterOpenBuilt(int kind)
{
    switch (kind) {
    case SimpleCover:
    case DoubleCover:
        EnableAddEntries(SimpleCover, false);
        EnableAddEntries(DoubleCover, false);
        SSCommand2.Enabled(kind == DoubleCover);
        break;
    case PaperJacket:
        for (int other : {SimpleCover, DoubleCover, InsideCover})
            EnableAddEntries(other, false);
        EnableAddEntries(CdRomLabel, true);
        break;
    case CdRomLabel:
        EnableAddEntries(CdRomLabel, false);
        break;
    case InsideCover: {
        EnableAddEntries(InsideCover, false);
        PictFold& sheets = rt::Default<PictFold>();
        sheets.UpdatePic(*this);
        sheets.UpdatePic1(*this);
        break;
    }
    default:
        break;
    }
}

// --- Open project ---

void MDIForm1::Openfile_Click()
{
    rt::Default<PictFold>().devalideclip();
    G.PictureFile.clear();
    Arrange(rt::vbTileVertical);
    Ouvrir_Fichier();
}

void MDIForm1::openprj_Click()
{
    Openfile_Click();
    if (!G.ProjectFile.empty())
        Exportshhet.Enabled(true);
}

void MDIForm1::Ouvrir_Fichier()
{
    // Only once the question has let the command go on: a Cancel keeps a project that still prints.
    if (!AskToSave(false))
        return;
    ClearSheetCommands(*this);
    Caption(CaptionPrefix);

    G.BlockSheetClose = 0;
    UnloadAllButMain(*this);
    G.ProjectFile.clear();
    G.ProjectModified = 0;
    SetSpineDefaults();
    G.NumValue = 1;

    G.ProjectLoaded = 0;
    ReadFile();
    if (!G.ProjectLoaded) {
        // Nothing was read (cancelled, or a file that could not be loaded): no project is open.
        G.ProjectFile.clear();
        return;
    }

    G.InsertKind = 1;
    Caption(std::string(CaptionPrefix) + " " + G.ProjectFile);
    BuildKinds(true);

    ShowProjectCommands(*this);
}

// --- Save and Save As ---

void MDIForm1::savefilefirst_Click() { Sauver_Prj(); }

void MDIForm1::Saveprj_Click() { Sauver_Prj(); }

void MDIForm1::Sauver_Prj()
{
    std::string path = G.ProjectFile;
    if (UntitledForSave(path)) {
        if (!AskProjectName("untitled.prj", true))
            return;
        path = G.Dialogue1.FileName;
    }
    if (!WriteProjectTo(path))
        return;
    G.ProjectModified = 0;
    saveas.Enabled(true);
    Caption(CaptionPrefix + G.ProjectFile);
}

void MDIForm1::saveas_Click()
{
    if (!AskProjectName("", true))
        return;
    if (!WriteProjectTo(G.Dialogue1.FileName))
        return;
    G.ProjectModified = 0;
    Caption(CaptionPrefix + G.ProjectFile);
}

// --- Quit ---

void MDIForm1::quit_Click()
{
    // The printer chosen at start-up becomes the program's printer again.
    plat::FinishPrinterQuery();
    Combo1.Text(G.StartupPrinter);
    ChangePrinter();
    terminer();
}

void MDIForm1::terminer()
{
    if (!AskToSave(true))
        return;   // Cancel, a cancelled Save dialog or a failed save: the program goes on

    ending_ = true;
    G.BlockSheetClose = 0;
    UnloadAllButMain(*this);
    Unload();
    CloseHelp();
    ending_ = false;
    if (EndProgram)
        EndProgram();
}
