// The project file as the main window reads and writes it: the Open dialog, the one message of a
// read or a save, each character field's first value from its list file, and taking a project
// read over into the shared state with the menus that follow it. The format itself is
// sheet/ProjectFile.h.
#include <map>
#include <optional>
#include <utility>

#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "dialogs/ValueList.h"
#include "frame/MDIForm1.h"
#include "runtime/MsgBox.h"
#include "runtime/TextFile.h"
#include "runtime/WholeFile.h"
#include "sheet/ProjectFile.h"

namespace {

constexpr const char* ProjectFilter = "Project (*.prj)|*.prj|All Files (*.*)|*.*";
constexpr int32_t OpenFlags = 3180546;

void ShowError(const std::string& text)
{
    rt::MsgBox(text, rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
}

std::string Where(const std::string& path, int64_t line)
{
    return path + ", line " + std::to_string(line);
}

// What the user is told of a read: the first thing in the file that could not be taken.
struct ReadNote {
    int64_t Line = 0;
    std::string Text;
};

void Keep(std::optional<ReadNote>& first, ReadNote note)
{
    if (!first || note.Line < first->Line)
        first = std::move(note);
}

// Each character field shows the first non-empty value of its list file; a file named by several
// fields is read once. A list that cannot be read leaves the value empty and is noted.
void TakeListValues(ProjectData& project, std::optional<ReadNote>& note)
{
    std::map<std::string, std::pair<std::string, std::string>> lists;   // value, error
    ProjectTables& t = project.Tables;
    for (int i = 1; i <= t.CharFieldCount; ++i) {
        CharFieldRec& field = *t.CharFieldRecs.Find(i);
        auto found = lists.find(field.ListFile);
        if (found == lists.end()) {
            std::string value, error;
            if (!ValueList::FirstNonEmpty(field.ListFile, value, &error))
                value.clear();
            found = lists.emplace(field.ListFile, std::make_pair(value, error)).first;
        }
        field.Caption = found->second.first;
        if (!found->second.second.empty())
            Keep(note, {project.ListFileLines[static_cast<size_t>(i - 1)], found->second.second});
    }
}

bool HasSpineNumber(const ProjectTables& t)
{
    for (int i = 1; i <= t.NumFieldCount; ++i)
        if (const NumFieldRec* n = t.NumFieldRecs.Find(i); n && n->OnFolder == 1)
            return true;
    return false;
}

void NotLoaded(const std::string& message)
{
    // No sheet may be built from the kinds of a project that was not read.
    G.NewPrjSimple = G.NewPrjDouble = G.NewPrjInside = G.NewPrjCDROM = G.NewPrjJacket = 0;
    G.ProjectLoaded = 0;
    G.ProjectFile.clear();
    G.OpenRequestFile.clear();
    ShowError(message);
}

} // namespace

// --- reading ---

void MDIForm1::ReadFile()
{
    ResizeRecordTables(TableMoment::Reading);
    G.NumText.clear();
    G.FolderText.clear();
    G.SheetMask = 0;
    G.NumValue = 1;

    if (!G.OpenRequestFile.empty())
        G.ProjectFile = G.OpenRequestFile;
    if (G.ProjectFile.empty()) {
        rt::CommonDialog& dlg = G.Dialogue1;
        dlg.Filter = ProjectFilter;
        dlg.DefaultExt = ".prj";
        dlg.InitDir = G.ProjectPath;
        dlg.Flags = OpenFlags;
        if (!dlg.ShowOpen()) {
            G.OpenRequestFile.clear();
            return;
        }
        G.ProjectFile = dlg.FileName;
    }

    // The whole file is read before anything is taken from it, so a missing, unreadable or
    // damaged file gives one message and leaves no trace of a project.
    std::string bytes, why;
    if (!rt::ReadWholeFile(G.ProjectFile, bytes, MaxProjectFileBytes, &why)) {
        NotLoaded("The project file cannot be opened: " + why + "\n" + G.ProjectFile);
        return;
    }
    ParsedProject parsed = ParseProject(bytes);
    if (!parsed.Project) {
        NotLoaded("The project file is damaged and was not opened.\n" + parsed.Damage.Description + "\n" +
                  Where(G.ProjectFile, parsed.Damage.Line));
        return;
    }
    std::optional<ReadNote> note;
    if (parsed.Skipped)
        note = ReadNote{parsed.Skipped->Line, parsed.Skipped->Description + "\n" +
                                                  Where(G.ProjectFile, parsed.Skipped->Line)};
    TakeListValues(*parsed.Project, note);
    if (note)
        ShowError(note->Text);
    TakeOver(*parsed.Project);
    G.OpenRequestFile.clear();
}

void MDIForm1::TakeOver(ProjectData& project)
{
    const bool spineNumber = HasSpineNumber(project.Tables);
    G.Tables() = std::move(project.Tables);
    for (size_t k = 1; k < project.BackgroundTable.size(); ++k)
        if (project.BackgroundTable[k].SheetCode != 0)
            G.BackgroundTable[k] = std::move(project.BackgroundTable[k]);

    const int sum = project.KindSum;
    G.NewPrjSimple = (sum & SimpleCover) ? -1 : 0;
    G.NewPrjDouble = (sum & DoubleCover) ? -1 : 0;
    G.NewPrjInside = (sum & InsideCover) ? -1 : 0;
    G.NewPrjCDROM = (sum & CdRomLabel) ? -1 : 0;
    G.NewPrjJacket = (sum & PaperJacket) ? -1 : 0;

    G.Spine() = std::move(project.Spine);
    G.ProjectLoaded = -1;
    G.ProjectModified = 0;
    // A paper jacket alone cannot be exported.
    Exportshhet.Enabled(sum != PaperJacket);
    if (spineNumber)
        UpdateFolderTexts();
    if (project.Version3)
        FMSP.Caption(G.SplineCaptions[G.SplineHidden == -1 ? SplineCaption::Show : SplineCaption::Hide]);
    Mremove.Enabled(true);
}

// --- writing ---

ProjectData MDIForm1::SharedProject()
{
    ProjectData project;
    project.KindSum = G.SheetMask;
    project.Spine = G.Spine();
    project.BackgroundTable = G.BackgroundTable;
    project.Tables = G.Tables();
    return project;
}

bool MDIForm1::WriteProjectFile(const std::string& path, std::string* errorText)
{
    std::string bytes;
    if (!ComposeProject(G.SheetMask, G.Spine(), G.BackgroundTable, G.Tables(), bytes, errorText))
        return false;
    // The file holds no negative position of a text: the records follow it (the controls on the
    // sheets stay where they are).
    const auto clamp = [](RecordTable<TextRec>& table, int count) {
        for (int i = 1; i <= count; ++i)
            if (TextRec* t = table.Find(i); t && !t->Caption.empty()) {
                if (t->Top < 0)
                    t->Top = 0;
                if (t->Left < 0)
                    t->Left = 0;
            }
    };
    clamp(G.ObjRecs, G.ObjCount);
    clamp(G.ObjInRecs, G.ObjInCount);
    return rt::WriteWholeFile(path, bytes, errorText);
}

bool MDIForm1::SaveFile()
{
    std::string error;
    if (WriteProjectFile(G.ProjectFile, &error))
        return true;
    ShowError(error.find(G.ProjectFile) == std::string::npos && !G.ProjectFile.empty()
                  ? error + "\n" + G.ProjectFile
                  : error);
    return false;
}
