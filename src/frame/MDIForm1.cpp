// The main window's design: the menu tree with its designed captions, states, shortcuts and help
// contexts, the hidden pop-ups, the tool panel's layout and icons, the wiring of every event to
// its named handler, and the landing place of the message file's captions and tips.
#include "frame/MDIForm1.h"

#include <array>
#include <utility>

#include "platform/Paths.h"

namespace {

// Help context of each numbered menu; its entries carry the same number, so F1 on any entry opens
// the page of its menu.
constexpr std::array<std::pair<const char*, int32_t>, 9> helpContexts = {{
    {"MFile", 210}, {"Medit", 220}, {"mtools", 230}, {"Mwind", 240}, {"Mhelp", 250},
    {"PoPlace", 260}, {"Piplace", 270}, {"Toolsmenu", 280}, {"Faction", 290},
}};

// Numbers a menu and, by calling itself, the entries below it at any depth: 210 given to MFile
// reaches AdFrmSimpl through MCURPROJ and AddForm. An entry that needs a number of its own must
// get it after this call, which overwrites what was there.
void GiveHelpContext(rt::Menu& menu, int32_t id)
{
    menu.HelpContextID(id);
    for (rt::Menu* item : menu.Items())
        GiveHelpContext(*item, id);
}

// A tool button's place, icon and what it does, as the design has them. The tips are the
// design-time texts; the message file replaces those of the 26 buttons it words.
struct ButtonDesign {
    // A pointer to member rather than to a button, so the table needs no window to exist; Design
    // and ButtonByName apply it to their own window with this->*.
    rt::CommandButton MDIForm1::*Button;
    // The key ButtonByName compares, letter case included, so it must stay the name the message
    // file uses.
    const char* Name;
    float Left, Top;
    bool Arrow;               // the arrow buttons are taller
    const char* ThemeIcon;    // from the system's icon theme where it has a fitting one
    const char* OwnIcon;      // ours, in the program folder's icons/
    const char* Tip;
};

// Left edges for rows of three. With buttons 390 wide the last one ends at 1065 + 390 = 1455,
// which leaves 60 twips to the frame's edge at 90 + 1425 = 1515, the same as on the left.
constexpr float col3[] = {150, 607, 1065};
// Left edges for rows of two, centred in the narrower frames: 375 - 315 = 60 on the left and 1290
// - (840 + 390) = 60 on the right.
constexpr float col2[] = {375, 840};

// The array size must equal the number of rows. A larger size would compile, but the spare rows
// would hold null member pointers and null names, which Design and ButtonByName use without a
// check. The order of the rows matters to neither of them.
const std::array<ButtonDesign, 30> buttonDesigns = {{
    {&MDIForm1::newprj, "newprj", col3[0], 255, false, "document-new", "new-project.png", "New project"},
    {&MDIForm1::openprj, "openprj", col3[1], 255, false, "document-open", "open-project.png", "Open project"},
    {&MDIForm1::Saveprj, "Saveprj", col3[2], 255, false, "document-save", "save-project.png", "Save project"},
    {&MDIForm1::AddSheet, "AddSheet", col2[0], 750, false, "", "add-sheet.png", "Add a sheet"},
    {&MDIForm1::removesheet, "removesheet", col2[1], 750, false, "", "remove-sheet.png", "Remove the active sheet"},
    {&MDIForm1::copyobj, "copyobj", col3[0], 1260, false, "edit-copy", "copy.png", "Copy"},
    {&MDIForm1::Cutobj, "Cutobj", col3[1], 1260, false, "edit-cut", "cut.png", "Cut"},
    {&MDIForm1::Pasteobj, "Pasteobj", col3[2], 1260, false, "edit-paste", "paste.png", "Paste"},
    {&MDIForm1::BTF, "BTF", col2[0], 1770, false, "", "bring-to-front.png", "Bring to front"},
    {&MDIForm1::CHGOrder, "CHGOrder", col2[1], 1770, false, "", "send-to-back.png", "Send to back"},
    {&MDIForm1::SSCommand1, "SSCommand1", col2[0], 2340, false, "document-print", "print.png", "Print"},
    {&MDIForm1::SSCommand14, "SSCommand14", col2[1], 2340, false, "", "background.png", "New background"},
    {&MDIForm1::SSCommand12, "SSCommand12", col2[0], 2730, false, "", "insert-text.png", "Insert a text"},
    {&MDIForm1::SSCommand15, "SSCommand15", col2[1], 2730, false, "", "spine-text.png", "Spine text"},
    {&MDIForm1::SSCommand2, "SSCommand2", col2[0], 3120, false, "", "layer.png", "Switch the edited layer"},
    {&MDIForm1::SSCommand13, "SSCommand13", col2[1], 3120, false, "", "insert-picture.png", "Insert a picture"},
    {&MDIForm1::FDN, "FDN", col2[0], 3510, false, "", "numeric-field.png", "Insert a numeric field"},
    {&MDIForm1::FDA, "FDA", col2[1], 3510, false, "", "character-field.png", "Insert a character field"},
    {&MDIForm1::LU, "LU", col3[0], 3990, true, "", "up-left.png", "Step up and left"},
    {&MDIForm1::SSCommand4, "SSCommand4", col3[1], 3990, true, "go-up", "up.png", "Step up"},
    {&MDIForm1::RU, "RU", col3[2], 3990, true, "", "up-right.png", "Step up and right"},
    {&MDIForm1::SSCommand7, "SSCommand7", col3[0], 4440, true, "go-previous", "left.png", "Step left"},
    {&MDIForm1::SSCommand6, "SSCommand6", col3[2], 4440, true, "go-next", "right.png", "Step right"},
    {&MDIForm1::LD, "LD", col3[0], 4890, true, "", "down-left.png", "Step down and left"},
    {&MDIForm1::SSCommand5, "SSCommand5", col3[1], 4890, true, "go-down", "down.png", "Step down"},
    {&MDIForm1::RD, "RD", col3[2], 4890, true, "", "down-right.png", "Step down and right"},
    {&MDIForm1::SSCommand9, "SSCommand9", col3[0], 6000, false, "", "tile-horizontal.png", "Tile horizontally"},
    {&MDIForm1::SSCommand10, "SSCommand10", col3[1], 6000, false, "", "tile-vertical.png", "Tile vertically"},
    {&MDIForm1::SSCommand8, "SSCommand8", col3[2], 6000, false, "", "cascade.png", "Cascade"},
    {&MDIForm1::SSCommand11, "SSCommand11", col3[1], 6585, false, "help-contents", "help.png", "Help"},
}};

// Group frames: left, top, width, height.
struct ShapeDesign {
    rt::Shape MDIForm1::*Shape;
    float Left, Top, Width, Height;
};
// Frames and buttons are placed separately, so moving a row means changing both tables. The help
// button, for example, sits 45 twips inside Shape3 on each side: 607 - 562 across and 6585 - 6540
// down. The size rule of the button table holds here too.
const std::array<ShapeDesign, 8> shapeDesigns = {{
    {&MDIForm1::Shape1, 90, 195, 1425, 495},    // file row
    {&MDIForm1::Shape4, 315, 705, 975, 465},    // sheet row
    {&MDIForm1::Shape5, 90, 1215, 1425, 465},   // clipboard row
    {&MDIForm1::Shape6, 315, 1725, 975, 465},   // stacking-order row
    {&MDIForm1::Shape7, 315, 2295, 975, 1635},  // insert block
    {&MDIForm1::Shape8, 90, 3945, 1425, 1425},  // arrow block
    {&MDIForm1::Shape2, 90, 5955, 1425, 465},   // window row
    {&MDIForm1::Shape3, 562, 6540, 480, 465},   // help button
}};

std::string IconFile(const char* name)
{
    return plat::JoinPath(plat::JoinPath(plat::ProgramFolder(), "icons"), name);
}

// Kept outside the window object because SetCommandLine is static and runs before the first load;
// it is empty until then.
std::string g_commandTail;

} // namespace

