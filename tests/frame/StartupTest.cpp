// Start-up as the main window's load runs it: the state it leaves, the printer list, the capture
// and scanner entries, the narrow-screen warning, the command line, and a second copy refused.
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/PrintCommands.h"
#include "dialogs/PICSELECT.h"
#include "frame/Creeprojet.h"
#include "frame/MainWindowFixture.h"
#include "platform/Scanner.h"
#include "platform/SingleInstance.h"
#include "runtime/MsgBox.h"
#include "support/FakeClock.h"
#include "support/NoScanners.h"
#include "support/Modal.h"

using namespace mainwindow_test;

namespace {

const std::string Prefix = "Kestrova    ";

class Startup : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The window comes fresh from its first load, as in the program; start-up reads the
        // message file itself.
        Main().Unload();
        G.Messages.fill({});
        boxes_->Clear();
        // The splash's two seconds pass at once: the clock runs a second ahead per millisecond.
        if (!connected_)
            QObject::connect(&fastClock_, &QTimer::timeout, [this] { clock_.clock().AdvanceMonotonic(1000); });
        connected_ = true;
        fastClock_.start(1);
        MDIForm1::RunStartupOnLoad = true;
        dialogShown_ = false;
    }
    void TearDown() override
    {
        fastClock_.stop();
        plat::ReleaseSingleInstance();
        MainWindowFixture::TearDown();
    }

    // Runs start-up with this command line; the new-project dialog, if it shows, is closed.
    void Start(std::vector<std::string> args = {})
    {
        std::vector<char*> argv;
        std::string program = "kestrova";
        argv.push_back(program.data());
        for (std::string& a : args)
            argv.push_back(a.data());
        MDIForm1::SetCommandLine(static_cast<int>(argv.size()), argv.data());
        if (expectDialog_)
            when_modal<QWidget>([this](QWidget*) {
                dialogShown_ = true;
                rt::Default<Creeprojet>().Unload();
            });
        Main().Load();
    }

    bool connected_ = false;
    bool expectDialog_ = true;
    bool dialogShown_ = false;
    FakeClockGuard clock_;
    QTimer fastClock_;
};

