// What assistive tools are told of each control: its role and its name, kept current as they
// change; a text box's text as its value. Read through Qt's accessibility interfaces, the ones the
// AT-SPI bridge hands on (tests/app/AccessibilityTest.cpp drives the real program over AT-SPI).
#include <QAccessible>
#include <QIcon>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "runtime/Controls.h"
#include "runtime/Form.h"
#include "runtime/MDIForm.h"

namespace {

// Checks the role, name and value that Qt's accessibility layer reports for the runtime's controls
// and windows. Panel holds the controls and gives them captions, tool tips and text in Design; the
// tests show it, query each widget through Of and Name, then change properties and query again.
// Frame1 and Sheet1 do the same for a window inside an MDI frame. The forms are shared default
// instances, so each test ends with ResetForms to keep its changes from the next.
struct Panel : rt::Form {
    Panel() : rt::Form("Panel") {}
    rt::Label Title{*this};
    // This member hides rt::Form::Caption, so setting the form's own caption takes a cast to
    // rt::Form&.
    rt::CommandButton Caption{*this};
    rt::CommandButton IconOnly{*this};
    rt::TextBox Step{*this};
    rt::CheckBox Inside{*this};
    rt::OptionButton Simple{*this};
    rt::ComboBox Printers{*this};
    rt::Slider Slide{*this};
    rt::PictureBox Photo{*this};
    rt::PictureBox Tools{*this};
    // Placing a button inside Tools makes that picture box a container, reported as a Pane, while
    // the childless Photo is a Graphic.
    rt::CommandButton OnTools{*this, Tools};
    rt::Shape Frame{*this};

    void Design() override
    {
        ClientSize(6000, 4000);
        Title.Caption("Vol. 1, 1999");
        // The ampersand only marks the access key and must not reach the name, which is read as
        // "Open".
        Caption.Caption("&Open");
        IconOnly.Caption("");
        IconOnly.ToolTipText("Insert a picture");
        // The text is reported as the value, so the name has to come from the tool tip.
        Step.Text("10");
        Step.ToolTipText("Step in twips");
        Inside.Caption("Inside cover");
        Simple.Caption("Simple cover");
        Printers.ToolTipText("Printer");
        Slide.ToolTipText("Step in twips");
        OnTools.Caption("x");
    }
};

// Qt keeps ownership of the interface it returns; callers must not delete it.
QAccessibleInterface* Of(rt::Control& c) { return QAccessible::queryAccessibleInterface(c.Widget()); }
std::string Name(rt::Control& c) { return Of(c)->text(QAccessible::Name).toStdString(); }

TEST(FormsAccessibility, EveryControlTellsItsRoleAndName)
{
    Panel& p = rt::Default<Panel>();
    p.Show();
    struct Case {
        rt::Control* control;
        QAccessible::Role role;
        std::string name;
    };
    const Case cases[] = {
        {&p.Title, QAccessible::StaticText, "Vol. 1, 1999"},
        {&p.Caption, QAccessible::Button, "Open"},
        {&p.IconOnly, QAccessible::Button, "Insert a picture"},
        {&p.Step, QAccessible::EditableText, "Step in twips"},
        {&p.Inside, QAccessible::CheckBox, "Inside cover"},
        {&p.Simple, QAccessible::RadioButton, "Simple cover"},
        {&p.Printers, QAccessible::ComboBox, "Printer"},
        {&p.Slide, QAccessible::Slider, "Step in twips"},
        {&p.Photo, QAccessible::Graphic, ""},
        {&p.Tools, QAccessible::Pane, ""},
        {&p.Frame, QAccessible::Graphic, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An ASSERT, since the next checks dereference the interface.
        ASSERT_NE(Of(*c.control), nullptr);
        EXPECT_EQ(Of(*c.control)->role(), c.role);
        EXPECT_EQ(Name(*c.control), c.name);
    }
    EXPECT_EQ(Of(p.Step)->text(QAccessible::Value).toStdString(), "10");

    // The form's own window is a window named by its caption, not a blank widget.
    static_cast<rt::Form&>(p).Caption("Kestrova Help");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(p.Window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Kestrova Help");
    rt::ResetForms();
}

TEST(FormsAccessibility, NamesAndValuesFollowTheirChanges)
{
    Panel& p = rt::Default<Panel>();
    p.Show();
    p.Title.Caption("Track list\r\nSide A");
    // The caption's CR LF pair reaches the name as a single LF.
    EXPECT_EQ(Name(p.Title), "Track list\nSide A");
    p.IconOnly.ToolTipText("Insert a text");
    EXPECT_EQ(Name(p.IconOnly), "Insert a text");
    p.Caption.Caption("&Save");
    EXPECT_EQ(Name(p.Caption), "Save");
    p.Step.Text("25");
    EXPECT_EQ(Of(p.Step)->text(QAccessible::Value).toStdString(), "25");
    rt::ResetForms();
}

// A sheet window is named by its caption.
struct Frame1 : rt::MDIForm {
    Frame1() : rt::MDIForm("Frame1") {}
};
struct Sheet1 : rt::Form {
    // The sheet is marked as an MDI child in its constructor, so this is settled before anything
    // can show it.
    Sheet1() : rt::Form("Sheet1") { MDIChild(true); }
    rt::Label Text{*this};
};

TEST(FormsAccessibility, SheetWindowsAreNamedByTheirCaption)
{
    rt::Default<Frame1>().Show();
    Sheet1& sheet = rt::NewForm<Sheet1>();
    sheet.Caption("Simple cover");
    sheet.Show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(sheet.Window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Simple cover");
    // The interface fetched earlier is asked again on purpose: the name must be read live from the
    // window, not fixed when the interface was made.
    sheet.Caption("CD-ROM label");
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "CD-ROM label");
    rt::ResetForms();
}

} // namespace
