// Reading the tipgift table's columns into RefTipGift.
#include "data/RefTipGift.h"

#include "platform/log/Log.h"

// Looks up tip rows in one map shared by the class and fills a row from three named columns.
OrderedMap<int, RefTipGift> RefTipGift::cacheMap;

const RefTipGift* RefTipGift::GetRef(int key) {
    const RefTipGift* row = cacheMap.Find(key);
    // A missing key is only logged, so the caller must handle nullptr.
    if (row == nullptr) Log::ErrorF("error RefTipGift key:{0}", key);
    return row;
}

bool RefTipGift::LoadByLine(const RowMap& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetInt("Index");
    TipGiftType = GetEnum<::TipGiftType>("TipGiftType");
    Desc = GetString("Desc");
    return true;
}
