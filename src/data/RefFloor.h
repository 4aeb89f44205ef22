// One row of the floor table: a production floor of a world (read by WorldInfo and FloorInfo).
#pragma once

#include <string>
#include <string_view>

#include "data/OrderedMap.h"
#include "data/RefBase.h"
#include "frame/GameEnums.h"

class RefFloor : public RefBase {
public:
    static constexpr std::string_view typeName = "RefFloor";

    int FloorID = 0;
    int WorldID = 0;
    int GrindRate = 0;
    std::string Desc;
    ::FloorType FloorType = ::FloorType::Fan;
    int Index = 0;

    // Every row of the table, keyed by FloorID, in file order.
    static OrderedMap<int, RefFloor> cacheMap;

    // The row of the key, or nullptr (logged as an error).
    static const RefFloor* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "FloorID"; }
    bool LoadByLine(const RowMap& row, int lineNumber) override;

protected:
    std::string_view TypeName() const override { return typeName; }
};
