// Reading the world table's columns into RefWorld.
#include "data/RefWorld.h"

#include "platform/log/Log.h"

// Fills a world's row from its named columns and finds rows by key in the shared map, with nullptr
// for an unknown world.
OrderedMap<int, RefWorld> RefWorld::cacheMap;

const RefWorld* RefWorld::GetRef(int key) {
    const RefWorld* row = cacheMap.Find(key);
    if (row == nullptr) Log::ErrorF("error RefWorld key:{0}", key);
    return row;
}

bool RefWorld::LoadByLine(const RowMap& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    WorldID = GetInt("WorldID");
    WorldName = GetString("WorldName");
    Desc = GetString("Desc");
    // The column is called GrindRate, unlike the field.
    Rate = GetInt("GrindRate");
    Prefab = GetString("Prefab");
    return true;
}
