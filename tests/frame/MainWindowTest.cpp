// The main window as designed: every menu entry's caption and states, shortcuts that stay dead
// inside a disabled menu, pop-ups whose chosen entry runs before PopupMenu returns, the tool
// panel's buttons with icons and tips, and the message file's texts landing on menus and buttons.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "frame/MessageFile.h"
#include "platform/Paths.h"
#include "runtime/Form.h"
#include "runtime/TextFile.h"
#include "support/FakePopup.h"

namespace {

// Loads the real main window and compares its menus, buttons and captions with tables of the
// design. Menus and buttons are looked up by name or through member pointers, so one loop can
// cover many of them, and some checks go on to the Qt menu bar to see that it follows the model.
// Where a test needs to know whether an entry ran, it puts a counter or a flag in place of the
// entry's handler. The last test writes a message file of its own and follows its texts from the
// reader to the menus and tool tips.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetShared();
        // Set before any test loads the window, so that whatever the form looks up in the program
        // folder is found there.
        plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);
    }
    void TearDown() override
    {
        rt::ResetForms();
        plat::SetProgramFolderForTests("");
    }
    // Builds the default form without showing it, which is enough for reading properties; a test
    // that sends keys has to call Show as well.
    MDIForm1& Loaded()
    {
        MDIForm1& m = rt::Default<MDIForm1>();
        m.Load();
        return m;
    }
};

// One row for each menu, compared field by field with the loaded form.
struct MenuRow {
    const char* name;
    // The & marks the access key and is part of the text compared.
    const char* caption;
    // The entry's own settings, not the effect of its parents: ClipCopy is enabled here although
    // Medit, which holds it, is not.
    bool enabled, visible, checked;
    // Empty for an entry without a shortcut.
    const char* shortcut;
    // Entries repeat the number of their top-level menu, and 0 stands for no help context, as in
    // MPRINT and the pop-ups after it.
    int32_t help;
};

