// Reading the product table's columns into RefProduct.
#include "data/RefProduct.h"

#include "platform/log/Log.h"

// Fills a RefProduct from one table row and looks rows up by key; a level or speed that cannot be
// parsed is stored as 0.
OrderedMap<int, RefProduct> RefProduct::cacheMap;

const RefProduct* RefProduct::GetRef(int key) {
    const RefProduct* row = cacheMap.Find(key);
    if (row == nullptr) Log::ErrorF("error RefProduct key:{0}", key);
    return row;
}

bool RefProduct::LoadByLine(const RowMap& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Lv = GetInt("Lv");
    Speed = GetFloat("Speed");
    return true;
}
