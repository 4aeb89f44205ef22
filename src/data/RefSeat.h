// One row of the seat table: a theatre seat and its unlock price (read by MovieMgr).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefSeat : public RefBase {
public:
    static constexpr std::string_view typeName = "RefSeat";

    int SeatID = 0;
    ::CurrencyType CurrencyType = ::CurrencyType::Cash;
    double price = 0.0;

    // Every row of the table, keyed by SeatID, in file order.
    static OrderedMap<int, RefSeat> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefSeat* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "SeatID"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
