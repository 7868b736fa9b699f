// New, Open, Save, Save As and Quit: what each outcome leaves (sheets, caption, commands), the
// save question in every combination, the two tests for an untitled project, and the window
// system's close request running Quit.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Help.h"
#include "frame/Creeprojet.h"
#include "frame/HelpWindow.h"
#include "frame/MainWindowFixture.h"
#include "runtime/MsgBox.h"
#include "support/FakePopup.h"
#include "support/Modal.h"
#include "support/UnwritableFolder.h"

using namespace mainwindow_test;

namespace {

// Drives the main window's project commands through their click handlers and checks the sheets,
// caption, enabled entries, global state and files that each leaves. Dialogs and message boxes
// block while they show, so a test queues its answers first, on dialogs_, boxes_ or through
// AnswerNewProjectDialog, and clicks afterwards. The fixture replaces the program's end by a
// counter, which lets Quit run to its end inside the test process. Three tables feed the
// parameterised tests: the outcomes of New and Open, the save question crossed with the commands
// that ask it, and the names that count as untitled. Flags read from controls and from G are -1
// for true and 0 for false.
const std::string Prefix = "Kestrova    ";

// Base of the tests below, parameterised ones included. It shows the main window before each test
// and holds what the replaced hooks record: whether the new-project dialog came up and how often
// the program was told to end.
class ProjectCommands : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines after it already use the main window.
        MainWindowFixture::SetUp();
        Main().Show();
        // Quit calls this hook at its end. Counting instead of ending keeps the process alive, so
        // a test can still check what Quit left and that it ended exactly once.
        Main().EndProgram = [this] { ++ended_; };
    }

    // Answers the new-project dialog once it shows: a new project of `kinds`, the project `open`,
    // or (neither) closing it without a choice.
    void AnswerNewProjectDialog(std::vector<int16_t> kinds, std::string open = {})
    {
        // Cleared at arming, so a dialog shown earlier in the same test can't pass for the one
        // expected next.
        dialogShown_ = false;
        // The lists are captured by value because the callback runs during a later click, when
        // this function has returned and its parameters are gone.
        when_modal<QWidget>([this, kinds, open](QWidget*) {
            dialogShown_ = true;
            Creeprojet& d = rt::Default<Creeprojet>();
            // A project to open wins over the kinds: with `open` set, `kinds` is not looked at.
            if (!open.empty()) {
                d.Text1.Text(open);
                d.Command2_Click();
                return;
            }
            if (kinds.empty()) {
                d.Unload();
                return;
            }
            // Capturing by reference is enough here, as the lambda is used up before the callback
            // returns.
            auto wanted = [&](int16_t kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); };
            // The three covers are set only when wanted, so a list without a cover keeps whatever
            // choice the dialog starts with. The two check boxes below are set either way, so
            // their starting state doesn't matter.
            if (wanted(SimpleCover)) d.Simple.Value(true);
            if (wanted(DoubleCover)) d.DOUBLEC.Value(true);
            if (wanted(PaperJacket)) d.Option1.Value(true);
            d.Inside.Value(wanted(InsideCover) ? rt::vbChecked : rt::vbUnchecked);
            d.CDROM.Value(wanted(CdRomLabel) ? rt::vbChecked : rt::vbUnchecked);
            d.Command1_Click();
        });
    }

    // Set by the callback alone; it stays false when a command stops before the dialog.
    bool dialogShown_ = false;
    // Calls of EndProgram since SetUp; 1 after a completed Quit, 0 after a cancelled one.
    int ended_ = 0;
};

// --- the outcomes of New and Open ---

