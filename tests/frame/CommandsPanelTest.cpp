// The tool panel's own commands: the layer button, the panel hidden and shown from two places,
// Hide Spline, the CD label's preview, exporting the active sheet, and the print entries.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandsFixture.h"
#include "printing/SELPFRM.h"

using namespace commands_test;
using namespace sheet_test;

namespace {

// The nine commands the layer button sets: the three Insert entries and the four buttons of the
// sheet layer, then the two spine-text commands.
std::string LayerCommands(MDIForm1& m)
{
    // The string is read by position: the first seven characters are the sheet layer's commands
    // and the last two the spine-text ones, so "111111100" means the sheet layer is being edited.
    // Reordering this list means reordering the expected strings with it.
    return Flags({m.Backpic.Enabled(), m.InsertPic.Enabled(), m.MneuField.Enabled(), m.SSCommand14.Enabled(),
                  m.SSCommand13.Enabled(), m.FDN.Enabled(), m.FDA.Enabled(), m.SSCommand15.Enabled(),
                  m.Txtfold.Enabled()});
}

// Each click flips the layer, so the three passes go to the sheet layer, back to the Pictext layer
// and to the sheet layer again. The third pass shows that the way back leaves nothing behind that
// spoils the next switch.
TEST_F(CommandsTest, TheLayerButtonSwitchesTheDoubleCoversLayerAndItsCommands)
{
    const std::string red = PictureFile("red.png", QColor(255, 0, 0));
    // The label's picture is the control: it belongs to another open sheet and has to stay visible
    // whichever layer the cover shows.
    PutPicture(1, CdRomLabel, red, 300, 300);
    PutPicture(2, DoubleCover, red, 300, 300);
    PutPicture(3, DoubleCover, red, 1500, 300);
    PictFold& label = Build(CdRomLabel, 1);
    PictFold& cover = Build(DoubleCover, 1);
    // The expectations in the loop rest on this start. From 0 the first click has to lead to the
    // sheet layer, which is why the loop begins with false.
    ASSERT_EQ(G.LayerToggleState, 0) << "a double cover is built with its Pictext layer to edit";
    for (bool pictext : {false, true, false}) {
        SCOPED_TRACE(pictext ? "to the Pictext layer" : "to the sheet layer");
        // Set to a non-zero value before every click, so that the 0 expected below can only come
        // from this click.
        G.FieldKind = 3;
        Main().SSCommand2_Click();
        EXPECT_EQ(LayerCommands(Main()), pictext ? "000000000" : "111111100");
        // The three layer variables move together: 0, 2, 0 for the Pictext layer and 1, 1, 1 for
        // the sheet layer, in the order checked here.
        EXPECT_EQ(G.LayerToggleState, pictext ? 0 : 1);
        EXPECT_EQ(G.EditLayer, pictext ? 2 : 1);
        EXPECT_EQ(G.CurTextLayer, pictext ? 0 : 1);
        EXPECT_EQ(G.FieldKind, 0);
        EXPECT_EQ(cover.Pictext.Visible(), pictext ? -1 : 0);
        EXPECT_EQ(cover.Pic(2)->Visible(), pictext ? 0 : -1);
        EXPECT_EQ(cover.Pic(3)->Visible(), pictext ? 0 : -1);
        EXPECT_EQ(label.Pic(1)->Visible(), -1) << "another sheet's pictures stay";
        EXPECT_EQ(label.Pictext.Visible(), 0);
    }
}

// Hide Tools bar and Tools > Tools box each keep only their own caption or check mark.
TEST_F(CommandsTest, ThePanelIsHiddenAndShownFromThePopupAndTheToolsMenu)
{
    G.Messages[Msg::ShowToolPanel] = "Show the tool panel";
    G.Messages[Msg::HideToolPanel] = "Hide the tool panel";
    // Both start out agreeing that the panel is shown; the clicks below then drive them apart.
    Main().Tools.Checked(true);
    Main().SSPanel1.Visible(true);
    Main().ToolHide_Click();
    EXPECT_EQ(Main().SSPanel1.Visible(), 0);
    EXPECT_EQ(Main().ToolHide.Caption(), "Show the tool panel");
    Main().Tools_Click();
    EXPECT_EQ(Main().SSPanel1.Visible(), -1);
    // The mark was already set before this click, and the panel was hidden through the popup. A
    // command that merely flipped its mark would give 0 here; it has to follow the panel's
    // visibility instead.
    EXPECT_EQ(Main().Tools.Checked(), -1);
    EXPECT_EQ(Main().ToolHide.Caption(), "Show the tool panel");
    Main().Tools_Click();
    EXPECT_EQ(Main().SSPanel1.Visible(), 0);
    EXPECT_EQ(Main().Tools.Checked(), 0);
    Main().ToolHide_Click();
    EXPECT_EQ(Main().SSPanel1.Visible(), -1);
    EXPECT_EQ(Main().ToolHide.Caption(), "Hide the tool panel");
    // The panel is visible again but the mark stays at 0, because the popup entry changes only its
    // own caption.
    EXPECT_EQ(Main().Tools.Checked(), 0);
}

TEST_F(CommandsTest, HideSplineNamesTheNextActionAsTheStripsAlternate)
{
    G.SplineCaptions[SplineCaption::Hide] = "Hide spine";
    G.SplineCaptions[SplineCaption::Show] = "Show spine";
    PictFold& inside = Build(InsideCover);
    // The strips start visible, so the first click hides them. After it the caption offers "Show
    // spine", the opposite of the state just reached.
    for (bool hidden : {true, false, true}) {
        Main().FMSP_Click();
        EXPECT_EQ(Main().FMSP.Caption(), hidden ? "Show spine" : "Hide spine");
        EXPECT_EQ(G.SplineHidden, hidden ? -1 : 0);
        // Both strips have to follow SplineHidden together, with the flag and the visibility
        // always opposite: -1 goes with 0.
        EXPECT_EQ(inside.Folder1.Visible(), hidden ? 0 : -1);
        EXPECT_EQ(inside.Folder2.Visible(), hidden ? 0 : -1);
    }
}

TEST_F(CommandsTest, ThePreviewEndsWithThePanelShownAndTheLabelsSwitchOff)
{
    PictFold& label = Build(CdRomLabel);
    // Hidden before the preview starts, so the visible panel at the end shows that leaving the
    // preview shows it outright rather than restoring its earlier state.
    Main().SSPanel1.Visible(false);
    Main().PREVIEW_Click();
    EXPECT_EQ(Main().PREVIEW.Checked(), -1);
    EXPECT_EQ(label.CDPIC.Visible(), -1);
    EXPECT_EQ(Main().MFile.Enabled(), 0);
    EXPECT_EQ(Main().FMCDROM.Enabled(), 0);
    Main().PREVIEW_Click();
    EXPECT_EQ(Main().PREVIEW.Checked(), 0);
    EXPECT_EQ(label.CDPIC.Visible(), 0);
    EXPECT_EQ(Main().SSPanel1.Visible(), -1);
    EXPECT_EQ(Main().MFile.Enabled(), -1);
    // Unlike MFile, which is disabled during the preview and enabled after it, this entry stays
    // disabled once the preview is over.
    EXPECT_EQ(Main().FMCDROM.Enabled(), 0);
}

// Two folders keep the roles apart: "projects" is the one the dialog has to propose, "elsewhere"
// is where the tests choose to save. A file turning up in "projects" therefore means that the
// choice was ignored.
class Export : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("projects")));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("elsewhere")));
        G.ProjectPath = dir_.filePath("projects").toStdString();
        Build(SimpleCover);
    }
    std::string In(const char* path) { return dir_.filePath(path).toStdString(); }
};

