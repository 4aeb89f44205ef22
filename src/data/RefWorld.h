// One row of the world table: a world (film set): its name, rate and scene template (read by WorldMgr).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefWorld : public RefBase {
public:
    static constexpr std::string_view typeName = "RefWorld";

    int WorldID = 0;
    std::string WorldName;
    std::string Desc;
    int Rate = 0;
    std::string Prefab;

    // Every row of the table, keyed by WorldID, in file order.
    static OrderedMap<int, RefWorld> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefWorld* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "WorldID"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
