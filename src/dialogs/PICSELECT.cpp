#include "dialogs/PICSELECT.h"

#include <string>

#include "app/Shared.h"
#include "platform/Paths.h"
#include "platform/Scanner.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"

namespace {

constexpr float SelectorWidth = 6465, SelectorHeight = 4380;
constexpr const char* PicturePattern = "*.BMP;*.PCX;*.JPG;*.EPS;*.TIF;*.WMF;*.PCD;*.GIF;*.WPG";
constexpr const char* ScanFilter = "Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|All files (*.)|*.*";

} // namespace

// ---------------------------------------------------------------- Twain1

int16_t ScannerSources::SourceCount()
{
    owner_.Load();
    return static_cast<int16_t>(plat::CountLocalScanners());
}

void ScannerSources::SelectSource()
{
    owner_.Load();
    std::vector<plat::ScannerDevice> devices;
    {
        rt::Hourglass wait;
        plat::StartScannerProbe();   // a scanner may have been plugged in since the last question
        devices = plat::LocalScanners();
    }
    const plat::SourceChoice choice = plat::ScannerDialogs().ChooseSource(devices, plat::ChosenScanner());
    if (!choice.accepted)
        return;
    std::string error;
    if (!plat::KeepChosenScanner(choice.device, &error))
        rt::MsgBox("The scanner chosen cannot be kept for the next scans:\n\n" + error, rt::vbExclamation,
                   G.Messages[Msg::ProgramTitle]);
}

void ScannerSources::Acquire()
{
    owner_.Load();
    const std::vector<plat::ScannerDevice> devices = plat::LocalScanners();
    const std::string name = plat::ScannerToUse(devices);
    if (name.empty())
        return;
    plat::ScannerDevice device;
    for (const plat::ScannerDevice& d : devices)
        if (d.name == name)
            device = d;
    plat::ScannerSetup setup;
    {
        rt::Hourglass wait;
        setup = plat::ReadScannerSetup(device);
    }
    const plat::ScanOutcome outcome = plat::ScannerDialogs().Scan(setup);
    if (outcome.accepted && ImageAcquired)
        ImageAcquired(1, 0, outcome.image);
}

// ---------------------------------------------------------------- the selector

PICSELECT::PICSELECT() : rt::Form("PICSELECT")
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
    File1.Click = [this] { File1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Scanner.Click = [this] { Scanner_Click(); };
    Twain1.ImageAcquired = [this](int16_t first, int16_t second, const rt::PictureData& image) {
        Twain1_ImageAcquired(first, second, image);
    };
}

void PICSELECT::Design()
{
    // Declared in tab order: the lists, Select, Cancel, Color, Scanner, the preview.
    Drive1.Move(60, 150, 2715, 315);
    Dir1.Move(90, 570, 2685, 1830);
    File1.Move(120, 2520, 2655, 1065);
    Command1.Move(5460, 3690, 806, 285);
    Command2.Move(4620, 3690, 806, 285);
    Command3.Move(3780, 3690, 806, 285);
    Scanner.Move(2940, 3690, 806, 285);
    ImageMan1.Move(2880, 120, 3375, 3495);
    Scanner.Caption("Scanner");
    Command2.Cancel(true);
}

void PICSELECT::Form_Load()
{
    // A fresh load asks SANE again (a scanner may have been plugged in meanwhile), or takes the
    // answer of the question on its way.
    plat::StartScannerProbe();
    Is_Scanner();
    Command1.Enabled(false);
    Command3.Caption(G.Messages[Msg::ColouredBackground]);
    Command2.Caption(G.Messages[Msg::Cancel]);
    Caption(G.Messages[Msg::PictureSelectorCaption]);
    Command1.Caption(G.Messages[Msg::SelectPicture]);
    // The message file's caption, at this build as at start-up's.
    Scanner.Caption(G.ScannerCaption);
    Height(SelectorHeight);
    Width(SelectorWidth);
    Move(static_cast<float>((rt::Screen().Width() - SelectorWidth) / 2),
         static_cast<float>((rt::Screen().Height() - SelectorHeight) / 2));
    if (G.PicSelectTarget == 0)
        StartIn(G.BackgroundPath);
    else if (G.PicSelectTarget == 1)
        StartIn(G.PicturesPath);
    File1.Pattern(PicturePattern);
    // The preview starts empty in the mode callers expect unless they set another.
    ImageMan1.SetPicture("");
    ImageMan1.SetBackColor(0xFFFFFF);
    ImageMan1.SetAutoScale(1);
}