// The designed menu tree: top-level menus, entries and the seven pop-ups.
const MenuRow menuRows[] = {
    {"MFile", "&Files", true, true, false, "", 210},
    {"newsheet", "&New project", true, true, false, "", 210},
    {"Openfile", "&Open project", true, true, false, "", 210},
    {"sep4", "-", true, true, false, "", 210},
    {"MCURPROJ", "&Current Project", false, true, false, "", 210},
    {"AddForm", "&Add form", true, true, false, "", 210},
    {"AdFrmSimpl", "Simple", true, true, false, "", 210},
    {"AdFrmDbl", "Double", true, true, false, "", 210},
    {"AdFrmIns", "Inside", true, true, false, "", 210},
    {"AdFrmCDR", "CDROM", true, true, false, "", 210},
    {"Mremove", "&Remove Active form", true, true, false, "", 210},
    {"savefilefirst", "&Save project", false, true, false, "", 210},
    {"saveas", "Save project &As", false, true, false, "", 210},
    {"sep0", "-", true, true, false, "", 210},
    {"Exportshhet", "Export current sheet", false, true, false, "", 210},
    {"sep01", "-", true, true, false, "", 210},
    {"Capture", "&Capture", false, true, false, "", 210},
    {"SepScan1", "-", true, true, false, "", 210},
    {"ScanSel", "Select source", false, true, false, "", 210},
    {"sep04", "-", true, true, false, "", 210},
    {"imprime", "P&rint current sheet", false, true, false, "", 210},
    {"IMPPRJ", "Print Pro&ject", false, true, false, "", 210},
    {"PRNSELECT", "Print &Selected", false, true, false, "", 210},
    {"PRTFNTCAT", "Print fonts &catalog", false, true, false, "", 210},
    {"PRTPICCAT", "Print &pictures catalog", false, true, false, "", 210},
    {"sep1", "-", true, true, false, "", 210},
    {"PREFERENCE", "Pre&ferences", true, true, false, "", 210},
    {"sepq", "-", true, true, false, "", 210},
    {"quit", "&Quit", true, true, false, "", 210},
    {"Medit", "&Edit", false, true, false, "", 220},
    {"ClipCopy", "&Copy", true, true, false, "Ctrl+Ins", 220},
    {"clipcut", "&C&ut", true, true, false, "Shift+Del", 220},
    {"Clipaste", "&Paste", false, true, false, "Shift+Ins", 220},
    {"mtools", "&Tools", false, true, false, "", 230},
    {"Minsert", "&Insert", true, true, false, "", 230},
    {"Backpic", "&New background", true, true, false, "", 230},
    {"InsertPic", "&Picture", true, true, false, "", 230},
    {"Insertxt", "&Text", true, true, false, "", 230},
    {"Insertext", "Normal", true, true, false, "", 230},
    {"Txtfold", "Folder", true, true, false, "", 230},
    {"MneuField", "&Fields", true, true, false, "", 230},
    {"FieldCharacter", "Characters", true, true, false, "", 230},
    {"FieldNumeric", "Numeric", true, true, false, "", 230},
    {"sep7", "-", true, true, false, "", 230},
    {"MBTF", "Bring to &front", true, true, false, "", 230},
    {"MSTB", "Send to &Back", true, true, false, "", 230},
    {"sepe", "-", true, true, false, "", 230},
    {"Tools", "&Tools box", true, true, true, "", 230},
    {"Mwind", "&Windows", false, true, false, "", 240},
    {"WCasc", "&Cascaded", true, true, false, "", 240},
    {"WtileH", "Tiled &Horizontal", true, true, false, "", 240},
    {"WTILEV", "Tiled &Vertical", true, true, false, "", 240},
    {"ArrIcons", "&Arrange icons", true, true, false, "", 240},
    {"Mhelp", "&Help", true, true, false, "", 250},
    {"Helpprog", "&Contents", true, true, false, "", 250},
    {"Tutorial", "&Tutorial", true, true, false, "", 250},
    {"sep3", "-", true, true, false, "", 250},
    {"WEB", "&Web", true, true, false, "", 250},
    {"hsep1", "-", true, true, false, "", 250},
    {"about", "&About", true, true, false, "", 250},
    {"PoPlace", "Action", true, false, false, "", 260},
    {"EditObj", "Edit", true, true, false, "", 260},
    {"DelOBJ", "Delete", true, true, false, "", 260},
    {"MoveObj", "Move", true, true, false, "", 260},
    {"resObj", "Resize", true, true, false, "", 260},
    {"Piplace", "Paction", true, false, false, "", 270},
    {"Picedit", "Edit", false, true, false, "", 270},
    {"DelPic", "Delete", true, true, false, "", 270},
    {"PicMove", "Move", true, true, false, "", 270},
    {"PicRes", "Resize", true, true, false, "", 270},
    {"PicView", "Strech to fit", true, true, false, "", 270},
    {"PicChg", "Change", true, true, false, "", 270},
    {"Toolsmenu", "MTools", true, false, false, "", 280},
    {"PREVIEW", "Preview", true, false, false, "", 280},
    {"FMSP", "Hide Spline", true, false, false, "", 280},
    {"FMSimple", "Simple", true, false, false, "", 280},
    {"FMDouble", "Double", true, false, false, "", 280},
    {"FMInside", "Inside", true, false, false, "", 280},
    {"FMCDROM", "CDROM", true, false, false, "", 280},
    {"ToolHide", "Hide Tools bar", true, true, false, "", 280},
    {"Faction", "Faction", true, false, false, "", 290},
    {"Taddsimple", "Simple", true, true, false, "", 290},
    {"TaddDbl", "Double", true, true, false, "", 290},
    {"TAddINS", "Inside", true, true, false, "", 290},
    {"TAddCDR", "CDROM", true, true, false, "", 290},
    {"MPRINT", "MPRINT", true, false, false, "", 0},
    {"MPCS", "Current sheet", true, true, false, "", 0},
    {"MPPRJ", "Project", true, true, false, "", 0},
    {"MFPrnSelect", "Print Selected", false, true, false, "", 0},
    {"AAction", "AAction", true, false, false, "", 0},
    {"voirnext", "Next", false, true, false, "", 0},
    {"VoirPrevious", "Previous", false, true, false, "", 0},
    {"AAEdit", "Edit", true, true, false, "", 0},
    {"AADelete", "Delete", true, true, false, "", 0},
    {"AAMove", "Move", true, true, false, "", 0},
    {"Naction", "Naction", true, false, false, "", 0},
    {"raz", "Reset", true, true, false, "", 0},
    {"Plus1", "Next", true, true, false, "", 0},
    {"Moins1", "Previous", true, true, false, "", 0},
    {"Nedit", "Edit", true, true, false, "", 0},
    {"NDelete", "Delete", true, true, false, "", 0},
    {"Nmove", "Move", true, true, false, "", 0},
};

