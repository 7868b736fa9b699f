// Loading a project's objects onto its sheets: each sheet shows only the live records of its own
// kind, at the record's index, in the stacking order of the families; backgrounds as pictures or
// plain colours; a picture that cannot be loaded is named once and the rest is built.
#include <QColor>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SheetFixture.h"

using namespace sheet_test;

namespace {

template <class T>
std::vector<int> Indices(rt::ControlArray<T>& array)
{
    std::vector<int> out = array.Indices();
    out.erase(std::remove(out.begin(), out.end(), 0), out.end());
    return out;
}

TextRec Text(int16_t sheet, const std::string& caption, int16_t left, int16_t top)
{
    TextRec r;
    r.SheetCode = sheet;
    r.Caption = caption;
    r.FontName = "DejaVu Sans";
    r.FontSize = 10;
    r.FontBold = -1;
    r.ForeColor = 0xFF;
    r.BackStyle = 1;
    r.BackColor = 0xFFFF00;
    r.Alignment = 2;
    r.Left = left;
    r.Top = top;
    r.Width = 1200;
    r.Height = 300;
    return r;
}

class Loading : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        ResizeRecordTables(TableMoment::Reading);
        red_ = PictureFile("red.png", QColor(255, 0, 0));
        blue_ = PictureFile("blue.png", QColor(0, 0, 255));
        missing_ = MissingFile("gone.png");

        *G.ObjRecs.Grow(1) = Text(SimpleCover, "one", 100, 200);
        *G.ObjRecs.Grow(2) = Text(CdRomLabel, "two", 300, 400);
        *G.ObjRecs.Grow(3) = Text(SimpleCover, "three", 500, 600);
        *G.ObjRecs.Grow(4) = Text(SimpleCover, "", 0, 0);          // deleted
        *G.ObjRecs.Grow(5) = Text(SimpleCover, "beyond", 0, 0);    // past the counter
        G.ObjCount = 4;

        auto pic = [](int16_t sheet, const std::string& file, int16_t left) {
            PicRec p;
            p.SheetCode = sheet;
            p.FileName = file;
            p.Left = left;
            p.Top = 150;
            p.Width = 900;
            p.Height = 600;
            p.AutoScale = 2;
            return p;
        };
        *G.PicRecs.Grow(1) = pic(SimpleCover, red_, 60);
        *G.PicRecs.Grow(2) = pic(SimpleCover, missing_, 1200);
        *G.PicRecs.Grow(3) = pic(CdRomLabel, blue_, 90);
        *G.PicRecs.Grow(4) = pic(SimpleCover, "", 0);              // deleted
        G.PicCount = 4;

        CharFieldRec alpha;
        static_cast<TextFormat&>(alpha) = Text(SimpleCover, "", 700, 800);
        alpha.SheetCode = SimpleCover;
        alpha.Caption = "Alpha";
        alpha.ListFile = "list.txt";
        *G.CharFieldRecs.Grow(1) = alpha;
        CharFieldRec empty = alpha;
        empty.Caption.clear();                                      // deleted: no value, no list
        empty.ListFile.clear();
        *G.CharFieldRecs.Grow(2) = empty;
        G.CharFieldCount = 2;

        auto num = [](int16_t sheet, int16_t digits, int16_t value) {
            NumFieldRec n;
            static_cast<TextFormat&>(n) = Text(sheet, "", 900, 1000);
            n.SheetCode = sheet;
            n.Digits = digits;
            n.Value = value;
            return n;
        };
        *G.NumFieldRecs.Grow(1) = num(SimpleCover, 3, 7);
        *G.NumFieldRecs.Grow(2) = num(SimpleCover, 5, 7);
        *G.NumFieldRecs.Grow(3) = num(SimpleCover, 3, 0);          // deleted
        *G.NumFieldRecs.Grow(4) = num(SimpleCover, 2, 123);
        *G.NumFieldRecs.Grow(5) = num(CdRomLabel, 0, 9);
        G.NumFieldCount = 5;

        G.BackgroundTable[SimpleCover] = {SimpleCover, "~255"};
        G.BackgroundTable[CdRomLabel] = {CdRomLabel, blue_};
        G.BackgroundTable[DoubleCover] = {DoubleCover, "~  65280 green"};
    }

    std::string red_, blue_, missing_;
};

