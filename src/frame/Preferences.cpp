#include "frame/Preferences.h"

#include <string>

#include "app/Shared.h"
#include "frame/Settings.h"
#include "runtime/Screen.h"
#include "runtime/TextFile.h"

namespace {

constexpr float DialogWidth = 5025, DialogHeight = 4035;

// The variable a row of the browse frame fills: 1 editor, 2 pictures, 3 backgrounds, 4 projects.
std::string* PathOfRow(int16_t row)
{
    switch (row) {
    case 1: return &G.PicEditorPath;
    case 2: return &G.PicturesPath;
    case 3: return &G.BackgroundPath;
    case 4: return &G.ProjectPath;
    default: return nullptr;
    }
}

} // namespace

Preferences::Preferences() : rt::Form("Preferences")
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    Text1.Click = [this] { Text1_Click(); };
    Text2.Click = [this] { Text2_Click(); };
    Text3.Click = [this] { Text3_Click(); };
    Text4.Click = [this] { Text4_Click(); };
    Bbrowse.Click = [this] { Bbrowse_Click(); };
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
    CsCmdbtn2.Click = [this] { CsCmdbtn2_Click(); };
    Cscmdbtn1.Click = [this] { Cscmdbtn1_Click(); };
    BOK.Click = [this] { BOK_Click(); };
    BCancel.Click = [this] { BCancel_Click(); };
}

void Preferences::Design()
{
    ClientSize(4905, 3600);
    Caption("KESTROV ");
    Label1.Move(120, 120, 4665, 375);
    Label1.Alignment(rt::vbCenter);
    Label1.FontBold(true);
    rt::Label* labels[] = {&Label2, &Label3, &Label4, &Label5};
    rt::TextBox* boxes[] = {&Text1, &Text2, &Text3, &Text4};
    for (int row = 0; row < 4; ++row) {
        const float top = 660 + 540.0f * static_cast<float>(row);
        labels[row]->Move(120, top + 45, 1500, 285);
        boxes[row]->Move(1680, top, 3105, 375);
        // They show the paths; the browse frame changes them.
        boxes[row]->Locked(true);
    }
    // A blank: an empty folder row still shows a box to click.
    for (rt::TextBox* box : {&Text2, &Text3, &Text4})
        box->Text(" ");
    Bbrowse.Move(120, 3000, 1455, 420);
    BCancel.Move(1725, 3000, 1455, 420);
    BOK.Move(3330, 3000, 1455, 420);
    BOK.Default(true);

    Frame1.Move(120, 120, 4665, 3300);
    Frame1.Visible(false);
    Drive1.Move(120, 300, 2160, 315);
    Dir1.Move(120, 720, 2160, 1920);
    File1.Move(2385, 300, 2160, 2340);
    // Programs have no suffix of their own here: the list holds what the user may run.
    File1.Pattern("*");
    File1.ExecutableOnly(true);
    CsCmdbtn2.Move(2385, 2760, 1035, 420);
    Cscmdbtn1.Move(3510, 2760, 1035, 420);
}

void Preferences::Form_Load()
{
    BOK.Caption(G.Messages[Msg::Ok]);
    CsCmdbtn2.Caption(G.Messages[Msg::Ok]);
    BCancel.Caption(G.Messages[Msg::Cancel]);
    Cscmdbtn1.Caption(G.Messages[Msg::Cancel]);
    Label2.Caption(G.Messages[Msg::PictureEditor]);
    Bbrowse.Caption(G.Messages[Msg::Browse]);
    Label5.Caption(G.Messages[Msg::ProjectsFolder]);
    Label4.Caption(G.Messages[Msg::BackgroundsFolder]);
    Label3.Caption(G.Messages[Msg::PicturesFolder]);
    Label1.Caption(G.Messages[Msg::PreferencesHeading]);

    // Without a settings file the way out is OK, which makes it.
    rt::TextFileReader file;
    cancelOffered_ = file.Open(G.SettingsFile);
    BCancel.Visible(cancelOffered_);

    rt::TextBox* boxes[] = {&Text1, &Text2, &Text3, &Text4};
    for (int16_t row = 1; row <= 4; ++row)
        if (const std::string& path = *PathOfRow(row); !path.empty())
            boxes[row - 1]->Text(path);

    G.BrowseTarget = 1;
    Width(DialogWidth);
    Height(DialogHeight);
    Move(static_cast<float>((rt::Screen().Width() - DialogWidth) / 2),
         static_cast<float>((rt::Screen().Height() - DialogHeight) / 2));
}

void Preferences::ChooseRow(int16_t row)
{
    G.BrowseTarget = row;
    Bbrowse.Enabled(true);
    File1.Enabled(row == 1);
}

void Preferences::Text1_Click() { ChooseRow(1); }
void Preferences::Text2_Click() { ChooseRow(2); }
void Preferences::Text3_Click() { ChooseRow(3); }
void Preferences::Text4_Click() { ChooseRow(4); }

void Preferences::Bbrowse_Click()
{
    for (rt::CommandButton* b : {&Bbrowse, &BCancel, &BOK})
        b->Visible(false);
    File1.Enabled(G.BrowseTarget == 1);
    Frame1.Visible(true);
}

void Preferences::Drive1_Change()
{
    // A drive that cannot be read leaves the lists as they were.
    Dir1.Path(Drive1.Drive());
}

void Preferences::Dir1_Change()
{
    File1.Path(Dir1.Path());
}

void Preferences::ShowMainFace()
{
    Frame1.Visible(false);
    Bbrowse.Visible(true);
    BCancel.Visible(cancelOffered_);
    BOK.Visible(true);
}

void Preferences::CsCmdbtn2_Click()
{
    std::string* setting = PathOfRow(G.BrowseTarget);
    if (setting) {
        // The editor: the folder, a "/" and the program chosen, as the lists give them (at the
        // root that is "//paint", which names the same file).
        const std::string path = G.BrowseTarget == 1 ? Dir1.Path() + "/" + File1.FileName() : Dir1.Path();
        if (!IsStorablePath(path)) {
            ReportUnstorablePath(path);
            return;
        }
        *setting = path;
        rt::TextBox* boxes[] = {&Text1, &Text2, &Text3, &Text4};
        boxes[G.BrowseTarget - 1]->Text(path);
    }
    ShowMainFace();
}

void Preferences::Cscmdbtn1_Click()
{
    ShowMainFace();
}

void Preferences::BOK_Click()
{
    // A failure has been reported; the values stay in use until the program ends.
    SavePreferences();
    Unload();
}

void Preferences::BCancel_Click()
{
    Unload();
}
