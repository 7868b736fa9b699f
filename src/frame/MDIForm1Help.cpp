// The main window's help, tutorial, web, about, capture and catalogue commands. The help pages
// open in the program's own help window; the companion tools are programs of the program folder,
// started by their exact names with no shell in between.
#include <string>

#include "app/Help.h"
#include "app/Version.h"
#include "frame/CompanionTools.h"
#include "frame/MDIForm1.h"
#include "platform/Paths.h"
#include "platform/Programs.h"
#include "runtime/MsgBox.h"

void MDIForm1::Helpprog_Click()
{
    ShowHelp(HelpContentsPage);
}

void MDIForm1::SSCommand11_Click()
{
    SSPanel1.Refresh();
    Helpprog_Click();
}

void MDIForm1::Tutorial_Click()
{
    // The tutorial is a page of the help, opened like any other; nothing is typed into anything.
    ShowHelp(HelpTutorialPage);
}

void MDIForm1::about_Click()
{
    rt::AboutBox(AboutApplicationText,
                 std::string("Version ") + ProductVersionLabel + " " + ProductMaker + " " + ProductWebAddress,
                 plat::ProgramIconFile());
}

void MDIForm1::WEB_Click()
{
    plat::Programs().OpenUrl(ProductWebAddress);
}

void MDIForm1::Capture_Click()
{
    RunCaptureTool(*this);
}

void MDIForm1::PRTFNTCAT_Click()
{
    StartCompanionTool(FontsCatalogToolName);
}

void MDIForm1::PRTPICCAT_Click()
{
    StartCompanionTool(PicturesCatalogToolName);
}
