// Files > Select source: the scanner later scans use.
#include "dialogs/PICSELECT.h"
#include "frame/MDIForm1.h"

void MDIForm1::ScanSel_Click()
{
    // Touching the selector's scanner control loads the selector, hidden; it does not stay.
    PICSELECT& selector = rt::Default<PICSELECT>();
    selector.Twain1.SelectSource();
    selector.Unload();
}
