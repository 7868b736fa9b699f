#include "app/SharedProcs.h"

#include "app/Hooks.h"
#include "app/Shared.h"

void UpdateFolderTexts()
{
    if (G.FolderText.empty())
        G.FolderText = " ";
    if (G.NumText.empty())
        G.NumText = " ";
    G.FolderCaption = G.FolderText + " " + G.NumText;
    CallRafraichir();
}
