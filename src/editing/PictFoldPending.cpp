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

void PictFold::INSTXT(rt::Form&) { Called("INSTXT"); }
void PictFold::TXTINS(rt::Form&) { Called("TXTINS"); }
void PictFold::EditObj(rt::Form&) { Called("EditObj"); }
void PictFold::OBJDEL(rt::Form&) { Called("OBJDEL"); }
