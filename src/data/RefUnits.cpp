// Reading the units table's columns into RefUnits.
#include "data/RefUnits.h"

#include "platform/log/Log.h"

// Fills a row with its id and suffix text, and finds rows by that id in the shared map.
OrderedMap<int, RefUnits> RefUnits::cacheMap;

const RefUnits* RefUnits::GetRef(int key) {
    const RefUnits* row = cacheMap.Find(key);
    if (row == nullptr) Log::ErrorF("error RefUnits key:{0}", key);
    return row;
}

bool RefUnits::LoadByLine(const RowMap& row, int lineNumber) {
    // Must precede the getters, which are not handed the row themselves.
    RefBase::LoadByLine(row, lineNumber);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
    return true;
}
