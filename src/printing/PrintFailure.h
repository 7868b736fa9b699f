// The one message of a print job that could not be started or sent: the system's own reason.
#pragma once

namespace plat {
class Printer;
}

// Shows `printer`'s last error with the exclamation icon and the title Messages(28).
void ReportPrinterFailure(const plat::Printer& printer);
