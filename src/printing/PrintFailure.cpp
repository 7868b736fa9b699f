/*
 * Called once a print step has returned false; it only reports and changes nothing.
 */
#include "printing/PrintFailure.h"

#include "app/Shared.h"
#include "platform/Printer.h"
#include "runtime/MsgBox.h"

void ReportPrinterFailure(const plat::Printer& printer)
{
    rt::MsgBox(printer.LastError(), rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
}
