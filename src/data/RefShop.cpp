// Reading the shop table's columns into RefShop.
#include "data/RefShop.h"

#include "platform/log/Log.h"

// Finds a shop row by key in a map shared by the class, and fills one row from its named columns.
OrderedMap<int, RefShop> RefShop::cacheMap;

const RefShop* RefShop::GetRef(int key) {
    const RefShop* row = cacheMap.Find(key);
    if (row == nullptr) Log::ErrorF("error RefShop key:{0}", key);
    return row;
}

bool RefShop::LoadByLine(const RowMap& row, int lineNumber) {
    // The getters below take only a column name, so the row goes to the base first.
    RefBase::LoadByLine(row, lineNumber);
    ItemId = GetInt("ItemId");
    UnLockType = GetEnum<::UnLockType>("UnLockType");
    ItemType = GetEnum<::ItemType>("ItemType");
    Param = GetInt("Param");
    Value = GetInt("Value");
    Desc = GetString("Desc");
    return true;
}
