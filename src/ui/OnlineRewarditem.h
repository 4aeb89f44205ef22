// OnlineRewarditem: one chest slot of the online reward window: icon, glow, countdown, progress bar.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

class Image;
class RewardInfo;
class Text;

class OnlineRewarditem : public Behaviour {
public:
    OnlineRewarditem() = default;
    // A copy is a fresh slot: bound to no chest.
    OnlineRewarditem(const OnlineRewarditem& o) : Behaviour(o) {}

    Image* imgFill = nullptr;
    Image* imgIcon = nullptr;
    Button* btnChest = nullptr;
    Button* btnClaim = nullptr;
    Image* imgCountBG = nullptr;
    Text* txtCount = nullptr;
    Image* imgLight = nullptr;
    RewardInfo* rewardInfo = nullptr;

    // Shows the chest, hooks its two callbacks and listens to its buttons.
    void SetData(RewardInfo* info);
    // Hides the slot, lets go of the chest's callbacks and stops listening.
    void ClearData();
    void FreshIcon();
    void FreshTime();
    void OnChestClick();

private:
    void FindControls();

    Button::ListenerId m_chest = 0;
    Button::ListenerId m_claim = 0;
    bool m_listening = false;
};
