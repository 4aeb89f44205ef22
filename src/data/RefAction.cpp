// Reading the action table's columns into RefAction.
#include "data/RefAction.h"

#include "platform/log/Log.h"

// Fills a RefAction from one table row and looks rows up by key. Unreadable or absent cells become
// 0 or an empty string, since LoadByLine here never rejects a row.
OrderedMap<int, RefAction> RefAction::cacheMap;

const RefAction* RefAction::GetRef(int key) {
    const RefAction* row = cacheMap.Find(key);
    if (row == nullptr) Log::ErrorF("error RefAction key:{0}", key);
    return row;
}

bool RefAction::LoadByLine(const RowMap& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    ItemID = GetInt("ItemID");
    WorldID = GetInt("WorldID");
    Action = GetString("Action");
    Title = GetString("Title");
    Desc = GetString("Desc");
    return true;
}
