// Picture objects and the stacking order on real sheets: insertion through the picture selector
// (the real one once, its answer scripted elsewhere) with picture files made here, deletion, the
// project-wide numbering, files that cannot be loaded or carry hostile names; bringing to the front
// and sending to the back within each band.
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditingFixture.h"
#include "dialogs/PICSELECT.h"
#include "runtime/Events.h"
#include "support/Files.h"
#include "support/Modal.h"

using namespace editing_test;

namespace {

class Pictures : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        red_ = PictureFile("red.png", QColor(255, 0, 0));
        blue_ = PictureFile("blue.png", QColor(0, 0, 255));
    }

    // Insert > Picture as the main window prepares it, the selector answered with `file` ("":
    // Cancel).
    void Insert(const std::string& file)
    {
        G.InsertKind = 1;
        G.PicSelectTarget = 1;
        PICSELECT& selector = rt::Default<PICSELECT>();
        selector.Command3.Visible(false);
        selector.ImageMan1.SetAutoScale(1);
        when_modal<QWidget>([file](QWidget*) {
            PICSELECT& s = rt::Default<PICSELECT>();
            if (file.empty()) {
                s.Command2.Press();
                return;
            }
            G.PictureFile = file;
            s.Unload();
        });
        Procs().INSPIC(Main());
    }

    // A press on a point of a control given in twips from its top left corner.
    static void PressAt(rt::Control& c, int leftTwips, int topTwips)
    {
        const QPoint at(rt::PixelsX(leftTwips), rt::PixelsY(topTwips));
        WindowPress(c.Widget(), Qt::LeftButton, {}, at);
        WindowRelease(c.Widget(), Qt::LeftButton, {}, at);
    }

    // The control whose widget shows at a point of the surface, in twips.
    static QWidget* TopAt(rt::Control& host, int leftTwips, int topTwips)
    {
        return host.Widget()->childAt(QPoint(rt::PixelsX(leftTwips), rt::PixelsY(topTwips)));
    }

    std::string red_, blue_;
};

// --- insertion ---

TEST_F(Pictures, CancelCreatesNothing)
{
    PictFold& sheet = Build(SimpleCover);
    G.PicCount = 3;
    G.PictureFile = "left from before";
    Insert("");
    EXPECT_EQ(G.PicCount, 3);
    EXPECT_EQ(G.PictureFile, "");
    EXPECT_EQ(sheet.Pic.Count(), 1) << "the template alone";
    EXPECT_EQ(boxes_->Count(), 0u);
}

TEST_F(Pictures, TheRealSelectorGivesThePictureChosenAndItsCloseButtonActsAsCancel)
{
    PictFold& sheet = Build(SimpleCover);
    QDir(dir_.path()).mkpath("pictures");
    G.PicturesPath = dir_.filePath("pictures").toStdString();
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    ASSERT_TRUE(image.save(dir_.filePath("pictures/photo.bmp"), "BMP"));
    const std::string photo = dir_.filePath("pictures/photo.bmp").toStdString();

    // As Insert > Picture prepares it: the pictures folder, no colour, the preview fitted.
    G.InsertKind = 1;
    G.PicSelectTarget = 1;
    rt::Default<PICSELECT>().Command3.Visible(false);
    rt::Default<PICSELECT>().ImageMan1.SetAutoScale(1);
    when_modal<QWidget>([](QWidget*) {
        PICSELECT& s = rt::Default<PICSELECT>();
        EXPECT_EQ(s.Command3.Visible(), 0);
        for (int i = 0; i < s.File1.ListCount(); ++i)
            if (s.File1.List(i) == "photo.bmp")
                s.File1.ListIndex(i);
        s.Command1.Press();
    });
    Procs().INSPIC(Main());
    ASSERT_EQ(G.PicCount, 1);
    ASSERT_NE(sheet.Pic(1), nullptr);
    EXPECT_TRUE(sheet.Pic(1)->HasPicture());
    EXPECT_EQ(G.PicRecs.Find(1)->FileName, photo);

    // The window closed from its title bar: nothing is chosen.
    rt::Default<PICSELECT>().Command3.Visible(false);
    when_modal<QWidget>([](QWidget* w) {
        PICSELECT& s = rt::Default<PICSELECT>();
        s.File1.ListIndex(0);
        w->close();
    });
    Procs().INSPIC(Main());
    EXPECT_EQ(G.PicCount, 1);
    EXPECT_EQ(G.PictureFile, "");
    EXPECT_EQ(sheet.Pic.Count(), 2);
}

