// Reading the seat table's columns into RefSeat.
#include "data/RefSeat.h"

#include <fmt/format.h>

#include "data/CellParse.h"
#include "platform/log/Log.h"

OrderedMap<int, RefSeat> RefSeat::cacheMap;

const RefSeat* RefSeat::GetRef(int key) {
    const RefSeat* row = cacheMap.Find(key);
    if (row == nullptr) Log::ErrorF("error RefSeat key:{0}", key);
    return row;
}

bool RefSeat::LoadByLine(const RowMap& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    SeatID = GetInt("SeatID");
    CurrencyType = GetEnum<::CurrencyType>("CurrencyType");
    // The price is the one cell that must be a number: a seat without a price cannot be offered.
    const std::string priceText = GetString("Price");
    if (!CellParse::TryParseDoubleStrict(priceText, price)) {
        return Fail(fmt::format("RefSeat SeatID:{0} Price \"{1}\" is not a number", SeatID, priceText));
    }
    return true;
}
