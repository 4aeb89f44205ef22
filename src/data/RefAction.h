// One row of the action table: a per-world action with its title and description keys (read by ActionMgr).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefAction : public RefBase {
public:
    static constexpr std::string_view typeName = "RefAction";

    int ItemID = 0;
    int WorldID = 0;
    std::string Action;
    std::string Title;
    std::string Desc;

    // Every row of the table, keyed by ItemID, in file order.
    static OrderedMap<int, RefAction> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefAction* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "ItemID"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
