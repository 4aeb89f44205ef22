// TipGift: the gift tips' two clocks: a fan's cash gift every two minutes at even odds (the first one
// for sure), and the box-office report every three minutes.
#pragma once

#include <cstdint>
#include <random>

#include "features/TipGroup.h"
#include "frame/GameEnums.h"

class TipGiftInfo;

// The clocks run on game time, only while fewer than two tips are on screen; a full column stops them
// and starts both from zero.
class TipGift : public TipGroup {
public:
    static constexpr float baseGiftTime = 120.0f;
    static constexpr float baseGoldTime = 180.0f;
    // The first gift of a run comes a little after the first two minutes.
    static constexpr float kFirstGiftDelay = 10.0f;

    TipGift();

    float curTime = 0.0f;
    float giftTime = baseGiftTime;
    float curGoldTime = 0.0f;
    float goldTime = baseGoldTime;
    bool firstGift = true;

    // One gift tip per row of the tip-gift table, in table order.
    void Init();
    void InitDic();
    // The frame's step of both clocks.
    void m_Update(float dt);
    void RandomTip();
    void RandomGold();
    // The first tip whose row offers that gift (nullptr for None or when no row does).
    TipGiftInfo* GetGiftTip(::TipGiftType type) const;

    // A whole number from lo to hi, and a fraction from 0 to 1, from the group's own draw.
    int RandomInt(int lo, int hi);
    float RandomFloat();
    // For tests: the draws from a fixed seed.
    void SetSeed(std::uint32_t seed) { m_random.seed(seed); }

protected:
    void RestartTimers() override;

private:
    void Show(TipGiftInfo* tip);

    std::mt19937 m_random;
};
