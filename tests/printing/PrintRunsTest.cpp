// The print commands of the main window: the copies dialog step and its warning, the current sheet
// in copies, the chosen kinds and the whole project with their jobs, pages and advancing fields,
// and what happens when something else runs during their waits: a second print command, the sheet
// being printed closed, the main window's close button. Jobs are read from the PDFs the printer
// writes, one file per job, and from the test command's CUPS queues.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printing/Form1.h"
#include "printing/SELPFRM.h"
#include "printing/PrintFixture.h"
#include "support/FixedPrinters.h"

namespace {

using namespace print_test;

// The sheets' surfaces, one colour per kind, so a printed page tells which sheets it holds.
struct KindColour {
    int kind;
    char letter;
    int32_t number;   // red in the lowest byte
    QColor colour;
};
const KindColour Colours[] = {
    {SimpleCover, 'S', 0x0000FF, QColor(255, 0, 0)},   {DoubleCover, 'D', 0x00A000, QColor(0, 160, 0)},
    {InsideCover, 'I', 0xFF0000, QColor(0, 0, 255)},   {CdRomLabel, 'C', 0x00C8FF, QColor(255, 200, 0)},
    {PaperJacket, 'J', 0xFF00FF, QColor(255, 0, 255)},
};

// A person at the print dialogs: the printer dialog answered from a script (then with OK on the
// copies given), every CD-label destination dialog with OK on one destination. Each showing
// is counted.
struct Form1Answer {
    std::string copies = "1";
    bool cancel = false;
    std::string printer;   // chosen in the box first, when given
};

class PrintRuns : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        G.Messages[Msg::CopiesDifferFromValues] = "Copies and values differ";
        G.Messages[Msg::SaveChangesTitle] = "Kestrova question";
        Main().EndProgram = [this] { ++ended_; };
        scope_ = std::make_unique<QObject>();
        // Every turn of the event loop: the dialogs answered, a job written moved aside, the
        // test's own action tried.
        auto* timer = new QTimer(scope_.get());
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [this] { Turn(); });
        timer->start();
    }

    void TearDown() override
    {
        scope_.reset();
        PrintTest::TearDown();
    }

    // The next printer dialog's answer; without one it gets OK on `copies_`.
    void Answer(Form1Answer a) { form1Script_.push_back(std::move(a)); }

    // Runs once, in the first turn of the event loop in which `when` holds.
    void During(std::function<bool()> when, std::function<void()> action)
    {
        when_ = std::move(when);
        action_ = std::move(action);
    }

    // Runs a command and collects the jobs it wrote.
    void Run(void (MDIForm1::*command)())
    {
        (Main().*command)();
        MoveJobAside();
        EXPECT_FALSE(plat::ThePrinter().JobOpen()) << "every job is ended";
    }

    // Chooses a menu or pop-up entry and collects the jobs its command wrote.
    void Choose(rt::Menu& entry)
    {
        ASSERT_TRUE(entry.Choose()) << entry.Name() << " can be chosen";
        MoveJobAside();
    }

    // A sheet of `kind` in its colour.
    PictFold& Sheet(int kind)
    {
        for (const KindColour& k : Colours)
            if (k.kind == kind)
                return ColouredSheet(kind, k.number);
        return Build(kind, 1);
    }

    // The sheets on each page of a job: their letters, pages parted by '|'.
    static std::string Pages(const std::string& pdf)
    {
        std::string out;
        const size_t pages = PdfPageSizes(pdf).size();
        for (size_t p = 1; p <= pages; ++p) {
            if (p > 1)
                out += '|';
            const QImage page = RenderPdfPage(pdf, int(p), 20);
            for (const KindColour& k : Colours)
                if (ColourBox(page, k.colour).isValid())
                    out += k.letter;
        }
        return out;
    }

    std::string JobsPages()
    {
        std::string out;
        for (const std::string& job : jobs_)
            out += (out.empty() ? "" : " / ") + Pages(job);
        return out;
    }

    std::vector<std::string> jobs_;   // the PDFs of the jobs written, in order
    int form1Shown_ = 0, cdShown_ = 0, ended_ = 0;
    std::string copies_ = "1";
    int cdEntry_ = 0;   // the destination chosen for every CD label
    int16_t selection_ = 0;   // the kinds ticked in the print-selection dialog before its OK

