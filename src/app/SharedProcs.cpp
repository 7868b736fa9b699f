#include "app/SharedProcs.h"

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "sheet/PictFold.h"

namespace {

// Label j of `labels` on every open sheet, for j from 1 to `count`, shows `text`.
void ShowOnSheets(rt::ControlArray<rt::Label> PictFold::*labels, int count, const std::string& text)
{
    const std::vector<PictFold*> sheets = PictFold::OpenSheets();
    for (auto sheet = sheets.rbegin(); sheet != sheets.rend(); ++sheet) {
        rt::ControlArray<rt::Label>& array = (*sheet)->*labels;
        for (int j : array.Indices())
            if (j >= 1 && j <= count)
                array(j)->Caption(text);
    }
}

} // namespace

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

void SetCharFieldOnSheets(const std::string& value)
{
    ShowOnSheets(&PictFold::FCHAR, G.CharFieldCount, value);
}

void SetNumFieldOnSheets(const std::string& text)
{
    ShowOnSheets(&PictFold::FNUM, G.NumFieldCount, text);
}