TEST_F(Pictures, TwoInsertionsLieOnTheTemplatesPlaceTheSecondInFront)
{
    PictFold& sheet = Build(SimpleCover);
    G.CurIndex = 7;
    G.ObjKind = 0;
    G.ObjSelected = -1;
    Insert(red_);
    Insert(blue_);
    ASSERT_EQ(G.PicCount, 2);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        plat::ImageMan* pic = sheet.Pic(i);
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(std::vector<float>({pic->Left(), pic->Top(), pic->Width(), pic->Height()}),
                  std::vector<float>({1320, 720, 3615, 3495}));
        EXPECT_EQ(pic->Visible(), -1);
        EXPECT_TRUE(pic->HasPicture());
        EXPECT_EQ(pic->AutoScale(), 1);
        EXPECT_EQ(pic->Tag(), std::to_string(i));
        const PicRec& rec = *G.PicRecs.Find(i);
        EXPECT_EQ(rec.FileName, i == 1 ? red_ : blue_);
        EXPECT_EQ(std::vector<int16_t>({rec.SheetCode, rec.Left, rec.Top, rec.Width, rec.Height, rec.AutoScale}),
                  std::vector<int16_t>({SimpleCover, 1320, 720, 3615, 3495, 1}));
    }
    EXPECT_EQ(TopAt(sheet.CSPicture1, 3000, 2000), sheet.Pic(2)->Widget());
    // The insertion selects nothing: the selection is the one before.
    EXPECT_EQ(G.CurIndex, 7);
    EXPECT_EQ(G.ObjKind, 0);
    EXPECT_EQ(G.ObjSelected, 0);
}

TEST_F(Pictures, NumbersRunOverTheProjectAndADeletedPictureKeepsItsNumber)
{
    PictFold& simple = Build(SimpleCover);
    for (int i = 0; i < 3; ++i)
        Insert(red_);
    PictFold& cd = Build(CdRomLabel);
    Insert(blue_);
    ASSERT_EQ(G.PicCount, 4);
    EXPECT_NE(cd.Pic(4), nullptr);
    EXPECT_EQ(G.PicRecs.Find(4)->SheetCode, CdRomLabel);

    simple.SetFocus();
    simple.Pic(3)->Left(6000);   // out of the way of the press on picture 2, under it
    Press(*simple.Pic(2));
    Procs().PICDEL(Main());
    EXPECT_EQ(simple.Pic(2), nullptr);
    const PicRec& rec = *G.PicRecs.Find(2);
    EXPECT_EQ(rec.FileName, "");
    EXPECT_EQ(std::vector<int16_t>({rec.SheetCode, rec.Left, rec.Top, rec.Width, rec.Height, rec.AutoScale}),
              std::vector<int16_t>({SimpleCover, 1320, 720, 3615, 3495, 1}));
    EXPECT_EQ(G.PicCount, 4);
    EXPECT_EQ(G.CurIndex, 2);
    // Its pop-up's next entries find nothing to act on.
    Procs().PICDEL(Main());
    Procs().ObjOrder(Main());
    EXPECT_NE(simple.Pic(3), nullptr);

    Insert(red_);
    EXPECT_EQ(G.PicCount, 5);
    EXPECT_NE(simple.Pic(5), nullptr);
}

TEST_F(Pictures, AFileThatCannotBeShownGivesOneMessageAndNoObject)
{
    PictFold& sheet = Build(SimpleCover);
    const std::string damaged = dir_.filePath("damaged.png").toStdString();
    WriteBytes(damaged, std::string("\x89PNG\r\n\x1a\n", 8) + "not the rest of a picture");
    const std::string made = dir_.filePath("made").toStdString();
    struct Row {
        const char* name;
        std::string file;
    };
    const Row rows[] = {
        {"damaged", damaged},
        {"missing", MissingFile("gone.png")},
        {"shell_command", "|touch " + made},
        {"coder_prefix", "msl:" + red_},   // the file red.png exists: the prefix is part of the name
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boxes_->Clear();
        Insert(row.file);
        EXPECT_EQ(G.PicCount, 0);
        EXPECT_EQ(sheet.Pic.Count(), 1) << "the template alone";
        EXPECT_EQ(G.PicRecs.Find(1) ? G.PicRecs.Find(1)->FileName : "", "");
        ASSERT_EQ(boxes_->Count(), 1u);
        EXPECT_EQ(boxes_->Last().Text, "The file " + row.file + " cannot be loaded.");
        EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
        EXPECT_EQ(boxes_->Last().Icon, rt::vbInformation);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(made)));

    // A real picture whose name looks like a command is just a name.
    const std::string odd = PictureFile("|touch made.png", QColor(0, 255, 0));
    boxes_->Clear();
    Insert(odd);
    ASSERT_EQ(G.PicCount, 1);
    EXPECT_EQ(G.PicRecs.Find(1)->FileName, odd);
    EXPECT_EQ(boxes_->Count(), 0u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(made)));
}