private:
    void Turn()
    {
        MoveJobAside();
        QWidget* modal = QApplication::activeModalWidget();
        if (Form1* dlg = rt::LoadedDefault<Form1>(); dlg && modal && modal == dlg->Window() && modal->isVisible()) {
            ++form1Shown_;
            Form1Answer a;
            a.copies = copies_;
            if (!form1Script_.empty()) {
                a = form1Script_.front();
                form1Script_.pop_front();
            }
            for (int i = 0; !a.printer.empty() && i < dlg->Combo1.ListCount(); ++i)
                if (dlg->Combo1.List(i) == a.printer)
                    dlg->Combo1.ListIndex(i);
            dlg->Text1.Text(a.copies);
            (a.cancel ? dlg->Command2 : dlg->Command1).Press();
        } else if (CDCHOOSE* cd = rt::LoadedDefault<CDCHOOSE>(); cd && modal && modal == cd->Window() && modal->isVisible()) {
            ++cdShown_;
            cd->List1.ListIndex(cdEntry_);
            cd->Command1.Press();
        } else if (SELPFRM* sel = rt::LoadedDefault<SELPFRM>(); sel && modal && modal == sel->Window() && modal->isVisible()) {
            const auto tick = [this](rt::CheckBox& box, int bit) {
                if (box.Enabled())
                    box.Value((selection_ & bit) ? rt::vbChecked : rt::vbUnchecked);
            };
            tick(sel->Check1, 1);
            tick(sel->Check4, 2);
            tick(sel->Check2, 4);
            tick(sel->Check3, 8);
            sel->Command1.Press();
        }
        if (when_ && when_()) {
            when_ = nullptr;
            action_();
        }
    }

    // A job's PDF, once written, moves to a file of its own.
    void MoveJobAside()
    {
        const QString written = QString::fromStdString(pdf_);
        if (!QFile::exists(written))
            return;
        const QString kept = dir_.filePath(QStringLiteral("job%1.pdf").arg(jobs_.size() + 1));
        ASSERT_TRUE(QFile::rename(written, kept));
        jobs_.push_back(kept.toStdString());
    }

    std::unique_ptr<QObject> scope_;
    std::deque<Form1Answer> form1Script_;
    std::function<bool()> when_;
    std::function<void()> action_;
};

// ---- the copies dialog step ----

struct HowManyCase {
    const char* name;
    std::vector<const char*> lists;   // the character fields' lists in index order; "" none, "?" missing
    const char* copies;
    const char* warning;              // empty: none
};

void PrintTo(const HowManyCase& c, std::ostream* os) { *os << c.name; }

class HowManyWarning : public PrintRuns, public ::testing::WithParamInterface<HowManyCase> {};

// Only the last character field's list is counted, by its values that are not empty.
TEST_P(HowManyWarning, ComparesTheCopiesWithTheLastList)
{
    const HowManyCase& c = GetParam();
    for (size_t i = 0; i < c.lists.size(); ++i) {
        const std::string list = c.lists[i];
        std::string path;
        if (list == "?")
            path = MissingFile("missing.txt");
        else if (!list.empty()) {
            path = dir_.filePath(QStringLiteral("list%1.txt").arg(i + 1)).toStdString();
            WriteBytes(path, list);
        }
        sheet_test::PutObject(ObjectArray::FCHAR, int(i) + 1, SimpleCover, 0, 0, 0, "x");
        G.CharFieldRecs.Find(int(i) + 1)->ListFile = path;
    }
    copies_ = c.copies;
    Main().HowMany();
    EXPECT_EQ(form1Shown_, 1);
    const std::string want = c.warning;
    if (want.empty()) {
        EXPECT_EQ(boxes_->Count(), 0u) << boxes_->Last().Text;
        return;
    }
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Text, want);
    EXPECT_EQ(boxes_->Last().Title, "Kestrova question");
    EXPECT_EQ(boxes_->Last().Icon, rt::vbInformation);
}

