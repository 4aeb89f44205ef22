// Reading the rewardtime table's columns into RefRewardTime.
#include "data/RefRewardTime.h"

#include "platform/log/Log.h"

// Fills a RefRewardTime from one table row and looks rows up by key. Column names must match the
// field line exactly, including case, or the field gets its default.
OrderedMap<int, RefRewardTime> RefRewardTime::cacheMap;

const RefRewardTime* RefRewardTime::GetRef(int key) {
    const RefRewardTime* row = cacheMap.Find(key);
    if (row == nullptr) Log::ErrorF("error RefRewardTime key:{0}", key);
    return row;
}

bool RefRewardTime::LoadByLine(const RowMap& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    ItemID = GetInt("ItemID");
    Time = GetFloat("Time");
    // The :: reaches the enum, which the member of the same name hides here.
    RewardBoxType = GetEnum<::RewardBoxType>("RewardBoxType");
    TimeInterval = GetFloat("TimeInterval");
    StartTime = GetFloat("StartTime");
    RewardBoxRank = GetInt("RewardBoxRank");
    flyRewardType = GetEnum<::FlyRewardType>("FlyRewardType");
    RewardTime = GetFloat("RewardTime");
    Index = GetInt("Index");
    return true;
}
