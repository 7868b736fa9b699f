// The print commands: the current sheet in copies, the kinds chosen in the print-selection dialog,
// and the whole project, each after the printer and copies dialog, with the fields advancing
// between the sheets and copies of the last two.
//
// A run lets other events through in its dialogs and waits, so after each one it checks that its
// sheet and the main window are still there; if either is gone it sends the pages it placed and
// stops, touching nothing of the main window again (that would load it afresh).
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "app/SharedProcs.h"
#include "dialogs/ValueList.h"
#include "frame/MDIForm1.h"
#include "platform/Printer.h"
#include "platform/Printers.h"
#include "printing/Form1.h"
#include "printing/PrintFailure.h"
#include "runtime/Convert.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "sheet/PictFold.h"
#include "sheet/Records.h"
#include "sheet/Wait.h"

namespace {

bool commandRunning = false;

// One print command from its start to its end; a second one begun meanwhile is ignored.
class PrintCommand {
public:
    PrintCommand() : ignored_(commandRunning) { commandRunning = true; }
    ~PrintCommand()
    {
        if (!ignored_)
            commandRunning = false;
    }
    PrintCommand(const PrintCommand&) = delete;
    PrintCommand& operator=(const PrintCommand&) = delete;
    bool Ignored() const { return ignored_; }

private:
    bool ignored_;
};

// Ends the job: the pages placed go to the printer. False when they could not be sent, which is
// reported unless a message for this run was shown already.
bool EndJob(bool alreadyReported = false)
{
    plat::Printer& printer = plat::ThePrinter();
    if (printer.EndDoc())
        return true;
    if (!alreadyReported)
        ReportPrinterFailure(printer);
    return false;
}

// After a step that ended the run: what was placed is sent.
bool Ends(MDIForm1::StepEnd end)
{
    if (end == MDIForm1::StepEnd::Stopped)
        EndJob();
    else if (end == MDIForm1::StepEnd::Failed)
        EndJob(true);
    return end == MDIForm1::StepEnd::Stopped || end == MDIForm1::StepEnd::Failed;
}

// The tool panel's printer box holds only the name of the program's printer, no entry chosen.
void ShowOnlyCurrentPrinter(MDIForm1& m)
{
    m.Combo1.Clear();
    m.Combo1.Text(plat::Printers().CurrentPrinter());
}

// The open sheets from the last built down, each given the focus (which makes it the active
// sheet), until one of the wanted kinds; null when there is none.
PictFold* FindSheet(std::initializer_list<int> kinds)
{
    const std::vector<PictFold*> sheets = PictFold::OpenSheets();
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) {
        PictFold& sheet = **it;
        sheet.SetFocus();
        if (std::find(kinds.begin(), kinds.end(), sheet.Kind()) != kinds.end())
            return &sheet;
    }
    return nullptr;
}

// The sheet repaints while other events run, then prints.
MDIForm1::StepEnd WaitAndPrint(MDIForm1& m, PictFold& sheet)
{
    WaitTwoSeconds();
    if (!sheet.IsLoaded() || !m.IsLoaded())
        return MDIForm1::StepEnd::Stopped;
    // Another sheet activated meanwhile: the step still prints its own.
    if (PictFold::ActiveSheet(m) != &sheet)
        sheet.SetFocus();
    switch (rt::Default<PictFold>().imprime(m)) {
    case PictFold::PrintStep::Done: return MDIForm1::StepEnd::Printed;
    case PictFold::PrintStep::Stopped: return MDIForm1::StepEnd::Stopped;
    case PictFold::PrintStep::Failed: break;
    }
    return MDIForm1::StepEnd::Failed;
}

MDIForm1::StepEnd PrintSheetOf(MDIForm1& m, std::initializer_list<int> kinds)
{
    PictFold* sheet = FindSheet(kinds);
    if (!sheet)
        return MDIForm1::StepEnd::NoSheet;
    rt::HandlerScope keep(*sheet);   // the window object outlives a close during the wait
    sheet->Visible(true);
    return WaitAndPrint(m, *sheet);
}