const char* const TenValues = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n";

INSTANTIATE_TEST_SUITE_P(
    Lists, HowManyWarning,
    ::testing::Values(HowManyCase{"no_character_field", {}, "3", ""},
                      HowManyCase{"three_copies_of_ten_values", {TenValues}, "3", "Copies and values differ ( 3/ 10)"},
                      HowManyCase{"as_many_copies_as_values", {TenValues}, "10", ""},
                      HowManyCase{"empty_values_not_counted", {"a\n\nb\n"}, "3", "Copies and values differ ( 3/ 2)"},
                      HowManyCase{"the_last_field_without_a_list", {TenValues, ""}, "3", ""},
                      HowManyCase{"only_the_last_list_counts", {TenValues, "a\nb\nc\n"}, "3", ""},
                      HowManyCase{"a_list_that_cannot_be_read", {"?"}, "3", ""},
                      HowManyCase{"no_copies", {TenValues}, "abc", ""}),
    [](const ::testing::TestParamInfo<HowManyCase>& info) { return std::string(info.param.name); });

// ---- the current sheet ----

TEST_F(PrintRuns, TheCurrentSheetPrintsEachCopyOnAPageOfItsOwnInOneJob)
{
    sheet_test::PutObject(ObjectArray::FNUM, 1, SimpleCover, 600, 600);
    Sheet(SimpleCover);
    copies_ = "4";
    Run(&MDIForm1::curprt);
    ASSERT_EQ(jobs_.size(), 1u);
    EXPECT_EQ(Pages(jobs_[0]), "S|S|S|S");
    EXPECT_EQ(G.CopyCount, 4);
    EXPECT_EQ(PictFold::SheetOfKind(SimpleCover)->FNUM(1)->Caption(), "01") << "no field advances";
    EXPECT_EQ(Main().Combo1.ListIndex(), -1);
    EXPECT_EQ(Main().Combo1.Text(), "Office");
}

TEST_F(PrintRuns, TheCurrentCdLabelAsksForItsDestinationForEveryCopy)
{
    Sheet(SimpleCover);
    Sheet(CdRomLabel);
    copies_ = "2";
    Run(&MDIForm1::curprt);
    EXPECT_EQ(cdShown_, 2);
    ASSERT_EQ(jobs_.size(), 1u);
    EXPECT_EQ(Pages(jobs_[0]), "C|C");
}

TEST_F(PrintRuns, NoCopiesPrintNothing)
{
    Sheet(SimpleCover);
    G.PrintMask = 4;
    for (const char* copies : {"0", "abc", "40000"})
        for (void (MDIForm1::*command)() : {&MDIForm1::curprt, &MDIForm1::PrintSelected, &MDIForm1::PrintProj}) {
            copies_ = copies;
            Run(command);
        }
    EXPECT_EQ(form1Shown_, 9);
    EXPECT_TRUE(jobs_.empty());
}

// On a real queue: the copies of the current sheet are one job of as many pages.
TEST_F(PrintRuns, TheCurrentSheetsCopiesLandOnAQueueAsOneJob)
{
    REQUIRE_TEST_QUEUES(queues);
    plat::ThePrinter().PrintToQueue(queues[1]);
    plat::ThePrinter().SetJobTitle("kestrova-current-sheet");
    Sheet(SimpleCover);
    copies_ = "4";
    Run(&MDIForm1::curprt);
    const std::string pdf = WaitForJobPdf(queues[1], plat::ThePrinter().LastJobId());
    ASSERT_FALSE(pdf.empty());
    const std::vector<PdfPageSize> pages = PdfPageSizes(pdf);
    ASSERT_EQ(pages.size(), 4u);
    for (const PdfPageSize& p : pages)
        EXPECT_FALSE(p.landscape());
}

// ---- the chosen kinds ----

struct MaskCase {
    int16_t mask;
    const char* pages;   // "" nothing printed
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << "mask " << c.mask; }

class PrintSelectedMasks : public PrintRuns, public ::testing::WithParamInterface<MaskCase> {};

