// The ads facade: every rewarded ad and interstitial of the game goes through here, and the removal of ads.
#include "frame/AdManager.h"

#include "frame/IAdService.h"
#include "frame/LocalSave.h"
#include "platform/log/Log.h"

namespace {
NoAdService& NoAds() {
    static NoAdService none;
    return none;
}
} // namespace

void AdManager::Init() {
    // A missing key reads as -1, so ads count as removed only after a 1 has been saved.
    m_isRemoveAD = LocalSave::GetInt(REMOVE_AD_KEY, -1) == 1;
}

void AdManager::SetIsRemoveAD(bool value) {
    m_isRemoveAD = value;
    LocalSave::SetInt(REMOVE_AD_KEY, value ? 1 : -1);
}

void AdManager::RemoveAd() {
    SetIsRemoveAD(true);
    Service().RemoveAds();
}

bool AdManager::RemoveCheck() {
    if (m_isRemoveAD) return true;
    // The hook is asked on every call and its answer is not kept, so a temporary pass never turns
    // into the saved removal.
    return canSkipAD ? canSkipAD() : false;
}

void AdManager::SetService(IAdService* service) {
    m_service = service;
}
IAdService& AdManager::Service() {
    return m_service != nullptr ? *m_service : NoAds();
}

void AdManager::ShowInterstitialAD() {
    if (RemoveCheck()) return;
    Log::Info("Inter");
    // Asked before the show call, which may change the answer; the service is called either way,
    // but the push follows only a true here.
    const bool canShow = Service().IsInterstitialCanShow();
    Service().ShowInterstitialAD();
    if (canShow && showPush) showPush();
}

bool AdManager::IsRewardADReady() {
    return RemoveCheck() || Service().IsRewardADReady();
}

void AdManager::ShowRewardAD(std::string_view name, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
    if (RemoveCheck()) {
        if (doneCallBack) doneCallBack();
        return;
    }
    Log::Info("Reward");
    // Neither callback runs on this path, so a caller must not wait for one.
    if (!IsRewardADReady()) {
        if (showNoAdTip) {
            showNoAdTip();
        } else {
            Log::Info("No Ad Ready!");
        }
        return;
    }
    Service().ShowRewardAD(name, std::move(doneCallBack), std::move(failedCallBack));
    if (showPush) showPush();
}

void AdManager::ShowBannerAD() {
    if (!RemoveCheck()) Service().ShowBannerAD();
}

void AdManager::HideBannerAD() {
    // Not gated by RemoveCheck(), so a banner shown before ads were removed can still be taken
    // down.
    Service().HideBannerAD();
}

void AdManager::ResetForTests() {
    m_isRemoveAD = false;
    m_service = nullptr;
    canSkipAD = nullptr;
    showPush = nullptr;
    showNoAdTip = nullptr;
}
