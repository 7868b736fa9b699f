// The sheet switches of the Tools pop-up and the arrangement of the sheet windows: which windows
// each switch minimises and maximises, which sheet ends active with its command states, the double
// cover back on its sheet layer, and cascade and tilings from a maximised sheet.
#include <QMdiSubWindow>
#include <QRect>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandsFixture.h"

using namespace commands_test;
using namespace sheet_test;

namespace {

std::vector<int16_t> States(const std::vector<PictFold*>& sheets)
{
    std::vector<int16_t> out;
    for (PictFold* s : sheets)
        out.push_back(s->WindowState());
    return out;
}

// A project opened as simple cover, CD-ROM label, inside cover: the CD-ROM switch walks up to the
// label and leaves what follows it; the list-form switch minimises all, then maximises its sheet.
TEST_F(CommandsTest, TheSwitchesWalkTheSheetsInTheirOpeningOrder)
{
    PictFold& simple = Build(SimpleCover);
    PictFold& label = Build(CdRomLabel);
    PictFold& inside = Build(InsideCover);
    const std::vector<PictFold*> sheets{&simple, &label, &inside};
    ASSERT_EQ(PictFold::OpenSheets(), sheets);
    ASSERT_EQ(States(sheets), (std::vector<int16_t>{rt::vbNormal, rt::vbNormal, rt::vbNormal}));

    Main().FMCDROM_Click();
    EXPECT_EQ(States(sheets), (std::vector<int16_t>{rt::vbMinimized, rt::vbMaximized, rt::vbNormal}));
    EXPECT_EQ(PictFold::ActiveSheet(Main()), &label);
    EXPECT_EQ(Main().FMCDROM.Enabled(), 0);
    for (rt::Menu* e : {&Main().FMSimple, &Main().FMDouble, &Main().FMInside})
        EXPECT_EQ(e->Enabled(), -1) << e->Name();

    Main().FMInside_Click();
    EXPECT_EQ(States(sheets), (std::vector<int16_t>{rt::vbMinimized, rt::vbMinimized, rt::vbMaximized}));
    EXPECT_EQ(PictFold::ActiveSheet(Main()), &inside);
    EXPECT_EQ(Main().FMInside.Enabled(), 0);
    for (rt::Menu* e : {&Main().FMSimple, &Main().FMDouble, &Main().FMCDROM})
        EXPECT_EQ(e->Enabled(), -1) << e->Name();
    // The inside cover's states, activated and then maximised.
    EXPECT_EQ(Main().Txtfold.Enabled(), -1);
    EXPECT_EQ(Main().SSCommand15.Enabled(), 0);
    EXPECT_EQ(Main().SSCommand2.Enabled(), 0);
    EXPECT_EQ(G.EditLayer, 1);

    Main().FMSimple_Click();
    EXPECT_EQ(States(sheets), (std::vector<int16_t>{rt::vbMaximized, rt::vbMinimized, rt::vbMinimized}));
    EXPECT_EQ(PictFold::ActiveSheet(Main()), &simple);
    EXPECT_EQ(Main().FMSimple.Enabled(), 0);
}

// Back to a double cover whose Pictext layer was edited: its sheet layer shows, with the commands
// of the sheet layer, and a new text goes there.
TEST_F(CommandsTest, TheSwitchToTheDoubleCoverComesBackToItsSheetLayer)
{
    PutPicture(1, DoubleCover, PictureFile("red.png", QColor(255, 0, 0)), 300, 300);
    PictFold& cover = Build(DoubleCover, 1);
    // Built with its Pictext layer to edit but the sheet layer shown: to and fro shows the other.
    Main().SSCommand2_Click();
    Main().SSCommand2_Click();
    ASSERT_EQ(cover.Pictext.Visible(), -1);
    Build(CdRomLabel);

    Main().FMDouble_Click();
    EXPECT_EQ(PictFold::ActiveSheet(Main()), &cover);
    EXPECT_EQ(cover.WindowState(), rt::vbMaximized);
    EXPECT_EQ(G.EditLayer, 1);
    EXPECT_EQ(G.LayerToggleState, 1);
    EXPECT_EQ(G.CurTextLayer, 1);
    EXPECT_EQ(cover.Pictext.Visible(), 0);
    EXPECT_EQ(cover.Pic(1)->Visible(), -1);
    for (rt::Menu* e : {&Main().Backpic, &Main().InsertPic, &Main().MneuField})
        EXPECT_EQ(e->Enabled(), -1) << e->Name();
    for (rt::CommandButton* b : {&Main().SSCommand14, &Main().SSCommand13, &Main().FDN, &Main().FDA})
        EXPECT_EQ(b->Enabled(), -1);
    EXPECT_EQ(Main().SSCommand15.Enabled(), 0);
    EXPECT_EQ(Main().Txtfold.Enabled(), 0);
    const std::optional<Call> seen = TextInsert(&MDIForm1::Insertext_Click);
    ASSERT_TRUE(seen) << "the text dialog shows";
    EXPECT_EQ(seen->name, "INSTXT");
}

struct Arrangement {
    const char* name;
    void (MDIForm1::*command)();
    int16_t mode;
};
void PrintTo(const Arrangement& a, std::ostream* os) { *os << a.name; }

class Arrange : public CommandsTest, public ::testing::WithParamInterface<Arrangement> {};

// From a maximised sheet (and a minimised one), 1 to 3 windows: every sheet at its normal size first, then cascaded or
// tiled over the sheet area; the active sheet and the maximised main window stay.
TEST_P(Arrange, EverySheetComesToItsNormalSizeAndIsArranged)
{
    const Arrangement& a = GetParam();
    Main().WindowState(rt::vbMaximized);
    const int kinds[] = {SimpleCover, CdRomLabel, InsideCover};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(std::to_string(n) + " windows");
        PictFold& newest = Build(kinds[n - 1]);
        if (n > 1)
            PictFold::OpenSheets().front()->WindowState(rt::vbMinimized);
        newest.WindowState(rt::vbMaximized);
        (Main().*a.command)();
        EXPECT_EQ(PictFold::ActiveSheet(Main()), &newest) << "the sheet worked on stays the active one";
        const std::vector<PictFold*> sheets = PictFold::OpenSheets();
        ASSERT_EQ(sheets.size(), static_cast<size_t>(n));
        std::vector<QRect> frames;
        for (PictFold* s : sheets) {
            EXPECT_EQ(s->WindowState(), rt::vbNormal);
            frames.push_back(s->Window()->geometry());
        }
        const QRect area = sheets[0]->Window()->parentWidget()->rect();
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_TRUE(area.contains(frames[i].topLeft())) << i;
            for (size_t j = 0; j < i; ++j) {
                if (a.mode == rt::vbCascade) {
                    EXPECT_NE(frames[i].topLeft(), frames[j].topLeft()) << "cascaded windows are offset";
                } else {
                    EXPECT_FALSE(frames[i].intersects(frames[j])) << "tiled windows do not overlap";
                    if (a.mode == rt::vbTileHorizontal)
                        EXPECT_EQ(frames[i].width(), area.width()) << "one above the other";
                    else
                        EXPECT_EQ(frames[i].height(), frames[j].height()) << "side by side";
                }
            }
        }
        EXPECT_EQ(Main().WindowState(), rt::vbMaximized);
    }
}

const Arrangement arrangements[] = {
    {"WCasc", &MDIForm1::WCasc_Click, rt::vbCascade},
    {"WtileH", &MDIForm1::WtileH_Click, rt::vbTileHorizontal},
    {"WTILEV", &MDIForm1::WTILEV_Click, rt::vbTileVertical},
    {"SSCommand8", &MDIForm1::SSCommand8_Click, rt::vbCascade},
    {"SSCommand9", &MDIForm1::SSCommand9_Click, rt::vbTileHorizontal},
    {"SSCommand10", &MDIForm1::SSCommand10_Click, rt::vbTileVertical},
};
INSTANTIATE_TEST_SUITE_P(Commands, Arrange, ::testing::ValuesIn(arrangements),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
