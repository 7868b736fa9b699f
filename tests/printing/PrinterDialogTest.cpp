// The printer and copies dialog: the copies read from its box, Cancel and the close button, the
// choices kept from one showing to the next, and a printer chosen there becoming the program's
// printer (the pages already placed going to the one before) while the system's default printer
// stays as it is, on the real queues.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "platform/Printer.h"
#include "platform/Printers.h"
#include "printing/Form1.h"
#include "runtime/Form.h"
#include "support/FakeMsgBox.h"
#include "support/FakeScreen.h"
#include "support/FixedPrinters.h"
#include "support/Modal.h"
#include "support/PrintQueues.h"

namespace {

class PrinterDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetShared();
        G.Messages[Msg::ProgramTitle] = "Kestrova messages";
        G.DialogLeft = 1200;
        G.DialogTop = 600;
    }
    void TearDown() override { rt::ResetForms(); }

    // Shows the dialog modally, as the print commands do, and lets `act` answer it.
    static void ShowAndAnswer(std::function<void(Form1&, QWidget*)> act)
    {
        Form1& dlg = rt::Default<Form1>();
        show_modal_answering(dlg, act);
        EXPECT_TRUE(dlg.IsLoaded()) << "the dialog is only hidden";
        EXPECT_FALSE(dlg.Visible());
    }

    static int IndexOf(Form1& dlg, const std::string& name)
    {
        for (int i = 0; i < dlg.Combo1.ListCount(); ++i)
            if (dlg.Combo1.List(i) == name)
                return i;
        return -1;
    }

    FakeScreenGuard screen_;
    FakeMsgBoxGuard boxes_;
};

struct CopiesCase {
    const char* typed;
    int16_t copies;
};

void PrintTo(const CopiesCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class PrinterDialogCopies : public PrinterDialog, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(PrinterDialogCopies, OkReadsTheNumberTheBoxStartsWith)
{
    testsupport::FixedPrintersGuard printers({"Alpha"}, "Alpha");
    G.CopyCount = 7;   // the last run's count never survives a text that is no count
    ShowAndAnswer([](Form1& dlg, QWidget*) {
        dlg.Text1.Text(GetParam().typed);
        dlg.Command1.Press();
    });
    EXPECT_EQ(G.CopyCount, GetParam().copies);
}

INSTANTIATE_TEST_SUITE_P(Texts, PrinterDialogCopies,
                         ::testing::Values(CopiesCase{"1", 1}, CopiesCase{"2.5", 2}, CopiesCase{"3.5", 4},
                                           CopiesCase{"4abc", 4}, CopiesCase{"  12", 12}, CopiesCase{"abc", 0},
                                           CopiesCase{"", 0}, CopiesCase{"40000", 0}, CopiesCase{"32767", 32767}));

TEST_F(PrinterDialog, LoadListsThePrintersWithTheProgramsOwnChosen)
{
    testsupport::FixedPrintersGuard printers({"Alpha", "Beta", "Gamma"}, "Alpha");
    ASSERT_TRUE(plat::Printers().SetCurrentPrinter("Beta"));
    Form1& dlg = rt::Default<Form1>();
    ASSERT_EQ(dlg.Combo1.ListCount(), 3);
    EXPECT_EQ(dlg.Combo1.List(0), "Alpha");
    EXPECT_EQ(dlg.Combo1.List(2), "Gamma");
    EXPECT_EQ(dlg.Combo1.ListIndex(), 1);
    EXPECT_EQ(G.StartupPrinter, "Beta");
    EXPECT_EQ(dlg.Text1.Text(), "1");
    EXPECT_EQ(dlg.Caption(), "Printer");
    EXPECT_EQ(dlg.Left(), 1200);
    EXPECT_EQ(dlg.Top(), 600);
    EXPECT_EQ(plat::Printers().CurrentPrinter(), "Beta") << "selecting the entry at load is no choice";
}

// Cancel and the close button both give 0 copies; the dialog stays loaded and shows the printer
// and the copies of the time before.
TEST_F(PrinterDialog, CancelAndCloseGiveNoCopiesAndKeepTheChoices)
{
    testsupport::FixedPrintersGuard printers({"Alpha", "Beta"}, "Alpha");
    ShowAndAnswer([](Form1& dlg, QWidget*) {
        dlg.Combo1.ListIndex(IndexOf(dlg, "Beta"));
        dlg.Text1.Text("3");
        dlg.Command1.Press();
    });
    EXPECT_EQ(G.CopyCount, 3);
    EXPECT_EQ(plat::Printers().CurrentPrinter(), "Beta");

    ShowAndAnswer([](Form1& dlg, QWidget*) {
        EXPECT_EQ(dlg.Combo1.Text(), "Beta");
        EXPECT_EQ(dlg.Text1.Text(), "3");
        dlg.Command2.Press();
    });
    EXPECT_EQ(G.CopyCount, 0);

    G.CopyCount = 3;
    ShowAndAnswer([](Form1&, QWidget* window) { window->close(); });
    EXPECT_EQ(G.CopyCount, 0);
    Form1& dlg = rt::Default<Form1>();
    EXPECT_EQ(dlg.Text1.Text(), "3");
    EXPECT_EQ(dlg.Combo1.Text(), "Beta");
    EXPECT_EQ(boxes_->Count(), 0u);
}

// The scheduler is gone: the pages placed before the choice cannot be sent, and the choice says so.
TEST_F(PrinterDialog, AJobThatCannotBeSentIsReportedWhenThePrinterChanges)
{
    testsupport::FixedPrintersGuard printers({"Alpha", "Beta"}, "Alpha");
    NoSchedulerGuard noScheduler;
    plat::Printer& printer = plat::ThePrinter();
    ASSERT_TRUE(printer.Print("placed for Alpha"));
    ShowAndAnswer([](Form1& dlg, QWidget*) {
        dlg.Combo1.ListIndex(IndexOf(dlg, "Beta"));
        dlg.Command1.Press();
    });
    EXPECT_FALSE(printer.JobOpen());
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Text, printer.LastError());
    EXPECT_FALSE(boxes_->Last().Text.empty());
    EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
    EXPECT_EQ(plat::Printers().CurrentPrinter(), "Beta");
}