TEST_F(Loading, EachSheetShowsItsOwnLiveRecordsAtTheirIndices)
{
    PictFold& simple = Build(SimpleCover, 1);
    PictFold& cd = Build(CdRomLabel, 1);

    EXPECT_EQ(Indices(simple.OBJ), (std::vector<int>{1, 3}));
    EXPECT_EQ(Indices(cd.OBJ), (std::vector<int>{2}));
    EXPECT_EQ(Indices(simple.Pic), (std::vector<int>{1, 2}));
    EXPECT_EQ(Indices(cd.Pic), (std::vector<int>{3}));
    EXPECT_EQ(Indices(simple.FCHAR), (std::vector<int>{1}));
    EXPECT_TRUE(Indices(cd.FCHAR).empty());
    EXPECT_EQ(Indices(simple.FNUM), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Indices(cd.FNUM), (std::vector<int>{5}));

    rt::Label& three = *simple.OBJ(3);
    EXPECT_EQ(three.Tag(), "3");
    EXPECT_EQ(three.Caption(), "three");
    EXPECT_EQ(three.Visible(), -1);
    EXPECT_FLOAT_EQ(three.Left(), 500);
    EXPECT_FLOAT_EQ(three.Top(), 600);
    EXPECT_FLOAT_EQ(three.Width(), 1200);
    EXPECT_EQ(three.FontName(), "DejaVu Sans");
    EXPECT_EQ(three.FontBold(), -1);
    EXPECT_EQ(three.ForeColor(), 0xFF);
    EXPECT_EQ(three.Alignment(), 2);
    EXPECT_EQ(three.BackStyle(), 1);
    EXPECT_EQ(simple.FCHAR(1)->Caption(), "Alpha");

    // Numbers by their digits; a width outside 1 to 4 shows nothing but the field is there.
    EXPECT_EQ(simple.FNUM(1)->Caption(), "007");
    EXPECT_EQ(simple.FNUM(2)->Caption(), "");
    EXPECT_EQ(simple.FNUM(2)->Visible(), -1);
    EXPECT_FLOAT_EQ(simple.FNUM(2)->Left(), 900);
    EXPECT_EQ(simple.FNUM(4)->Caption(), "123");
    EXPECT_EQ(cd.FNUM(5)->Caption(), "");

    plat::ImageMan& shown = *simple.Pic(1);
    EXPECT_EQ(shown.Picture(), red_);
    EXPECT_EQ(shown.AutoScale(), 2);
    EXPECT_EQ(simple.Pic(1)->Tag(), "1");
    EXPECT_FLOAT_EQ(simple.Pic(1)->Left(), 60);
    EXPECT_FLOAT_EQ(simple.Pic(1)->Height(), 600);

    // The templates never show a record; the records stay as they were.
    EXPECT_EQ(simple.OBJ(0)->Visible(), 0);
    EXPECT_EQ(simple.OBJ(0)->Caption(), "Label1");
    EXPECT_EQ(G.ObjRecs.Find(5)->Caption, "beyond");
    EXPECT_EQ(G.PictureFile, blue_);   // the last picture record of the last sheet built
}

// A field whose list could not be read is still on its sheet, with an empty value, to be edited or
// deleted there.
TEST_F(Loading, ACharacterFieldWithoutAValueKeepsItsPlace)
{
    G.CharFieldRecs.Find(2)->ListFile = "unreadable.txt";
    PictFold& simple = Build(SimpleCover, 1);
    EXPECT_EQ(Indices(simple.FCHAR), (std::vector<int>{1, 2}));
    EXPECT_EQ(simple.FCHAR(2)->Caption(), "");
    EXPECT_EQ(simple.FCHAR(2)->Visible(), -1);
    EXPECT_FLOAT_EQ(simple.FCHAR(2)->Left(), 700);
}

TEST_F(Loading, AMissingPictureIsNamedOnceAndLeftEmptyInItsPlace)
{
    PictFold& simple = Build(SimpleCover, 1);
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Text, "The file " + missing_ + " cannot be loaded.");
    EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
    EXPECT_EQ(boxes_->Last().Icon, rt::vbInformation);

    plat::ImageMan& empty = *simple.Pic(2);
    EXPECT_FALSE(empty.HasPicture());
    EXPECT_EQ(empty.Visible(), -1);
    EXPECT_FLOAT_EQ(empty.Left(), 1200);
    EXPECT_FLOAT_EQ(empty.Width(), 900);
    EXPECT_EQ(empty.AutoScale(), 2);
    // The objects after it were built all the same.
    EXPECT_EQ(Indices(simple.OBJ), (std::vector<int>{1, 3}));
    EXPECT_EQ(Indices(simple.FNUM), (std::vector<int>{1, 2, 4}));
}

