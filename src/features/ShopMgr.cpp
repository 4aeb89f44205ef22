// ShopMgr: one ShopItemInfo per shop-table row, grouped by item kind.
#include "features/ShopMgr.h"

#include "features/IAPManager.h"

void ShopMgr::Init() {
    typeDic.clear();
    for (const auto& [id, ref] : RefShop::cacheMap)
        typeDic[ref.ItemType].emplace_back(&ref);
    // Purchases are paid into the wallets, so only now, with every wallet loaded.
    IAPManager::Instance().OnGameReady();
}

const std::vector<ShopItemInfo>& ShopMgr::GetTypeList(ItemType type) const {
    static const std::vector<ShopItemInfo> none;
    auto it = typeDic.find(type);
    return it == typeDic.end() ? none : it->second;
}