MDIForm1::MDIForm1() : rt::MDIForm("MDIForm1")
{
    // The menus and controls are members with initialisers, so they all exist by the time this
    // body runs and their addresses can be taken.
    WireEvents();
}

MDIForm1::~MDIForm1() = default;

MDIForm1& TheMDIForm1() { return rt::Default<MDIForm1>(); }

// Puts the window in its state before any project is open: commands that need one are off, the
// pop-ups are hidden, and the panel is laid out from the two tables. Captions of the menus come
// from their declarations in the class, so only states, shortcuts and help numbers are set here.
void MDIForm1::Design()
{
    ClientSize(12000, 8400);
    Icon(plat::ProgramIconFile());

    // --- menus as designed ---
    MCURPROJ.Enabled(false);
    // New, Open, Preferences and Quit are left enabled, since they make sense without a project.
    // Select source and the print entries depend on more than a project: they also wait for the
    // answers about scanners and printers.
    savefilefirst.Enabled(false);
    saveas.Enabled(false);
    Exportshhet.Enabled(false);
    Capture.Enabled(false);
    ScanSel.Enabled(false);
    imprime.Enabled(false);
    IMPPRJ.Enabled(false);
    PRNSELECT.Enabled(false);
    PRTFNTCAT.Enabled(false);
    PRTPICCAT.Enabled(false);

    // Turned off as a whole, like mtools and Mwind below, so that in the menu bar only MFile and
    // Mhelp can be opened at first.
    Medit.Enabled(false);
    ClipCopy.Shortcut("Ctrl+Ins");
    clipcut.Shortcut("Shift+Del");
    Clipaste.Shortcut("Shift+Ins");
    Clipaste.Enabled(false);

    mtools.Enabled(false);
    // The tick stands for the tool panel being shown, which matches the start: nothing in this
    // design hides SSPanel1.
    Tools.Checked(true);

    Mwind.Enabled(false);
    Mwind.WindowList(true);

    // The seven pop-ups never show in the menu bar.
    for (rt::Menu* popup : {&PoPlace, &Piplace, &Toolsmenu, &Faction, &MPRINT, &AAction, &Naction})
        popup->Visible(false);
    Picedit.Enabled(false);
    // With these six hidden, ToolHide is the only entry of Toolsmenu that shows until others are
    // made visible.
    for (rt::Menu* entry : {&PREVIEW, &FMSP, &FMSimple, &FMDouble, &FMInside, &FMCDROM})
        entry->Visible(false);
    MFPrnSelect.Enabled(false);
    voirnext.Enabled(false);
    VoirPrevious.Enabled(false);

    // A name that matches no menu is skipped without a message, so a misspelt one only shows as
    // missing help. MPRINT, AAction and Naction are not in the table and get no number here.
    for (const auto& [name, id] : helpContexts)
        if (rt::Menu* menu = MenuByName(name))
            GiveHelpContext(*menu, id);

    // --- the tool panel ---
    SSPanel1.Align(rt::vbAlignRight);
    // The widest frames are 1425 and start at 90, so 90 + 1425 + 90 = 1605 gives equal margins on
    // both sides.
    SSPanel1.Width(1605);
    SSPanel1.BorderStyle(0);
    SSPanel1.BackColor(0xC8D0D4);

    for (const ShapeDesign& s : shapeDesigns) {
        rt::Shape& shape = this->*s.Shape;
        shape.Move(s.Left, s.Top, s.Width, s.Height);
        shape.BorderColor(0x808080);
    }

    for (const ButtonDesign& d : buttonDesigns) {
        rt::CommandButton& b = this->*d.Button;
        // The arrow rows are 450 apart (3990, 4440, 4890), so a height of 435 leaves 15 between
        // them. The insert rows are 390 apart and leave the same 15 with a height of 375; a taller
        // button would overlap the next row.
        b.Move(d.Left, d.Top, 390, d.Arrow ? 435 : 375);
        // The buttons show an icon only, so the tip set below is the one place where their purpose
        // is put in words.
        b.Caption("");
        b.Icon(d.ThemeIcon, IconFile(d.OwnIcon));
        b.ToolTipText(d.Tip);
    }

    // Fills the gap in the middle of the arrow block, between the left and right buttons. The top
    // is 4500 rather than 4440 because the box is lower than they are: (435 - 315) / 2 = 60
    // centres it.
    Stepping.Move(col3[1], 4500, 390, 315);
    Stepping.Alignment(rt::vbCenter);
    Stepping.MaxLength(5);
    Stepping.Text("10");
    Stepping.ToolTipText("Step in twips");

    MHSlide1.Move(90, 5430, 1425, 450);
    MHSlide1.Min(0);
    // The range is set before the value below, so that 10 already lies within it. The step box
    // allows five characters, so a step such as 1200 can be typed that lies beyond the slider's
    // end.
    MHSlide1.Max(999);
    MHSlide1.SmallChange(1);
    MHSlide1.LargeChange(50);
    MHSlide1.TickFrequency(100);
    // Where the box starts; no handler runs while the window is designed, so the step stays 40.
    MHSlide1.Value(10);
    MHSlide1.ToolTipText("Step in twips");

    Picture1.Move(265, 7205, 1080, 360);
    Picture1.BorderStyle(0);
    Picture1.BackColor(0xC8D0D4);
    Combo1.Move(90, 7680, 1425, 315);
    Combo1.ToolTipText("Printer");
}

