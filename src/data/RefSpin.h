// One row of the spin table: one segment of the spin wheel (read by SpinMgr).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefSpin : public RefBase {
public:
    static constexpr std::string_view typeName = "RefSpin";

    int Index = 0;
    ::RewardType RewardType = ::RewardType::Coin;
    int Value = 0;
    int Probability = 0;

    // Every row of the table, keyed by Index, in file order.
    static OrderedMap<int, RefSpin> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefSpin* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
