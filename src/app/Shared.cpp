/*
 * Defines the shared state and the operations that reset, size or count its tables.
 */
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

int16_t* CounterOf(ObjectArray array)
{
    // The pointer leads into G itself: writing through it changes the shared count.
    switch (array) {
    case ObjectArray::OBJ: return &G.ObjCount;
    case ObjectArray::OBJIN: return &G.ObjInCount;
    case ObjectArray::FCHAR: return &G.CharFieldCount;
    case ObjectArray::FNUM: return &G.NumFieldCount;
    case ObjectArray::Pic: return &G.PicCount;
    default: return nullptr;
    }
}
