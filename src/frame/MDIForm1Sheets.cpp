// The main window's sheet commands: adding a sheet of a kind, creating the sheet window, removing
// the active sheet, redrawing the spine, and the character-field pop-up's Next and Previous.
#include <iterator>
#include <utility>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "sheet/PictFold.h"

namespace {

void Add(MDIForm1& m, int16_t code)
{
    // A project holds one sheet of a kind, in a combination its file can hold; the entries'
    // states alone would not keep code that calls this from doubling a kind.
    const int16_t mask = G.SheetMask;
    if ((mask & code) != 0 || PictFold::SheetOfKind(code) || !IsAcceptedKindSum(mask | code))
        return;
    G.SheetMask = static_cast<int16_t>(mask | code);
    G.SheetKindCode = code;
    const bool canAdd = G.SheetMask < 24;
    m.AddSheet.Enabled(canAdd);
    m.AddForm.Enabled(canAdd);
    G.NewSheetCaption = G.SheetKindNames[SheetKindNameOf(code)];
    m.NewSheetWindow();
    m.EnableAddEntries(code, false);
    // The simple and the double cover exclude each other.
    if (code == SimpleCover || code == DoubleCover)
        m.EnableAddEntries(code == SimpleCover ? DoubleCover : SimpleCover, false);
    m.EnableRemoveSheet(true);
    if (code == DoubleCover)
        m.SSCommand2.Enabled(true);
    G.ProjectModified = -1;
}

} // namespace

void MDIForm1::EnableAddEntries(int kind, bool enabled)
{
    const std::pair<rt::Menu*, rt::Menu*> entries[] = {
        {&AdFrmSimpl, &Taddsimple}, {&AdFrmDbl, &TaddDbl}, {&AdFrmIns, &TAddINS}, {&AdFrmCDR, &TAddCDR}};
    const int16_t kinds[] = {SimpleCover, DoubleCover, InsideCover, CdRomLabel};
    for (size_t i = 0; i < std::size(kinds); ++i)
        if (kinds[i] == kind) {
            entries[i].first->Enabled(enabled);
            entries[i].second->Enabled(enabled);
        }
}

void MDIForm1::AddSim() { Add(*this, SimpleCover); }
void MDIForm1::AddDbl() { Add(*this, DoubleCover); }
void MDIForm1::AddIns() { Add(*this, InsideCover); }
void MDIForm1::AddCD() { Add(*this, CdRomLabel); }

void MDIForm1::NewSheetWindow()
{
    rt::NewForm<PictFold>().Show();
}

void MDIForm1::AdFrmSimpl_Click() { AddSim(); }
void MDIForm1::AdFrmDbl_Click() { AddDbl(); }
void MDIForm1::AdFrmIns_Click() { AddIns(); }
void MDIForm1::AdFrmCDR_Click() { AddCD(); }
void MDIForm1::Taddsimple_Click() { AddSim(); }
void MDIForm1::TaddDbl_Click() { AddDbl(); }
void MDIForm1::TAddINS_Click() { AddIns(); }
void MDIForm1::TAddCDR_Click() { AddCD(); }

void MDIForm1::AddSheet_Click()
{
    PopupMenu(Faction);
    EnableRemoveSheet(true);
}

void MDIForm1::Rafraichir()
{
    PictFold& sheets = rt::Default<PictFold>();
    sheets.UpdatePic(*this);
    sheets.UpdatePic1(*this);
}

void MDIForm1::EnableRemoveSheet(bool on)
{
    removesheet.Enabled(on);
    Mremove.Enabled(on);
}

void MDIForm1::Position_Menu()
{
    rt::Default<PictFold>().FMenuA_Change(*this);
}

void MDIForm1::Mremove_Click()
{
    G.BlockSheetClose = 0;
    rt::Default<PictFold>().Deload(*this);
}

void MDIForm1::removesheet_Click()
{
    G.BlockSheetClose = 0;
    rt::Default<PictFold>().Deload(*this);
    AddForm.Enabled(true);
}
