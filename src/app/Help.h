// The program's help: HTML pages shipped in the "help" folder of the program folder, shown in the
// program's own help window (frame/HelpWindow.h). Each menu of the main window has a page; the
// menus' help context numbers are anchors on those pages.
#pragma once
#include <cstdint>
#include <string>

// The page files of the help folder that the commands open.
inline constexpr const char* HelpContentsPage = "index.html";
inline constexpr const char* HelpTutorialPage = "tutorial.html";

// The help folder: the program folder followed by "help".
std::string HelpFolder();

// A help topic: a page of the help folder and an anchor on it ("" for the top of the page).
struct HelpTopic {
    std::string Page;
    std::string Anchor;
};

// The topic of a help context number (210 Files menu ... 290 add-sheet pop-up); the contents
// page for a number no menu carries.
HelpTopic HelpTopicOf(int32_t helpContext);

// Shows a page of the help folder at an anchor in the help window. False when the page cannot be
// read; nothing is shown to the user then (a line on standard error names the page).
bool ShowHelp(const std::string& page, const std::string& anchor = {});
// Shows the topic of a menu's help context number (F1 on a menu entry).
bool ShowHelpContext(int32_t helpContext);

// F1 while a menu is open closes the menus and shows the topic of the highlighted entry's help
// context (the menu's own when no entry is highlighted); F1 anywhere else shows the contents.
// Calling it again changes nothing.
void InstallMenuHelpKey();

// Closes the help window when it is open; the program calls it when it quits.
void CloseHelp();
