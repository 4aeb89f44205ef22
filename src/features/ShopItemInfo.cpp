// ShopItemInfo: the price check and the paying of one shop-table item (a time warp).
#include "features/ShopItemInfo.h"

#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "frame/Send.h"
#include "platform/log/Log.h"

bool ShopItemInfo::CanUnLock() const {
    if (refShop == nullptr) return false;
    const CurrencyMgr& money = CurrencyMgr::Instance();
    switch (refShop->UnLockType) {
    case UnLockType::None:
        return true;
    case UnLockType::Gold:
        return money.Gold() >= refShop->Param;
    case UnLockType::Task:
        Log::ErrorF("taskinfo is null:{}", refShop->Param);
        return false;
    case UnLockType::Diamond:
        return money.Diamond() >= refShop->Param;
    }
    Log::ErrorF("not define type:{}", static_cast<int>(refShop->UnLockType));
    return false;
}

double ShopItemInfo::UnLock() {
    if (refShop == nullptr) return 0.0;
    CurrencyMgr& money = CurrencyMgr::Instance();
    if (refShop->UnLockType == UnLockType::Diamond) money.SetDiamond(money.Diamond() - refShop->Param);
    // An item priced in cash costs its cash, or it would be free.
    if (refShop->UnLockType == UnLockType::Gold) money.SetGold(money.Gold() - refShop->Param);
    double paid = 0.0;
    if (refShop->ItemType == ItemType::TimeWarp) {
        paid = WorldMgr::Instance().FactorysPerSecondIncome() * refShop->Value;
        money.AddCash(paid);
    }
    Send::SendMsg(SendType::UnLockItemSuccess, {itemState});
    return paid;
}
