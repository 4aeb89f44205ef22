// ShopItemInfo: one item of the shop table as the shop sells it: whether it can be paid, and the paying.
#pragma once

#include "data/RefShop.h"
#include "frame/GameEnums.h"

class ShopItemInfo {
public:
    explicit ShopItemInfo(const RefShop* ref) : refShop(ref) {}

    // By the row's UnLockType: free, enough cash, enough diamonds; tasks are never met.
    bool CanUnLock() const;
    // Charges the price and pays a time warp's cash; the cash paid. Sends UnLockItemSuccess.
    double UnLock();

    const RefShop* refShop = nullptr;
    ShopItemState itemState = ShopItemState::CanUse;
};
