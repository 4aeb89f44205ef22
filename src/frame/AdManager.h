// The ads facade: every rewarded ad and interstitial of the game goes through here, and the removal of ads.
#pragma once

#include <functional>
#include <string_view>

#include "frame/HookSlot.h"

class IAdService;

class AdManager {
public:
    static constexpr const char* REMOVE_AD_KEY = "REMOVE_NO_KEY";

    AdManager() = delete;

    static void Init();
    static bool IsRemoveAD() { return m_isRemoveAD; }
    static void SetIsRemoveAD(bool value);
    // The permanent removal bought: saved, and the service behind stops its interstitial clock too.
    static void RemoveAd();
    static bool RemoveCheck();

    static void ShowInterstitialAD();
    static bool IsRewardADReady();
    // Ads removed: `done` runs at once. No ad ready: the "No Ad Ready!" notice and nothing is granted.
    static void ShowRewardAD(std::string_view name, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack = nullptr);
    static void ShowBannerAD();
    static void HideBannerAD();

    // The service behind the facade (observed, not owned); nullptr goes back to "no ad ready".
    static void SetService(IAdService* service);
    static IAdService& Service();

    // Filled by the no-ads pass (NotAdsMgr::CanSkipAD, NotAdsMgr::ShowPush) and by the notice window
    // (KXMsgTipWindow::ShowNoAdTip); empty slots mean no pass, no push, and a log line for the notice.
    static inline HookSlot<bool()> canSkipAD{"AdManager.canSkipAD"};
    static inline HookSlot<void()> showPush{"AdManager.showPush"};
    static inline HookSlot<void()> showNoAdTip{"AdManager.showNoAdTip"};

    // For tests: the facade as at start (flag false, no service, empty slots).
    static void ResetForTests();

private:
    static inline bool m_isRemoveAD = false;
    static inline IAdService* m_service = nullptr;
};
