// RewardInfo: one online chest of the day: when it unlocks, its progress bar, and whether it was opened.
#pragma once

#include <functional>
#include <string>

#include "frame/GameEnums.h"

class RefRewardTime;

enum class BoxState : int { Close = 0, CanClick = 1, Open = 2 };

class RewardInfo {
public:
    explicit RewardInfo(const RefRewardTime* row);

    const RefRewardTime* refRewardTime = nullptr;
    float second = 0.0f;
    ::RewardBoxType rewardBoxType = ::RewardBoxType::DarkIron;
    float timeInterval = 0.0f;
    float startTime = 0.0f;
    BoxState state = BoxState::Close;

    // Set by the chest slot that shows this chest; cleared when the slot lets go.
    std::function<void()> OnBoxStateChangeEvent;
    std::function<void()> OnTimeChangeEvent;

    bool GetReward() const { return m_GetReward; }
    void SetGetReward(bool value);
    // "Reward_300_tag" for the five-minute chest.
    std::string SaveKey() const;

    void TimeCheck();
    void FreshBoxState(BoxState newState);
    float GetFillAmount() const;
    bool CountDownCheck() const;
    std::string GetSpriteName() const;

private:
    bool m_GetReward = false;
};
