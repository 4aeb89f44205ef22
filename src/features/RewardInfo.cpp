// RewardInfo: one online chest of the day: when it unlocks, its progress bar, and whether it was opened.
#include "features/RewardInfo.h"

#include <fmt/format.h>

#include "data/RefRewardTime.h"
#include "features/RewardMgr.h"
#include "frame/LocalSave.h"
#include "frame/SDKBundle.h"
#include "frame/Send.h"

// Moves one chest from Close to CanClick to Open. The constructor turns the row's minutes into
// seconds and reads the saved opened flag; readiness itself isn't saved, so TimeCheck finds it
// again from RewardMgr's play time. Later changes of state here go through FreshBoxState, which
// calls the slot, saves an opening and then sends the message.
RewardInfo::RewardInfo(const RefRewardTime* row) : refRewardTime(row) {
    if (row != nullptr) {
        second = row->Time * 60.0f;
        rewardBoxType = row->RewardBoxType;
        timeInterval = row->TimeInterval * 60.0f;
        startTime = row->StartTime * 60.0f;
    }
    m_GetReward = LocalSave::GetBool(SaveKey(), false);
    state = m_GetReward ? BoxState::Open : BoxState::Close;
}

std::string RewardInfo::SaveKey() const {
    // The unlock time identifies the chest in the save, so changing a row's Time leaves its old
    // opened flag behind.
    return fmt::format("Reward_{}_tag", second);
}

void RewardInfo::SetGetReward(bool value) {
    if (m_GetReward == value) return;
    m_GetReward = value;
    LocalSave::SetBool(SaveKey(), value);
}

void RewardInfo::TimeCheck() {
    if (!m_GetReward && RewardMgr::Instance().PlayTime() >= second) FreshBoxState(BoxState::CanClick);
}

void RewardInfo::FreshBoxState(BoxState newState) {
    if (state == newState) return;
    state = newState;
    if (OnBoxStateChangeEvent) OnBoxStateChangeEvent();
    // On an opening the slot's callback has already run with the old GetReward(); listeners to the
    // message below find the flag set.
    if (newState == BoxState::Open) {
        SetGetReward(true);
        if (RewardMgr::Instance().FirstPlayDayCheck() && refRewardTime != nullptr)
            SDKBundle::TrackCustomEvent("ChestOpen", {std::to_string(refRewardTime->Index)});
    }
    Send::SendMsg(SendType::OnRewardStateChange);
}

float RewardInfo::GetFillAmount() const {
    const float played = RewardMgr::Instance().PlayTime();
    if (played < startTime || timeInterval <= 0.0f) return played < startTime ? 0.0f : 1.0f;
    // With startTime 300 and timeInterval 300, 450 seconds played gives 0.5.
    return (played - startTime) / timeInterval;
}

bool RewardInfo::CountDownCheck() const {
    const float played = RewardMgr::Instance().PlayTime();
    return startTime < played && played < second;
}

std::string RewardInfo::GetSpriteName() const {
    const char* suffix = state == BoxState::Open ? "C" : state == BoxState::CanClick ? "B" : "";
    return fmt::format("Chest_{}{}", static_cast<int>(rewardBoxType), suffix);
}
