#include "editing/NewObjects.h"

#include <string>

#include "app/Shared.h"
#include "runtime/MsgBox.h"
#include "sheet/Records.h"

bool RefuseFullTable(int counter)
{
    if (counter < RecordLimit)
        return false;
    rt::MsgBox("The project holds as many objects of this kind as it can (" + std::to_string(RecordLimit) +
                   "): no other can be added. Save the project and open it again to number them afresh.",
               rt::vbExclamation, G.Messages[Msg::ProgramTitle]);
    return true;
}