TEST_F(MainWindowTest, MenusAsDesigned)
{
    MDIForm1& m = Loaded();
    std::set<std::string> listed;
    for (const MenuRow& row : menuRows) {
        SCOPED_TRACE(row.name);
        listed.insert(row.name);
        // The lookup gives null for an unknown name, and the assertion ends the test there, before
        // the pointer is used.
        rt::Menu* menu = m.MenuByName(row.name);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Caption(), row.caption);
        // The runtime's flags are -1 for true and 0 for false, so the row's bool is translated
        // before the comparison.
        EXPECT_EQ(menu->Enabled(), row.enabled ? -1 : 0);
        EXPECT_EQ(menu->Visible(), row.visible ? -1 : 0);
        EXPECT_EQ(menu->Checked(), row.checked ? -1 : 0);
        EXPECT_EQ(menu->Shortcut(), row.shortcut);
        EXPECT_EQ(menu->HelpContextID(), row.help);
    }
    // Nothing more and nothing less than the design.
    for (rt::Menu* menu : m.Menus())
        EXPECT_TRUE(listed.count(menu->Name())) << menu->Name();
    // The loops have shown that each row has a menu and each menu a row; equal sizes also rule out
    // two menus with the same name.
    EXPECT_EQ(m.Menus().size(), listed.size());

    // The Windows menu lists the sheets; the menu bar shows the five menus only.
    EXPECT_EQ(m.Mwind.WindowList(), -1);
    std::vector<std::string> bar;
    for (QAction* a : static_cast<QMainWindow*>(m.Window())->menuBar()->actions())
        if (a->isVisible())
            bar.push_back(a->text().toStdString());
    EXPECT_EQ(bar, (std::vector<std::string>{"&Files", "&Edit", "&Tools", "&Windows", "&Help"}));
}

// Every entry that carries a command is wired to its handler; Arrange icons, separators and
// submenus carry none.
TEST_F(MainWindowTest, EveryCommandEntryHasItsHandler)
{
    MDIForm1& m = Loaded();
    for (rt::Menu* menu : m.Menus()) {
        // Derived from the tree and not listed by hand: AddForm has entries below it, MFile has no
        // parent and sep4 is a separator, so none of them counts as a command, while newsheet
        // does.
        const bool command = menu->Parent() && menu->Items().empty() && !menu->IsSeparator() &&
                             menu->Name() != "ArrIcons";
        // The conversion asks whether a handler is set. Equality checks both directions, so a
        // handler on a submenu fails as surely as a missing one on a command.
        EXPECT_EQ(static_cast<bool>(menu->Click), command) << menu->Name();
    }
    // Windows is disabled in the design, and an entry inside a disabled menu cannot be chosen.
    m.Mwind.Enabled(true);
    EXPECT_TRUE(m.ArrIcons.Choose());   // chosen, it does nothing
}

TEST_F(MainWindowTest, ShortcutInsideADisabledMenuDoesNothing)
{
    MDIForm1& m = Loaded();
    int copies = 0, pastes = 0;
    // Counters take the place of the real handlers, so the keys are counted without copying or
    // pasting anything.
    m.ClipCopy.Click = [&] { ++copies; };
    m.Clipaste.Click = [&] { ++pastes; };
    m.Show();
    QWidget* w = m.Window();
    w->activateWindow();
    // Qt delivers shortcuts to the active window, so without this wait a count of 0 would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    QTest::keyClick(w, Qt::Key_Insert, Qt::ControlModifier);   // the Edit menu is disabled
    EXPECT_EQ(copies, 0);

    // Enabling the menu is enough for Copy, which is itself enabled; Paste has a setting of its
    // own and needs both.
    m.Medit.Enabled(true);
    QTest::keyClick(w, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(copies, 1);
    QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);     // Paste itself is disabled
    EXPECT_EQ(pastes, 0);
    m.Clipaste.Enabled(true);
    QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(pastes, 1);

    // Paste stays enabled, so from here on the disabled parent alone has to hold the key back.
    m.Medit.Enabled(false);
    QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(pastes, 1);
}