// On the real queues: the job open when the second queue is chosen goes to the first, the next job
// to the second, and neither the dialog nor the main window's printer box touches the default.
TEST_F(PrinterDialog, TheSecondQueueChosenWithAJobOpenSendsThatJobToTheFirst)
{
    REQUIRE_TEST_QUEUES(queues);
    plat::SetPrinterService(nullptr);
    ASSERT_TRUE(plat::Printers().SetCurrentPrinter(queues[0]));
    plat::Printer& printer = plat::ThePrinter();
    printer.SetJobTitle("kestrova-before-the-choice");
    ASSERT_TRUE(printer.Print("placed before the choice"));

    ShowAndAnswer([&queues](Form1& dlg, QWidget*) {
        const int second = IndexOf(dlg, queues[1]);
        ASSERT_GE(second, 0);
        dlg.Combo1.ListIndex(second);
        dlg.Command1.Press();
    });
    EXPECT_EQ(boxes_->Count(), 0u) << (boxes_->Count() ? boxes_->Last().Text : "");
    const int first = printer.LastJobId();
    ASSERT_GT(first, 0);
    EXPECT_TRUE(JobIsOnQueue(queues[0], first));
    EXPECT_FALSE(JobIsOnQueue(queues[1], first));
    EXPECT_EQ(plat::Printers().CurrentPrinter(), queues[1]);

    ASSERT_TRUE(printer.Print("placed after the choice"));
    ASSERT_TRUE(printer.EndDoc()) << printer.LastError();
    EXPECT_TRUE(JobIsOnQueue(queues[1], printer.LastJobId()));

    // The main window's box and its switch, as Quit uses them.
    MDIForm1& main = TheMDIForm1();
    main.Combo1.Clear();
    for (const std::string& q : queues)
        main.Combo1.AddItem(q);
    main.Combo1.ListIndex(0);
    EXPECT_EQ(plat::Printers().CurrentPrinter(), queues[0]);
    main.Combo1.ListIndex(1);
    EXPECT_EQ(plat::Printers().CurrentPrinter(), queues[1]);
    main.ChangePrinter();

    EXPECT_EQ(plat::Printers().DefaultPrinterName(), queues[0]);
    EXPECT_EQ(QPrinterInfo::defaultPrinterName().toStdString(), queues[0]);
    EXPECT_FALSE(QFile::exists(QDir::home().filePath(QStringLiteral(".cups/lpoptions"))));
}

}  // namespace
