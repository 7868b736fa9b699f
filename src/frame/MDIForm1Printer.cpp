// The tool panel's printer box: the printer it names is the program's printer. The system's
// default printer is the user's own setting and is never changed, at quit neither.
#include "frame/MDIForm1.h"
#include "platform/Printers.h"

void MDIForm1::ChangePrinter() {}

void MDIForm1::Combo1_Change()
{
    ChangePrinter();
    // A name that is no installed printer (a part typed so far) changes nothing.
    plat::Printers().SetCurrentPrinter(Combo1.Text());
}

void MDIForm1::Combo1_GotFocus()
{
    // The box holds every printer once the user is at it.
    plat::FinishPrinterQuery();
    ChangePrinter();
}