// The pop-ups open although they are hidden in the menu bar, and the chosen entry's handler has
// run when PopupMenu returns; a disabled entry cannot be chosen.
TEST_F(MainWindowTest, PopupRunsTheChosenEntryBeforeReturning)
{
    MDIForm1& m = Loaded();
    // Stands in for the person at the menu: it makes the choice it was told to and keeps a list of
    // the menus opened.
    FakePopupGuard guard;
    struct Case {
        // Pointers to members name the menus without an instance; the loop applies them to the
        // loaded form.
        rt::Menu MDIForm1::*popup;
        rt::Menu MDIForm1::*entry;
        bool runs;
    };
    const Case cases[] = {
        {&MDIForm1::PoPlace, &MDIForm1::MoveObj, true},
        {&MDIForm1::Piplace, &MDIForm1::PicView, true},
        {&MDIForm1::Piplace, &MDIForm1::Picedit, false},     // disabled as designed
        {&MDIForm1::Toolsmenu, &MDIForm1::ToolHide, true},
        {&MDIForm1::Faction, &MDIForm1::TAddCDR, true},
        {&MDIForm1::MPRINT, &MDIForm1::MPCS, true},
        {&MDIForm1::AAction, &MDIForm1::voirnext, false},    // disabled until a field places it
        {&MDIForm1::Naction, &MDIForm1::raz, true},
    };
    for (const Case& c : cases) {
        rt::Menu& entry = m.*c.entry;
        SCOPED_TRACE(entry.Name());
        bool ran = false;
        // Kept so that the form's own handler can be put back at the end of the round.
        auto wired = entry.Click;
        // Shows that the entry has a command at all; otherwise a disabled entry and an unwired one
        // would look the same below.
        ASSERT_TRUE(wired);
        entry.Click = [&] { ran = true; };
        // Has to be set before the menu opens, because PopupMenu does not return until the choice
        // has been dealt with.
        guard.popup().Answer(entry.Name());
        m.PopupMenu(m.*c.popup);
        // Checked straight after the call, with no event handling between, so a handler put off
        // until later would be seen as not run.
        EXPECT_EQ(ran, c.runs);
        entry.Click = wired;
    }
    // The two menus whose disabled entry was chosen are counted as well: they open, and just the
    // entry is refused.
    ASSERT_EQ(guard.popup().Opened().size(), std::size(cases));
    EXPECT_EQ(guard.popup().Opened()[0].menu, "PoPlace");
}

TEST_F(MainWindowTest, ToolPanelButtonsShowIconsAndSayWhatTheyDo)
{
    MDIForm1& m = Loaded();
    EXPECT_EQ(m.SSPanel1.Align(), rt::vbAlignRight);
    EXPECT_FLOAT_EQ(m.SSPanel1.Width(), 1605);
    // The thirty buttons that carry an icon in place of a caption.
    const char* names[] = {"newprj", "openprj", "Saveprj", "AddSheet", "removesheet", "copyobj",
                           "Cutobj", "Pasteobj", "BTF", "CHGOrder", "SSCommand1", "SSCommand14",
                           "SSCommand12", "SSCommand15", "SSCommand2", "SSCommand13", "FDN", "FDA",
                           "LU", "SSCommand4", "RU", "SSCommand7", "SSCommand6", "LD",
                           "SSCommand5", "RD", "SSCommand9", "SSCommand10", "SSCommand8", "SSCommand11"};
    std::set<std::string> tips;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        rt::CommandButton* b = m.ButtonByName(name);
        ASSERT_NE(b, nullptr);
        // With no caption, the icon and the tip are all that explains the button, so both are
        // required.
        EXPECT_EQ(b->Caption(), "");
        EXPECT_EQ(b->HasIcon(), -1);
        EXPECT_FALSE(b->ToolTipText().empty());
        // Collected in a set, where two equal tips would fall together and leave it smaller than
        // the list of names.
        tips.insert(b->ToolTipText());
        EXPECT_FLOAT_EQ(b->Width(), 390);
        // The eight direction buttons around the step box are taller than the rest, 435 against
        // 375, at the same width.
        const std::set<std::string> arrows = {"LU", "SSCommand4", "RU", "SSCommand7", "SSCommand6", "LD", "SSCommand5", "RD"};
        const bool arrow = arrows.count(name) != 0;
        EXPECT_FLOAT_EQ(b->Height(), arrow ? 435 : 375);
    }
    EXPECT_EQ(tips.size(), std::size(names));   // each says something of its own
    // An unknown name gives null, which the assertion in the loop above depends on.
    EXPECT_EQ(m.ButtonByName("nothing"), nullptr);

    // Rows as designed, spot-checked; the step box, the slider and Picture1.
    EXPECT_FLOAT_EQ(m.newprj.Top(), 255);
    EXPECT_FLOAT_EQ(m.SSCommand11.Top(), 6585);
    // The step box stands between two of the arrow buttons; the order is checked here, not the
    // exact places.
    EXPECT_LT(m.SSCommand7.Left(), m.Stepping.Left());
    EXPECT_LT(m.Stepping.Left(), m.SSCommand6.Left());
    EXPECT_EQ(m.Stepping.Text(), "10");
    EXPECT_EQ(m.MHSlide1.Max(), 999);
    EXPECT_FLOAT_EQ(m.MHSlide1.Top(), 5430);
    // The shape's lower edge plus a margin of 200 makes 7205, so that edge lies at 7005.
    EXPECT_FLOAT_EQ(m.Shape3.Top() + m.Shape3.Height() + 200, 7205);
}

