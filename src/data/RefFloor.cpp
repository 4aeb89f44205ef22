// Reading the floor table's columns into RefFloor.
#include "data/RefFloor.h"

#include "platform/log/Log.h"

// Fills a RefFloor from one table row and looks rows up by key, with bad cells falling back to
// defaults.
OrderedMap<int, RefFloor> RefFloor::cacheMap;

const RefFloor* RefFloor::GetRef(int key) {
    const RefFloor* row = cacheMap.Find(key);
    if (row == nullptr) Log::ErrorF("error RefFloor key:{0}", key);
    return row;
}

bool RefFloor::LoadByLine(const RowMap& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    FloorID = GetInt("FloorID");
    WorldID = GetInt("WorldID");
    GrindRate = GetInt("GrindRate");
    Desc = GetString("Desc");
    // The leading :: is needed because the member FloorType hides the enum of the same name inside
    // this class.
    FloorType = GetEnum<::FloorType>("FloorType");
    Index = GetInt("Index");
    return true;
}