// A project of a simple cover, a double cover, an inside cover and a CD label: each mask prints
// its kinds in the order of its steps (a simple cover leaves its page open for what comes next).
TEST_P(PrintSelectedMasks, PrintTheirKindsInTheirOrder)
{
    for (int kind : {SimpleCover, DoubleCover, InsideCover, CdRomLabel})
        Sheet(kind);
    G.PrintMask = GetParam().mask;
    Run(&MDIForm1::PrintSelected);
    const std::string want = GetParam().pages;
    EXPECT_EQ(JobsPages(), want);
    EXPECT_EQ(jobs_.size(), want.empty() ? 0u : 1u);
    EXPECT_EQ(G.PrintMask, GetParam().mask);
}

INSTANTIATE_TEST_SUITE_P(Masks, PrintSelectedMasks,
                         ::testing::Values(MaskCase{1, "D"}, MaskCase{2, "C"}, MaskCase{3, "D|C"}, MaskCase{4, "S"},
                                           MaskCase{5, ""}, MaskCase{6, "C|S"}, MaskCase{8, "I"},
                                           MaskCase{9, "D|I"}, MaskCase{10, "C|I"}, MaskCase{11, "D|C|I"},
                                           MaskCase{12, "SI"}, MaskCase{14, "C|SI"}, MaskCase{18, ""}));

TEST_F(PrintRuns, PrintSelectedOfAPaperJacketPrintsItByItsOwnBit)
{
    Sheet(PaperJacket);
    ASSERT_EQ(G.PrintMask, 16);
    Run(&MDIForm1::PrintSelected);
    EXPECT_EQ(JobsPages(), "J");
}

// Every copy a job of its own; each sheet's fields advance once it is printed, so the next copy
// carries the next values.
TEST_F(PrintRuns, PrintSelectedAdvancesEachSheetsFieldsAfterItAndSendsACopyPerJob)
{
    const std::string list = dir_.filePath(QStringLiteral("titles.txt")).toStdString();
    WriteBytes(list, "alpha\nbeta\ngamma\n");
    sheet_test::PutObject(ObjectArray::FCHAR, 1, SimpleCover, 600, 2000, 0, list);
    G.CharFieldRecs.Find(1)->Caption = "alpha";
    sheet_test::PutObject(ObjectArray::FNUM, 1, SimpleCover, 600, 600);
    sheet_test::PutObject(ObjectArray::FNUM, 2, CdRomLabel, 1500, 1500);
    Sheet(SimpleCover);
    Sheet(CdRomLabel);
    G.PrintMask = 6;
    copies_ = "2";
    Run(&MDIForm1::PrintSelected);
    EXPECT_EQ(cdShown_, 2);
    ASSERT_EQ(jobs_.size(), 2u);
    EXPECT_EQ(JobsPages(), "C|S / C|S");
    for (int copy : {0, 1}) {
        const std::string text = PdfText(jobs_[size_t(copy)]);
        EXPECT_NE(text.find(copy == 0 ? "alpha" : "beta"), std::string::npos) << text;
        EXPECT_NE(text.find(copy == 0 ? "01" : "02"), std::string::npos) << text;
        EXPECT_EQ(text.find(copy == 0 ? "02" : "01"), std::string::npos) << "each sheet counts its own: " << text;
    }
    EXPECT_EQ(PictFold::SheetOfKind(SimpleCover)->FNUM(1)->Caption(), "03");
    EXPECT_EQ(G.NumFieldRecs.Find(1)->Value, 1) << "the records keep their numbers";
}

// ---- the whole project ----

struct ProjectCase {
    const char* name;
    std::vector<int> kinds;
    const char* pages;
};

void PrintTo(const ProjectCase& c, std::ostream* os) { *os << c.name; }

class PrintProjectKinds : public PrintRuns, public ::testing::WithParamInterface<ProjectCase> {};