void PICSELECT::Form_Paint()
{
    // The pattern is the selector's at every repaint; set again only when it differs, since
    // setting it reads the folder again and drops the file chosen.
    if (File1.Pattern() != PicturePattern)
        File1.Pattern(PicturePattern);
}

void PICSELECT::Is_Scanner()
{
    Scanner.Visible(false);
    scanners_.Await([this](int count) {
        if (IsLoaded())
            Scanner.Visible(count != 0);
    });
}

// The close button is a Cancel: the caller would otherwise take the last file or colour clicked.
void PICSELECT::Form_QueryUnload(int16_t& /*Cancel*/, int16_t UnloadMode)
{
    if (UnloadMode == rt::vbFormControlMenu)
        G.PictureFile.clear();
}

void PICSELECT::Form_Unload(int16_t& /*Cancel*/)
{
    scanners_.Cancel();
    ImageMan1.SetPicture("");   // a scan is not kept in a closed selector
}

void PICSELECT::StartIn(const std::string& folder)
{
    // A folder that cannot be shown leaves the lists where they are.
    if (folder.empty())
        return;
    Drive1.Drive(folder);
    Dir1.Path(folder);
}

void PICSELECT::Drive1_Change()
{
    Dir1.Path(Drive1.Drive());
}

void PICSELECT::Dir1_Change()
{
    File1.Path(Dir1.Path());
}

void PICSELECT::File1_Click()
{
    G.ScanPending = 0;
    G.PictureFile = plat::JoinPath(Dir1.Path(), File1.FileName());
    // A file the preview cannot show is the choice all the same; the preview then shows nothing
    // rather than what was chosen before.
    if (!ImageMan1.SetPicture(G.PictureFile))
        ImageMan1.SetPicture("");
    ImageMan1.Visible(true);
    ImageMan1.Refresh();
    Command1.Enabled(true);
}

void PICSELECT::Command3_Click()
{
    Dialogue1.Flags = rt::cdlCCFullOpen;
    if (!Dialogue1.ShowColor())
        return;
    ImageMan1.SetPicture("");
    ImageMan1.SetBackColor(Dialogue1.Color);
    G.PictureFile = "~" + std::to_string(Dialogue1.Color);
    ImageMan1.Refresh();
    Command1.Enabled(true);
    G.ScanPending = 0;
}

void PICSELECT::Scanner_Click()
{
    // The scan becomes the choice once its image has arrived (the image event); a failed or
    // cancelled one leaves the earlier choice as it was.
    if (Twain1.SourceCount() >= 1)
        Twain1.Acquire();
}

void PICSELECT::Twain1_ImageAcquired(int16_t first, int16_t second, const rt::PictureData& image)
{
    if (first != 1 || second != 0)
        return;
    // The whole image is shown, in the preview's display mode (the old display value 100 has no
    // counterpart here).
    ImageMan1.SetImage(image);
    ImageMan1.Refresh();
    G.ScanPending = 1;
    Command1.Enabled(true);
}

void PICSELECT::Command1_Click()
{
    if (G.ScanPending == 1 && !SaveScan())
        return;
    Unload();
}

bool PICSELECT::SaveScan()
{
    Dialogue1.Filter = ScanFilter;
    Dialogue1.FilterIndex = 1;
    Dialogue1.DefaultExt = ".jpg";
    Dialogue1.FileName = "untitled.jpg";
    Dialogue1.InitDir = G.PicturesPath;
    Dialogue1.Flags = rt::cdlOFNOverwritePrompt | rt::cdlOFNPathMustExist | rt::cdlOFNNoReadOnlyReturn |
                      rt::cdlOFNNoDereferenceLinks | rt::cdlOFNLongNames;
    if (!Dialogue1.ShowSave()) {
        G.PictureFile.clear();
        return true;
    }
    G.PictureFile = Dialogue1.FileName;
    bool saved = false;
    std::string error;
    {
        rt::Hourglass wait;
        // The save dialog has asked before replacing a file.
        ImageMan1.SetOverwrite(-1);
        // In the format the name's extension names; any other name is a failed save.
        saved = ImageMan1.SaveAs(G.PictureFile);
        error = ImageMan1.LastError();
        ImageMan1.Visible(true);
        ImageMan1.Refresh();
    }
    if (saved)
        return true;
    // Nothing was written: the scan stays in the preview for another name, or Cancel.
    rt::MsgBox(G.PictureFile + "\n\n" + error, rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
    G.PictureFile.clear();
    return false;
}

void PICSELECT::Command2_Click()
{
    G.PictureFile.clear();
    Unload();
}
