// TipGiftInfo: a gift tip (a fan's cash gift or the box-office report) with its row of the tip-gift table.
#include "features/TipGiftInfo.h"

#include "data/RefTipGift.h"
#include "economy/WorldMgr.h"
#include "features/TipGift.h"

double TipGiftInfo::GetRewardCount() const {
    const int seconds =
        tipGift != nullptr ? tipGift->RandomInt(kCashMinSeconds, kCashMaxSeconds) : kCashMinSeconds;
    return WorldMgr::Instance().FactorysPerSecondIncome() * seconds * static_cast<double>(kCashFactor);
}

std::string_view TipGiftInfo::GetIcon() const {
    return GiftType() == ::TipGiftType::GoldProduct ? "Upgrade_Treasure" : "chest_16";
}

::TipGiftType TipGiftInfo::GiftType() const {
    return refTipGift != nullptr ? refTipGift->TipGiftType : ::TipGiftType::None;
}
