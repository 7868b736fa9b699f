#include "frame/Creeprojet.h"

#include "app/Shared.h"
#include "platform/Paths.h"
#include "runtime/Convert.h"
#include "runtime/Screen.h"
#include "runtime/Strings.h"

namespace {

constexpr float PreviewWidth = 2325, PreviewHeight = 2175;

} // namespace

Creeprojet::Creeprojet() : rt::Form("Creeprojet")
{
    BorderStyle(rt::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
    File1.Click = [this] { File1_Click(); };
    File1.DblClick = [this] { File1_DblClick(); };
    Simple.Click = [this] { Simple_Click(); };
    DOUBLEC.Click = [this] { DOUBLEC_Click(); };
    Option1.Click = [this] { Option1_Click(); };
    Simple.MouseMove = [this](int16_t, int16_t, float, float) { Simple_MouseMove(); };
    DOUBLEC.MouseMove = [this](int16_t, int16_t, float, float) { DOUBLEC_MouseMove(); };
    Option1.MouseMove = [this](int16_t, int16_t, float, float) { Option1_MouseMove(); };
    Inside.MouseMove = [this](int16_t, int16_t, float, float) { Inside_MouseMove(); };
    CDROM.MouseMove = [this](int16_t, int16_t, float, float) { CDROM_MouseMove(); };
    Command1.MouseMove = [this](int16_t, int16_t, float, float) { Command1_MouseMove(); };
}

void Creeprojet::Design()
{
    ClientSize(5310, 4380);
    SSTab1.Move(60, 60, 5190, 4260);

    Frame1.Move(120, 120, 2400, 2160);
    Simple.Move(120, 240, 2160, 300);
    DOUBLEC.Move(120, 600, 2160, 300);
    Option1.Move(120, 960, 2160, 300);
    Inside.Move(120, 1380, 2160, 300);
    CDROM.Move(120, 1740, 2160, 300);
    Picture1.Move(2640, 120, PreviewWidth, PreviewHeight);
    Label1.Move(120, 2400, 4845, 735);
    Label1.Alignment(rt::vbCenter);
    Label1.WordWrap(true);
    Label1.BackStyle(rt::vbTransparent);
    Command1.Move(1845, 3240, 1500, 420);

    Drive1.Move(120, 120, 2400, 315);
    Dir1.Move(120, 540, 2400, 2100);
    File1.Move(2640, 120, 2325, 2520);
    File1.Pattern("*.prj");
    Text1.Move(120, 2760, 4845, 315);
    Command2.Move(3465, 3240, 1500, 420);
    Command2.Caption("OK");

    // Below the client area: they only hold the images that Picture1 shows.
    for (rt::PictureBox* p : {&Picture2, &Picture3}) {
        p->BorderStyle(0);
        p->AutoRedraw(true);
        p->BackColor(rt::RGB(255, 255, 255));
    }
    Picture2.Move(0, 4500, PreviewWidth, PreviewHeight);
    Picture3.Move(PreviewWidth, 4500, PreviewWidth, PreviewHeight);

    Simple.Value(true);
    Inside.Value(rt::vbChecked);
    CDROM.Value(rt::vbUnchecked);
}

void Creeprojet::Form_Load()
{
    // Each showing answers for itself: no earlier Open request survives a fresh load.
    G.PrjOpenRequest = 0;
    SSTab1.Tab(0);
    Command2.Enabled(false);

    Command1.Caption(G.Messages[Msg::Ok]);
    Simple.Caption(G.SheetKindNames[SheetKindName::SimpleCover]);
    DOUBLEC.Caption(G.SheetKindNames[SheetKindName::DoubleCover]);
    Option1.Caption(G.SheetKindNames[SheetKindName::PaperJacket]);
    CDROM.Caption(G.SheetKindNames[SheetKindName::CdRomLabel]);
    Inside.Caption(G.SheetKindNames[SheetKindName::InsideCover]);
    Simple.Tag(G.Messages[Msg::SimpleCoverHint]);
    DOUBLEC.Tag(G.Messages[Msg::DoubleCoverHint]);
    Option1.Tag(G.Messages[Msg::PaperJacketHint]);
    CDROM.Tag(G.Messages[Msg::CdRomLabelHint]);
    Inside.Tag(G.Messages[Msg::InsideCoverHint]);
    Caption(G.Messages[Msg::NewProjectCaption]);
    SSTab1.TabCaption(0, G.Messages[Msg::NewProjectTab]);
    SSTab1.TabCaption(1, G.Messages[Msg::OpenProjectTab]);

    // The projects folder; one that cannot be shown (gone, unreadable, never set) gives way to the
    // documents folder, so the lists never start somewhere arbitrary.
    if (!ShowFolder(G.ProjectPath))
        ShowFolder(plat::DocumentsFolder());

    Move(static_cast<float>((rt::Screen().Width() - Width()) / 2),
         static_cast<float>((rt::Screen().Height() - Height()) / 2));

    DrawPreviews();
    ShowPreview(false);
}

bool Creeprojet::ShowFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    Drive1.Drive(folder);
    return Dir1.Path(folder);
}

