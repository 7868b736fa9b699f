// The print commands follow the printers: a table of printer lists (none, unnamed, named), the
// private CUPS queues of the test command, and a sheet becoming active.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/PrintCommands.h"
#include "sheet/SheetFixture.h"
#include "support/Modal.h"

using namespace sheet_test;

namespace {

// Kept apart from the menu entries because the two lists hold different control types.
std::vector<rt::Control*> Buttons(MDIForm1& m) { return {&m.SSCommand1}; }
std::vector<rt::Menu*> Entries(MDIForm1& m)
{
    return {&m.MFPrnSelect, &m.imprime, &m.IMPPRJ, &m.PRNSELECT, &m.PRTFNTCAT, &m.PRTPICCAT};
}

void SetAll(MDIForm1& m, bool on)
{
    for (auto* b : Buttons(m))
        b->Enabled(on);
    for (auto* e : Entries(m))
        e->Enabled(on);
}

// Enabled() reads back as -1 or 0, so the expected bool is mapped to those numbers first.
void ExpectAll(MDIForm1& m, bool on)
{
    for (auto* b : Buttons(m))
        EXPECT_EQ(b->Enabled(), on ? -1 : 0) << "SSCommand1";
    for (auto* e : Entries(m))
        EXPECT_EQ(e->Enabled(), on ? -1 : 0) << e->Name();
    // The print pop-up's other entries are not this procedure's.
}

struct PrinterCase {
    const char* name;
    std::vector<std::string> printers;
    bool available;
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const PrinterCase& c, std::ostream* os) { *os << c.name; }

class PrintCommands : public SheetTest, public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(PrintCommands, FollowWhetherANamedPrinterExists)
{
    const PrinterCase& c = GetParam();
    testsupport::FixedPrintersGuard printers(c.printers);
    MDIForm1& m = Main();
    // Off beforehand and still expected off at the end, even in the cases that switch the other
    // commands on.
    m.MPCS.Enabled(false);
    // Commands and flag start opposite to the expected result, so a call that changed nothing
    // would fail: with "two_named" they start off and 0, and must end at -1 and 1.
    SetAll(m, !c.available);
    G.PrinterAvailable = c.available ? 0 : 1;
    EnablePrintCommands();
    EXPECT_EQ(G.PrinterAvailable, c.available ? 1 : 0);
    ExpectAll(m, c.available);
    EXPECT_EQ(m.MPCS.Enabled(), 0);
}

// The names become test name suffixes, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lists, PrintCommands,
                         ::testing::Values(PrinterCase{"no_printer", {}, false},
                                           PrinterCase{"unnamed_only", {""}, false},
                                           PrinterCase{"one_named_among_unnamed", {"", "Office", ""}, true},
                                           PrinterCase{"two_named", {"Office", "Lab"}, true}),
                         [](const ::testing::TestParamInfo<PrinterCase>& info) { return std::string(info.param.name); });

// The private CUPS server of the test command, reached through Qt's own printer list.
TEST_F(SheetTest, TheSystemsQueuesCountAsPrinters)
{
    const char* queues = std::getenv("KESTROVA_TEST_QUEUES");
    if (!queues || !*queues)
        GTEST_SKIP() << "KESTROVA_TEST_QUEUES names no queue (run through scripts/test.sh)";
    // The checks up to the restoring line are EXPECTs, which do not leave the test on failure, so
    // the previous service is put back.
    auto previous = plat::SetPrinterService(nullptr);
    SetAll(Main(), false);
    EnablePrintCommands();
    EXPECT_EQ(G.PrinterAvailable, 1);
    ExpectAll(Main(), true);
    plat::SetPrinterService(std::move(previous));
}

TEST_F(SheetTest, ASheetBecomingActiveSetsThePrintCommandsAgain)
{
    testsupport::FixedPrintersGuard none;
    PictFold& simple = Build(SimpleCover);
    Build(CdRomLabel);
    ExpectAll(Main(), false);
    {
        testsupport::FixedPrintersGuard one({"Office"});
        // Cleared so that the -1 checked below must have been set after this point.
        G.BlockSheetClose = 0;
        simple.SetFocus();
        // Activation may arrive through events, hence the wait of up to 2000 ms; without it the
        // checks below would mean nothing.
        ASSERT_TRUE(wait_until([&] { return rt::ActiveChildOf(Main()) == &simple; }, 2000));
        EXPECT_EQ(G.PrinterAvailable, 1);
        ExpectAll(Main(), true);
        EXPECT_EQ(G.BlockSheetClose, -1);
    }
}

} // namespace
