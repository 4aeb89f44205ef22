// Reading the rewardbox table's columns into RefRewardBox.
#include "data/RefRewardBox.h"

#include "platform/log/Log.h"

// Fills a RefRewardBox from one table row and looks rows up by key.
OrderedMap<int, RefRewardBox> RefRewardBox::cacheMap;

const RefRewardBox* RefRewardBox::GetRef(int key) {
    const RefRewardBox* row = cacheMap.Find(key);
    if (row == nullptr) Log::ErrorF("error RefRewardBox key:{0}", key);
    return row;
}

bool RefRewardBox::LoadByLine(const RowMap& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    ItemID = GetInt("ItemID");
    RewardBoxRank = GetInt("RewardBoxRank");
    // A missing, empty or unknown name stores the enum's zero value, replacing the field's initial
    // value, and the row is still accepted.
    flyRewardType = GetEnum<::FlyRewardType>("FlyRewardType");
    Rate = GetFloat("Rate");
    BaseReward = GetFloat("BaseReward");
    Mul = GetFloat("Mul");
    return true;
}