// Copy `copy` of the project: each character field with a list shows that item of its own list,
// or the list's last when it is shorter; a field whose list cannot be read keeps its value.
void ShowCopysValues(int copy)
{
    for (int j = 1; j <= G.CharFieldCount; ++j) {
        const CharFieldRec* rec = G.CharFieldRecs.Find(j);
        if (!rec || rec->ListFile.empty())
            continue;
        PictFold* sheet = PictFold::SheetOfKind(rec->SheetCode);
        rt::Label* label = sheet ? sheet->FCHAR(j) : nullptr;
        if (!label)
            continue;
        std::optional<std::string> item;
        int read = 0;
        const bool whole = ValueList::ForEachValue(rec->ListFile, [&](const std::string& value) {
            item = value;
            return ++read < copy;
        });
        if (whole && item)
            label->Caption(*item);
    }
}

// Between copies of the project: each live numeric field's Value becomes the number its label
// shows plus one (held at 32767, never wrapping; never 0, which marks a deleted field); then, in
// index order, each one's text becomes NumText (the spine follows a field on it) and is shown by
// every numeric field of every sheet.
void CountOnNumbers()
{
    std::vector<int> live;
    for (int j = 1; j <= G.NumFieldCount; ++j) {
        NumFieldRec* rec = G.NumFieldRecs.Find(j);
        if (!rec || rec->Value == 0)
            continue;
        PictFold* sheet = PictFold::SheetOfKind(rec->SheetCode);
        rt::Label* label = sheet ? sheet->FNUM(j) : nullptr;
        const double shown = label ? rt::Val(label->Caption()) : rec->Value;
        const double next = std::clamp(shown + 1, double(INT16_MIN), double(INT16_MAX));
        if (const std::optional<int16_t> value = rt::CInt(next); value && *value != 0)
            rec->Value = *value;
        live.push_back(j);
    }
    for (int j : live) {
        const NumFieldRec& rec = *G.NumFieldRecs.Find(j);
        const std::string text = FormatFieldNumber(rec.Value, rec.Digits);
        G.NumText = text;
        if (rec.OnFolder == 1)
            UpdateFolderTexts();
        SetNumFieldOnSheets(text);
    }
}

// The start of a print command: the printer box holds only the program's printer's name, then the
// copies dialog. False when nothing is to be printed: Cancel, no copies, or the main window gone.
bool AskForCopies(MDIForm1& m)
{
    G.SheetKindCode = NoSheetPending;
    ShowOnlyCurrentPrinter(m);
    m.HowMany();
    return m.IsLoaded() && G.CopyCount > 0;
}

}  // namespace

void MDIForm1::HowMany()
{
    // Only the list of the last character field counts, by its values that are not empty; a list
    // that cannot be read counts none.
    int values = 0;
    if (G.CharFieldCount > 0) {
        G.CopyCount = 0;
        const CharFieldRec* rec = G.CharFieldRecs.Find(G.CharFieldCount);
        int counted = 0;
        if (rec && !rec->ListFile.empty() && ValueList::ForEachValue(rec->ListFile, [&counted](const std::string& v) {
                if (!v.empty())
                    ++counted;
                return true;
            }))
            values = counted;
    }
    G.DialogLeft = static_cast<int16_t>(rt::Screen().Width() - 5550);
    G.DialogTop = 600;
    rt::Default<Form1>().Show(rt::vbModal);
    if (values != 0 && G.CopyCount != 0 && G.CopyCount != values)
        rt::MsgBox(G.Messages[Msg::CopiesDifferFromValues] + " (" + rt::Str(int64_t(G.CopyCount)) + "/" +
                       rt::Str(int64_t(values)) + ")",
                   rt::vbInformation, G.Messages[Msg::SaveChangesTitle]);
}

MDIForm1::StepEnd MDIForm1::Trois() { return PrintSheetOf(*this, {SimpleCover}); }
MDIForm1::StepEnd MDIForm1::Un() { return PrintSheetOf(*this, {DoubleCover, PaperJacket}); }
MDIForm1::StepEnd MDIForm1::Quatre() { return PrintSheetOf(*this, {InsideCover}); }

MDIForm1::StepEnd MDIForm1::Deux()
{
    PictFold* sheet = FindSheet({CdRomLabel});
    if (!sheet)
        return StepEnd::NoSheet;
    rt::HandlerScope keep(*sheet);
    sheet->Visible(true);
    G.SheetKindCode = NoSheetPending;
    ShowOnlyCurrentPrinter(*this);
    ChangePrinter();
    return WaitAndPrint(*this, *sheet);
}

void MDIForm1::PSP()
{
    rt::Default<PictFold>().MajSel(*this);
}

