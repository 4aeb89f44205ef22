// One row of the rewardbox table: one possible reward of a chest rank (read by RewardMgr).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefRewardBox : public RefBase {
public:
    static constexpr std::string_view typeName = "RefRewardBox";

    int ItemID = 0;
    int RewardBoxRank = 0;
    ::FlyRewardType flyRewardType = ::FlyRewardType::Coin;
    float Rate = 0.0f;
    float BaseReward = 0.0f;
    float Mul = 0.0f;

    // Every row of the table, keyed by ItemID, in file order.
    static OrderedMap<int, RefRewardBox> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefRewardBox* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "ItemID"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
