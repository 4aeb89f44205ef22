// One row of the shop table: a shop item: how it is paid for, what it grants (read by ShopMgr).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefShop : public RefBase {
public:
    static constexpr std::string_view typeName = "RefShop";

    int ItemId = 0;
    ::UnLockType UnLockType = ::UnLockType::None;
    ::ItemType ItemType = ::ItemType::TimeWarp;
    int Param = 0;
    int Value = 0;
    std::string Desc;

    // Every row of the table, keyed by ItemId, in file order.
    static OrderedMap<int, RefShop> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefShop* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "ItemId"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