void MDIForm1::curprt()
{
    const PrintCommand run;
    if (run.Ignored())
        return;
    PictFold* sheet = PictFold::ActiveSheet(*this);
    std::optional<rt::HandlerScope> keep;
    if (sheet)
        keep.emplace(*sheet);
    if (!AskForCopies(*this) || (sheet && !sheet->IsLoaded()))
        return;

    plat::Printer& printer = plat::ThePrinter();
    const int copies = G.CopyCount;
    for (int i = 0; i < copies; ++i) {
        G.CopyIndex = static_cast<int16_t>(std::min(G.NumValue + i, int(INT16_MAX)));
        if (sheet && PictFold::ActiveSheet(*this) != sheet)
            sheet->SetFocus();
        const PictFold::PrintStep step = rt::Default<PictFold>().imprime(*this);
        if (step != PictFold::PrintStep::Done) {
            EndJob(step == PictFold::PrintStep::Failed);
            return;
        }
        // Every copy on a page of its own: a simple cover leaves its page open.
        printer.NewPage();
    }
    EndJob();
    SSPanel1.Refresh();
}

void MDIForm1::PrintSelected()
{
    const PrintCommand run;
    if (run.Ignored())
        return;
    if (!AskForCopies(*this))
        return;

    using Step = StepEnd (MDIForm1::*)();
    std::vector<Step> steps;
    switch (G.PrintMask) {
    case 1: steps = {&MDIForm1::Un}; break;
    case 2: steps = {&MDIForm1::Deux}; break;
    case 3: steps = {&MDIForm1::Un, &MDIForm1::Deux}; break;
    case 4: steps = {&MDIForm1::Trois}; break;
    case 6: steps = {&MDIForm1::Deux, &MDIForm1::Trois}; break;
    case 8: steps = {&MDIForm1::Quatre}; break;
    case 9: steps = {&MDIForm1::Un, &MDIForm1::Quatre}; break;
    case 10: steps = {&MDIForm1::Deux, &MDIForm1::Quatre}; break;
    case 11: steps = {&MDIForm1::Un, &MDIForm1::Deux, &MDIForm1::Quatre}; break;
    case 12: steps = {&MDIForm1::Trois, &MDIForm1::Quatre}; break;
    case 14: steps = {&MDIForm1::Deux, &MDIForm1::Trois, &MDIForm1::Quatre}; break;
    case 16: steps = {&MDIForm1::Un}; break;
    default: break;   // no other sum of the dialog's boxes prints anything
    }
    const int copies = G.CopyCount;
    for (int copy = 1; copy <= copies; ++copy) {
        G.CopyIndex = static_cast<int16_t>(copy);
        for (Step step : steps) {
            const StepEnd end = (this->*step)();
            if (Ends(end))
                return;
            // Only a sheet this step printed advances: with none found, no other sheet's fields
            // move on.
            if (end == StepEnd::Printed)
                PSP();
        }
        if (!EndJob())
            return;
    }
    SSPanel1.Refresh();
}

void MDIForm1::PrintProj()
{
    const PrintCommand run;
    if (run.Ignored())
        return;
    if (G.PrintMask != PrintCdRomLabel) {
        if (!AskForCopies(*this))
            return;
    } else {
        G.CopyCount = 1;
    }

    // The dialog before each CD label sets CopyCount again: the run keeps the count it began with.
    const int copies = G.CopyCount;
    for (int copy = 1; copy <= copies; ++copy) {
        G.CopyIndex = static_cast<int16_t>(copy);
        ShowCopysValues(copy);
        for (StepEnd (MDIForm1::*step)() : {&MDIForm1::Trois, &MDIForm1::Un, &MDIForm1::Quatre})
            if (Ends((this->*step)()))
                return;

        // The CD label, after the printer dialog once more: the labels may go to another printer,
        // and Cancel there leaves this copy's label out.
        if (PictFold* label = FindSheet({CdRomLabel})) {
            rt::HandlerScope keep(*label);
            label->Visible(true);
            G.SheetKindCode = NoSheetPending;
            HowMany();
            if (!IsLoaded() || !label->IsLoaded()) {
                EndJob();
                return;
            }
            if (G.CopyCount != 0) {
                ChangePrinter();
                if (Ends(WaitAndPrint(*this, *label)))
                    return;
            }
        }

        CountOnNumbers();
        if (!EndJob())
            return;
    }
    SSPanel1.Refresh();
}