struct Outcome {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    enum Command { New, Open } command;
    std::vector<int16_t> chosen;      // New: the kinds asked for
    std::vector<int16_t> fileKinds;   // the project file's kinds; empty: no file involved
    bool cancelOpen;                  // Open: the Open dialog is cancelled / New: the dialog closed
    // The order is compared too, and it is not the order of asking: a request for simple, inside
    // and CD-ROM is built as simple, CD-ROM, inside.
    std::vector<int> sheets;          // kinds built, in building order
    // The kinds combined as bits. The double and inside covers give 6, the jacket and CD-ROM label
    // 24, and the simple and inside covers with the label 13; 13 and 6 share the inside cover's 4,
    // 13 and 24 the label's 8.
    int16_t sheetMask;
    bool captionHasPath;              // caption: prefix and ProjectFile, else prefix + expected name
    const char* captionName;          // when not the path: the name after the prefix ("" none)
    bool saveAs;
    bool panelShown;
    // Read only when sheets are expected, so its value in the rows without sheets has no effect.
    bool canAdd;
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// bytes of the struct.
void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

// Joins the fixture with a table row, so each row runs on a freshly set up main window.
class Outcomes : public ProjectCommands, public ::testing::WithParamInterface<Outcome> {};

// One pass per row: prepare a file if the row needs one, queue the answer, click, then compare
// everything the command may have touched.
TEST_P(Outcomes, LeaveSheetsCaptionAndCommands)
{
    const Outcome& o = GetParam();
    MDIForm1& m = Main();
    // Both start switched off, so a row expecting them on proves that the command did it, and a
    // row expecting them off that the command left them alone.
    m.SSPanel1.Visible(false);
    m.saveas.Enabled(false);
    std::string file;
    // Without file kinds `file` stays empty, which makes AnswerNewProjectDialog go by the chosen
    // kinds.
    if (!o.fileKinds.empty())
        file = ProjectWith(o.fileKinds, "outcome.prj");

    if (o.command == Outcome::New) {
        if (o.cancelOpen)
            AnswerNewProjectDialog({});
        else
            AnswerNewProjectDialog(o.chosen, file);
        m.newprj_Click();
        EXPECT_TRUE(dialogShown_);
    } else {
        if (o.cancelOpen)
            dialogs_->Cancel();
        else
            dialogs_->Choose(file);
        m.Openfile_Click();
    }

    // Compared as whole lists, so a missing, extra or wrongly ordered sheet fails.
    EXPECT_EQ(OpenKinds(), o.sheets);
    EXPECT_EQ(G.SheetMask, o.sheetMask);
    // The caption as set (a maximised sheet would add its own name after it).
    const std::string caption = o.captionHasPath ? Prefix + (o.command == Outcome::Open ? " " : "") + file
                                                 : Prefix + o.captionName;
    // Tests that the caption starts with the expected text. After Open a fifth space stands
    // between the prefix, which ends in four, and the path; after opening through the new-project
    // dialog there are just the four.
    EXPECT_EQ(m.Caption().rfind(caption, 0), 0u) << m.Caption();
    // With no sheet open nothing is appended, so the whole caption must match. The test above
    // would not do here: a cancelled Open expects the bare prefix, with which any caption of the
    // program begins.
    if (!o.captionHasPath && o.sheets.empty()) {
        EXPECT_EQ(m.Caption(), caption);
    }
    EXPECT_EQ(m.saveas.Enabled(), o.saveAs ? -1 : 0);
    EXPECT_EQ(m.SSPanel1.Visible(), o.panelShown ? -1 : 0);
    EXPECT_EQ(G.ProjectModified, 0);
    if (!o.sheets.empty()) {
        EXPECT_EQ(m.AddSheet.Enabled(), o.canAdd ? -1 : 0);
        EXPECT_EQ(m.AddForm.Enabled(), o.canAdd ? -1 : 0);
        EXPECT_EQ(m.MCURPROJ.Enabled(), -1);
        EXPECT_EQ(m.Tools.Checked(), -1);
        EXPECT_EQ(m.removesheet.Enabled(), -1);
    }
    // The project was never modified, so neither a save question nor an error may appear.
    EXPECT_EQ(boxes_->Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Outcomes,
    ::testing::Values(
        Outcome{"new_asks_simple_inside_cdrom", Outcome::New, {SimpleCover, InsideCover, CdRomLabel}, {}, false,
                {SimpleCover, CdRomLabel, InsideCover}, 13, false, "Untitled.prj", true, true, true},
        Outcome{"new_asks_jacket_cdrom", Outcome::New, {PaperJacket, CdRomLabel}, {}, false,
                {PaperJacket, CdRomLabel}, 24, false, "Untitled.prj", true, true, false},
        Outcome{"new_dialog_opens_project", Outcome::New, {}, {DoubleCover, InsideCover}, false,
                {DoubleCover, InsideCover}, 6, true, "", false, true, true},
        Outcome{"new_dialog_closed", Outcome::New, {}, {}, true, {}, 0, false, "Untitled.prj", false, false, true},
        Outcome{"open_reads_file", Outcome::Open, {}, {SimpleCover, CdRomLabel, InsideCover}, false,
                {SimpleCover, CdRomLabel, InsideCover}, 13, true, "", true, true, true},
        Outcome{"open_cancelled", Outcome::Open, {}, {}, true, {}, 0, false, "", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A jacket leaves no room for an inside cover, in the menu or on the toolbar. The command is run
// through newsheet_Click, a second way into New beside newprj_Click.
TEST_F(ProjectCommands, NewJacketDisablesTheInsideCoverAndAddsNothingMore)
{
    MDIForm1& m = Main();
    AnswerNewProjectDialog({PaperJacket, CdRomLabel});
    m.newsheet_Click();
    EXPECT_EQ(m.AdFrmIns.Enabled(), 0);
    EXPECT_EQ(m.TAddINS.Enabled(), 0);
    EXPECT_EQ(G.SplineHidden, -1);   // toggled once from the jacket's start
}

// The last sheet of the old project turns the entry off as it closes; the new project's sheets
// turn it on again with the button.
TEST_F(ProjectCommands, RemoveSheetEntryFollowsItsButtonThroughASecondNewProject)
{
    MDIForm1& m = Main();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        AnswerNewProjectDialog({SimpleCover});
        m.newprj_Click();
        // The second round starts with the first round's sheet still open, so one sheet here also
        // shows that the old one was closed.
        ASSERT_EQ(OpenKinds(), std::vector<int>{SimpleCover});
        EXPECT_EQ(m.removesheet.Enabled(), -1);
        EXPECT_EQ(m.Mremove.Enabled(), -1);
    }
    // Removes the one sheet there is, which must turn off the menu entry and the button together.
    m.Mremove_Click();
    EXPECT_TRUE(OpenKinds().empty());
    EXPECT_EQ(m.removesheet.Enabled(), 0);
    EXPECT_EQ(m.Mremove.Enabled(), 0);
    FakePopupGuard popups;
    popups.popup().Answer("");   // the pop-up dismissed
    // Both come on again although the pop-up returned no choice: running the command is enough.
    m.AddSheet_Click();
    EXPECT_EQ(m.removesheet.Enabled(), -1);
    EXPECT_EQ(m.Mremove.Enabled(), -1);
}

// The help window is no part of the project: New and Open leave it open, Quit closes it.
TEST_F(ProjectCommands, NewAndOpenLeaveTheHelpWindowOpen)
{
    MDIForm1& m = Main();
    ASSERT_TRUE(ShowHelp(HelpContentsPage));
    AnswerNewProjectDialog({SimpleCover});
    m.newprj_Click();
    EXPECT_TRUE(rt::Default<HelpWindow>().IsLoaded());
    dialogs_->Choose(ProjectWith({CdRomLabel}, "opened.prj"));
    m.Openfile_Click();
    ASSERT_EQ(OpenKinds(), std::vector<int>{CdRomLabel});
    EXPECT_TRUE(rt::Default<HelpWindow>().IsLoaded());
    // The project is unmodified, so Quit goes through without a question to answer.
    m.quit_Click();
    EXPECT_FALSE(rt::Default<HelpWindow>().IsLoaded());
}

TEST_F(ProjectCommands, NewWithoutJacketShowsTheSpineAndEnablesEditing)
{
    MDIForm1& m = Main();
    AnswerNewProjectDialog({SimpleCover});
    m.newprj_Click();
    // The opposite of the jacket's -1 in the test above: without a jacket the spine is not toggled
    // to hidden.
    EXPECT_EQ(G.SplineHidden, 0);
    EXPECT_EQ(m.FMSP.Enabled(), -1);
    EXPECT_EQ(m.FMSP.Caption(), G.SplineCaptions[1]);
    EXPECT_EQ(m.mtools.Enabled(), -1);
    EXPECT_EQ(m.Mwind.Enabled(), -1);
    EXPECT_EQ(m.savefilefirst.Enabled(), -1);
    EXPECT_EQ(G.PrintMask, PrintSimpleCover);   // from the sheet built, none left from before
}

TEST_F(ProjectCommands, NewReplacesTheProjectAndEmptiesTheTablesButNotTheCounters)
{
    MDIForm1& m = Main();
    dialogs_->Choose(ProjectWith({SimpleCover, InsideCover}, "old.prj"));
    m.Openfile_Click();
    ASSERT_EQ(OpenKinds(), (std::vector<int>{SimpleCover, InsideCover}));
    // One object came with each of the two sheets. The number is kept for the comparison after
    // New, which empties the records but goes on counting from here.
    const int16_t count = G.ObjCount;
    ASSERT_EQ(count, 2);

    AnswerNewProjectDialog({DoubleCover});
    m.newprj_Click();
    EXPECT_EQ(OpenKinds(), (std::vector<int>{DoubleCover}));
    EXPECT_EQ(G.SheetMask, DoubleCover);
    EXPECT_EQ(G.ObjCount, count);
    // An emptied table may show in either of two ways, no record at 1 or a record with a blank
    // caption; both are accepted.
    EXPECT_TRUE(G.ObjRecs.Find(1) == nullptr || G.ObjRecs.Find(1)->Caption.empty());
    EXPECT_EQ(G.FolderText, "");
    EXPECT_EQ(G.FolderFontSize, 8);
    EXPECT_EQ(G.FolderBackColor, 0xFFFFFF);
}

// Cancel at the save question keeps the project whole: its sheets, what it prints, its layer
// button, its switch entries and its caption.
TEST_F(ProjectCommands, CancelledQuestionKeepsTheOpenProjectAsItWas)
{
    MDIForm1& m = Main();
    for (const bool viaNew : {true, false}) {
        SCOPED_TRACE(viaNew ? "new" : "open");
        dialogs_->Choose(ProjectWith({DoubleCover, InsideCover}, "kept.prj"));
        m.Openfile_Click();
        ASSERT_EQ(OpenKinds(), (std::vector<int>{DoubleCover, InsideCover}));
        // Only a modified project raises the question that this test cancels.
        G.ProjectModified = -1;
        const int16_t printMask = G.PrintMask, savedPrintMask = G.SavedPrintMask, sheetMask = G.SheetMask;
        const std::string caption = m.Caption();
        // Guards the comparison further down: with a mask of 0 before the command, a command that
        // cleared it would go unnoticed.
        ASSERT_NE(printMask, 0);
        const int16_t layerButton = m.SSCommand2.Enabled();

        // No new-project dialog is armed and no second file is queued, because Cancel must stop
        // both commands before they get that far.
        boxes_->Answer(rt::vbCancel);
        if (viaNew)
            m.newprj_Click();
        else
            m.Openfile_Click();

        EXPECT_EQ(OpenKinds(), (std::vector<int>{DoubleCover, InsideCover}));
        EXPECT_EQ(G.PrintMask, printMask);
        EXPECT_EQ(G.SavedPrintMask, savedPrintMask);
        EXPECT_EQ(G.SheetMask, sheetMask);
        EXPECT_EQ(m.SSCommand2.Enabled(), layerButton);
        EXPECT_EQ(m.FMDouble.Visible(), -1);
        EXPECT_EQ(m.FMInside.Visible(), -1);
        EXPECT_EQ(m.Caption(), caption);
        EXPECT_EQ(G.ProjectModified, -1);
        // Otherwise the Openfile_Click that begins the second round would raise the save question
        // itself, with no answer queued for it.
        G.ProjectModified = 0;
    }
}

// Unlike Cancel at the save question, Cancel in the Open dialog comes too late to keep the old
// project: its sheets, name and caption are already gone.
TEST_F(ProjectCommands, OpenCancelledAfterAnOpenedProjectLeavesNoSheets)
{
    MDIForm1& m = Main();
    dialogs_->Choose(ProjectWith({SimpleCover}, "first.prj"));
    m.Openfile_Click();
    ASSERT_EQ(OpenKinds().size(), 1u);
    dialogs_->Cancel();
    m.openprj_Click();
    EXPECT_TRUE(OpenKinds().empty());
    EXPECT_EQ(m.Caption(), Prefix);
    EXPECT_EQ(G.ProjectFile, "");
}

TEST_F(ProjectCommands, OpenOfAFileThatCannotBeLoadedBuildsNothing)
{
    MDIForm1& m = Main();
    const std::string damaged = Path("projects/damaged.prj");
    {
        // The inner block closes the file at its end, so its text is on disk before the command
        // reads it.
        QFile f(QString::fromStdString(damaged));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a project\r\n");
    }
    dialogs_->Choose(damaged);
    m.openprj_Click();
    EXPECT_TRUE(OpenKinds().empty());
    EXPECT_EQ(G.ProjectFile, "");
    EXPECT_EQ(m.Caption(), Prefix);
    EXPECT_EQ(boxes_->Count(), 1u);                 // the reader's one message
    // With nothing loaded there is nothing to export, so the entry has to stay off.
    EXPECT_EQ(m.Exportshhet.Enabled(), 0);
}

TEST_F(ProjectCommands, OpenedProjectsLayerButtonFollowsItsKinds)
{
    MDIForm1& m = Main();
    dialogs_->Choose(ProjectWith({DoubleCover}, "double.prj"));
    m.Openfile_Click();
    EXPECT_EQ(m.SSCommand2.Enabled(), -1);
    // Opened over the first project, so the button must be switched off again and not merely start
    // that way.
    dialogs_->Choose(ProjectWith({SimpleCover}, "simple.prj"));
    m.Openfile_Click();
    EXPECT_EQ(m.SSCommand2.Enabled(), 0);
    // Its objects came with it.
    PictFold* sheet = PictFold::SheetOfKind(SimpleCover);
    // These two stop the test on a null pointer, which the lines after them would dereference.
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->OBJ(1), nullptr);
    EXPECT_EQ(sheet->OBJ(1)->Caption(), "Text on 1");
}

TEST_F(ProjectCommands, SaveAsIsDisabledAfterOpeningFromTheNewProjectDialog)
{
    MDIForm1& m = Main();
    AnswerNewProjectDialog({}, ProjectWith({SimpleCover}, "fromdialog.prj"));
    m.newprj_Click();
    EXPECT_EQ(OpenKinds(), (std::vector<int>{SimpleCover}));
    // Here the way of opening matters: the same kind of file opened with Openfile_Click leaves
    // Save As enabled, as the open_reads_file row shows.
    EXPECT_EQ(m.saveas.Enabled(), 0);
    EXPECT_EQ(m.Caption(), Prefix + Path("projects/fromdialog.prj"));
}

// --- the save question ---

enum class Cmd { New, Open, Quit };
// The state of G.ProjectFile before the command: a full path, the bare "Untitled.prj", or an empty
// string.
enum class Name { Named, Untitled, Empty };

struct QuestionCase {
    const char* name;
    bool modified;
    int answer;          // rt::vbYes / vbNo / vbCancel (ignored when not modified)
    Name projectName;
    // Has an effect only in rows where saveDialog is true.
    bool dialogOk;       // the Save dialog, when it opens
    bool writeOk;        // the chosen or named file can be written
    // expected
    bool saveDialog;
    // Whether the target file has content afterwards, the target being the chosen path if the Save
    // dialog opened and the project's own path otherwise.
    bool written;
    // Whether the command proceeds past the question: New shows its dialog, Open asks for a file,
    // Quit ends the program.
    bool goesOn;
};

void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class SaveQuestion : public ProjectCommands,
                     public ::testing::WithParamInterface<std::tuple<Cmd, QuestionCase>> {};

// Sets up name, modified mark and answers from the row, runs one command, then checks the boxes
// shown, the Save dialogs, the file and, where the command stopped, that the project is untouched.
TEST_P(SaveQuestion, WritesStopsOrGoesOn)
{
    const auto& [cmd, c] = GetParam();
    MDIForm1& m = Main();
    const std::string named = Path("projects/named.prj");
    const std::string chosen = Path("projects/chosen.prj");
    // A file that cannot be written: a folder stands at its name (the Save dialog takes it, since
    // its folder exists).
    if (!c.writeOk)
        for (const std::string& path : {named, chosen})
            QDir().mkpath(QString::fromStdString(path));
    // The untitled name carries no folder; this is the form that Save, Quit, New and Open alike
    // treat as untitled.
    G.ProjectFile = c.projectName == Name::Named ? named : c.projectName == Name::Untitled ? "Untitled.prj" : "";
    G.ProjectModified = c.modified ? -1 : 0;
    m.Caption(Prefix + G.ProjectFile);
    const std::string projectBefore = G.ProjectFile;
    const std::string captionBefore = m.Caption();

    if (c.modified)
        boxes_->Answer(c.answer);
    // Queued before the switch, since the Save dialog comes before the Open dialog and the answers
    // are taken in order. For yes_untitled_chosen with Open, `chosen` goes to the Save dialog and
    // the Cancel added below to the Open dialog.
    if (c.saveDialog) {
        if (c.dialogOk)
            dialogs_->Choose(chosen);
        else
            dialogs_->Cancel();
    }
    bool openAsked = false;
    switch (cmd) {
    case Cmd::New:
        if (c.goesOn)
            AnswerNewProjectDialog({});
        m.newprj_Click();
        EXPECT_EQ(dialogShown_, c.goesOn);
        break;
    case Cmd::Open:
        dialogs_->Cancel();   // the Open dialog, if the command gets that far
        m.Openfile_Click();
        // All requests are searched, because a Save request may stand in the list before the Open
        // one or instead of it.
        for (const rt::FileDialogRequest& r : dialogs_->Requests())
            openAsked = openAsked || r.Mode == rt::FileDialogMode::Open;
        EXPECT_EQ(openAsked, c.goesOn);
        break;
    case Cmd::Quit:
        m.quit_Click();
        EXPECT_EQ(ended_, c.goesOn ? 1 : 0);
        // A stopped Quit must leave the main window loaded; a completed one unloads it.
        EXPECT_EQ(m.IsLoaded(), !c.goesOn);
        break;
    }

    // The question, when asked, as the program words it.
    const size_t questions = c.modified ? 1 : 0;
    // Ends the test if the question is missing, as front() on an empty list is undefined.
    ASSERT_GE(boxes_->Count(), questions);
    if (c.modified) {
        const FakeMsgBox::Shown& q = boxes_->Boxes().front();
        EXPECT_EQ(q.Buttons, rt::vbYesNoCancel);
        EXPECT_EQ(q.Icon, rt::vbExclamation);
        EXPECT_EQ(q.Title, G.Messages[33]);
        // A project with no name at all gets its own wording; "Untitled.prj" is asked about like a
        // named project.
        EXPECT_EQ(q.Text, c.projectName == Name::Empty ? G.Messages[36] : G.Messages[35]);
    }
    // A failed write says so once; nothing else speaks.
    const bool writeFailed = c.modified && c.answer == rt::vbYes && !c.writeOk && (!c.saveDialog || c.dialogOk);
    EXPECT_EQ(boxes_->Count(), questions + (writeFailed ? 1 : 0));

    size_t saveDialogs = 0;
    for (const rt::FileDialogRequest& r : dialogs_->Requests())
        if (r.Mode == rt::FileDialogMode::Save) {
            ++saveDialogs;
            // The starting folder is compared for New and Open; for Quit this test makes no demand
            // on it.
            if (cmd != Cmd::Quit) {
                EXPECT_EQ(r.Folder, G.ProjectPath);
            }
        }
    EXPECT_EQ(saveDialogs, c.saveDialog ? 1u : 0u);

    const std::string target = c.saveDialog ? chosen : named;
    // Contents gives an empty string where no file could be read, so a missing file and a folder
    // at that name both count as not written.
    EXPECT_EQ(!Contents(target).empty(), c.written) << target;
    // Each row that stops is a modified one, so the mark must still be -1. This covers Cancel at
    // the question, Cancel in the Save dialog and both failed writes.
    if (!c.goesOn) {
        EXPECT_EQ(G.ProjectFile, projectBefore);
        EXPECT_EQ(G.ProjectModified, -1);
        EXPECT_EQ(m.Caption(), captionBefore);
    }
}

// Values follow the field order of QuestionCase: name, modified, answer, project name, dialogOk,
// writeOk, then the expected saveDialog, written and goesOn. Ten rows with three commands make 30
// tests, so a new row adds three.
const QuestionCase questionCases[] = {
    {"unmodified", false, 0, Name::Named, true, true, false, false, true},
    {"no", true, rt::vbNo, Name::Named, true, true, false, false, true},
    {"no_empty_name", true, rt::vbNo, Name::Empty, true, true, false, false, true},
    {"cancel", true, rt::vbCancel, Name::Named, true, true, false, false, false},
    {"yes_named", true, rt::vbYes, Name::Named, true, true, false, true, true},
    {"yes_named_write_fails", true, rt::vbYes, Name::Named, true, false, false, false, false},
    {"yes_untitled_chosen", true, rt::vbYes, Name::Untitled, true, true, true, true, true},
    {"yes_untitled_dialog_cancelled", true, rt::vbYes, Name::Untitled, false, true, true, false, false},
    {"yes_untitled_write_fails", true, rt::vbYes, Name::Untitled, true, false, true, false, false},
    {"yes_empty_name_chosen", true, rt::vbYes, Name::Empty, true, true, true, true, true},
};

// Builds names such as "quit_yes_named". The array is indexed by the value of Cmd, so its order
// must follow the enumerators.
std::string QuestionCaseName(const ::testing::TestParamInfo<std::tuple<Cmd, QuestionCase>>& info)
{
    static const char* const commands[] = {"new", "open", "quit"};
    return std::string(commands[int(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Matrix, SaveQuestion,
                         ::testing::Combine(::testing::Values(Cmd::New, Cmd::Open, Cmd::Quit),
                                            ::testing::ValuesIn(questionCases)),
                         QuestionCaseName);

// --- what counts as untitled: Save and Quit test one way, New and Open another ---

struct UntitledCase {
    const char* name;
    std::string file;   // relative to the test folder when it starts with '/', else as it stands
    // True when the name is empty, the bare "Untitled.prj", or ends in lower-case "untitled.prj".
    // Hence "/myuntitled.prj" counts and "/Untitled.prj" in a folder does not.
    bool forSave;
    // The narrower test: of the rows in the table, just the empty name and the bare "Untitled.prj"
    // pass it.
    bool forNewOpen;
};

void PrintTo(const UntitledCase& c, std::ostream* os) { *os << c.name; }

class Untitled : public ProjectCommands, public ::testing::WithParamInterface<UntitledCase> {
protected:
    // "/cover.prj" becomes a path in the test's projects folder, while "Untitled.prj" and the
    // empty name are returned unchanged, since a folder in front would alter what is tested.
    std::string FileOf(const UntitledCase& c) { return !c.file.empty() && c.file[0] == '/' ? Path("projects" + c.file) : c.file; }
};

TEST_P(Untitled, SaveAsksForANameOnlyWhenUntitled)
{
    const UntitledCase& c = GetParam();
    MDIForm1& m = Main();
    G.ProjectFile = FileOf(c);
    G.ProjectModified = -1;
    // Queued for every row; where the name counts as titled no dialog opens and the answer stays
    // unused.
    dialogs_->Choose(Path("projects/picked.prj"));
    m.Saveprj_Click();
    ASSERT_EQ(dialogs_->Requests().size(), c.forSave ? 1u : 0u);
    if (c.forSave) {
        // The dialog offers the lower-case name whatever the project was called before.
        EXPECT_EQ(dialogs_->LastRequest().FileName, "untitled.prj");
        EXPECT_EQ(dialogs_->LastRequest().Folder, G.ProjectPath);
        EXPECT_EQ(G.ProjectFile, Path("projects/picked.prj"));
    } else {
        EXPECT_EQ(G.ProjectFile, FileOf(c));
    }
    EXPECT_FALSE(Contents(G.ProjectFile).empty());
    EXPECT_EQ(G.ProjectModified, 0);
    EXPECT_EQ(m.Caption(), Prefix + G.ProjectFile);
    // A successful save enables Save As, with or without the dialog.
    EXPECT_EQ(m.saveas.Enabled(), -1);
}

// Yes at the question makes New save first. The new-project dialog is then closed without a
// choice, so only the save is left to judge.
TEST_P(Untitled, NewAsksForANameOnlyWhenUntitled)
{
    const UntitledCase& c = GetParam();
    MDIForm1& m = Main();
    G.ProjectFile = FileOf(c);
    G.ProjectModified = -1;
    boxes_->Answer(rt::vbYes);
    dialogs_->Choose(Path("projects/picked.prj"));
    AnswerNewProjectDialog({});
    m.newprj_Click();
    EXPECT_EQ(dialogs_->Requests().size(), c.forNewOpen ? 1u : 0u);
    // The path is worked out from the row, not read from G.ProjectFile, because New has replaced
    // the project by now.
    EXPECT_FALSE(Contents(c.forNewOpen ? Path("projects/picked.prj") : FileOf(c)).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Untitled,
    ::testing::Values(UntitledCase{"bare_new_name", "Untitled.prj", true, true},
                      UntitledCase{"empty", "", true, true},
                      UntitledCase{"lower_case_in_a_folder", "/untitled.prj", true, false},
                      UntitledCase{"lower_case_inside_a_name", "/myuntitled.prj", true, false},
                      UntitledCase{"capitalised_in_a_folder", "/Untitled.prj", false, false},
                      UntitledCase{"other_name", "/cover.prj", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Save, Save As ---

TEST_F(ProjectCommands, SaveAsCancelledChangesNothing)
{
    MDIForm1& m = Main();
    G.ProjectFile = Path("projects/kept.prj");
    G.ProjectModified = -1;
    m.Caption(Prefix + G.ProjectFile);
    dialogs_->Cancel();
    m.saveas_Click();
    EXPECT_EQ(G.ProjectFile, Path("projects/kept.prj"));
    EXPECT_EQ(G.ProjectModified, -1);
    EXPECT_EQ(m.Caption(), Prefix + G.ProjectFile);
    // The name was only set, never saved, so an empty result shows that the cancelled command
    // didn't write to the old file either.
    EXPECT_TRUE(Contents(G.ProjectFile).empty());
}

TEST_F(ProjectCommands, SaveAsWritesTheChosenFileAndCaptionsIt)
{
    MDIForm1& m = Main();
    G.ProjectFile = Path("projects/kept.prj");
    G.ProjectModified = -1;
    dialogs_->Choose(Path("projects/other.prj"));
    m.saveas_Click();
    // The project moves to the new name, so a later Save goes to other.prj.
    EXPECT_EQ(G.ProjectFile, Path("projects/other.prj"));
    EXPECT_FALSE(Contents(G.ProjectFile).empty());
    EXPECT_EQ(G.ProjectModified, 0);
    EXPECT_EQ(m.Caption(), Prefix + G.ProjectFile);
}

TEST_F(ProjectCommands, FailedSaveKeepsNameCaptionAndModifiedMark)
{
    MDIForm1& m = Main();
    G.ProjectFile = "Untitled.prj";
    G.ProjectModified = -1;
    m.Caption(Prefix + G.ProjectFile);
    // The Save dialog gives only a folder that exists: this one cannot be written into.
    QDir().mkpath(QString::fromStdString(Path("locked")));
    dialogs_->Choose(Path("locked/there.prj"));
    {
        // Lives for the click alone, inside its own block, so the folder is locked during the save
        // and not while the results are checked.
        UnwritableFolder locked(dir_.path().toStdString(), Path("locked"));
        m.savefilefirst_Click();
    }
    EXPECT_EQ(G.ProjectFile, "Untitled.prj");
    EXPECT_EQ(G.ProjectModified, -1);
    EXPECT_EQ(m.Caption(), Prefix + "Untitled.prj");
    EXPECT_EQ(boxes_->Count(), 1u);
}

// --- Quit ---

TEST_F(ProjectCommands, QuitCancelledKeepsTheProjectAndRestoresTheStartupPrinter)
{
    MDIForm1& m = Main();
    G.StartupPrinter = "Office";
    m.Combo1.AddItem("Office");
    m.Combo1.AddItem("Lab");
    // A printer other than the startup one is selected, so that putting "Office" back is visible.
    m.Combo1.Text("Lab");
    AnswerNewProjectDialog({SimpleCover});
    m.newprj_Click();
    G.ProjectModified = -1;
    boxes_->Answer(rt::vbCancel);
    m.quit_Click();
    EXPECT_EQ(ended_, 0);
    EXPECT_TRUE(m.IsLoaded());
    EXPECT_EQ(OpenKinds(), (std::vector<int>{SimpleCover}));
    // The printer is restored even though the user then cancels and the program goes on.
    EXPECT_EQ(m.Combo1.Text(), "Office");
}

// The project is unmodified, so Quit runs straight through; its sheets and the main window must be
// unloaded and the end reported once.
TEST_F(ProjectCommands, QuitUnloadsEveryWindowAndEndsTheProgram)
{
    MDIForm1& m = Main();
    AnswerNewProjectDialog({SimpleCover, InsideCover});
    m.newprj_Click();
    ASSERT_EQ(OpenKinds().size(), 2u);
    G.BlockSheetClose = -1;   // as after a sheet's activation: Quit closes them anyway
    m.quit_Click();
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(OpenKinds().empty());
    EXPECT_FALSE(m.IsLoaded());
    EXPECT_EQ(boxes_->Count(), 0u);
}

// The title bar's close button is the user's Quit, save question included.
TEST_F(ProjectCommands, CloseButtonRunsQuit)
{
    MDIForm1& m = Main();
    G.ProjectFile = Path("projects/open.prj");
    G.ProjectModified = -1;
    boxes_->Answer(rt::vbCancel);
    m.Window()->close();
    // Waits for the result instead of checking at once, so the test holds whether Quit runs inside
    // close() or later from the event loop.
    ASSERT_TRUE(wait_until([&] { return boxes_->Count() == 1; }));
    EXPECT_TRUE(m.IsLoaded());
    EXPECT_EQ(ended_, 0);

    // The cancelled close left the window open, so the same button can be pressed again, this time
    // with No.
    boxes_->Answer(rt::vbNo);
    m.Window()->close();
    ASSERT_TRUE(wait_until([&] { return ended_ == 1; }));
    EXPECT_FALSE(m.IsLoaded());
    // No discards the changes: the program ends and nothing is written under the project's name.
    EXPECT_TRUE(Contents(Path("projects/open.prj")).empty());
}

} // namespace