// A generated message file whose item n reads "I<n>" lands on the menus and the buttons.
TEST_F(MainWindowTest, MessageFileCaptionsAndTipsLandOnMenusAndButtons)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Default.msg").toStdString();
    {
        // The inner block ends the writer's life before the file is read back.
        rt::TextFileWriter out(path);
        for (int n = 1; n <= MessageFileItems; ++n)
            out.PrintLine("\"I" + std::to_string(n) + "\"");
        // The result of the commit is asserted, so a file that could not be written stops the test
        // here and not as a puzzling wrong caption.
        ASSERT_TRUE(out.Commit());
    }
    MDIForm1& m = Loaded();
    // The reader returns how many items it took, and the full number shows that it went through to
    // the end of the file.
    ASSERT_EQ(ReadMessageFile(path, m), MessageFileItems);
    // Putting the tips on the buttons is a step of its own, made after the read has brought in the
    // texts.
    ApplyToolTips(m);

    struct Spot {
        rt::Menu MDIForm1::*entry;
        const char* caption;
    };
    // A sample across the file, not the whole of it. EditObj and Nedit both expect I55, since one
    // item can word entries in more than one menu.
    const Spot spots[] = {
        {&MDIForm1::MFile, "I10"},    {&MDIForm1::newsheet, "I11"},   {&MDIForm1::quit, "I26"},
        {&MDIForm1::Medit, "I27"},    {&MDIForm1::Clipaste, "I30"},   {&MDIForm1::Tools, "I43"},
        {&MDIForm1::ArrIcons, "I48"}, {&MDIForm1::about, "I54"},      {&MDIForm1::EditObj, "I55"},
        {&MDIForm1::Nedit, "I55"},    {&MDIForm1::PicMove, "I57"},    {&MDIForm1::ToolHide, "I60"},
        {&MDIForm1::MFPrnSelect, "I63"}, {&MDIForm1::Plus1, "I64"},   {&MDIForm1::raz, "I66"},
    };
    for (const Spot& s : spots) {
        rt::Menu& menu = m.*s.entry;
        EXPECT_EQ(menu.Caption(), s.caption) << menu.Name();
    }
    // Entries the file words through the tables: sheet kinds, the display mode, the spine toggle.
    EXPECT_EQ(m.AdFrmCDR.Caption(), G.SheetKindNames[4]);
    // These captions are compared with the shared tables and not with an item number; index 1 is
    // the entry the form shows after the read.
    EXPECT_EQ(m.PicView.Caption(), G.StretchCaptions[1]);
    EXPECT_EQ(m.FMSP.Caption(), G.SplineCaptions[1]);
    // If the table were empty, the caption comparison could pass with two empty strings.
    EXPECT_FALSE(G.StretchCaptions[1].empty());

    // The visible menu shows the new text, not just the model.
    bool shown = false;
    // Looks for the File menu's new text among the real Qt actions, where a caption kept in the
    // model alone would be missed.
    for (QAction* a : static_cast<QMainWindow*>(m.Window())->menuBar()->actions())
        shown = shown || a->text() == "I10";
    EXPECT_TRUE(shown);

    // Every tip slot lands on its button.
    for (const ToolTipSlot& slot : ToolTipSlots()) {
        // The slot names its button by text, so a name misspelt in the table is caught by the null
        // check.
        rt::CommandButton* b = m.ButtonByName(slot.Button);
        ASSERT_NE(b, nullptr) << slot.Button;
        // Tip is the index into the shared texts. The check for text after it keeps an empty entry
        // from matching an empty tip.
        EXPECT_EQ(b->ToolTipText(), G.ToolTips[size_t(slot.Tip)]) << slot.Button;
        EXPECT_FALSE(b->ToolTipText().empty());
    }
    // The diagonal arrows have no tip in the file and keep their own.
    EXPECT_EQ(m.LU.ToolTipText(), "Step up and left");
}

} // namespace
