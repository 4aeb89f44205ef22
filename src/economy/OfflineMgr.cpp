// Offline earnings: the last moment the game ran, and the offer after five minutes in which it did not.
#include "economy/OfflineMgr.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/WorldMgr.h"
#include "frame/AdManager.h"
#include "frame/GameStateMgr.h"
#include "frame/GuideHooks.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "platform/log/Log.h"

void OfflineMgr::Init() {
    const std::string text = LocalSave::GetString(OFFLINE_DATE_KEY, "0");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        // Counts as never stamped: the next return pays nothing, and the stamp is rewritten then.
        Log::ErrorF("OfflineMgr: saved OfflineDate \"{}\" is not a time stamp; it counts as 0", text);
        value = 0;
    }
    m_offlineDate = value;
    m_startAbsence = value == 0 ? 0 : TimeMgr::GetTimeStamp(true) - value;
    m_live = false;
    m_lastFrame = 0;
    m_offerPending = false;
    hasInit = true;
}

void OfflineMgr::SetOfflineDate(std::int64_t value) {
    m_offlineDate = value;
    LocalSave::SetString(OFFLINE_DATE_KEY, std::to_string(value));
}

void OfflineMgr::OnPause(bool pause) {
    if (!hasInit) return;
    if (!pause) {
        // The first return after start-up, even one the tutorial swallows, starts the live stamp; the
        // time away before start-up is paid by this return or not at all.
        m_live = true;
    }
    const std::int64_t startAbsence = pause ? 0 : std::exchange(m_startAbsence, 0);
    if (GuideHooks::IsOnGuide()) return;
    const std::int64_t now = TimeMgr::GetTimeStamp(true);
    if (pause) {
        SetOfflineDate(now);
        return;
    }
    const std::int64_t absence = std::max(m_offlineDate == 0 ? 0 : now - m_offlineDate, startAbsence);
    Log::InfoF("OffTime :{}", absence);
    SetOfflineDate(now);
    Send::SendMsg(SendType::OfflineTimeGain, {absence});
    if (absence >= showWindowTime) Offer();
}

void OfflineMgr::Offer() {
    // The switch from Loading to Main closes every window of the loading state, an offer included.
    if (GameStateMgr::Instance().curState == GameState::Loading) {
        m_offerPending = true;
        return;
    }
    m_offerPending = false;
    if (EconomyHooks::openOfflineWindow) EconomyHooks::openOfflineWindow(maxOffTime);
}

void OfflineMgr::Update() {
    if (!hasInit) return;
    if (m_offerPending && GameStateMgr::Instance().curState != GameState::Loading) Offer();
    if (!m_live) return;
    const std::int64_t now = TimeMgr::GetTimeStamp(true);
    const std::int64_t gap = m_lastFrame == 0 ? 0 : now - m_lastFrame;
    m_lastFrame = now;
    if (GuideHooks::IsOnGuide()) return;
    if (gap >= showWindowTime) {
        // No frame for five minutes: the process was stopped or the machine slept, with the window
        // focused or not. That is a return like any other.
        OnPause(false);
    } else if (now != m_offlineDate) {
        SetOfflineDate(now);
    }
}

double OfflineOffer::RewardFor(std::int64_t seconds) {
    return WorldMgr::Instance().FactorysPerSecondIncome() * static_cast<double>(seconds);
}

void OfflineOffer::Collect(int mul, Vector3 from) {
    CurrencyMgr::Instance().AddCash(reward * mul);
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, 10});
}

void OfflineOffer::OnADClick(Vector3 from, std::function<void()> close) {
    AdManager::ShowRewardAD("Offline", [this, from, close = std::move(close)] {
        Collect(2, from);
        if (close) close();
    });
}

bool OfflineOffer::OnDiamondClick(Vector3 from) {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    if (currency.Diamond() < diamondCost) {
        if (EconomyHooks::showTip) EconomyHooks::showTip("Not much diamonds");
        return false;
    }
    currency.AddDiamond(-diamondCost);
    Collect(3, from);
    return true;
}
