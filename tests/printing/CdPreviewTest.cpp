// The CD label's preview: entering it hides the sheet's surface behind the masked label and turns
// the tool panel, the main menus and the sheet pop-up's switch entries off; leaving it brings
// every one of them back, whatever state they had before.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/FormsQt.h"
#include "sheet/SheetFixture.h"

namespace {

class CdPreview : public sheet_test::SheetTest {};

TEST_F(CdPreview, OnAndOffRestoresTheListedItems)
{
    PictFold& sheet = Build(CdRomLabel);
    MDIForm1& m = Main();
    m.SSPanel1.Visible(true);
    const std::vector<rt::Menu*> menus = {&m.MFile, &m.Medit, &m.mtools, &m.Mwind, &m.Mhelp};
    const std::vector<rt::Menu*> entries = {&m.FMSimple, &m.FMDouble, &m.FMInside, &m.FMCDROM, &m.FMSP};
    m.FMDouble.Enabled(false);   // off before the preview: on after it all the same

    m.PREVIEW.Checked(true);
    rt::Default<PictFold>().PrevCD(m);
    EXPECT_EQ(m.SSPanel1.Visible(), 0);
    EXPECT_EQ(m.ToolHide.Visible(), 0);
    for (rt::Menu* menu : menus)
        EXPECT_EQ(menu->Enabled(), 0) << menu->Name();
    for (rt::Menu* entry : entries)
        EXPECT_EQ(entry->Enabled(), 0) << entry->Name();
    EXPECT_EQ(sheet.CSPicture1.Visible(), 0);
    EXPECT_EQ(sheet.CDPIC.Visible(), -1);
    EXPECT_EQ(sheet.CDPIC.ScaleMode(), rt::vbPixels);
    EXPECT_NEAR(sheet.CDPIC.ScaleWidth(), sheet.CSPicture1.Width() / 2.54f * 96, 1);
    EXPECT_EQ(sheet.CDPIC.Left(), 0);
    EXPECT_EQ(sheet.CDPIC.Top(), 0);

    m.PREVIEW.Checked(false);
    rt::Default<PictFold>().PrevCD(m);
    EXPECT_EQ(m.SSPanel1.Visible(), -1);
    EXPECT_EQ(m.ToolHide.Visible(), -1);
    for (rt::Menu* menu : menus)
        EXPECT_EQ(menu->Enabled(), -1) << menu->Name();
    for (rt::Menu* entry : entries)
        EXPECT_EQ(entry->Enabled(), -1) << entry->Name();
    EXPECT_EQ(sheet.CSPicture1.Visible(), -1);
    EXPECT_EQ(sheet.CDPIC.Visible(), 0);
}

// The preview shows the label as it is, with the rings around its exact middle, the outer one
// from 228 pixels out; the label's border and background stay as they are.
TEST_F(CdPreview, ShowsTheLabelWithItsRingsAroundTheMiddle)
{
    G.BackgroundTable[CdRomLabel] = BackRec{CdRomLabel, "~255"};   // red
    PictFold& sheet = Build(CdRomLabel, 1);
    MDIForm1& m = Main();
    m.PREVIEW.Checked(true);
    rt::Default<PictFold>().PrevCD(m);
    const QImage shown = rt::ToQImage(sheet.CDPIC.Picture());
    ASSERT_FALSE(shown.isNull());
    const QPointF middle(sheet.CDPIC.ScaleWidth() / 2, sheet.CDPIC.ScaleHeight() / 2);
    struct Ring {
        double radius;
        QColor colour;
    };
    for (const Ring& r : {Ring{0, Qt::white}, Ring{58, Qt::white}, Ring{66, Qt::red}, Ring{225, Qt::red},
                          Ring{230, Qt::white}})
        for (const QPointF direction : {QPointF(0.6, 0.8), QPointF(-0.8, 0.6), QPointF(0.8, -0.6)}) {
            const QColor c(shown.pixel((middle + direction * r.radius).toPoint()));
            EXPECT_LT(std::abs(c.red() - r.colour.red()) + std::abs(c.green() - r.colour.green()) +
                          std::abs(c.blue() - r.colour.blue()),
                      60)
                << "r " << r.radius;
        }
    EXPECT_EQ(sheet.CSPicture1.BorderStyle(), 1);
    EXPECT_EQ(sheet.CSPicture1.BackColor(), 0x0000FF);
}

}  // namespace
