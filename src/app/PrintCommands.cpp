/*
 * Turns the list of printer names into one flag and passes it to the main window's print button
 * and print menu entries.
 */
#include "app/PrintCommands.h"

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "platform/Printers.h"

void EnablePrintCommands()
{
    plat::FinishPrinterQuery();
    EnablePrintCommands(plat::Printers().PrinterNames());
}

void EnablePrintCommands(const std::vector<std::string>& printers)
{
    G.PrinterAvailable = 0;
    // An empty list, or one with only empty names, leaves the flag at 0.
    for (const std::string& name : printers)
        if (!name.empty())
            G.PrinterAvailable = 1;

    MDIForm1& m = TheMDIForm1();
    const bool on = G.PrinterAvailable != 0;
    m.SSCommand1.Enabled(on);
    for (rt::Menu* entry : {&m.MFPrnSelect, &m.imprime, &m.IMPPRJ, &m.PRNSELECT, &m.PRTFNTCAT, &m.PRTPICCAT})
        entry->Enabled(on);
}
