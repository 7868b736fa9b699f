#include "app/Shared.h"

SharedState G;

void ResetShared()
{
    G = SharedState{};
}

void ResizeRecordTables(TableMoment moment)
{
    switch (moment) {
    case TableMoment::Startup:
        G.ObjRecs.Resize(100);
        G.ObjInRecs.Resize(50);
        G.CharFieldRecs.Resize(100);
        G.NumFieldRecs.Resize(50);
        G.PicRecs.Resize(50);
        break;
    case TableMoment::NewProject:
        G.ObjRecs.Resize(100);
        G.NumFieldRecs.Resize(100);
        G.CharFieldRecs.Resize(100);
        G.PicRecs.Resize(50);
        G.ObjInRecs.Resize(50);
        break;
    case TableMoment::Reading:
        G.ObjRecs.Resize(100);
        G.CharFieldRecs.Resize(50);
        G.NumFieldRecs.Resize(50);
        G.ObjInRecs.Resize(50);
        G.PicRecs.Resize(50);
        break;
    }
}