// Ties events to handlers through tables of member pointers, so a new command needs a row here
// besides its declaration; without the row its click does nothing. It is called once, from the
// constructor, and the closures keep `this`, so they are valid only as long as the window is.
void MDIForm1::WireEvents()
{
    // Menus: every entry with a command runs its named handler (Arrange icons has none).
    const std::pair<rt::Menu*, void (MDIForm1::*)()> menuHandlers[] = {
        {&newsheet, &MDIForm1::newsheet_Click}, {&Openfile, &MDIForm1::Openfile_Click},
        {&AdFrmSimpl, &MDIForm1::AdFrmSimpl_Click}, {&AdFrmDbl, &MDIForm1::AdFrmDbl_Click},
        {&AdFrmIns, &MDIForm1::AdFrmIns_Click}, {&AdFrmCDR, &MDIForm1::AdFrmCDR_Click},
        {&Mremove, &MDIForm1::Mremove_Click}, {&savefilefirst, &MDIForm1::savefilefirst_Click},
        {&saveas, &MDIForm1::saveas_Click}, {&Exportshhet, &MDIForm1::Exportshhet_Click},
        {&Capture, &MDIForm1::Capture_Click}, {&ScanSel, &MDIForm1::ScanSel_Click},
        {&imprime, &MDIForm1::imprime_Click}, {&IMPPRJ, &MDIForm1::IMPPRJ_Click},
        {&PRNSELECT, &MDIForm1::PRNSELECT_Click}, {&PRTFNTCAT, &MDIForm1::PRTFNTCAT_Click},
        {&PRTPICCAT, &MDIForm1::PRTPICCAT_Click}, {&PREFERENCE, &MDIForm1::PREFERENCE_Click},
        {&quit, &MDIForm1::quit_Click},
        {&ClipCopy, &MDIForm1::ClipCopy_Click}, {&clipcut, &MDIForm1::clipcut_Click},
        {&Clipaste, &MDIForm1::Clipaste_Click},
        {&Backpic, &MDIForm1::Backpic_Click}, {&InsertPic, &MDIForm1::InsertPic_Click},
        {&Insertext, &MDIForm1::Insertext_Click}, {&Txtfold, &MDIForm1::Txtfold_Click},
        {&FieldCharacter, &MDIForm1::FieldCharacter_Click}, {&FieldNumeric, &MDIForm1::FieldNumeric_Click},
        {&MBTF, &MDIForm1::MBTF_Click}, {&MSTB, &MDIForm1::MSTB_Click}, {&Tools, &MDIForm1::Tools_Click},
        {&WCasc, &MDIForm1::WCasc_Click}, {&WtileH, &MDIForm1::WtileH_Click},
        {&WTILEV, &MDIForm1::WTILEV_Click},
        {&Helpprog, &MDIForm1::Helpprog_Click}, {&Tutorial, &MDIForm1::Tutorial_Click},
        {&WEB, &MDIForm1::WEB_Click}, {&about, &MDIForm1::about_Click},
        {&EditObj, &MDIForm1::EditObj_Click}, {&DelOBJ, &MDIForm1::DelOBJ_Click},
        {&MoveObj, &MDIForm1::MoveObj_Click}, {&resObj, &MDIForm1::resObj_Click},
        {&Picedit, &MDIForm1::Picedit_Click}, {&DelPic, &MDIForm1::DelPic_Click},
        {&PicMove, &MDIForm1::PicMove_Click}, {&PicRes, &MDIForm1::PicRes_Click},
        {&PicView, &MDIForm1::PicView_Click}, {&PicChg, &MDIForm1::PicChg_Click},
        {&PREVIEW, &MDIForm1::PREVIEW_Click}, {&FMSP, &MDIForm1::FMSP_Click},
        {&FMSimple, &MDIForm1::FMSimple_Click}, {&FMDouble, &MDIForm1::FMDouble_Click},
        {&FMInside, &MDIForm1::FMInside_Click}, {&FMCDROM, &MDIForm1::FMCDROM_Click},
        {&ToolHide, &MDIForm1::ToolHide_Click},
        {&Taddsimple, &MDIForm1::Taddsimple_Click}, {&TaddDbl, &MDIForm1::TaddDbl_Click},
        {&TAddINS, &MDIForm1::TAddINS_Click}, {&TAddCDR, &MDIForm1::TAddCDR_Click},
        {&MPCS, &MDIForm1::MPCS_Click}, {&MPPRJ, &MDIForm1::MPPRJ_Click},
        {&MFPrnSelect, &MDIForm1::MFPrnSelect_Click},
        {&voirnext, &MDIForm1::voirnext_Click}, {&VoirPrevious, &MDIForm1::VoirPrevious_Click},
        {&AAEdit, &MDIForm1::AAEdit_Click}, {&AADelete, &MDIForm1::AADelete_Click},
        {&AAMove, &MDIForm1::AAMove_Click},
        {&raz, &MDIForm1::raz_Click}, {&Plus1, &MDIForm1::Plus1_Click}, {&Moins1, &MDIForm1::Moins1_Click},
        {&Nedit, &MDIForm1::Nedit_Click}, {&NDelete, &MDIForm1::NDelete_Click},
        {&Nmove, &MDIForm1::Nmove_Click},
    };
    // The handler is copied into the closure as h. The table is a local array that is gone when
    // this function returns, so a reference to its row would dangle by the first click.
    for (const auto& [menu, handler] : menuHandlers)
        menu->Click = [this, h = handler] { (this->*h)(); };

    const std::pair<rt::CommandButton*, void (MDIForm1::*)()> buttonHandlers[] = {
        {&newprj, &MDIForm1::newprj_Click}, {&openprj, &MDIForm1::openprj_Click},
        {&Saveprj, &MDIForm1::Saveprj_Click}, {&AddSheet, &MDIForm1::AddSheet_Click},
        {&removesheet, &MDIForm1::removesheet_Click}, {&copyobj, &MDIForm1::copyobj_Click},
        {&Cutobj, &MDIForm1::Cutobj_Click}, {&Pasteobj, &MDIForm1::Pasteobj_Click},
        {&BTF, &MDIForm1::BTF_Click}, {&CHGOrder, &MDIForm1::CHGOrder_Click},
        {&SSCommand1, &MDIForm1::SSCommand1_Click}, {&SSCommand14, &MDIForm1::SSCommand14_Click},
        {&SSCommand12, &MDIForm1::SSCommand12_Click}, {&SSCommand15, &MDIForm1::SSCommand15_Click},
        {&SSCommand2, &MDIForm1::SSCommand2_Click}, {&SSCommand13, &MDIForm1::SSCommand13_Click},
        {&FDN, &MDIForm1::FDN_Click}, {&FDA, &MDIForm1::FDA_Click},
        {&LU, &MDIForm1::LU_Click}, {&SSCommand4, &MDIForm1::SSCommand4_Click}, {&RU, &MDIForm1::RU_Click},
        {&SSCommand7, &MDIForm1::SSCommand7_Click}, {&SSCommand6, &MDIForm1::SSCommand6_Click},
        {&LD, &MDIForm1::LD_Click}, {&SSCommand5, &MDIForm1::SSCommand5_Click}, {&RD, &MDIForm1::RD_Click},
        {&SSCommand9, &MDIForm1::SSCommand9_Click}, {&SSCommand10, &MDIForm1::SSCommand10_Click},
        {&SSCommand8, &MDIForm1::SSCommand8_Click}, {&SSCommand11, &MDIForm1::SSCommand11_Click},
    };
    for (const auto& [button, handler] : buttonHandlers)
        button->Click = [this, h = handler] { (this->*h)(); };

    using MouseHandler = void (MDIForm1::*)(int16_t, int16_t, float, float);
    // Builds the closure for one mouse handler. The inner lambda holds its own copies of `this`
    // and h, so it outlives this helper, and it passes button, shift and position on unchanged.
    auto mouse = [this](MouseHandler h) {
        return [this, h](int16_t b, int16_t s, float x, float y) { (this->*h)(b, s, x, y); };
    };
    // These come in addition to the Click handlers wired above: one press of the print button can
    // run both SSCommand1_MouseDown and SSCommand1_Click, the press first.
    SSCommand1.MouseDown = mouse(&MDIForm1::SSCommand1_MouseDown);
    SSCommand4.MouseDown = mouse(&MDIForm1::SSCommand4_MouseDown);
    SSCommand5.MouseDown = mouse(&MDIForm1::SSCommand5_MouseDown);
    SSCommand6.MouseDown = mouse(&MDIForm1::SSCommand6_MouseDown);
    SSCommand4.MouseUp = mouse(&MDIForm1::SSCommand4_MouseUp);
    SSCommand5.MouseUp = mouse(&MDIForm1::SSCommand5_MouseUp);
    SSCommand6.MouseUp = mouse(&MDIForm1::SSCommand6_MouseUp);
    SSCommand7.MouseUp = mouse(&MDIForm1::SSCommand7_MouseUp);

    Stepping.Change = [this] { Stepping_Change(); };
    // The slider's two handlers write to the step box, whose own Change handler is wired just
    // above. ShowStepOnSlider exists to move the slider without starting that round trip.
    MHSlide1.Change = [this] { MHSlide1_Change(); };
    MHSlide1.Scroll = [this] { MHSlide1_Scroll(); };
    Combo1.Change = [this] { Combo1_Change(); };
    // An entry chosen from the list is a change of the box's printer as much as a name typed.
    Combo1.Click = [this] { Combo1_Change(); };
    Combo1.GotFocus = [this] { Combo1_GotFocus(); };
}

