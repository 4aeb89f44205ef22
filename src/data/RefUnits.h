// One row of the units table: the suffix of one magnitude step of shortened numbers (read by ToolMgr).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefUnits : public RefBase {
public:
    static constexpr std::string_view typeName = "RefUnits";

    int UnitsID = 0;
    std::string Part;

    // Every row of the table, keyed by UnitsID, in file order.
    static OrderedMap<int, RefUnits> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefUnits* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "UnitsID"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