TEST_F(Startup, LeavesTheDesignedStatesWithItsOwnChanges)
{
    Start();
    plat::CountLocalScanners();   // Select source follows SANE's answer once it is in
    MDIForm1& m = Main();
    EXPECT_TRUE(dialogShown_);
    EXPECT_EQ(m.Window()->isVisible(), true);
    EXPECT_EQ(m.WindowState(), rt::vbMaximized);

    struct Entry {
        rt::Menu* menu;
        bool enabled;
    };
    const Entry entries[] = {
        {&m.Capture, false},   {&m.ScanSel, true},     {&m.PRTFNTCAT, true}, {&m.PRTPICCAT, true},
        {&m.imprime, false},   {&m.IMPPRJ, false},     {&m.PRNSELECT, false}, {&m.MFPrnSelect, false},
        {&m.savefilefirst, true}, {&m.saveas, false},  {&m.MCURPROJ, true},  {&m.Clipaste, false},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(e.menu->Enabled(), e.enabled ? -1 : 0) << e.menu->Name();
    EXPECT_EQ(m.SSCommand1.Enabled(), 0);
    EXPECT_EQ(m.Pasteobj.Enabled(), 0);
    EXPECT_EQ(m.SSCommand2.Enabled(), 0);
    EXPECT_EQ(m.SSPanel1.Visible(), 0);   // the dialog was closed: no project shows it
    EXPECT_FLOAT_EQ(m.Picture1.Left(), 265);
    EXPECT_FLOAT_EQ(m.Picture1.Top(), 7205);

    EXPECT_EQ(G.NudgeStep, 40);
    EXPECT_EQ(m.Stepping.Text(), "10");
    EXPECT_EQ(G.LayerToggleState, 1);
    EXPECT_EQ(G.EditLayer, 1);
    EXPECT_EQ(G.ProjectModified, 0);
    EXPECT_EQ(G.PrinterAvailable, 1);
    EXPECT_NE(G.MainHwnd, 0);
    EXPECT_FALSE(G.SettingsFile.empty());
    EXPECT_FALSE(G.FontsListFile.empty());
    EXPECT_EQ(G.ProjectFile, "Untitled.prj");
    EXPECT_EQ(m.Caption(), Prefix + "Untitled.prj");

    // Captioned from the shipped message file, the selector not left loaded.
    EXPECT_FALSE(G.Messages[37].empty());
    EXPECT_NE(m.MFile.Caption(), "");
    EXPECT_FALSE(m.newprj.ToolTipText().empty());
    EXPECT_FALSE(rt::Default<PICSELECT>().IsLoaded());

    // No Move and no Size; Close stays, and it runs Quit.
    const std::vector<std::string> system = m.SystemMenuItems();
    EXPECT_EQ(std::count(system.begin(), system.end(), "Move"), 0);
    EXPECT_EQ(std::count(system.begin(), system.end(), "Size"), 0);
    EXPECT_EQ(std::count(system.begin(), system.end(), "Close"), 1);
}

struct PrinterCase {
    const char* name;
    std::vector<std::string> printers;
    std::string defaultName;
    int selected;
    bool available;
};

void PrintTo(const PrinterCase& c, std::ostream* os) { *os << c.name; }

class StartupPrinters : public Startup, public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(StartupPrinters, FillThePrinterList)
{
    const PrinterCase& c = GetParam();
    printers_->names = c.printers;
    printers_->defaultName = c.defaultName;
    Start();
    MDIForm1& m = Main();
    ASSERT_EQ(m.Combo1.ListCount(), static_cast<int>(c.printers.size()));
    for (size_t i = 0; i < c.printers.size(); ++i)
        EXPECT_EQ(m.Combo1.List(static_cast<int>(i)), c.printers[i]);
    EXPECT_EQ(m.Combo1.ListIndex(), c.selected);
    EXPECT_EQ(G.StartupPrinter, c.defaultName);
    EXPECT_EQ(G.PrinterAvailable, c.available ? 1 : 0);
    EXPECT_EQ(m.PRTFNTCAT.Enabled(), c.available ? -1 : 0);
    EXPECT_EQ(m.imprime.Enabled(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StartupPrinters,
    ::testing::Values(PrinterCase{"three_second_default", {"Alpha", "Beta", "Gamma"}, "Beta", 1, true},
                      PrinterCase{"none", {}, "", -1, false},
                      PrinterCase{"default_not_listed", {"Alpha"}, "Elsewhere", -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Printers whose start-up question answers only when the test lets it, with a list of its own:
// what is asked of the service afterwards finds no printer at all.
class LatePrinters final : public testsupport::FixedPrinterService {
public:
    plat::PrinterList late;
    std::promise<void> gate;

    ~LatePrinters() override { Open(); }
    void Open()
    {
        if (!opened_)
            gate.set_value();
        opened_ = true;
    }
    std::function<plat::PrinterList()> ListOffThread() override
    {
        return [list = late, open = gate.get_future().share()] {
            open.wait();
            return list;
        };
    }

private:
    bool opened_ = false;
};

// Start-up does not wait for the printers: the printer box and the print commands take them when
// they arrive, and whatever sets the print commands before then takes start-up's list first.
TEST_F(Startup, PrintersArriveAfterStartupAndAreTakenBeforeAnythingNewer)
{
    auto owned = std::make_unique<LatePrinters>();
    LatePrinters& printers = *owned;
    printers.late = {{"Alpha", "Beta"}, "Beta"};
    auto previous = plat::SetPrinterService(std::move(owned));
    Start();
    MDIForm1& m = Main();
    EXPECT_TRUE(dialogShown_);
    EXPECT_EQ(m.Combo1.ListCount(), 0);
    EXPECT_EQ(m.PRTFNTCAT.Enabled(), 0);
    EXPECT_EQ(G.StartupPrinter, "");

    printers.Open();
    EnablePrintCommands();   // as a sheet becoming active does; the system has no printer by now
    ASSERT_EQ(m.Combo1.ListCount(), 2);
    EXPECT_EQ(m.Combo1.List(1), "Beta");
    EXPECT_EQ(m.Combo1.ListIndex(), 1);
    EXPECT_EQ(G.StartupPrinter, "Beta");
    EXPECT_EQ(G.PrinterAvailable, 0) << "the newer answer came last";
    EXPECT_EQ(m.PRTFNTCAT.Enabled(), 0);
    EXPECT_EQ(m.imprime.Enabled(), 0);
    plat::SetPrinterService(std::move(previous));
}

TEST_F(Startup, CaptureFollowsTheToolInTheProgramFolder)
{
    // A program folder of our own: the shipped data and an executable capture tool.
    const std::string folder = Path("program");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(MessageFilePath(KESTROVA_PROGRAM_DIR)),
                            QString::fromStdString(MessageFilePath(folder))));
    QFile tool(QString::fromStdString(folder + "/vizora"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n");
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    plat::SetProgramFolderForTests(folder);
    Start();
    EXPECT_EQ(Main().Capture.Enabled(), -1);
}

// SANE reads its configuration once per process: a configuration without scanners is given to a
// fresh process before anything there asks SANE.
TEST_F(Startup, NoScannerLeavesSelectSourceDisabledAndTheSelectorUnloaded)
{
    if (!InFreshProcess()) {
        RunWithoutScanners();
        return;
    }
    Start();
    EXPECT_EQ(plat::CountLocalScanners(), 0);
    EXPECT_EQ(Main().ScanSel.Enabled(), 0);
    EXPECT_FALSE(rt::Default<PICSELECT>().IsLoaded());
}

// Start-up does not wait for SANE: Select source takes the answer when it comes, and the picture
// selector, unloaded meanwhile, is not loaded again by it.
TEST_F(Startup, SelectSourceTakesTheScannerCountWhenItArrives)
{
    if (!std::getenv("SANE_CONFIG_DIR"))
        GTEST_SKIP() << "SANE_CONFIG_DIR is not set (ctest sets it to the build's sane.d)";
    Start();
    if (!plat::ScannerCountKnown()) {
        EXPECT_EQ(Main().ScanSel.Enabled(), 0);
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return plat::ScannerCountKnown(); }, 30000));
    QCoreApplication::processEvents();
    EXPECT_EQ(Main().ScanSel.Enabled(), -1);
    EXPECT_FALSE(rt::Default<PICSELECT>().IsLoaded());
}

// The warning comes before the main window shows, and only below 12000 twips.
class RecordingBoxes : public rt::MsgBoxService {
public:
    struct Seen {
        std::string text, title;
        int32_t flags;
        bool mainVisible;
    };
    std::vector<Seen> seen;
    int Show(const std::string& text, int32_t flags, const std::string& title) override
    {
        QWidget* w = TheMDIForm1().Window();
        seen.push_back({text, title, flags, w && w->isVisible()});
        return rt::vbOK;
    }
};

TEST_F(Startup, NarrowScreenIsReportedBeforeTheWindowShows)
{
    for (double width : {11999.0, 12000.0}) {
        SCOPED_TRACE(width);
        screen_.screen().width = width;
        auto boxes = std::make_unique<RecordingBoxes>();
        RecordingBoxes* seen = boxes.get();
        auto previous = rt::SetMsgBoxService(std::move(boxes));
        Start();
        const bool narrow = width < 12000;
        ASSERT_EQ(seen->seen.size(), narrow ? 1u : 0u);
        if (narrow) {
            EXPECT_EQ(seen->seen[0].text, G.Messages[37]);
            EXPECT_EQ(seen->seen[0].title, G.Messages[28]);
            EXPECT_EQ(rt::IconOf(seen->seen[0].flags), rt::vbInformation);
            EXPECT_FALSE(seen->seen[0].mainVisible);
        }
        rt::SetMsgBoxService(std::move(previous));
        // Ready for the next start.
        TearDown();
        SetUp();
    }
}

TEST_F(Startup, CommandLineNamesTheProjectToOpen)
{
    const std::string project = ProjectWith({SimpleCover, CdRomLabel}, "on command line.prj");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<int> sheets;
        bool opened;
    };
    const Case cases[] = {
        {"plain", {project}, {SimpleCover, CdRomLabel}, true},
        {"split_at_blanks", {Path("projects/on"), "command", "line.prj"}, {SimpleCover, CdRomLabel}, true},
        {"quoted", {"\"" + project + "\""}, {SimpleCover, CdRomLabel}, true},
        {"missing", {Path("projects/none.prj")}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectDialog_ = false;
        Start(c.args);
        EXPECT_FALSE(dialogShown_);
        EXPECT_EQ(OpenKinds(), c.sheets);
        if (c.opened) {
            EXPECT_EQ(G.ProjectFile, project);
            EXPECT_EQ(Main().Caption().rfind(Prefix + " " + project, 0), 0u) << Main().Caption();
            EXPECT_EQ(boxes_->Count(), 0u);
        } else {
            EXPECT_EQ(G.ProjectFile, "");
            EXPECT_EQ(Main().Caption(), Prefix);
            EXPECT_EQ(boxes_->Count(), 1u);   // the reader says it cannot open the file
        }
        EXPECT_EQ(G.OpenRequestFile, "");
        TearDown();
        SetUp();
    }
}

TEST(CommandLine, IsTheArgumentsJoinedWithOneQuotePairRemoved)
{
    struct Case {
        std::vector<std::string> args;
        std::string tail;
    };
    const Case cases[] = {
        {{}, ""},
        {{"/a/b.prj"}, "/a/b.prj"},
        {{"/my", "cover.prj"}, "/my cover.prj"},
        {{"\"/my cover.prj\""}, "/my cover.prj"},
        {{"\"/my", "cover.prj\""}, "/my cover.prj"},
        {{"\"/a.prj"}, "\"/a.prj"},        // one quote alone stays
        {{"\"\""}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        std::vector<char*> argv;
        std::string program = "kestrova";
        argv.push_back(program.data());
        for (std::string& a : args)
            argv.push_back(a.data());
        MDIForm1::SetCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(MDIForm1::CommandTail(), c.tail);
    }
    MDIForm1::SetCommandLine(0, nullptr);
}

TEST_F(Startup, SecondCopyShowsNothingAndStandsDown)
{
    plat::InstanceLock other;   // a running copy holds the program's lock
    ASSERT_TRUE(other.TryAcquire());
    plat::ReleaseSingleInstance();
    expectDialog_ = false;
    testing::internal::CaptureStderr();
    Start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("another copy of the program is running"), std::string::npos) << said;
    MDIForm1& m = Main();
    EXPECT_TRUE(m.StartupWasRefused());
    EXPECT_FALSE(m.Window() && m.Window()->isVisible());
    EXPECT_EQ(boxes_->Count(), 0u);
    EXPECT_FALSE(rt::Default<PICSELECT>().IsLoaded());
    EXPECT_EQ(G.SettingsFile, "");   // nothing past the check ran
}

// An empty lock file, as a crash or a full disk may leave it, is no running copy.
TEST_F(Startup, LeftoverLockFileDoesNotStopTheStart)
{
    plat::ReleaseSingleInstance();
    const std::string lock = plat::JoinPath(plat::RuntimeFolder(), "kestrova.lock");
    QFile(QString::fromStdString(lock)).open(QIODevice::WriteOnly);
    Start();
    EXPECT_FALSE(Main().StartupWasRefused());
    EXPECT_TRUE(dialogShown_);
}

} // namespace
