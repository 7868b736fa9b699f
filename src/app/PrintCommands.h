// The print commands follow the printers: enabled while at least one installed printer has a
// name, disabled otherwise. Called at start-up and whenever a sheet window becomes active.
#pragma once

#include <string>
#include <vector>

// Sets PrinterAvailable (1 or 0) from the platform's printers, then enables or disables
// SSCommand1, MFPrnSelect, imprime, IMPPRJ, PRNSELECT, PRTFNTCAT and PRTPICCAT of the main window.
// The printers asked at start-up are taken first, if they are still on their way.
void EnablePrintCommands();
// The same from a list of printers already known.
void EnablePrintCommands(const std::vector<std::string>& printers);
