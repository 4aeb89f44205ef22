// Offline earnings: the time stamp of the last focus change, and the offer after five minutes away.
#include "economy/OfflineMgr.h"

#include <charconv>
#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/WorldMgr.h"
#include "frame/AdManager.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "platform/log/Log.h"

void OfflineMgr::Init() {
    const std::string text = LocalSave::GetString(OFFLINE_DATE_KEY, "0");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        // Counts as never stamped: the next return pays nothing, and the stamp is rewritten then.
        Log::ErrorF("OfflineMgr: saved OfflineDate \"{}\" is not a time stamp; it counts as 0", text);
        value = 0;
    }
    m_offlineDate = value;
    hasInit = true;
}

void OfflineMgr::SetOfflineDate(std::int64_t value) {
    m_offlineDate = value;
    LocalSave::SetString(OFFLINE_DATE_KEY, std::to_string(value));
}

void OfflineMgr::OnPause(bool pause) {
    if (!hasInit) return;
    if (EconomyHooks::isOnGuide && EconomyHooks::isOnGuide()) return;
    const std::int64_t now = TimeMgr::GetTimeStamp(true);
    if (pause) {
        SetOfflineDate(now);
        return;
    }
    const std::int64_t absence = m_offlineDate == 0 ? 0 : now - m_offlineDate;
    Log::InfoF("OffTime :{}", absence);
    SetOfflineDate(now);
    Send::SendMsg(SendType::OfflineTimeGain, {absence});
    if (absence >= showWindowTime && EconomyHooks::openOfflineWindow)
        EconomyHooks::openOfflineWindow(maxOffTime);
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
