// Printers: the real list over the private CUPS server the test command starts, and a machine with
// no printer at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/Printers.h"
#include "support/FixedPrinters.h"
#include "support/FreshProcess.h"
#include "support/PrintQueues.h"

namespace {

bool Contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

TEST(PrintersCups, ListsTheQueuesAndTheDefault)
{
    REQUIRE_TEST_QUEUES(queues);
    plat::SetPrinterService(nullptr);
    plat::PrinterService& printers = plat::Printers();
    const std::vector<std::string> names = printers.PrinterNames();
    for (const std::string& q : queues)
        EXPECT_TRUE(Contains(names, q)) << q;
    // The test command makes the first queue the server's default.
    EXPECT_EQ(printers.DefaultPrinterName(), queues[0]);
    EXPECT_EQ(printers.CurrentPrinter(), queues[0]);
}

TEST(PrintersCups, ChoiceIsTheProgramsOwnAndLeavesTheDefault)
{
    REQUIRE_TEST_QUEUES(queues);
    plat::SetPrinterService(nullptr);
    plat::PrinterService& printers = plat::Printers();
    EXPECT_TRUE(printers.SetCurrentPrinter(queues[1]));
    EXPECT_EQ(printers.CurrentPrinter(), queues[1]);
    EXPECT_FALSE(printers.SetCurrentPrinter("No such queue"));
    EXPECT_EQ(printers.CurrentPrinter(), queues[1]);
    EXPECT_EQ(printers.DefaultPrinterName(), queues[0]);
    EXPECT_EQ(QPrinterInfo::defaultPrinterName().toStdString(), queues[0]);
}

std::vector<std::string> QtNames()
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

// The list is the one Qt's print support gives, so that the names are those Qt takes when the
// program prints: an instance of the user's options as "queue/instance", the default among them;
// and the start-up question on its worker thread gives the same list. libcups reads the user's
// options from the HOME each thread starts with, so this runs in a process of its own with a HOME
// whose options make an instance the default.
TEST(PrintersCups, ListIsQtsWithInstancesAndTheWorkerGivesTheSame)
{
    REQUIRE_TEST_QUEUES(queues);
    const std::string instance = queues[1] + "/kestrova";
    if (!InFreshProcess()) {
        QTemporaryDir home;
        ASSERT_TRUE(QDir(home.path()).mkpath(".cups"));
        QFile options(home.filePath(".cups/lpoptions"));
        ASSERT_TRUE(options.open(QIODevice::WriteOnly));
        options.write(QByteArray::fromStdString("Dest " + instance + " copies=2\nDefault " + instance + "\n"));
        options.close();
        RunInFreshProcess({{"HOME", home.path().toStdString()}});
        return;
    }
    plat::SetPrinterService(nullptr);
    plat::PrinterService& printers = plat::Printers();
    const std::vector<std::string> names = printers.PrinterNames();
    EXPECT_TRUE(Contains(names, instance));
    EXPECT_TRUE(names == QtNames());
    EXPECT_EQ(printers.DefaultPrinterName(), instance);
    EXPECT_EQ(printers.DefaultPrinterName(), QPrinterInfo::defaultPrinterName().toStdString());

    plat::StartPrinterQuery();
    plat::PrinterAnswer answer;
    std::optional<plat::PrinterList> got;
    answer.Await([&got](const plat::PrinterList& list) { got = list; });
    ASSERT_TRUE(QTest::qWaitFor([&got] { return got.has_value(); }, 30000));
    EXPECT_TRUE(got->Names == names);
    EXPECT_EQ(got->Default, instance);
}

// The queue is real: a page printed on it lands as a PDF in the folder the test command named.
TEST(PrintersCups, APrintedPageLandsInThePdfFolder)
{
    REQUIRE_TEST_QUEUES(queues);
    const char* pdfDir = std::getenv("KESTROVA_TEST_PDF_DIR");
    ASSERT_NE(pdfDir, nullptr);
    const QString doc = QStringLiteral("kt") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    {
        QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(queues[1])), QPrinter::HighResolution);
        printer.setDocName(doc);
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        painter.drawText(QPointF(200, 200), QStringLiteral("Kestrova"));
        ASSERT_TRUE(painter.end());
    }
    // cups-pdf makes the file empty first and fills it when the job is done.
    QElapsedTimer waited;
    waited.start();
    qint64 size = 0;
    while (waited.elapsed() < 60000) {
        const QFileInfoList found = QDir(QString::fromUtf8(pdfDir)).entryInfoList({doc + "*.pdf"}, QDir::Files);
        if (!found.isEmpty() && found.first().size() > 0) {
            QThread::msleep(200);
            size = found.first().size();
            break;
        }
        QThread::msleep(50);
    }
    EXPECT_GT(size, 0) << "no PDF for " << doc.toStdString() << " in " << pdfDir;
}

// What the program's own choice resolves to, from the list the system gives.
struct ChoiceCase {
    const char* name;
    std::vector<std::string> printers;
    std::string systemDefault;
    std::string choose;     // "" chooses nothing
    bool accepted;
    std::string current;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class PrinterChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PrinterChoice, ResolvesFromTheList)
{
    const ChoiceCase& c = GetParam();
    testsupport::FixedPrintersGuard printers(c.printers, c.systemDefault);
    if (!c.choose.empty()) {
        EXPECT_EQ(printers->SetCurrentPrinter(c.choose), c.accepted);
    }
    EXPECT_EQ(plat::Printers().CurrentPrinter(), c.current);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterChoice,
    testing::Values(
        ChoiceCase{"NoPrinterAtAll", {}, "", "", false, ""},
        ChoiceCase{"NoPrinterRefusesAChoice", {}, "", "Laser", false, ""},
        ChoiceCase{"DefaultWhenNothingChosen", {"A", "B", "C"}, "B", "", false, "B"},
        ChoiceCase{"ChosenOverDefault", {"A", "B", "C"}, "B", "C", true, "C"},
        ChoiceCase{"UnknownNameKeepsDefault", {"A", "B"}, "B", "Z", false, "B"},
        ChoiceCase{"DefaultNotInstalledGivesFirst", {"A", "B"}, "Gone", "", false, "A"},
        ChoiceCase{"EmptyDeviceNameSkipped", {"", "B"}, "", "", false, "B"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A chosen printer that is taken off the system no longer counts; the choice comes back with it.
TEST(PrinterChoiceFollowsTheList, RemovedPrinterFallsBack)
{
    testsupport::FixedPrintersGuard printers({"A", "B"}, "A");
    ASSERT_TRUE(printers->SetCurrentPrinter("B"));
    printers->names = {"A"};
    EXPECT_EQ(plat::Printers().CurrentPrinter(), "A");
    printers->names = {"A", "B"};
    EXPECT_EQ(plat::Printers().CurrentPrinter(), "B");
}