TEST_F(Loading, BackgroundsArePicturesOrPlainColours)
{
    PictFold& simple = Build(SimpleCover, 1);
    PictFold& cd = Build(CdRomLabel, 1);
    EXPECT_EQ(simple.CSPicture1.BackColor(), 255);
    EXPECT_FALSE(simple.CSPicture1.HasPicture());
    EXPECT_EQ(cd.CSPicture1.Picture(), blue_);
    // The background covers the whole surface.
    const QImage grab = cd.CSPicture1.Widget()->grab().toImage();
    EXPECT_EQ(QColor(grab.pixel(grab.width() / 2, grab.height() / 2)), QColor(0, 0, 255));

    // A number after "~" read past leading blanks up to what cannot continue it.
    PictFold& dbl = Build(DoubleCover, 1);
    EXPECT_EQ(dbl.CSPicture1.BackColor(), 65280);
}

// One message naming the file, and the sheet built without a background picture; the sheet's
// pictures and texts come all the same.
TEST_F(Loading, AMissingBackgroundIsNamedOnceAndTheSheetBuiltWithoutIt)
{
    G.BackgroundTable[CdRomLabel] = {CdRomLabel, missing_};
    PictFold& cd = Build(CdRomLabel, 1);
    ASSERT_EQ(boxes_->Count(), 1u);
    EXPECT_EQ(boxes_->Last().Text, "The file " + missing_ + " cannot be loaded.");
    EXPECT_EQ(boxes_->Last().Title, "Kestrova messages");
    EXPECT_FALSE(cd.CSPicture1.HasPicture());
    EXPECT_EQ(Indices(cd.Pic), std::vector<int>{3});
    EXPECT_EQ(Indices(cd.OBJ), std::vector<int>{2});
}

// Within the texts and fields, and within the pictures, what is made later lies above; the
// pictures lie above every text and field.
TEST_F(Loading, LaterFamiliesAndHigherIndicesLieAbove)
{
    PictFold& simple = Build(SimpleCover, 1);
    std::vector<std::string> order;
    for (rt::Control* c : simple.CSPicture1.StackOrder()) {
        if (!c->Visible() || c->Index() <= 0)
            continue;
        const char* family = c == simple.Pic(c->Index())   ? "Pic"
                             : c == simple.OBJ(c->Index())  ? "OBJ"
                             : c == simple.FCHAR(c->Index()) ? "FCHAR"
                             : c == simple.FNUM(c->Index())  ? "FNUM" : "?";
        order.push_back(std::string(family) + std::to_string(c->Index()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"OBJ1", "OBJ3", "FCHAR1", "FNUM1", "FNUM2", "FNUM4", "Pic1", "Pic2"}));
}

TEST_F(Loading, WithoutOpeningOnlyTheDoubleCoverLoadsItsObjects)
{
    *G.ObjInRecs.Grow(1) = Text(PaperJacket, "jacket layer", 10, 10);
    *G.ObjInRecs.Grow(2) = Text(DoubleCover, "double layer", 20, 20);
    G.ObjInCount = 2;
    *G.ObjRecs.Grow(1) = Text(DoubleCover, "double sheet", 30, 30);
    *G.ObjRecs.Grow(2) = Text(PaperJacket, "jacket sheet", 40, 40);

    PictFold& jacket = Build(PaperJacket, 0);
    EXPECT_EQ(Indices(jacket.OBJIN), (std::vector<int>{1}));
    EXPECT_EQ(jacket.OBJIN(1)->Caption(), "jacket layer");
    EXPECT_EQ(jacket.OBJIN(1)->Visible(), -1);
    EXPECT_TRUE(Indices(jacket.OBJ).empty());
    EXPECT_EQ(jacket.Pictext.Visible(), 0);   // its layer shows only when it is edited

    PictFold& dbl = Build(DoubleCover, 0);
    EXPECT_EQ(Indices(dbl.OBJIN), (std::vector<int>{2}));
    EXPECT_EQ(Indices(dbl.OBJ), (std::vector<int>{1}));
    EXPECT_EQ(dbl.OBJ(1)->Caption(), "double sheet");
}

TEST_F(Loading, NewProjectSheetsShowNothing)
{
    ResizeRecordTables(TableMoment::NewProject);
    PictFold& dbl = Build(DoubleCover, 0);
    EXPECT_TRUE(Indices(dbl.OBJIN).empty());
    EXPECT_TRUE(Indices(dbl.OBJ).empty());
    EXPECT_TRUE(Indices(dbl.Pic).empty());
    EXPECT_EQ(boxes_->Count(), 0u);
}

} // namespace
