// Files > Select source on SANE's test backend: the devices listed under the hourglass, the choice
// kept in the scanner layer's own file (not in KESTROV.INI) for the next run, and the picture
// selector, which the command touches, not left loaded.
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "dialogs/PICSELECT.h"
#include "frame/Settings.h"
#include "platform/Scanner.h"
#include "support/FakeScannerDialogs.h"
#include "support/UnwritableFolder.h"

namespace mainwindow_test {
namespace {

class SelectSource : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (!std::getenv("SANE_CONFIG_DIR"))
            GTEST_SKIP() << "SANE_CONFIG_DIR is not set (ctest sets it to the build's sane.d)";
    }
    std::vector<std::string> ListedLastTime()
    {
        std::vector<std::string> names;
        for (const plat::ScannerDevice& d : scanners_->SourcesShown().back().devices)
            names.push_back(d.name);
        return names;
    }
    FakeScannerDialogsGuard scanners_;
};

TEST_F(SelectSource, ListsSanesDevicesAndKeepsTheChoiceForTheNextRun)
{
    scanners_->Choose("test:1");
    Main().ScanSel_Click();
    ASSERT_EQ(scanners_->SourcesShown().size(), 1u);
    EXPECT_EQ(ListedLastTime(), (std::vector<std::string>{"test:0", "test:1"}));
    EXPECT_EQ(scanners_->SourcesShown()[0].current, "");
    // Listed under the hourglass, which is gone by the time the list shows.
    const std::vector<int16_t> pointers = screen_.screen().pointers;
    EXPECT_EQ(pointers, (std::vector<int16_t>{rt::vbHourglass, rt::vbDefault}));
    EXPECT_EQ(rt::LoadedDefault<PICSELECT>(), nullptr);
    EXPECT_TRUE(boxes_->Boxes().empty());

    // Kept on disk only: the next run reads it from there.
    EXPECT_EQ(Contents(plat::JoinPath(plat::ConfigFolder(), "scanner")), "test:1\n");
    EXPECT_EQ(Contents(SettingsFilePath()).find("test:1"), std::string::npos);
    EXPECT_EQ(plat::ChosenScanner(), "test:1");

    // Cancelled the next time: the choice shown is the one kept, and it stays.
    scanners_->CancelSource();
    Main().ScanSel_Click();
    ASSERT_EQ(scanners_->SourcesShown().size(), 2u);
    EXPECT_EQ(scanners_->SourcesShown()[1].current, "test:1");
    EXPECT_EQ(plat::ChosenScanner(), "test:1");
    EXPECT_EQ(rt::LoadedDefault<PICSELECT>(), nullptr);
}

TEST_F(SelectSource, AChoiceThatCannotBeKeptIsSaidAndTheEarlierOneStays)
{
    std::string error;
    ASSERT_TRUE(plat::KeepChosenScanner("test:0", &error)) << error;
    scanners_->Choose("test:1");
    {
        UnwritableFolder locked(dir_.path().toStdString(), plat::ConfigFolder());
        Main().ScanSel_Click();
    }
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Icon, rt::vbExclamation);
    EXPECT_EQ(boxes_->Last().Title, G.Messages[Msg::ProgramTitle]);
    EXPECT_EQ(plat::ChosenScanner(), "test:0");
    EXPECT_EQ(rt::LoadedDefault<PICSELECT>(), nullptr);
}

} // namespace
} // namespace mainwindow_test
