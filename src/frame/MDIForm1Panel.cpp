// The tool panel's own commands and the rest of the sheet's Tools pop-up: the layer button of the
// double cover and paper jacket, showing and hiding the panel, Hide Spline, the CD label's preview;
// and from the Files menu, exporting the active sheet and the Preferences dialog.
#include <filesystem>
#include <string>

#include "app/Shared.h"
#include "frame/Commands.h"
#include "frame/MDIForm1.h"
#include "frame/Preferences.h"
#include "runtime/CommonDialog.h"
#include "sheet/PictFold.h"

using commands::NoSheetOpen;
using commands::Sheets;

namespace {

// The export types, in the order of the dialog's filter, by the suffix the export reads.
constexpr const char* ExportFilter =
    "Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|Postscript (*.eps)|*.eps|TIFF (5) (*.tif)|*.tif";
constexpr const char* ExportSuffixes[] = {"bmp", "jpg", "eps", "tif"};

} // namespace

// --- the layer button ---

void MDIForm1::EditSheetLayer()
{
    G.LayerToggleState = 1;
    for (rt::Menu* entry : {&Backpic, &InsertPic, &MneuField})
        entry->Enabled(true);
    for (rt::CommandButton* button : {&SSCommand14, &SSCommand13, &FDN, &FDA})
        button->Enabled(true);
    SSCommand15.Enabled(false);
    Txtfold.Enabled(false);
    G.EditLayer = 1;
}

void MDIForm1::EditPictextLayer()
{
    G.LayerToggleState = 0;
    for (rt::Menu* entry : {&Backpic, &InsertPic, &MneuField, &Txtfold})
        entry->Enabled(false);
    for (rt::CommandButton* button : {&SSCommand14, &SSCommand15, &SSCommand13, &FDN, &FDA})
        button->Enabled(false);
    G.EditLayer = 2;
}

void MDIForm1::SSCommand2_Click()
{
    // With no sheet the button would switch the commands of a layer that nothing shows.
    if (NoSheetOpen(*this))
        return;
    G.FieldKind = 0;
    SSPanel1.Refresh();
    if (G.LayerToggleState != 1)
        EditSheetLayer();
    else
        EditPictextLayer();
    Sheets().Choisir(*this);
}

// --- the tool panel shown and hidden ---
// Each of the two commands keeps only its own caption or check mark.

void MDIForm1::ToolHide_Click()
{
    if (SSPanel1.Visible()) {
        ToolHide.Caption(G.Messages[Msg::ShowToolPanel]);
        SSPanel1.Visible(false);
    } else {
        ToolHide.Caption(G.Messages[Msg::HideToolPanel]);
        SSPanel1.Visible(true);
    }
}

void MDIForm1::Tools_Click()
{
    const bool show = !SSPanel1.Visible();
    SSPanel1.Visible(show);
    Tools.Checked(show);
}

// --- the inside cover's spine strips ---

void MDIForm1::FMSP_Click()
{
    // The caption names what the entry does next.
    FMSP.Caption(G.SplineHidden == -1 ? G.SplineCaptions[SplineCaption::Hide] : G.SplineCaptions[SplineCaption::Show]);
    Sheets().SPMode(*this);
}

// --- the CD label's preview ---

void MDIForm1::PREVIEW_Click()
{
    PREVIEW.Checked(!PREVIEW.Checked());
    Sheets().PrevCD(*this);
    FMCDROM.Enabled(false);
}

// --- export ---

void MDIForm1::Exportshhet_Click()
{
    if (NoSheetOpen(*this))
        return;
    G.SheetKindCode = NoSheetPending;
    rt::CommonDialog& dialog = G.Dialogue1;
    dialog.DialogTitle.clear();
    dialog.Filter = ExportFilter;
    dialog.FilterIndex = 1;
    dialog.DefaultExt = "bmp";
    // Every showing proposes the same name in the projects folder, wherever the last one went.
    dialog.InitDir = G.ProjectPath;
    dialog.FileName = "Untitled.bmp";
    dialog.Flags = rt::cdlOFNOverwritePrompt | rt::cdlOFNPathMustExist | rt::cdlOFNNoReadOnlyReturn |
                   rt::cdlOFNNoDereferenceLinks | rt::cdlOFNLongNames;
    if (!dialog.ShowSave())
        return;
    std::error_code ec;
    const std::filesystem::path chosen = std::filesystem::absolute(std::filesystem::path(dialog.FileName), ec);
    G.ExportFile = ec ? dialog.FileName : chosen.string();
    G.ExportTitle = dialog.FileTitle;
    // The export picks its format from the default extension: the type the user picked.
    const int type = dialog.FilterIndex;
    dialog.DefaultExt = type >= 1 && type <= 4 ? ExportSuffixes[type - 1] : ExportSuffixes[0];
    Sheets().Export(*this);
}

// --- preferences ---

void MDIForm1::PREFERENCE_Click()
{
    rt::Default<Preferences>().Show(rt::vbModal);
}
