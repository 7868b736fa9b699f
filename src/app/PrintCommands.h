// The print commands follow the printers: enabled while at least one installed printer has a
// name, disabled otherwise. Called at start-up and whenever a sheet window becomes active.
#pragma once

// Sets PrinterAvailable (1 or 0) from the platform's printers, then enables or disables
// SSCommand1, MFPrnSelect, imprime, IMPPRJ, PRNSELECT, PRTFNTCAT and PRTPICCAT of the main window.
void EnablePrintCommands();
