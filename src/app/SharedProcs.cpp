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

void SetSpineDefaults()
{
    G.FolderFontName.clear();
    G.FolderCaption.clear();
    G.NumText.clear();
    G.FolderText.clear();
    G.FolderBackColor = 0xFFFFFF;
    G.FolderForeColor = 0;
    G.FolderUnderline = 0;
    G.FolderItalic = 0;
    G.FolderStrikethru = 0;
    G.FolderBold = 0;
    G.FolderFontSize = 8;
}
