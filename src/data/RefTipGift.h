// One row of the tipgift table: a tip and the kind of gift it offers (read by TipGift).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefTipGift : public RefBase {
public:
    static constexpr std::string_view typeName = "RefTipGift";

    int Index = 0;
    ::TipGiftType TipGiftType = ::TipGiftType::None;
    std::string Desc;

    // Every row of the table, keyed by Index, in file order.
    static OrderedMap<int, RefTipGift> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefTipGift* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
