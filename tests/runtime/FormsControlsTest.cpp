// Controls: twips and scale conversions, labels (plain text, their own presses), stacking in two
// bands, control arrays (null results, template copy), and drawing on picture boxes.
#include <QApplication>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/ControlArray.h"
#include "runtime/Controls.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "runtime/FormsQt.h"
#include "runtime/Screen.h"
#include "runtime/controls/Host.h"
#include "support/FakeScreen.h"
#include "support/Modal.h"

namespace {

// A plain coloured widget that ignores presses, as many hosted widgets do.
class Swatch : public QWidget {
public:
    explicit Swatch(QWidget* parent) : QWidget(parent) {}
    QColor colour = Qt::red;
    void CopyFrom(const Swatch& other) { colour = other.colour; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

struct Sheet : rt::Form {
    Sheet() : rt::Form("Sheet")
    {
        Surface.MouseDown = [this](int16_t, int16_t, float, float) { presses.push_back("Surface"); };
        Text.MouseDown = [this](int16_t, int16_t, float, float) { presses.push_back("Text"); };
        Text.Click = [this] { presses.push_back("Text.Click"); };
        Pic.MouseDown = [this](int16_t, int16_t, float, float) { presses.push_back("Pic"); };
        Strip.MouseDown = [this](int16_t, int16_t, float, float) { presses.push_back("Strip"); };
        OBJ.MouseDown = [this](int16_t i, int16_t, int16_t, float, float) { presses.push_back("OBJ " + std::to_string(i)); };
    }
    rt::PictureBox Surface{*this};
    rt::Host<Swatch> Pic{*this, Surface};
    rt::Label Text{*this, Surface};
    rt::PictureBox Strip{*this, Surface};
    rt::ControlArray<rt::Label> OBJ{*this, Surface};
    rt::ControlArray<rt::Host<Swatch>> Pics{*this, Surface};
    std::vector<std::string> presses;

    void Form_MouseDown(int16_t, int16_t, float, float) override { presses.push_back("Form"); }

    void Design() override
    {
        ClientSize(6000, 4500);
        Surface.BorderStyle(0);
        Surface.Move(0, 0, 6000, 4500);
        Surface.BackColor(0xFFFFFF);
        Pic.Move(300, 300, 1500, 1500);
        Text.Move(900, 900, 1500, 600);
        Text.BackColor(0xFF0000);   // blue
        Strip.Move(1500, 1500, 1500, 1500);
        Strip.BackColor(0x00FF00);
        Strip.Visible(false);
        OBJ(0)->Caption("Label1");
        OBJ(0)->Visible(false);
    }
};

class FormsControls : public ::testing::Test {
protected:
    void TearDown() override { rt::ResetForms(); }

    Sheet& Shown()
    {
        Sheet& s = rt::Default<Sheet>();
        s.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(s.Window()));
        return s;
    }
};

TEST(FormsUnits, ScaleModesConvertThroughTwips)
{
    struct Case {
        double value;
        int16_t from, to;
        double expected;
    };
    const Case cases[] = {
        {1440, rt::vbTwips, rt::vbInches, 1},
        {1, rt::vbCentimeters, rt::vbTwips, 1440 / 2.54},
        {10, rt::vbMillimeters, rt::vbCentimeters, 1},
        {72, rt::vbPoints, rt::vbInches, 1},
        {15, rt::vbTwips, rt::vbPixels, 1},
        {2, rt::vbPixels, rt::vbTwips, 30},
        {12.3, rt::vbCentimeters, rt::vbMillimeters, 123},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rt::ScaleConvert(c.value, c.from, c.to, true), c.expected, 1e-9) << c.value << " " << c.from << "->" << c.to;
    EXPECT_DOUBLE_EQ(rt::Screen().TwipsPerPixelX(), 15.0);   // 96 dpi offscreen, not its physical 100
    EXPECT_EQ(rt::PixelsX(100), 7);
}

TEST_F(FormsControls, PositionsFollowTheContainerScaleAndTheInjectedScreen)
{
    FakeScreenGuard screen;
    screen.screen().twipsPerPixelX = screen.screen().twipsPerPixelY = 12;
    Sheet& s = rt::Default<Sheet>();
    s.ScaleMode(rt::vbCentimeters);
    s.Surface.Move(1, 0.5f, 12.3f, 11.95f);
    EXPECT_FLOAT_EQ(s.Surface.Left(), 1.f);
    EXPECT_FLOAT_EQ(s.Surface.Width(), 12.3f);
    const QRect g = s.Surface.Widget()->geometry();
    EXPECT_EQ(g.x(), static_cast<int>(std::lround(1440 / 2.54 / 12)));
    EXPECT_EQ(g.width(), static_cast<int>(std::lround(12.3 * 1440 / 2.54 / 12)));

    // Inside a picture box: its own scale (twips), offset by its border.
    s.Surface.BorderStyle(1);
    s.Text.Move(150, 300);
    EXPECT_EQ(s.Text.Widget()->pos(), QPoint(2 + 13, 2 + 25));   // 150/12 = 12.5 rounds to 13
    EXPECT_FLOAT_EQ(s.Text.Left(), 150.f);
    s.Surface.ScaleMode(rt::vbPixels);
    EXPECT_FLOAT_EQ(s.Text.Left(), 12.5f);
    EXPECT_NEAR(s.Surface.ScaleWidth(), g.width() - 4, 1e-3);
}

TEST_F(FormsControls, LabelShowsMarkupAsPlainText)
{
    Sheet& s = Shown();
    s.Text.BackColor(0xFFFFFF);
    s.Text.ForeColor(0);
    s.Text.FontName("DejaVu Sans");
    s.Text.FontSize(14);
    s.Text.AutoSize(true);
    s.Text.Caption("<b>x</b>");
    EXPECT_EQ(s.Text.Caption(), "<b>x</b>");
    const QImage shot = s.Text.Widget()->grab().toImage();
    int left = shot.width(), right = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const QFontMetrics fm(s.Text.Widget()->font());
    // The ink spans the whole literal text, far wider than a lone bold x.
    EXPECT_GT(right - left, fm.horizontalAdvance("<b>x</b>") * 3 / 4);
    EXPECT_NEAR(s.Text.Width(), rt::TwipsX(fm.horizontalAdvance("<b>x</b>")), 30);
}

TEST_F(FormsControls, EveryControlTakesItsOwnPresses)
{
    Sheet& s = Shown();
    struct Case {
        const char* name;
        std::function<QWidget*(Sheet&)> target;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"opaque label", [](Sheet& f) { return f.Text.Widget(); }, {"Text", "Text.Click"}},
        {"transparent label", [](Sheet& f) { f.Text.BackStyle(rt::vbTransparent); return f.Text.Widget(); }, {"Text", "Text.Click"}},
        {"hosted widget that ignores presses", [](Sheet& f) { return f.Pic.Widget(); }, {"Pic"}},
        {"surface", [](Sheet& f) { return f.Surface.Widget(); }, {"Surface"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.presses.clear();
        QWidget* w = c.target(s);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(s.presses, c.expected);
    }
    // A right press selects as well but is no click.
    s.presses.clear();
    QTest::mouseClick(s.Text.Widget(), Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(s.presses, std::vector<std::string>{"Text"});
}

TEST_F(FormsControls, TextsAndPicturesStackByBringToFrontAndPictureBoxesLieAboveBoth)
{
    Sheet& s = Shown();
    s.Strip.Visible(true);
    QWidget* host = s.Surface.Widget();
    auto topAt = [&](QPoint p) -> std::string {
        QWidget* w = host->childAt(p);
        if (w == s.Text.Widget()) return "Text";
        if (w == s.Pic.Widget()) return "Pic";
        if (w == s.Strip.Widget()) return "Strip";
        return "none";
    };
    const QPoint textOverPic(rt::PixelsX(1000), rt::PixelsY(1000));     // text and picture overlap here
    const QPoint allThree(rt::PixelsX(1700), rt::PixelsY(1700));        // the picture box covers this too

    struct Step {
        std::function<void()> act;
        std::string overlap, covered;
    };
    const Step steps[] = {
        {[] {}, "Text", "Strip"},                                       // the text was created after the picture
        {[&] { s.Pic.ZOrder(rt::vbBringToFront); }, "Pic", "Strip"},
        {[&] { s.Text.ZOrder(rt::vbBringToFront); }, "Text", "Strip"},
        {[&] { s.Text.ZOrder(rt::vbSendToBack); }, "Pic", "Strip"},
        {[&] { s.Strip.ZOrder(rt::vbSendToBack); }, "Pic", "Strip"},  // back of its band is still above the texts
        {[&] { s.Pic.ZOrder(rt::vbSendToBack); s.Text.ZOrder(rt::vbBringToFront); }, "Text", "Strip"},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        step.act();
        EXPECT_EQ(topAt(textOverPic), step.overlap);
        EXPECT_EQ(topAt(allThree), step.covered);
    }
    // What the eye sees agrees with the hit test: the strip's green over everything.
    const QImage shot = host->grab().toImage();
    EXPECT_EQ(shot.pixelColor(allThree), QColor(0, 255, 0));
    EXPECT_EQ(shot.pixelColor(textOverPic), QColor(0, 0, 255));
}

// Texts made while the picture box was hidden, and a picture box shown over them later: the box
// lies above them all the same, and the stacking order lists every child once, low band first.
TEST_F(FormsControls, APictureBoxShownLaterLiesAboveTextsMadeWhileItWasHidden)
{
    Sheet& s = Shown();
    QWidget* host = s.Surface.Widget();
    for (int i = 1; i <= 50; ++i) {
        ASSERT_EQ(s.OBJ.Load(i), rt::ElementResult::Ok);
        s.OBJ(i)->Move(1600, 1600, 600, 300);
        s.OBJ(i)->BackColor(0xFF0000);
        s.OBJ(i)->Visible(true);
    }
    const QPoint covered(rt::PixelsX(1700), rt::PixelsY(1700));
    EXPECT_EQ(host->childAt(covered), s.OBJ(50)->Widget()) << "the last text made lies on top";
    s.Strip.Visible(true);
    EXPECT_EQ(host->childAt(covered), s.Strip.Widget());
    EXPECT_EQ(host->grab().toImage().pixelColor(covered), QColor(0, 255, 0));
    s.OBJ(20)->ZOrder(rt::vbBringToFront);
    EXPECT_EQ(host->childAt(covered), s.Strip.Widget()) << "a text brought to the front stays under the box";

    const std::vector<rt::Control*>& order = s.Surface.StackOrder();
    ASSERT_EQ(order.size(), 55u);   // the picture, the text, the strip, two templates and 50 texts
    EXPECT_EQ(order.back(), &s.Strip);
    EXPECT_EQ(order[order.size() - 2], s.OBJ(20));
    EXPECT_EQ(order[order.size() - 3], s.OBJ(50));
}

TEST_F(FormsControls, ArrayElementsAreNullWhenMissingAndCopyTheTemplate)
{
    Sheet& s = rt::Default<Sheet>();
    rt::Label& tmpl = *s.OBJ(0);
    tmpl.FontName("DejaVu Serif");
    tmpl.FontSize(12);
    tmpl.FontBold(true);
    tmpl.ForeColor(0x0000FF);
    tmpl.BorderStyle(1);
    tmpl.Tag("template");
    tmpl.Move(200, 300, 1000, 400);

    EXPECT_EQ(s.OBJ(5), nullptr);
    EXPECT_EQ(s.OBJ(-1), nullptr);
    EXPECT_EQ(s.OBJ.Load(5), rt::ElementResult::Ok);
    EXPECT_EQ(s.OBJ.Load(5), rt::ElementResult::AlreadyLoaded);
    EXPECT_EQ(s.OBJ.Load(-2), rt::ElementResult::BadIndex);
    EXPECT_EQ(s.OBJ.Load(40000), rt::ElementResult::BadIndex);
    EXPECT_EQ(s.OBJ.Unload(9), rt::ElementResult::NotLoaded);
    EXPECT_EQ(s.OBJ.Unload(0), rt::ElementResult::DesignElement);

    rt::Label* e = s.OBJ(5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Index(), 5);
    EXPECT_EQ(e->Caption(), "Label1");
    EXPECT_EQ(e->FontName(), "DejaVu Serif");
    EXPECT_FLOAT_EQ(e->FontSize(), 12.f);
    EXPECT_EQ(e->FontBold(), -1);
    EXPECT_EQ(e->ForeColor(), 0x0000FF);
    EXPECT_EQ(e->BorderStyle(), 1);
    EXPECT_EQ(e->Tag(), "template");
    EXPECT_FLOAT_EQ(e->Left(), 200.f);
    EXPECT_FLOAT_EQ(e->Height(), 400.f);
    EXPECT_EQ(e->Visible(), 0);   // new elements start hidden

    s.OBJ.Load(2);
    EXPECT_EQ(s.OBJ.Indices(), (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(s.OBJ.UBound(), 5);
    EXPECT_EQ(s.OBJ.Unload(5), rt::ElementResult::Ok);
    EXPECT_EQ(s.OBJ(5), nullptr);

    // A hosted widget's own state is copied too when it knows how.
    (*s.Pics(0))->colour = Qt::blue;
    s.Pics(0)->Tag("pic");
    ASSERT_EQ(s.Pics.Load(4), rt::ElementResult::Ok);
    EXPECT_EQ((*s.Pics(4))->colour, QColor(Qt::blue));
    EXPECT_EQ(s.Pics(4)->Tag(), "pic");
    EXPECT_EQ(s.Pics(4)->Get()->parentWidget(), s.Surface.Widget());

    // The elements go with the form; a new load has the template alone, with its design state.
    ASSERT_TRUE(s.Unload());
    EXPECT_EQ(s.OBJ.Indices(), std::vector<int>{0});
    EXPECT_EQ(s.OBJ(0)->Tag(), "");
    rt::DoEvents();
}

TEST_F(FormsControls, ArrayPressesCarryTheElementIndex)
{
    Sheet& s = Shown();
    for (int i : {1, 7}) {
        s.OBJ.Load(i);
        s.OBJ(i)->Move(100.f + 1500 * i / 7, 3000, 600, 300);
        s.OBJ(i)->Visible(true);
    }
    s.presses.clear();
    QTest::mouseClick(s.OBJ(7)->Widget(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(s.OBJ(1)->Widget(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(s.presses, (std::vector<std::string>{"OBJ 7", "OBJ 1"}));
}

TEST_F(FormsControls, PictureBoxDrawsRotatedTextAndRunsItsPaintEvent)
{
    Sheet& s = Shown();
    int paints = 0;
    s.Strip.Paint = [&] { ++paints; };
    s.Strip.Move(0, 0, 320, 3000);
    s.Strip.BackColor(0xFFFFFF);
    s.Strip.ForeColor(0);
    s.Strip.Visible(true);
    EXPECT_TRUE(wait_until([&] { return paints > 0; }));

    rt::LogFont lf;
    lf.lfFaceName = "DejaVu Sans";
    lf.lfHeight = -12;
    lf.lfWeight = 700;
    lf.lfEscapement = 900;   // upward
    s.Strip.Cls();
    s.Strip.SelectLogFont(lf);
    s.Strip.CurrentX(5);
    s.Strip.CurrentY(s.Strip.ScaleHeight() - 200);
    s.Strip.Print("Vacation 007");
    s.Strip.DeselectLogFont();

    const QImage img = rt::ToQImage(s.Strip.Image());
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 3 * ink.width());                     // runs along the strip
    EXPECT_LE(ink.bottom(), img.height() - rt::PixelsY(200) + 1);  // starts 200 twips above the bottom
    EXPECT_LT(ink.right(), 20);                                    // letters reach right from x 5

    // Recorded, the box goes as vectors; on the screen and in images it stays its layer's pixels,
    // however large the image: each of them a block of one colour.
    QPicture recording;
    {
        QPainter p(&recording);
        s.Strip.Widget()->render(&p);
    }
    EXPECT_FALSE(recording.boundingRect().isEmpty());
    QImage large(s.Strip.Widget()->size() * 4, QImage::Format_RGB32);
    {
        QPainter p(&large);
        p.scale(4, 4);
        s.Strip.Widget()->render(&p);
    }
    int unlike = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            for (int i = 0; i < 16; ++i)
                unlike += large.pixel(4 * (x + 2) + i % 4, 4 * (y + 2) + i / 4) != img.pixel(x, y);   // inside the border
    EXPECT_EQ(unlike, 0);

    const int before = paints;
    s.Strip.Refresh();   // a refresh asks the handler to draw again
    EXPECT_EQ(paints, before + 1);
}

struct Chooser : rt::Form {
    Chooser() : rt::Form("Chooser")
    {
        Drive1.Change = [this] { Dir1.Path(Drive1.Drive()); };
        Dir1.Change = [this] { File1.Path(Dir1.Path()); changes++; };
    }
    rt::DriveListBox Drive1{*this};
    rt::DirListBox Dir1{*this};
    rt::FileListBox File1{*this};
    int changes = 0;
    void Design() override { File1.Pattern("*.prj"); }
};

TEST_F(FormsControls, FolderAndFileListsFollowEachOther)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path();
    for (const char* name : {"b.prj", "A.PRJ", "c.txt", ".hidden.prj"}) {
        QFile f(root + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(root).mkdir("Zeta");
    QDir(root).mkdir("alpha");

    Chooser& c = rt::Default<Chooser>();
    EXPECT_EQ(c.Drive1.List(0), "/");
    ASSERT_TRUE(c.Dir1.Path(root.toStdString()));
    EXPECT_EQ(c.changes, 1);
    EXPECT_EQ(c.Dir1.List(-1), root.toStdString());
    ASSERT_EQ(c.Dir1.ListCount(), 2);
    EXPECT_EQ(c.Dir1.List(0), (root + "/alpha").toStdString());   // sorted without regard to case
    EXPECT_EQ(c.Dir1.List(1), (root + "/Zeta").toStdString());
    EXPECT_EQ(c.Dir1.List(-2), QFileInfo(root).absolutePath().toStdString());

    ASSERT_EQ(c.File1.ListCount(), 2);   // the pattern ignores case; hidden files stay out
    EXPECT_EQ(c.File1.List(0), "A.PRJ");
    EXPECT_EQ(c.File1.List(1), "b.prj");
    c.File1.ListIndex(1);
    EXPECT_EQ(c.File1.FileName(), "b.prj");

    EXPECT_FALSE(c.Dir1.Path((root + "/b.prj").toStdString()));   // not a folder: nothing changes
    EXPECT_EQ(c.Dir1.Path(), root.toStdString());
    EXPECT_EQ(c.changes, 1);

    // A drive change leads the folder list to that drive, which leads the file list.
    EXPECT_FALSE(c.Drive1.Drive(""));
    if (QDir::homePath() != "/") {   // "/" and the home folder, at least
        EXPECT_EQ(c.Drive1.List(1), QDir::homePath().toStdString());
        ASSERT_TRUE(c.Drive1.Drive(QDir::homePath().toStdString() + "/Projects/x.prj"));
        EXPECT_EQ(c.Dir1.Path(), QDir::homePath().toStdString());
    }
    c.Drive1.ListIndex(0);
    EXPECT_EQ(c.Dir1.Path(), "/");
    EXPECT_EQ(c.File1.Path(), "/");
}

// A drive the system shows no folder for (an optical drive holding an audio disc) is listed as
// given, stays through a refresh, and shows as a folder without sub-folders holding the entries
// given, until a real folder is chosen again; a new load starts without it.
TEST_F(FormsControls, DiscDrivesHoldTheEntriesGiven)
{
    Chooser& c = rt::Default<Chooser>();
    const int mounted = c.Drive1.ListCount();
    c.Drive1.DiscDrives({"/dev/sr7", "/"});   // "/" is there already
    ASSERT_EQ(c.Drive1.ListCount(), mounted + 1);
    EXPECT_EQ(c.Drive1.List(mounted), "/dev/sr7");
    c.Drive1.Refresh();
    EXPECT_EQ(c.Drive1.ListCount(), mounted + 1);

    c.Dir1.DiscDrive("/dev/sr7");
    EXPECT_EQ(c.changes, 1);
    EXPECT_EQ(c.Dir1.Path(), "/dev/sr7");
    EXPECT_EQ(c.Dir1.List(-1), "/dev/sr7");
    EXPECT_EQ(c.Dir1.List(-2), "");
    EXPECT_EQ(c.Dir1.ListCount(), 0);
    c.Dir1.Refresh();
    EXPECT_EQ(c.Dir1.ListCount(), 0);
    c.File1.DiscDrive("/dev/sr7", {"Track02.prj", "track01.PRJ", "notes.txt"});
    c.File1.Refresh();
    ASSERT_EQ(c.File1.ListCount(), 2);   // the pattern and the order as for a folder
    EXPECT_EQ(c.File1.List(0), "track01.PRJ");
    EXPECT_EQ(c.File1.Path(), "/dev/sr7");

    ASSERT_TRUE(c.Dir1.Path("/"));
    EXPECT_EQ(c.changes, 2);
    EXPECT_EQ(c.File1.Path(), "/");
    EXPECT_NE(c.Dir1.ListCount(), 0);

    c.Unload();
    EXPECT_EQ(rt::Default<Chooser>().Drive1.ListCount(), mounted);
}

struct Options : rt::Form {
    Options() : rt::Form("Options")
    {
        for (auto* o : {&A, &B}) {
            const std::string n = o == &A ? "A" : "B";
            o->GotFocus = [this, n] { events.push_back(n + ".GotFocus"); };
            o->Click = [this, n] { events.push_back(n + ".Click"); };
            o->DblClick = [this, n] { events.push_back(n + ".DblClick"); };
        }
    }
    void Design() override
    {
        Group.Move(0, 0, 3000, 1500);
        A.Move(100, 200, 2000, 300);
        B.Move(100, 700, 2000, 300);
    }
    rt::Frame Group{*this};
    rt::OptionButton A{*this, Group};
    rt::OptionButton B{*this, Group};
    std::vector<std::string> events;
};

// The order the old option buttons kept: the focus first, then the selection, by mouse and by
// arrow key alike; code selects without moving the focus.
TEST_F(FormsControls, OptionTakesTheFocusBeforeItIsSelected)
{
    Options& f = rt::Default<Options>();
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.Window()));
    f.events.clear();   // A took the focus as the window opened
    f.B.Value(true);
    EXPECT_EQ(f.events, (std::vector<std::string>{"B.Click"}));
    f.events.clear();
    const QPoint mark(6, f.A.Widget()->height() / 2);
    f.B.SetFocus();
    f.events.clear();
    QTest::mouseClick(f.A.Widget(), Qt::LeftButton, {}, mark);
    EXPECT_EQ(f.events, (std::vector<std::string>{"A.GotFocus", "A.Click"}));
    f.events.clear();
    QTest::keyClick(f.A.Widget(), Qt::Key_Down);
    EXPECT_EQ(f.events, (std::vector<std::string>{"B.GotFocus", "B.Click"}));
    EXPECT_EQ(f.B.Value(), -1);
    f.events.clear();
    QTest::mouseDClick(f.B.Widget(), Qt::LeftButton, {}, mark);
    EXPECT_EQ(f.events, (std::vector<std::string>{"B.DblClick"}));
}

} // namespace
