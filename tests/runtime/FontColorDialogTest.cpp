// The common dialog's font and colour windows: what the control asks for and keeps, the windows
// themselves (answered by the test as a user would), and the fakes the other tests rely on.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/CommonDialog.h"
#include "runtime/Convert.h"
#include "support/FakeColorDialog.h"
#include "support/FakeFontDialog.h"
#include "support/Modal.h"

namespace {

// Tests rt::CommonDialog's ShowFont and ShowColor at two levels. The control tests queue answers
// on a fake service with Edit, Choose or Cancel, call the dialog, then compare the request it sent
// and the values it kept. The window tests clear the service so that the Qt windows open; there
// when_modal has to be given its callback before the Show call, which returns only once that
// callback has closed the window. The callbacks copy what they see into locals, checked
// afterwards, and find widgets by object name, so those names are part of what the dialog must
// keep.
const std::vector<std::string> Families = {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};

// The text dialog's Fonts in spine mode, as the old control was set up for it.
rt::CommonDialog SpineFont()
{
    rt::CommonDialog dlg;
    // cdlCFLimitSize is what makes Min and Max count; without it the window offers 8 to 72
    // whatever they hold.
    dlg.Flags = rt::cdlCFBoth | rt::cdlCFEffects | rt::cdlCFApply | rt::cdlCFLimitSize | rt::cdlCFForceFontExist;
    dlg.Min = 8;
    dlg.Max = 14;
    dlg.FontName = "Arial";
    dlg.FontSize = 11.75f;
    dlg.FontItalic = true;
    // Red is the low byte, so 80008 (0x013888) is red 136, green 56, blue 1, a colour the window's
    // list can only show as Custom.
    dlg.Color = 80008;
    return dlg;
}

TEST(FontDialogControl, AsksWithItsValuesAndLimitsAndTakesTheAnswerOnlyWhenAccepted)
{
    FakeFontDialogGuard fonts;
    rt::CommonDialog dlg = SpineFont();

    fonts->Edit();   // OK as it opened: the preset name is kept though no family has it
    ASSERT_TRUE(dlg.ShowFont(Families));
    const rt::FontDialogRequest& asked = fonts->LastRequest();
    EXPECT_EQ(asked.Families, Families);
    EXPECT_EQ(asked.Font.Name, "Arial");
    EXPECT_FLOAT_EQ(asked.Font.Size, 11.75f);
    EXPECT_TRUE(asked.Font.Italic);
    EXPECT_EQ(asked.Font.Color, 80008);
    EXPECT_FLOAT_EQ(asked.MinSize, 8);
    EXPECT_FLOAT_EQ(asked.MaxSize, 14);
    EXPECT_EQ(dlg.FontName, "Arial");
    EXPECT_FLOAT_EQ(dlg.FontSize, 11.75f);

    // An Edit callback changes a choice already filled from the request, so fields it leaves alone
    // come back as they were asked.
    fonts->Edit([](rt::FontChoice& f) {
        f.Name = "dejavu serif";
        f.Size = 10.5f;
        f.Bold = true;
        f.Italic = false;
        f.Underline = f.Strikethru = true;
        f.Color = 0xFF;
    });
    ASSERT_TRUE(dlg.ShowFont(Families));
    EXPECT_EQ(dlg.FontName, "DejaVu Serif") << "as the list spells it";
    EXPECT_FLOAT_EQ(dlg.FontSize, 10.5f);
    EXPECT_TRUE(dlg.FontBold && dlg.FontUnderline && dlg.FontStrikethru && !dlg.FontItalic);
    EXPECT_EQ(dlg.Color, 0xFF);
    // The request was built before the edit ran, from what the first OK left in the control; the
    // edit reaches only the answer.
    EXPECT_EQ(fonts->LastRequest().Font.Name, "Arial") << "each window starts from the control's values";
    EXPECT_EQ(fonts->Requests().size(), 2u);

    // What the window cannot give is refused: a size past the limits, a family it does not offer.
    fonts->Edit([](rt::FontChoice& f) { f.Size = 20; });
    fonts->Edit([](rt::FontChoice& f) { f.Name = "Comic Sans"; });
    fonts->Cancel();
    const rt::CommonDialog before = dlg;
    // This single call uses up all three queued answers: 20 is over the limit of 14, Comic Sans is
    // not in Families, and a refusal leaves the window open for the next answer until Cancel ends
    // it.
    EXPECT_FALSE(dlg.ShowFont(Families));
    EXPECT_EQ(fonts->Refused().size(), 2u);
    EXPECT_EQ(dlg.FontName, before.FontName);
    EXPECT_FLOAT_EQ(dlg.FontSize, before.FontSize);
    EXPECT_EQ(dlg.Color, before.Color);
    EXPECT_FALSE(dlg.ShowFont(Families)) << "with the script used up the window is cancelled";
}

TEST(FontDialogControl, SizeLimitsApplyOnlyWhenAskedFor)
{
    struct Case {
        int32_t flags;
        int16_t min, max;
        float size;               // the preset
        float shownMin, shownMax, shownSize;
    };
    // The first preset, 20, is brought down to 14, and 0 is raised to 8. Where Min and Max are
    // both 0, or stand the wrong way round as 14 and 8, the range falls back to 8 to 72, so 100
    // becomes 72 while 10 stays.
    const Case cases[] = {
        {rt::cdlCFLimitSize, 8, 14, 20, 8, 14, 14},
        {rt::cdlCFLimitSize, 8, 14, 0, 8, 14, 8},
        {rt::cdlCFBoth | rt::cdlCFEffects, 8, 14, 20, 8, 72, 20},   // the field dialog: no limits asked
        {rt::cdlCFLimitSize, 0, 0, 100, 8, 72, 72},
        {rt::cdlCFLimitSize, 14, 8, 10, 8, 72, 10},                   // limits that make no range
    };
    for (const Case& c : cases) {
        FakeFontDialogGuard fonts;
        rt::CommonDialog dlg;
        dlg.Flags = c.flags;
        dlg.Min = c.min;
        dlg.Max = c.max;
        dlg.FontName = "DejaVu Sans";
        dlg.FontSize = c.size;
        // An Edit without a callback accepts the window untouched, so the size the control ends up
        // with is the size the window was given.
        fonts->Edit();
        ASSERT_TRUE(dlg.ShowFont(Families));
        EXPECT_FLOAT_EQ(fonts->LastRequest().MinSize, c.shownMin);
        EXPECT_FLOAT_EQ(fonts->LastRequest().MaxSize, c.shownMax);
        EXPECT_FLOAT_EQ(dlg.FontSize, c.shownSize) << "OK as shown gives the size shown, within the limits";
    }
}

TEST(ColorDialogControl, StartsFromItsColourAndKeepsItOnCancel)
{
    FakeColorDialogGuard colours;
    rt::CommonDialog dlg;
    dlg.Flags = rt::cdlCCRGBInit | rt::cdlCCFullOpen;
    dlg.Color = 0xFFFF80;
    colours->Choose(rt::RGB(1, 2, 3));
    ASSERT_TRUE(dlg.ShowColor());
    EXPECT_EQ(colours->LastRequest().Color, 0xFFFF80);
    EXPECT_EQ(dlg.Color, rt::RGB(1, 2, 3));

    colours->Cancel();
    EXPECT_FALSE(dlg.ShowColor());
    EXPECT_EQ(dlg.Color, rt::RGB(1, 2, 3));
    EXPECT_EQ(colours->LastRequest().Color, rt::RGB(1, 2, 3));

    dlg.Flags = rt::cdlCCFullOpen;
    // No answer is queued here, so the window is cancelled; the request starts from black but the
    // control's own colour must survive.
    EXPECT_FALSE(dlg.ShowColor());
    EXPECT_EQ(colours->LastRequest().Color, 0) << "without RGBInit it starts from black";
    EXPECT_EQ(dlg.Color, rt::RGB(1, 2, 3));
}

template <class W>
W* Child(QWidget* dlg, const char* name)
{
    // The search goes through all descendants and matches both class and object name. The check
    // below is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    W* w = dlg->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QStringList Items(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The button is fetched by its standard role, so the lookup does not depend on its label.
QPushButton* Ok(QWidget* dlg) { return Child<QDialogButtonBox>(dlg, "")->button(QDialogButtonBox::Ok); }

class QtFontWindow : public ::testing::Test {
protected:
    // With no service set, ShowFont opens the Qt window instead of a fake, whatever an earlier
    // test installed.
    void SetUp() override { rt::SetFontDialogService(nullptr); }
};

TEST_F(QtFontWindow, ShowsThePresetWithinTheLimitsAndReturnsTheUsersChoice)
{
    rt::CommonDialog dlg = SpineFont();
    dlg.FontName = "DejaVu Serif";
    dlg.FontSize = 20;
    dlg.FontBold = true;
    dlg.Color = rt::RGB(128, 0, 0);
    dlg.FontUnderline = true;

    QString family, shownSize, style, colour, familyPicked;
    QStringList sizes;
    // Each flag starts as the opposite of what is expected, so a callback that never ran cannot
    // pass for a good result.
    bool underline = false, strike = true, okWithTooBig = true, okWithUnknown = true;
    when_modal<QDialog>([&](QDialog* d) {
        family = Child<QLineEdit>(d, "family")->text();
        familyPicked = Child<QListWidget>(d, "families")->selectedItems().value(0)->text();
        shownSize = Child<QLineEdit>(d, "size")->text();
        sizes = Items(Child<QListWidget>(d, "sizes"));
        style = Child<QListWidget>(d, "style")->currentItem()->text();
        underline = Child<QCheckBox>(d, "underline")->isChecked();
        strike = Child<QCheckBox>(d, "strikeout")->isChecked();
        colour = Child<QComboBox>(d, "color")->currentText();

        auto* size = Child<QLineEdit>(d, "size");
        // Typing replaces the selection; without it the new digits would join the 14 already
        // there.
        size->selectAll();
        QTest::keyClicks(size, "20");
        okWithTooBig = Ok(d)->isEnabled();
        size->selectAll();
        // 10.5 is not among the listed sizes but lies within the limits. It also makes the size
        // valid again, so that the family typed next is the only reason left for OK to be
        // disabled.
        QTest::keyClicks(size, "10.5");
        auto* name = Child<QLineEdit>(d, "family");
        name->selectAll();
        QTest::keyClicks(name, "Comic");
        okWithUnknown = Ok(d)->isEnabled();
        auto* list = Child<QListWidget>(d, "families");
        // Picking from the list must replace the unknown name typed above, which is what lets OK
        // work again.
        list->setCurrentItem(list->findItems("DejaVu Sans Mono", Qt::MatchExactly).first());
        Child<QListWidget>(d, "style")->setCurrentRow(0);
        Child<QCheckBox>(d, "strikeout")->setChecked(true);
        auto* colours = Child<QComboBox>(d, "color");
        colours->setCurrentIndex(colours->findText("Blue"));
        // click() does nothing on a disabled button, so ShowFont returning true also shows that OK
        // was enabled again.
        Ok(d)->click();
    });
    ASSERT_TRUE(dlg.ShowFont(Families));
    EXPECT_EQ(family, "DejaVu Serif");
    EXPECT_EQ(familyPicked, "DejaVu Serif");
    EXPECT_EQ(shownSize, "14") << "the preset brought within the limits";
    // The list is cut to the limits of 8 and 14; a size between its entries can still be typed.
    EXPECT_EQ(sizes, (QStringList{"8", "9", "10", "11", "12", "14"}));
    EXPECT_EQ(style, "Bold Italic");
    EXPECT_TRUE(underline);
    EXPECT_FALSE(strike);
    EXPECT_EQ(colour, "Maroon");
    EXPECT_FALSE(okWithTooBig);
    EXPECT_FALSE(okWithUnknown) << "only a listed family";

    EXPECT_EQ(dlg.FontName, "DejaVu Sans Mono");
    EXPECT_FLOAT_EQ(dlg.FontSize, 10.5f);
    EXPECT_FALSE(dlg.FontBold || dlg.FontItalic);
    // Underline comes from the preset, which the callback never touched; strikeout comes from the
    // box it ticked.
    EXPECT_TRUE(dlg.FontUnderline && dlg.FontStrikethru);
    EXPECT_EQ(dlg.Color, rt::RGB(0, 0, 255));
}

TEST_F(QtFontWindow, KeepsAPresetNameNoFamilyHasAndCancelChangesNothing)
{
    rt::CommonDialog dlg = SpineFont();
    dlg.FontName = "Fixedsys";   // a stored name this machine has no family for
    dlg.FontSize = 9;
    dlg.Color = 80008;

    bool ok = false;
    QString sample, colour;
    when_modal<QDialog>([&](QDialog* d) {
        // A name that arrives as the preset leaves OK enabled though no family matches, unlike an
        // unknown name typed by the user.
        ok = Ok(d)->isEnabled();
        auto* sizes = Child<QListWidget>(d, "sizes");
        sizes->setFocus();   // tabbing through the lists chooses nothing
        Child<QListWidget>(d, "families")->setFocus();
        // QFontInfo reports the family really used for drawing, where the font itself would only
        // repeat the name requested. It is read after the focus moves, so a family chosen by focus
        // alone would show here.
        sample = QFontInfo(Child<QLabel>(d, "sample")->font()).family();
        colour = Child<QComboBox>(d, "color")->currentText();
        // A change made just before the reject, to show that nothing from a cancelled window
        // reaches the control.
        Child<QCheckBox>(d, "underline")->setChecked(true);
        d->reject();
    });
    EXPECT_FALSE(dlg.ShowFont(Families));
    EXPECT_TRUE(ok);
    EXPECT_EQ(sample, "DejaVu Sans Mono") << "the sample shows the face a label would";
    EXPECT_EQ(colour, "Custom");
    EXPECT_FALSE(dlg.FontUnderline);

    // OK with nothing touched must hand back the stored name, size and custom colour, not the
    // nearest entries of the lists.
    when_modal<QDialog>([&](QDialog* d) { Ok(d)->click(); });
    ASSERT_TRUE(dlg.ShowFont(Families));
    EXPECT_EQ(dlg.FontName, "Fixedsys");
    EXPECT_FLOAT_EQ(dlg.FontSize, 9);
    EXPECT_EQ(dlg.Color, 80008);
}

TEST(QtColorWindow, OpensFullFromTheColourAndReturnsTheChoice)
{
    // This test has no fixture to clear the service, so it does so itself.
    rt::SetColorDialogService(nullptr);
    rt::CommonDialog dlg;
    dlg.Flags = rt::cdlCCRGBInit | rt::cdlCCFullOpen;
    dlg.Color = 0xFFFF80;

    QColor start;
    bool ours = false;
    when_modal<QColorDialog>([&](QColorDialog* d) {
        start = d->currentColor();
        ours = d->testOption(QColorDialog::DontUseNativeDialog);
        d->setCurrentColor(QColor(1, 2, 3));
        d->accept();
    });
    ASSERT_TRUE(dlg.ShowColor());
    // With red in the low byte, 0xFFFF80 opens as red 0x80, green 0xFF and blue 0xFF; reading it
    // the other way round would swap red and blue.
    EXPECT_EQ(start, QColor(0x80, 0xFF, 0xFF));
    EXPECT_TRUE(ours);
    EXPECT_EQ(dlg.Color, rt::RGB(1, 2, 3));

    when_modal<QColorDialog>([](QColorDialog* d) {
        // The colour is changed before the reject, so keeping 1, 2, 3 shows that the window's last
        // state is dropped.
        d->setCurrentColor(QColor(9, 9, 9));
        d->reject();
    });
    EXPECT_FALSE(dlg.ShowColor());
    EXPECT_EQ(dlg.Color, rt::RGB(1, 2, 3));
}

} // namespace
