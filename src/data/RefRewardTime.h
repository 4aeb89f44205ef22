// One row of the rewardtime table: an online reward chest: its play time, look and reward (read by
// RewardMgr).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefRewardTime : public RefBase {
public:
    static constexpr std::string_view typeName = "RefRewardTime";

    int ItemID = 0;
    float Time = 0.0f;
    ::RewardBoxType RewardBoxType = ::RewardBoxType{};
    float TimeInterval = 0.0f;
    float StartTime = 0.0f;
    int RewardBoxRank = 0;
    ::FlyRewardType flyRewardType = ::FlyRewardType::Coin;
    float RewardTime = 0.0f;
    int Index = 0;

    // Every row of the table, keyed by ItemID, in file order.
    static OrderedMap<int, RefRewardTime> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefRewardTime* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "ItemID"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
