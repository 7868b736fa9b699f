#include "dialogs/PICSELECT.h"

#include "app/Shared.h"
#include "platform/Scanner.h"
#include "runtime/Screen.h"

namespace {

constexpr float SelectorWidth = 6465, SelectorHeight = 4380;
constexpr const char* PicturePattern = "*.BMP;*.PCX;*.JPG;*.EPS;*.TIF;*.WMF;*.PCD;*.GIF;*.WPG";

} // namespace

int16_t ScannerSources::SourceCount()
{
    owner_.Load();
    return static_cast<int16_t>(plat::CountLocalScanners());
}

PICSELECT::PICSELECT() : rt::Form("PICSELECT")
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
    Command2.Click = [this] { Command2_Click(); };
}

void PICSELECT::Design()
{
    Drive1.Move(60, 150, 2715, 315);
    Dir1.Move(90, 570, 2685, 1830);
    File1.Move(120, 2520, 2655, 1065);
    Command1.Move(5460, 3690, 806, 285);
    Command2.Move(4620, 3690, 806, 285);
    Command3.Move(3780, 3690, 806, 285);
    Scanner.Move(2940, 3690, 806, 285);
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
    Height(SelectorHeight);
    Width(SelectorWidth);
    Move(static_cast<float>((rt::Screen().Width() - SelectorWidth) / 2),
         static_cast<float>((rt::Screen().Height() - SelectorHeight) / 2));
    if (G.PicSelectTarget == 0)
        StartIn(G.BackgroundPath);
    else if (G.PicSelectTarget == 1)
        StartIn(G.PicturesPath);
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

void PICSELECT::Form_Unload(int16_t& /*Cancel*/)
{
    scanners_.Cancel();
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

void PICSELECT::Command2_Click()
{
    G.PictureFile.clear();
    Unload();
}