TEST_P(PrintProjectKinds, PrintsEverySheetInItsPlace)
{
    for (int kind : GetParam().kinds)
        Sheet(kind);
    Run(&MDIForm1::PrintProj);
    EXPECT_EQ(JobsPages(), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Projects, PrintProjectKinds,
    ::testing::Values(ProjectCase{"simple_inside_and_cd", {CdRomLabel, InsideCover, SimpleCover}, "SI|C"},
                      ProjectCase{"double_and_inside", {DoubleCover, InsideCover}, "D|I"},
                      ProjectCase{"jacket_and_cd", {PaperJacket, CdRomLabel}, "J|C"}),
    [](const ::testing::TestParamInfo<ProjectCase>& info) { return std::string(info.param.name); });

// Only the CD label marked: no dialog before the run, one copy, the dialog before the label.
TEST_F(PrintRuns, PrintProjectOfTheCdLabelAloneAsksOnlyBeforeTheLabel)
{
    Sheet(SimpleCover);
    Sheet(CdRomLabel);
    G.PrintMask = 2;
    copies_ = "3";
    Run(&MDIForm1::PrintProj);
    EXPECT_EQ(form1Shown_, 1);
    EXPECT_EQ(cdShown_, 1);
    EXPECT_EQ(JobsPages(), "C");
}

// Every field with a list shows its own list's item for the copy, its last once the list ends.
TEST_F(PrintRuns, PrintProjectShowsEachFieldTheItemOfItsOwnListForTheCopy)
{
    const std::string two = dir_.filePath(QStringLiteral("two.txt")).toStdString();
    const std::string three = dir_.filePath(QStringLiteral("three.txt")).toStdString();
    WriteBytes(two, "alpha\nbeta\n");
    WriteBytes(three, "red,green,blue\n");
    sheet_test::PutObject(ObjectArray::FCHAR, 1, SimpleCover, 600, 600, 0, two);
    sheet_test::PutObject(ObjectArray::FCHAR, 2, InsideCover, 600, 600, 0, three);
    sheet_test::PutObject(ObjectArray::FCHAR, 3, InsideCover, 600, 1500, 0, MissingFile("gone.txt"));
    Sheet(SimpleCover);
    Sheet(InsideCover);
    copies_ = "3";
    Run(&MDIForm1::PrintProj);
    ASSERT_EQ(jobs_.size(), 3u);
    const char* const want[][2] = {{"alpha", "red"}, {"beta", "green"}, {"beta", "blue"}};
    for (size_t copy = 0; copy < 3; ++copy) {
        const std::string text = PdfText(jobs_[copy]);
        for (const char* word : want[copy])
            EXPECT_NE(text.find(word), std::string::npos) << "copy " << copy + 1 << ": " << text;
        EXPECT_NE(text.find("Object 3"), std::string::npos) << "an unreadable list leaves its field";
    }
    EXPECT_EQ(G.CharFieldRecs.Find(1)->Caption, "Object 1") << "the records keep their values";
}

// The numbers count on from what the fields show, not from the stored Value.
TEST_F(PrintRuns, PrintProjectCountsOnFromTheNumberShown)
{
    sheet_test::PutObject(ObjectArray::FNUM, 1, SimpleCover, 600, 600);
    G.NumFieldRecs.Find(1)->Digits = 3;
    PictFold& sheet = Sheet(SimpleCover);
    sheet.FNUM_Click(1);
    for (int i = 0; i < 4; ++i)
        rt::Default<PictFold>().Plusun(Main());
    ASSERT_EQ(sheet.FNUM(1)->Caption(), "005");
    copies_ = "3";
    Run(&MDIForm1::PrintProj);
    ASSERT_EQ(jobs_.size(), 3u);
    for (size_t copy = 0; copy < 3; ++copy) {
        const std::string text = PdfText(jobs_[copy]);
        EXPECT_NE(text.find("00" + std::to_string(copy + 5)), std::string::npos) << "copy " << copy + 1 << ": " << text;
    }
    EXPECT_EQ(G.NumFieldRecs.Find(1)->Value, 8);
    EXPECT_EQ(sheet.FNUM(1)->Caption(), "008");
    EXPECT_EQ(G.NumText, "008");
}

TEST_F(PrintRuns, PrintProjectHoldsANumberAtItsLargest)
{
    sheet_test::PutObject(ObjectArray::FNUM, 1, SimpleCover, 600, 600);
    G.NumFieldRecs.Find(1)->Value = 32766;
    PictFold& sheet = Sheet(SimpleCover);
    ASSERT_EQ(sheet.FNUM(1)->Caption(), "32766");
    copies_ = "3";
    Run(&MDIForm1::PrintProj);
    ASSERT_EQ(jobs_.size(), 3u);
    EXPECT_NE(PdfText(jobs_[2]).find("32767"), std::string::npos);
    EXPECT_EQ(G.NumFieldRecs.Find(1)->Value, 32767);
    EXPECT_EQ(sheet.FNUM(1)->Caption(), "32767");
}

// Cancel before a label leaves that copy's label out; a printer chosen there still becomes the
// program's, and the pages placed before the choice go to the printer they were placed for.
TEST_F(PrintRuns, PrintProjectLeavesOutALabelCancelledBeforeIt)
{
    printers_->names = {"Office", "Lab"};
    Sheet(SimpleCover);
    Sheet(CdRomLabel);
    Answer({"2"});
    Answer({"1", true, "Lab"});
    Answer({"1"});
    cdEntry_ = 1;
    Run(&MDIForm1::PrintProj);
    EXPECT_EQ(form1Shown_, 3);
    EXPECT_EQ(cdShown_, 1);
    EXPECT_EQ(plat::Printers().CurrentPrinter(), "Lab");
    // Copy 1: its simple cover, sent when Lab was chosen; copy 2: the cover with the label on its
    // page.
    EXPECT_EQ(JobsPages(), "S / SC");
}

// On the real queues: the labels go to the queue chosen before them, the covers placed before
// that choice to the one they were placed for; the system's default stays.
TEST_F(PrintRuns, PrintProjectSendsTheLabelsToThePrinterChosenForThem)
{
    REQUIRE_TEST_QUEUES(queues);
    plat::SetPrinterService(nullptr);
    plat::ThePrinter().PrintToQueue();
    // Tests running beside this one print on the same queues: its jobs are told by their title.
    const std::string title = "kestrova-project-" + std::to_string(QCoreApplication::applicationPid());
    plat::ThePrinter().SetJobTitle(title);
    Sheet(SimpleCover);
    Sheet(CdRomLabel);
    Answer({"1"});
    Answer({"1", false, queues[1]});
    Run(&MDIForm1::PrintProj);
    EXPECT_EQ(boxes_->Count(), 0u) << (boxes_->Count() ? boxes_->Last().Text : "");
    const std::vector<int> covers = JobIds(queues[0], title), labels = JobIds(queues[1], title);
    ASSERT_EQ(covers.size(), 1u);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(PdfPageSizes(WaitForJobPdf(queues[0], covers[0])).size(), 1u);
    EXPECT_EQ(PdfPageSizes(WaitForJobPdf(queues[1], labels[0])).size(), 1u);
    EXPECT_EQ(plat::Printers().DefaultPrinterName(), queues[0]);
}

// ---- a job that cannot be started or sent ----

TEST_F(PrintRuns, AJobThatCannotBeSentStopsTheRunWithOneMessage)
{
    NoSchedulerGuard noScheduler;
    plat::ThePrinter().PrintToQueue();
    Sheet(SimpleCover);
    copies_ = "3";
    Run(&MDIForm1::PrintProj);
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Text, plat::ThePrinter().LastError());
    EXPECT_FALSE(boxes_->Last().Text.empty());
    EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
    EXPECT_EQ(G.CopyIndex, 1) << "no copy after the one that failed";
}