TEST_F(Pictures, AFullTableIsRefusedBeforeTheSelectorOpens)
{
    PictFold& sheet = Build(SimpleCover);
    G.PicCount = RecordLimit;
    G.InsertKind = 1;
    bool selectorShown = false;
    rt::RunLater([&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            selectorShown = true;
            w->hide();
        }
    });
    Procs().INSPIC(Main());
    rt::DoEvents();
    EXPECT_FALSE(selectorShown);
    EXPECT_EQ(G.PicCount, RecordLimit);
    EXPECT_EQ(sheet.Pic.Count(), 1);
    EXPECT_EQ(boxes_->Count(), 1u);
}

// --- stacking order ---

TEST_F(Pictures, ATextBroughtToTheFrontStaysUnderAPictureAndPicturesReorder)
{
    // A text, and two pictures over its right half and over each other.
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 300, 300);   // 1200 x 375
    PutPicture(2, SimpleCover, red_, 900, 300);               // 900 x 900
    PutPicture(3, SimpleCover, blue_, 1500, 600);
    PictFold& sheet = Build(SimpleCover, 1);
    rt::Control& host = sheet.CSPicture1;
    PressAt(*sheet.OBJ(1), 100, 100);
    Procs().ObjFront(Main());
    EXPECT_EQ(TopAt(host, 1000, 400), sheet.Pic(2)->Widget());

    // The front picture sent to the back goes under the other, and comes back to the front.
    PressAt(*sheet.Pic(3), 800, 800);
    Procs().ObjOrder(Main());
    EXPECT_EQ(TopAt(host, 1600, 700), sheet.Pic(2)->Widget());
    Procs().ObjFront(Main());
    EXPECT_EQ(TopAt(host, 1600, 700), sheet.Pic(3)->Widget());
    // Sent to the back, a picture still lies over the texts.
    PressAt(*sheet.Pic(2), 100, 800);
    Procs().ObjOrder(Main());
    EXPECT_EQ(TopAt(host, 1000, 400), sheet.Pic(2)->Widget());
}

TEST_F(Pictures, ThePictextTextPressedIsTheOneReordered)
{
    PutObject(ObjectArray::OBJ, 1, DoubleCover, 300, 300);
    PutObject(ObjectArray::OBJIN, 1, DoubleCover, 300, 300);
    PutObject(ObjectArray::OBJIN, 2, DoubleCover, 900, 300);
    PictFold& sheet = Build(DoubleCover, 1);
    G.EditLayer = 2;
    Procs().Choisir(Main());
    const int sheetLayerPlace = StackPlace(sheet.CSPicture1, sheet.OBJ(1));
    PressAt(*sheet.OBJIN(1), 100, 100);
    Procs().ObjFront(Main());
    EXPECT_EQ(TopAt(sheet.Pictext, 1000, 400), sheet.OBJIN(1)->Widget());
    EXPECT_EQ(StackPlace(sheet.CSPicture1, sheet.OBJ(1)), sheetLayerPlace);
    Procs().ObjOrder(Main());
    EXPECT_EQ(TopAt(sheet.Pictext, 1000, 400), sheet.OBJIN(2)->Widget());
}

TEST_F(Pictures, AFieldSelectedIsNotReordered)
{
    PutObject(ObjectArray::FCHAR, 1, SimpleCover, 300, 300);
    PutObject(ObjectArray::OBJ, 1, SimpleCover, 900, 300);
    PictFold& sheet = Build(SimpleCover, 1);
    PressAt(*sheet.FCHAR(1), 100, 100);
    const std::vector<rt::Control*> before = sheet.CSPicture1.StackOrder();
    Procs().ObjFront(Main());
    Procs().ObjOrder(Main());
    EXPECT_EQ(sheet.CSPicture1.StackOrder(), before);
}

} // namespace
