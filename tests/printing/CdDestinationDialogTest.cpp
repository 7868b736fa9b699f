// The CD-label destination dialog over a destinations file the test writes into the program
// folder: what it lists and returns for OK, Cancel and its close button, the keep-background box
// that starts unticked at every show, and the files that leave nothing to choose.
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Shared.h"
#include "platform/Paths.h"
#include "printing/CDCHOOSE.h"
#include "runtime/Form.h"
#include "support/FakeMsgBox.h"
#include "support/FakeScreen.h"
#include "support/Files.h"
#include "support/Modal.h"

namespace {

const char* const ThreeDestinations =
    "\"Top left\",0,0,\"In the corner\"\n"
    "  \"Centred, A4\", 45.5 ,88,\"In the middle\"\n"
    "\"Odd\",abc,12.5,\"X is no number\"\n";

class CdDestinationDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ResetShared();
        for (int i : {1, 2, 28, 47, 48, 49})
            G.Messages[size_t(i)] = "M" + std::to_string(i);
        plat::SetProgramFolderForTests(dir_.path().toStdString());
    }
    void TearDown() override
    {
        rt::ResetForms();
        plat::SetProgramFolderForTests("");
    }

    std::string FilePath() const { return dir_.filePath(QStringLiteral("CDRTYPE.TXT")).toStdString(); }
    void WriteFile(const std::string& bytes) const { WriteBytes(FilePath(), bytes); }

    // Shows the dialog modally, as the CD label's print does, and lets `act` answer it.
    static void ShowAndAnswer(std::function<void(CDCHOOSE&, QWidget*)> act)
    {
        CDCHOOSE& dlg = rt::Default<CDCHOOSE>();
        show_modal_answering(dlg, act);
        EXPECT_FALSE(dlg.IsLoaded()) << "the dialog unloads itself when answered";
    }

    QTemporaryDir dir_;
    FakeScreenGuard screen_;
    FakeMsgBoxGuard boxes_;
};

TEST_F(CdDestinationDialog, ListsTheDestinationsAndOkReturnsTheChosenOne)
{
    WriteFile(ThreeDestinations);
    G.CdChooseResult = 2;
    ShowAndAnswer([](CDCHOOSE& dlg, QWidget*) {
        EXPECT_EQ(G.CdChooseResult, 0);
        EXPECT_EQ(dlg.Caption(), "M47");
        EXPECT_EQ(dlg.Frame1.Caption(), "M48");
        EXPECT_EQ(dlg.SSCheck1.Caption(), "M49");
        EXPECT_EQ(dlg.Command1.Caption(), "M1");
        EXPECT_EQ(dlg.Command2.Caption(), "M2");
        ASSERT_EQ(dlg.List1.ListCount(), 3);
        EXPECT_EQ(dlg.List1.List(1), "Centred, A4");
        EXPECT_EQ(dlg.List1.ListIndex(), 0);
        EXPECT_EQ(dlg.Label1.Caption(), "In the corner");
        EXPECT_EQ(dlg.SSCheck1.Value(), rt::vbUnchecked);

        dlg.List1.ListIndex(1);
        EXPECT_EQ(dlg.Label1.Caption(), "In the middle");
        dlg.SSCheck1.Value(rt::vbChecked);
        dlg.Command1.Press();
    });
    EXPECT_EQ(G.CdChooseResult, 1);
    EXPECT_EQ(G.CdOffsetX, 46);   // 45.5: the half to the even number
    EXPECT_EQ(G.CdOffsetY, 88);
    EXPECT_EQ(G.CdKeepBackground, 1);
    EXPECT_EQ(G.DialogLeft, 19200 - 6550);
    EXPECT_EQ(G.DialogTop, 600);
    EXPECT_EQ(boxes_->Count(), 0u);

    // The next label: the box unticked again, and an X that is no number keeps the last one.
    ShowAndAnswer([](CDCHOOSE& dlg, QWidget*) {
        EXPECT_EQ(dlg.SSCheck1.Value(), rt::vbUnchecked);
        dlg.List1.ListIndex(2);
        EXPECT_EQ(dlg.Label1.Caption(), "X is no number");
        dlg.Command1.Press();
    });
    EXPECT_EQ(G.CdChooseResult, 1);
    EXPECT_EQ(G.CdOffsetX, 0) << "the first entry, taken at load, set X last";
    EXPECT_EQ(G.CdOffsetY, 12);
    EXPECT_EQ(G.CdKeepBackground, 0);
}

// Cancel and the close button give 2, leaving the offsets of the destination chosen meanwhile.
TEST_F(CdDestinationDialog, CancelAndCloseGiveTwo)
{
    WriteFile(ThreeDestinations);
    ShowAndAnswer([](CDCHOOSE& dlg, QWidget*) {
        dlg.List1.ListIndex(1);
        dlg.Command2.Press();
    });
    EXPECT_EQ(G.CdChooseResult, 2);
    EXPECT_EQ(G.CdOffsetX, 46);
    EXPECT_EQ(G.CdOffsetY, 88);

    ShowAndAnswer([](CDCHOOSE&, QWidget* window) { window->close(); });
    EXPECT_EQ(G.CdChooseResult, 2);
    EXPECT_EQ(G.CdOffsetX, 0) << "the first entry is chosen at load";
}

struct NothingToChoose {
    const char* name;
    const char* bytes;   // null: no file at all
    int listed;
    bool message;
};

void PrintTo(const NothingToChoose& c, std::ostream* os) { *os << c.name; }

class CdDestinationDialogFiles : public CdDestinationDialog, public ::testing::WithParamInterface<NothingToChoose> {};

// OK with nothing to choose prints no label (result 0), however the list came to be empty; a file
// that could not be read whole says so once and offers what it had.
TEST_P(CdDestinationDialogFiles, OkWithNoDestinationGivesNoResult)
{
    const NothingToChoose& c = GetParam();
    if (c.bytes)
        WriteFile(c.bytes);
    G.CdOffsetX = 7;
    G.CdOffsetY = 9;
    ShowAndAnswer([&c](CDCHOOSE& dlg, QWidget*) {
        EXPECT_EQ(dlg.List1.ListCount(), c.listed);
        dlg.List1.ListIndex(-1);
        dlg.Command1.Press();
    });
    EXPECT_EQ(G.CdChooseResult, 0);
    EXPECT_EQ(G.CdOffsetX, c.listed ? 20 : 7);
    EXPECT_EQ(G.CdOffsetY, c.listed ? 30 : 9);
    ASSERT_EQ(boxes_->Count(), c.message ? 1u : 0u);
    if (c.message) {
        EXPECT_NE(boxes_->Last().Text.find(FilePath()), std::string::npos) << boxes_->Last().Text;
        EXPECT_EQ(boxes_->Last().Title, "M28");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CdDestinationDialogFiles,
    ::testing::Values(NothingToChoose{"empty", "", 0, false}, NothingToChoose{"blank_lines", "\n\n", 0, false},
                      NothingToChoose{"missing", nullptr, 0, true},
                      NothingToChoose{"cut_short", "\"A\",20,30,\"whole\"\n\"B\",1\n", 1, true}));

}  // namespace
