// TipGiftInfo: a gift tip (a fan's cash gift or the box-office report) with its row of the tip-gift table.
#pragma once

#include <string_view>

#include "features/TipInfo.h"
#include "frame/GameEnums.h"

class RefTipGift;
class TipGift;

class TipGiftInfo : public TipInfo {
public:
    // A cash gift is worth 10 to 29 times this many seconds of the current world's income.
    static constexpr float kCashFactor = 0.3f;
    static constexpr int kCashMinSeconds = 10;
    static constexpr int kCashMaxSeconds = 29;

    TipGiftInfo(TipGift* group, const RefTipGift* row)
        : TipInfo(TipType::Gift), tipGift(group), refTipGift(row) {}

    TipGift* tipGift;
    const RefTipGift* refTipGift;

    // The cash of a fan's gift, drawn anew on every call: the current world's income per second x a
    // whole number from 10 to 29 x 0.3.
    double GetRewardCount() const;
    // The icon in the "UI" pack: "chest_16" for a cash gift, "Upgrade_Treasure" for the box office.
    std::string_view GetIcon() const;
    ::TipGiftType GiftType() const;
};
