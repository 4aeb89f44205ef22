// One row of the product table: the production speed of one floor level (read by FloorInfo).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefProduct : public RefBase {
public:
    static constexpr std::string_view typeName = "RefProduct";

    int Lv = 0;
    float Speed = 0.0f;

    // Every row of the table, keyed by Lv, in file order.
    static OrderedMap<int, RefProduct> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefProduct* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Lv"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
