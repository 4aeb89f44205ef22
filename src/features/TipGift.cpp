// TipGift: the gift tips' two clocks: a fan's cash gift every two minutes at even odds (the first one
// for sure), and the box-office report every three minutes.
#include "features/TipGift.h"

#include "data/RefTipGift.h"
#include "features/TipGiftInfo.h"
#include "frame/Send.h"

// Runs two separate clocks that each end in showing a tip. InitDic builds the tips and resets both
// clocks, then m_Update advances them and calls RandomTip or RandomGold when one is due. Both pick
// a tip through GetGiftTip and pass it to Show, which raises the shown count that m_Update checks
// before advancing the clocks.
TipGift::TipGift() : m_random(std::random_device{}()) {}

void TipGift::Init() {
    InitDic();
}

void TipGift::InitDic() {
    infoList.clear();
    curShowCount = 0;
    curTime = 0.0f;
    curGoldTime = 0.0f;
    firstGift = true;
    for (const auto& [index, row] : RefTipGift::cacheMap)
        infoList.push_back(std::make_unique<TipGiftInfo>(this, &row));
    // The first gift is due at 120 + 10 = 130 seconds; m_Update puts the interval back to 120 once
    // that has passed.
    giftTime = baseGiftTime + kFirstGiftDelay;
    goldTime = baseGoldTime;
}

void TipGift::m_Update(float dt) {
    if (curShowCount >= maxShowCount) return;
    curTime += dt;
    if (curTime >= giftTime) {
        curTime = 0.0f;
        giftTime = baseGiftTime;
        RandomTip();
    }
    curGoldTime += dt;
    if (curGoldTime >= goldTime) {
        curGoldTime = 0.0f;
        RandomGold();
    }
}

void TipGift::RandomTip() {
    // A draw never exceeds 1.0, so the first gift always comes out as Cash.
    const float threshold = firstGift ? 1.0f : 0.5f;
    const ::TipGiftType type = RandomFloat() <= threshold ? ::TipGiftType::Cash : ::TipGiftType::None;
    TipGiftInfo* tip = GetGiftTip(type);
    // firstGift is cleared only past this point, so the sure gift stays owed until a tip is really
    // found.
    if (tip == nullptr) return;
    firstGift = false;
    Show(tip);
}

void TipGift::RandomGold() {
    goldTime = baseGoldTime;
    if (TipGiftInfo* tip = GetGiftTip(::TipGiftType::GoldProduct)) Show(tip);
}

void TipGift::Show(TipGiftInfo* tip) {
    tip->canUse = false;
    ChangeShowCount(1);
    TipInfo* shown = tip;
    Send::SendMsg(SendType::ShowTip, {shown});
}

TipGiftInfo* TipGift::GetGiftTip(::TipGiftType type) const {
    if (type == ::TipGiftType::None) return nullptr;
    for (const auto& info : infoList) {
        // The cast holds because InitDic fills the list with TipGiftInfo objects only.
        auto* gift = static_cast<TipGiftInfo*>(info.get());
        if (gift->GiftType() == type) return gift;
    }
    return nullptr;
}

int TipGift::RandomInt(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(m_random);
}

float TipGift::RandomFloat() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random);
}

void TipGift::RestartTimers() {
    // Only the elapsed times go back to zero; giftTime stays, so a first gift still pending keeps
    // its 130 seconds.
    curTime = 0.0f;
    curGoldTime = 0.0f;
}