void Creeprojet::DrawPreviews()
{
    const int32_t ink = rt::RGB(40, 40, 90), paper = rt::RGB(250, 246, 230), tint = rt::RGB(170, 190, 225);

    // A cover: the front of a case with a title block and lines of text.
    Picture2.Cls();
    Picture2.Line(300, 150, 2025, 2025, tint, true, true);
    Picture2.Line(300, 150, 2025, 2025, ink, true);
    Picture2.Line(300, 150, 420, 2025, ink, true, true);   // the case's hinge
    Picture2.Line(630, 450, 1800, 780, paper, true, true);
    Picture2.Line(630, 450, 1800, 780, ink, true);
    for (float y = 1080; y <= 1800; y += 240)
        Picture2.Line(630, y, 1800, y, ink);

    // A paper jacket: a sleeve with its window on the disc and the flap folded over.
    Picture3.Cls();
    Picture3.Line(300, 450, 2025, 2025, paper, true, true);
    Picture3.Line(300, 450, 2025, 2025, ink, true);
    Picture3.Line(300, 450, 1162, 120, ink);
    Picture3.Line(1162, 120, 2025, 450, ink);
    Picture3.Circle(1162, 1237, 600, ink);
    Picture3.Circle(1162, 1237, 150, ink);
}

void Creeprojet::ShowPreview(bool jacket)
{
    Picture1.Picture(jacket ? Picture3.Image() : Picture2.Image());
}

// The inside cover cannot go with the paper jacket: its box is unticked and disabled while the
// jacket is chosen, and enabled again (left as it is) for the two covers.
void Creeprojet::FollowJacket()
{
    if (Option1.Value()) {
        Inside.Value(rt::vbUnchecked);
        Inside.Enabled(false);
    } else {
        Inside.Enabled(true);
    }
}

void Creeprojet::Form_Paint()
{
    // A repaint asks for the file to be clicked again before OK.
    Command2.Enabled(false);
}

void Creeprojet::Command1_Click()
{
    G.ProjectModified = 0;
    G.ProjectFile.clear();
    G.PrjDialogFlag = 0;
    G.OpenRequestFile = G.ProjectFile;
    G.NewPrjSimple = Simple.Value();
    G.NewPrjDouble = DOUBLEC.Value();
    G.NewPrjJacket = Option1.Value();
    G.NewPrjInside = Inside.Value() == rt::vbChecked ? -1 : 0;
    G.NewPrjCDROM = CDROM.Value() == rt::vbChecked ? -1 : 0;
    Unload();
}

void Creeprojet::Command2_Click()
{
    // Only the request is recorded here: the caller opens the file once this dialog's modal show
    // has returned, so the dialog is never torn down inside its own loop.
    G.ProjectFile = Text1.Text();
    G.OpenRequestFile = G.ProjectFile;
    G.PrjDialogFlag = -1;
    G.PrjOpenRequest = -1;
    Unload();
}

void Creeprojet::Drive1_Change()
{
    // A drive that cannot be read leaves the lists as they were.
    Dir1.Path(Drive1.Drive());
    Command2.Enabled(false);
}

void Creeprojet::Dir1_Change()
{
    File1.Path(Dir1.Path());
    Command2.Enabled(false);
}

void Creeprojet::File1_Click()
{
    const std::string folder = Dir1.Path();
    const std::string name = File1.FileName();
    if (name.empty())
        return;
    Text1.Text(!folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name);
    Command2.Enabled(true);
}

void Creeprojet::File1_DblClick()
{
    Command2_Click();
}

void Creeprojet::Simple_Click() { FollowJacket(); }
void Creeprojet::DOUBLEC_Click() { FollowJacket(); }
void Creeprojet::Option1_Click() { FollowJacket(); }

void Creeprojet::Simple_MouseMove()
{
    Label1.Caption(Simple.Tag());
    ShowPreview(false);
    Inside.Enabled(!Option1.Value());
}

void Creeprojet::DOUBLEC_MouseMove()
{
    Label1.Caption(DOUBLEC.Tag());
    ShowPreview(false);
    Inside.Enabled(!Option1.Value());
}

void Creeprojet::Option1_MouseMove()
{
    Label1.Caption(Option1.Tag());
    ShowPreview(true);
    FollowJacket();
}

void Creeprojet::Inside_MouseMove()
{
    Label1.Caption(Inside.Tag());
}

void Creeprojet::CDROM_MouseMove()
{
    Label1.Caption(CDROM.Tag());
}

void Creeprojet::Command1_MouseMove()
{
    Label1.Caption("");
    ShowPreview(Option1.Value() != 0);
}

void Creeprojet::Form_MouseMove(int16_t, int16_t, float, float)
{
    Command1_MouseMove();
}