// --- the message file's captions and tips ---

void MDIForm1::SetCaption(std::string_view entryName, const std::string& text)
{
    // A name without a menu is ignored, so a message file may word entries this window does not
    // have. The text replaces the whole designed caption, including its ampersand, so an access
    // key must come with the new text.
    if (rt::Menu* menu = MenuByName(std::string(entryName)))
        menu->Caption(text);
}

// Works only for buttons listed in buttonDesigns; the step box, slider and printer box keep their
// designed tips. Since Design writes its own tips, the message file's must arrive after it has run
// or they are overwritten.
void MDIForm1::SetToolTip(std::string_view buttonName, const std::string& text)
{
    if (rt::CommandButton* button = ButtonByName(buttonName))
        button->ToolTipText(text);
}

// Searches the table from the top and compares exactly: "Saveprj" is found, "saveprj" is not. The
// pointer refers to a member of this window, so the caller must not delete it or keep it longer
// than the window.
rt::CommandButton* MDIForm1::ButtonByName(std::string_view name)
{
    for (const ButtonDesign& d : buttonDesigns)
        if (name == d.Name)
            return &(this->*d.Button);
    return nullptr;
}

// --- the command line ---

void MDIForm1::SetCommandLine(int argc, char** argv)
{
    // Built in a local and stored at the end. With no arguments the loop does not run and the tail
    // becomes empty, which means no project was named.
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        // The blank goes before each argument but the first, so the two arguments My and Cover.prj
        // become "My Cover.prj" with no blank at either end. A path with single blanks thus
        // survives being passed without quotes.
        if (i > 1)
            tail += ' ';
        tail += argv[i];
    }
    // A path given in quotes (as a desktop launcher may pass it) names the file inside them.
    if (tail.size() >= 2 && tail.front() == '"' && tail.back() == '"')
        tail = tail.substr(1, tail.size() - 2);
    // Replaces the earlier tail. The size test above keeps a lone quote mark as it is, since it
    // would otherwise count as both the opening and the closing one; a bare pair of quotes becomes
    // an empty tail.
    g_commandTail = tail;
}

// Returns a reference to the stored text, not a copy, so a later SetCommandLine changes what the
// caller sees.
const std::string& MDIForm1::CommandTail() { return g_commandTail; }
