#include "app/SharedProcs.h"

#include "app/Shared.h"
#include "frame/MDIForm1.h"

void UpdateFolderTexts()
{
    if (G.FolderText.empty())
        G.FolderText = " ";
    if (G.NumText.empty())
        G.NumText = " ";
    G.FolderCaption = G.FolderText + " " + G.NumText;
    // Before the main window is made (or once it is gone) there are no strips to redraw.
    if (MDIForm1* main = rt::LoadedDefault<MDIForm1>())
        main->Rafraichir();
}

void SetSpineDefaults()
{
    // Whether the strips are shown belongs to the sheets, not to the spine's text.
    const int16_t hidden = G.SplineHidden;
    G.Spine() = DefaultSpine();
    G.SplineHidden = hidden;
}
