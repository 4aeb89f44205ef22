// SpinInfo: one slice of the spin wheel, what it is worth now and paying it.
#include "features/SpinInfo.h"

#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"

// Works out what a wheel slice is worth and pays it. GetReward asks GetRewardValue afresh, so a
// cash slice pays by the income at that moment, even if a different figure was read earlier.
double SpinInfo::GetRewardValue() const {
    if (refSpin == nullptr) return 0.0;
    switch (refSpin->RewardType) {
    case RewardType::Coin:
        // Value 60 at 50 cash a second is worth 3000.
        return WorldMgr::Instance().GetALLFactorysPerSecondIncome() * refSpin->Value;
    case RewardType::Diamond:
        return refSpin->Value;
    case RewardType::Item:
        return 1.0;
    }
    return 0.0;
}

void SpinInfo::GetReward() const {
    if (refSpin == nullptr) return;
    const double value = GetRewardValue();
    if (refSpin->RewardType == RewardType::Coin)
        CurrencyMgr::Instance().AddCash(value);
    else if (refSpin->RewardType == RewardType::Diamond)
        CurrencyMgr::Instance().AddDiamond(value);
}
