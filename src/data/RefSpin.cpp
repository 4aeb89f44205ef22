// Reading the spin table's columns into RefSpin.
#include "data/RefSpin.h"

#include "platform/log/Log.h"

// Fills one wheel segment from its named columns and looks segments up by Index in the shared map.
OrderedMap<int, RefSpin> RefSpin::cacheMap;

const RefSpin* RefSpin::GetRef(int key) {
    const RefSpin* row = cacheMap.Find(key);
    if (row == nullptr) Log::ErrorF("error RefSpin key:{0}", key);
    return row;
}

bool RefSpin::LoadByLine(const RowMap& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetInt("Index");
    // The leading :: reaches the enum, which the field of the same name hides here.
    RewardType = GetEnum<::RewardType>("RewardType");
    Value = GetInt("Value");
    Probability = GetInt("Probability");
    return true;
}
