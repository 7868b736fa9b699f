// The editing operations that are not written yet. Each only tells PendingObserver that it was
// called, so the commands that call them work and can be checked already; whoever writes one
// deletes its line here.
#include "sheet/PictFold.h"

namespace {
void Called(const char* name)
{
    if (PictFold::PendingObserver)
        PictFold::PendingObserver(name);
}
} // namespace

void PictFold::INSPIC(rt::Form&) { Called("INSPIC"); }
void PictFold::PICDEL(rt::Form&) { Called("PICDEL"); }
void PictFold::ObjFront(rt::Form&) { Called("ObjFront"); }
void PictFold::ObjOrder(rt::Form&) { Called("ObjOrder"); }
bool PictFold::ClipCopy(rt::Form&) { Called("ClipCopy"); return false; }
void PictFold::ClipPaste(rt::Form&) { Called("ClipPaste"); }
void PictFold::devalideclip() { Called("devalideclip"); }
void PictFold::DNone(rt::Form&) { Called("DNone"); }
void PictFold::UPone(rt::Form&) { Called("UPone"); }
void PictFold::ltone(rt::Form&) { Called("ltone"); }
void PictFold::rgone(rt::Form&) { Called("rgone"); }