TEST_F(PrintRuns, AJobThatCannotStartStopsEveryCommandWithOneMessage)
{
    testsupport::FixedPrintersGuard none;
    plat::ThePrinter().PrintToQueue();
    Sheet(SimpleCover);
    copies_ = "3";
    for (void (MDIForm1::*command)() : {&MDIForm1::curprt, &MDIForm1::PrintSelected, &MDIForm1::PrintProj}) {
        boxes_->Clear();
        Run(command);
        ASSERT_EQ(boxes_->Count(), 1u);
        EXPECT_EQ(boxes_->Last().Text, plat::ThePrinter().LastError());
    }
}

// ---- from the menu, the print button's pop-up ----

struct EntryCase {
    const char* name;
    rt::Menu MDIForm1::*entry;
    const char* jobs;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class PrintEntries : public PrintRuns, public ::testing::WithParamInterface<EntryCase> {};

// A simple and an inside cover, the inside cover active; Print Selected ticks the simple cover only.
TEST_P(PrintEntries, ReachTheirCommand)
{
    Sheet(SimpleCover);
    Sheet(InsideCover);
    selection_ = 4;
    Choose(Main().*GetParam().entry);
    EXPECT_EQ(JobsPages(), GetParam().jobs);
    EXPECT_EQ(form1Shown_, 1);
}

INSTANTIATE_TEST_SUITE_P(Menus, PrintEntries,
                         ::testing::Values(EntryCase{"imprime", &MDIForm1::imprime, "I"},
                                           EntryCase{"MPCS", &MDIForm1::MPCS, "I"},
                                           EntryCase{"IMPPRJ", &MDIForm1::IMPPRJ, "SI"},
                                           EntryCase{"MPPRJ", &MDIForm1::MPPRJ, "SI"},
                                           EntryCase{"PRNSELECT", &MDIForm1::PRNSELECT, "S"},
                                           EntryCase{"MFPrnSelect", &MDIForm1::MFPrnSelect, "S"}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// ---- while a run waits ----

// A project of a simple and an inside cover printed in two copies; during the inside cover's wait
// of the first copy, after the simple cover was placed:
struct MeanwhileCase {
    const char* name;
    void (*act)(MDIForm1&);
    const char* jobs;   // the pages sent
    int copies;         // copies begun
    bool quits;
};

void PrintTo(const MeanwhileCase& c, std::ostream* os) { *os << c.name; }

class PrintMeanwhile : public PrintRuns, public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(PrintMeanwhile, TheRunGoesOnOrStopsSendingWhatItPlaced)
{
    const MeanwhileCase& c = GetParam();
    sheet_test::PutObject(ObjectArray::FNUM, 1, SimpleCover, 600, 600);
    Sheet(SimpleCover);
    PictFold& inside = Sheet(InsideCover);
    G.ProjectModified = 0;
    copies_ = "2";
    During([&inside] { return plat::ThePrinter().JobOpen() && PictFold::ActiveSheet(TheMDIForm1()) == &inside; },
           [this, &c] { c.act(Main()); });
    Run(&MDIForm1::PrintProj);
    EXPECT_EQ(JobsPages(), c.jobs);
    EXPECT_EQ(G.CopyIndex, c.copies);
    if (!c.quits)
        EXPECT_EQ(G.NumFieldRecs.Find(1)->Value, c.copies == 2 ? 3 : 1) << "a stopped copy counts nothing on";
    EXPECT_EQ(form1Shown_, 1) << "the command given meanwhile showed no dialog";
    EXPECT_EQ(boxes_->Count(), 0u);
    EXPECT_EQ(ended_, c.quits ? 1 : 0);
    EXPECT_EQ(Main().IsLoaded(), !c.quits) << "nothing loads the main window afresh";
}

INSTANTIATE_TEST_SUITE_P(
    Events, PrintMeanwhile,
    ::testing::Values(MeanwhileCase{"another_print_command",
                                    [](MDIForm1& m) {
                                        m.curprt();
                                        m.PrintSelected();
                                        m.PrintProj();
                                    },
                                    "SI / SI", 2, false},
                      MeanwhileCase{"the_sheet_closed",
                                    [](MDIForm1& m) {
                                        G.BlockSheetClose = 0;
                                        PictFold::ActiveSheet(m)->Unload();
                                    },
                                    "S", 1, false},
                      MeanwhileCase{"the_main_window_closed", [](MDIForm1& m) { m.Window()->close(); }, "S", 1, true}),
    [](const ::testing::TestParamInfo<MeanwhileCase>& info) { return std::string(info.param.name); });

}  // namespace