TEST_F(Export, TheDialogProposesUntitledInTheProjectsFolderEveryTime)
{
    // Marker values: if a cancelled dialog wrote either field, the comparisons after the click
    // would fail.
    G.ExportFile = "before";
    G.ExportTitle = "before";
    // The answer is given before the click because the dialog runs inside the command.
    dialogs_->Cancel();
    Main().Exportshhet_Click();
    EXPECT_TRUE(QDir(dir_.filePath("projects")).isEmpty()) << "Cancel exports nothing";
    EXPECT_EQ(G.ExportFile, "before");
    EXPECT_EQ(G.ExportTitle, "before");

    // A choice in another folder with type 2 comes between two cancelled rounds. The third request
    // has to look like the first, with neither the folder, the name nor the type carried over.
    dialogs_->Choose(In("elsewhere/cover.jpg"), 2);
    Main().Exportshhet_Click();
    dialogs_->Cancel();
    Main().Exportshhet_Click();
    ASSERT_EQ(dialogs_->Requests().size(), 3u);
    for (const rt::FileDialogRequest& r : dialogs_->Requests()) {
        EXPECT_EQ(r.Mode, rt::FileDialogMode::Save);
        EXPECT_EQ(r.Folder, In("projects"));
        EXPECT_EQ(r.FileName, "Untitled.bmp");
        EXPECT_EQ(r.DefaultExt, "bmp");
        // Filter numbers start at 1 while the vector below starts at 0, so the TIFF entry at
        // Filters[3] is type 4.
        EXPECT_EQ(r.FilterIndex, 1);
        EXPECT_TRUE(r.ConfirmOverwrite);
        EXPECT_TRUE(r.PathMustExist);
        EXPECT_FALSE(r.ResolveLinks);
        ASSERT_EQ(r.Filters.size(), 4u);
        EXPECT_EQ(r.Filters[3].Description, "TIFF (5) (*.tif)");
        EXPECT_EQ(r.Filters[3].Patterns, std::vector<std::string>{"*.tif"});
    }
}

