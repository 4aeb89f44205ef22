// ShopMgr: the shop table's items grouped by kind, in table order; the shop sells the time warps.
#pragma once

#include <map>
#include <vector>

#include "features/ShopItemInfo.h"
#include "frame/Singleton.h"

class ShopMgr : public Singleton<ShopMgr> {
public:
    // Groups the table's rows, then lets the store hand over what it completed before this start.
    void Init();
    const std::vector<ShopItemInfo>& GetTypeList(ItemType type) const;

    std::map<ItemType, std::vector<ShopItemInfo>> typeDic;

private:
    friend class Singleton<ShopMgr>;
    ShopMgr() = default;
};
