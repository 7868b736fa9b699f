#include "app/Shared.h"

SharedState G;

void ResetShared()
{
    G = SharedState{};
}

void ResizeRecordTables(TableMoment moment)
{
    SizeRecordTables(G.Tables(), moment);
}