// The chosen file whole and the type picked reach the export: a name typed bare gets the type's
// extension and is written in that type; a name in a folder that does not exist is not taken.
TEST_F(Export, TheChosenFileAndTypeReachTheExport)
{
    // Listed in filter order, so type n is entry n - 1. The second member is how a file of that
    // type begins.
    const std::pair<const char*, QByteArray> types[] = {
        {"bmp", "BM"}, {"jpg", "\xFF\xD8"}, {"eps", "%!PS"}, {"tif", "II*"}};
    for (int type = 1; type <= 4; ++type) {
        const auto& [suffix, magic] = types[type - 1];
        SCOPED_TRACE(suffix);
        // A value other than NoSheetPending, so that the check after the export proves that the
        // export reset it.
        G.SheetKindCode = 4;
        const std::string file = In("elsewhere/sheet") + "." + suffix;
        // Both answers serve one click. The first names a folder that does not exist and is
        // refused, then the second is taken, so each type adds one refusal.
        dialogs_->Choose(In("missing/sheet"), type);
        dialogs_->Choose(In("elsewhere/sheet"), type);
        Main().Exportshhet_Click();
        // The name was chosen without an extension: for type 2, "elsewhere/sheet" has to come back
        // as "elsewhere/sheet.jpg".
        EXPECT_EQ(G.ExportFile, file);
        EXPECT_EQ(G.ExportTitle, std::string("sheet.") + suffix);
        EXPECT_EQ(G.Dialogue1.DefaultExt, suffix);
        EXPECT_EQ(G.SheetKindCode, NoSheetPending);
        QFile written(QString::fromStdString(file));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Four bytes cover the longest beginning compared below. TIFF and EPS each have a second
        // accepted beginning.
        const QByteArray head = written.read(4);
        EXPECT_TRUE(head.startsWith(magic) || (type == 4 && head.startsWith("MM")) ||
                    (type == 3 && head.startsWith("\xC5\xD0\xD3\xC6")))
            << head.toHex().toStdString();
    }
    // One refusal for each of the four types.
    EXPECT_EQ(dialogs_->Refused().size(), 4u);
    EXPECT_TRUE(QDir(dir_.filePath("projects")).isEmpty());
}

TEST_F(CommandsTest, ThePrintButtonOpensItsPopupForItsOwnPressWhileAPrinterIsThere)
{
    MakeRoom();
    Build(SimpleCover);
    Main().SSCommand1.Enabled(true);
    for (int16_t available : {1, 0}) {
        G.PrinterAvailable = available;
        // Counted before the click, since the list of opened popups grows over the whole test and
        // only the difference belongs to this pass.
        const size_t opened = popups_.popup().Opened().size();
        popups_.popup().Answer("");
        WindowClick(Main().SSCommand1.Widget());
        ASSERT_EQ(popups_.popup().Opened().size(), opened + (available ? 1 : 0));
        if (available)
            EXPECT_EQ(popups_.popup().Opened().back().menu, "MPRINT");
        // Has to be back at 0 even when no printer let the popup open; otherwise a later click
        // without a press could pass for one that had it.
        EXPECT_EQ(G.PrintButtonDown, 0);
    }
    // A click with no press of the button before it (from the keyboard, say) opens nothing.
    G.PrinterAvailable = 1;
    const size_t opened = popups_.popup().Opened().size();
    Main().SSCommand1_Click();
    EXPECT_EQ(popups_.popup().Opened().size(), opened);
}

TEST_F(CommandsTest, PrintSelectedAsksForTheKinds)
{
    Build(SimpleCover);
    // Both entries have to lead to the same dialog, so the same steps run through a pointer to
    // each handler.
    for (void (MDIForm1::*command)() : {&MDIForm1::PRNSELECT_Click, &MDIForm1::MFPrnSelect_Click}) {
        bool shown = false;
        // Set up before the command runs, because the modal dialog holds the command until it is
        // closed. Closing it from here lets the call below return.
        when_modal<QWidget>([&](QWidget* w) {
            // The first half guards the second: Window() is asked for only if a default SELPFRM is
            // loaded.
            shown = rt::LoadedDefault<SELPFRM>() && rt::LoadedDefault<SELPFRM>()->Window() == w;
            w->close();
        });
        (Main().*command)();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(rt::Default<SELPFRM>().Accepted());
    }
}

} // namespace
