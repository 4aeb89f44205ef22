// KXGames::AdManager: paces interstitials, chooses what a rewarded request shows and runs its callbacks.
#include "publisher/AdManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "frame/LocalSave.h"
#include "frame/SDKBundle.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "publisher/AdBehaviorScoreService.h"
#include "publisher/AdsHandler.h"
#include "publisher/AnalyticsManager.h"
#include "publisher/PrimaryAnalyticsMgr.h"

namespace KXGames {

// The handler exists from construction on, so methods called before Init have an object to ask.
AdManager::AdManager() : m_handler(std::make_unique<AdsHandler>()) {}
// Defined here because the header only declares AdsHandler, and destroying the unique_ptr needs
// the full type.
AdManager::~AdManager() = default;

void AdManager::OnAwake() {
    DontDestroyOnLoad(GetGameObject());
}

void AdManager::Init(const PublisherSettings& settings) {
    // Stored first, because the tiering check and the intervals below read this copy.
    m_settings = settings;
    // Assigned directly and not through the setter, which would report a milestone such as 5 again
    // at each start. A negative saved count becomes 0.
    m_rewardAdCount = std::max(0, LocalSave::GetInt(PLAYER_AD_COUNT, 0));
    m_intertitialAdCount = std::max(0, LocalSave::GetInt(PLAYER_INTERSTITIAL_AD_COUNT, 0));
    m_isRemoveAD = LocalSave::GetInt(REMOVE_NO_KEY, -1) == 1;
    SetIsFirstOpen(LocalSave::GetInt(AD_IS_FIRST_OPEN, 1) == 1);

    AdBehaviorScoreService& score = AdBehaviorScoreService::Instance();
    score.SetSettings(m_settings);
    // The cold start scores old records with the settings just handed over, and comes before the
    // first interval is asked for below.
    if (Tiering()) score.OnColdStart();

    if (m_settings.enableOpenIntervalTime) {
        const float v = m_isFirstOpen ? m_settings.firstOpenInterstitialIntervalTime
                                      : m_settings.OpenInterstitialIntervalTime;
        // The opening wait fills both the countdown and the first interval. The first-open flag is
        // then cleared, so the next start takes the other wait.
        interIntervalTime = v;
        cutdownOpenTime = v;
        SetIsFirstOpen(false);
        // On the way to the first picture: a new save's database, still being made, is not waited for.
        LocalSave::SaveAllWhenReady();
    } else {
        interIntervalTime = GetCurrentInterstitialInterval();
    }
    // The interval clock starts full. Without an opening wait, an interstitial becomes ready on
    // the first Update after the handler is initialised. With an opening wait of 30 seconds and a
    // regular interval of 60, about 30 more seconds must pass after the countdown.
    curInterTime = interIntervalTime;

    AdsHandler& h = *m_handler;
    // The callbacks are attached before the handler is initialised, so an event raised during its
    // start already finds them. They capture this object, which owns the handler.
    h.onInterClose = [this] { OnInterClose(); };
    h.onRVClose = [this] { OnRVClose(); };
    h.onRVRewardUser = [this] { OnRVRewardUser(); };
    h.onRVFailedToShow = [this] { OnRVFailedToShow(); };
    h.onInterFailedToShow = [this] { OnInterFailedToShow(); };
    h.onAdRevenuePaid = [](const HouseAdImpression& i) {
        Log::InfoF("[AdManager] Paid impression: {} {} {} {:.4f} USD", i.format, i.network, i.placement,
                   i.revenue);
        // An impression whose format is neither rewarded nor interstitial is reported as a banner.
        HouseAdFormat format = HouseAdFormat::Banner;
        for (HouseAdFormat f : {HouseAdFormat::Rewarded, HouseAdFormat::Interstitial}) {
            if (i.format == HouseAdFormatName(f)) format = f;
        }
        Bundles::Internal::AnalyticsManager::OnAdRevenuePaid(format, i);
    };
    h.Init(m_settings.houseAds, Tiering());
    m_started = true;
}

void AdManager::SetPrivacy(bool hasUserConsent, bool doNotSell) {
    m_hasUserConsent = hasUserConsent;
    m_doNotSell = doNotSell;
    Log::InfoF("[AdManager] User consent {}, do not sell {}", hasUserConsent, doNotSell);
}

// Asked again at each restart of the pacing, so a changed score takes effect from the next
// interval and not in the middle of one.
float AdManager::GetCurrentInterstitialInterval() {
    if (Tiering())
        return static_cast<float>(AdBehaviorScoreService::Instance().GetCurrentInterstitialCooldown());
    return m_settings.interstitialIntervalTime;
}

void AdManager::Update() {
    const float dt = Time::DeltaTime();
    // A reward already earned is paid whatever the pacing does.
    if (!m_pendingRewards.empty()) {
        // Due actions are moved out and run only after the list has been cleaned. An action may
        // lead to another advert and another pending reward, which must not change the list while
        // it is being walked.
        std::vector<std::function<void()>> due;
        for (PendingReward& p : m_pendingRewards) {
            p.left -= dt;
            if (p.left <= 0.0f) due.push_back(std::move(p.done));
        }
        // Uses the same test as the loop, so exactly the entries whose action was moved out are
        // removed.
        std::erase_if(m_pendingRewards, [](const PendingReward& p) { return p.left <= 0.0f; });
        for (auto& done : due) {
            if (done) done();
            // The interval starts again after the payout, so that an interstitial does not follow
            // straight on a rewarded advert.
            RestartPacing();
        }
    }
    if (!m_started) return;
    m_handler->Update(dt);
    if (!m_handler->IsInitSuccess()) return;
    // Keeps a banner request alive until the handler can serve it, asking once per
    // kBannerRetrySeconds. ShowBannerAD then clears the wait.
    if (waitToShowBanner) {
        curWaitBannerTime += dt;
        if (curWaitBannerTime >= kBannerRetrySeconds) {
            curWaitBannerTime = 0.0f;
            if (m_handler->BannerInitialize()) ShowBannerAD();
        }
    }
    // Once ready, the clock stands still until RestartPacing clears the flag, so unused breaks do
    // not add up.
    if (m_isRemoveAD || isReadyInterTime) return;
    if (cutdownOpenTime > 0.0f) {
        cutdownOpenTime -= dt;
        if (cutdownOpenTime > 0.0f) return;
        cutdownOpenTime = 0.0f;
        // The opening wait is over, and the regular interval takes the place of the opening one.
        interIntervalTime = GetCurrentInterstitialInterval();
    }
    curInterTime += dt;
    if (curInterTime >= interIntervalTime) {
        curInterTime = 0.0f;
        isReadyInterTime = true;
    }
}

// Any score record belonging to the same event must be added before this call, because the new
// interval is read here. The opening countdown is left alone.
void AdManager::RestartPacing() {
    curInterTime = 0.0f;
    isReadyInterTime = false;
    interIntervalTime = GetCurrentInterstitialInterval();
}

void AdManager::ResetInterTime() {
    RestartPacing();
}

// Answers without changing anything. ShowInterstitialAD checks the same conditions itself, so a
// caller need not ask first.
bool AdManager::IsInterstitialCanShow() {
    if (cutdownOpenTime > 0.0f || m_isRemoveAD || !isReadyInterTime || IsPlayingAD) return false;
    return m_handler->IsInterstitialADReady();
}

void AdManager::ShowInterstitialAD(std::string_view name) {
    if (cutdownOpenTime > 0.0f) {
        Log::Info("[AdManager] Skip Inter, CutDown Open Time");
        return;
    }
    if (m_isRemoveAD || !isReadyInterTime) {
        Log::InfoF("[AdManager] Skip Inter, IsRemoveAD_{}:InterTime_{}", m_isRemoveAD, isReadyInterTime);
        return;
    }
    if (!m_handler->IsInterstitialADReady()) return;
    // A break that comes while an advert is on screen (a delayed unlock, an automatic collection) is no
    // break: showing would take over the advert's place and its reward.
    if (IsPlayingAD) {
        Log::Info("[AdManager] Skip Inter, an advert is on screen");
        return;
    }
    if (!name.empty()) {
        SDKBundle::TrackCustomEvent(
            "ad_aa_Total_Event", {fmt::format("ad_aa_Interstitial_Showed:ad_{}_Interstitial_Showed", name)});
    }
    // On screen before the adapter is asked: a display that fails at once clears it again.
    IsPlayingAD = true;
    SetInterstitialAdCount(m_intertitialAdCount + 1);
    // The interval restarts here and again on close, so the time the advert spends on screen does
    // not count towards the next one.
    RestartPacing();
    m_interShownAt.push_back(Time::TimeAsDouble());
    Log::InfoF("[AdManager] Interstitial shown at {:.1f} s", Time::TimeAsDouble());
    m_handler->ShowInterstitialAD(name);
}

// The close is recorded first, so the interval set at the end already reflects it. Closing an
// interstitial also counts as completing it.
void AdManager::OnInterClose() {
    IsPlayingAD = false;
    if (Tiering()) {
        AdBehaviorScoreService& score = AdBehaviorScoreService::Instance();
        score.AddLivingDaysAdRecord(LivingDaysAdActionType::ClosedInterAd);
        score.RecordAdCompleted();
    }
    RestartPacing();
}

// A failed display adds nothing to the score, but the next try still waits a full interval.
void AdManager::OnInterFailedToShow() {
    IsPlayingAD = false;
    RestartPacing();
}

bool AdManager::IsRewardADReady() {
    return m_handler->IsRewardADReady() ||
           (m_settings.InterstitialAsReward() && m_handler->IsInterstitialADReady());
}

// The interstitial wins only when both revenues are known, neither is negative and its own is
// strictly higher: 0.015 against 0.012 chooses it, a tie or a missing value does not.
bool AdManager::ShouldUseInterForHighEcpm() const {
    const auto rv = m_handler->LastRewardedRevenue();
    const auto inter = m_handler->LastInterstitialRevenue();
    return rv && inter && *rv >= 0.0 && *inter >= 0.0 && *inter > *rv;
}

void AdManager::ReportShowing(std::string_view name) {
    ++m_rewardShownRun;
    SDKBundle::TrackCustomEvent("ad_aa_Total_Event",
                                {fmt::format("ad_aa_Reward_Showed:ad_{}_Reward_Showed", name)});
}

void AdManager::ShowRewardAD(std::string_view name, std::function<void()> done,
                             std::function<void()> failed) {
    if (IsPlayingAD) {
        // The advert on screen keeps its own actions; this request has nothing to show.
        Log::Info("ShowRewardAD -> Failed, an advert is on screen");
        if (failed) failed();
        return;
    }
    const bool r = m_handler->IsRewardADReady();
    const bool i = m_handler->IsInterstitialADReady() && m_settings.InterstitialAsReward();
    // Name and actions are stored before the handler is called, since a display that fails at once
    // needs them in OnRVFailedToShow.
    AdName = std::string(name);
    rewardDoneCallBack = std::move(done);
    rewardFailedCallBack = std::move(failed);
    // The button press is scored only when there is something to show.
    if ((r || i) && Tiering())
        AdBehaviorScoreService::Instance().AddLivingDaysAdRecord(LivingDaysAdActionType::ClickRewardAdBtn);
    if (r && i && ShouldUseInterForHighEcpm()) {
        ReportShowing(name);
        IsPlayingAD = true;
        Log::Info("ShowRewardAD -> InterAsReward(HighEcpm)");
        m_handler->ShowInterstitialAsReward(AdsHandler::kReasonHighEcpm, name);
    } else if (r) {
        ReportShowing(name);
        IsPlayingAD = true;
        Log::Info("ShowRewardAD -> Reward");
        m_handler->ShowRewardAD(name);
    } else if (i) {
        ReportShowing(name);
        IsPlayingAD = true;
        Log::Info("ShowRewardAD -> InterAsReward(NotReady)");
        m_handler->ShowInterstitialAsReward(AdsHandler::kReasonNotReady, name);
    } else {
        // The action is taken out and the stored pair cleared before it runs. If it asks for
        // another advert, the new request's actions are then not wiped. The explicit null is
        // needed because a moved-from std::function has no defined content.
        std::function<void()> onFailed = std::move(rewardFailedCallBack);
        rewardDoneCallBack = nullptr;
        rewardFailedCallBack = nullptr;
        AdName.clear();
        Log::Info("ShowRewardAD -> Failed, nothing ready");
        if (onFailed) onFailed();
    }
}

// Counts and scores the reward, then hands the success action to the pending list, where OnRVClose
// can no longer clear it. IsPlayingAD stays set, because the advert is still open.
void AdManager::OnRVRewardUser() {
    SetRewardAdCount(m_rewardAdCount + 1);
    ++m_rewardEarnedRun;
    AdName.clear();
    if (Tiering()) {
        AdBehaviorScoreService& score = AdBehaviorScoreService::Instance();
        score.AddLivingDaysAdRecord(LivingDaysAdActionType::GainRewardAd);
        score.RecordAdCompleted();
    }
    std::function<void()> done = std::move(rewardDoneCallBack);
    rewardDoneCallBack = nullptr;
    rewardFailedCallBack = nullptr;
    // Update runs the action once the delay is used up: at 0.016 seconds a frame, 0.1 lasts until
    // the seventh Update.
    m_pendingRewards.push_back({delayRewardTime, std::move(done)});
}

void AdManager::OnRVClose() {
    IsPlayingAD = false;
    // Closed before the reward: neither action runs, and neither is kept for a later advert.
    rewardDoneCallBack = nullptr;
    // After an earned reward both are already empty, so this changes nothing. The pacing is not
    // restarted here; the payout in Update does that.
    rewardFailedCallBack = nullptr;
}

void AdManager::OnRVFailedToShow() {
    // Cleared before the failure action runs, so that the action may ask for another advert
    // without being refused as busy.
    IsPlayingAD = false;
    std::function<void()> onFailed = std::move(rewardFailedCallBack);
    rewardDoneCallBack = nullptr;
    rewardFailedCallBack = nullptr;
    AdName.clear();
    if (onFailed) onFailed();
}

// Stops interstitial breaks and their clock. Rewarded requests, an interstitial shown in their
// place and the banner do not look at this flag.
void AdManager::SetIsRemoveAD(bool value) {
    m_isRemoveAD = value;
    LocalSave::SetInt(REMOVE_NO_KEY, value ? 1 : -1);
}

void AdManager::RemoveAds() {
    SetIsRemoveAD(true);
    Log::Info("Remove Inter AD Success!");
}

void AdManager::SetIsFirstOpen(bool value) {
    m_isFirstOpen = value;
    LocalSave::SetInt(AD_IS_FIRST_OPEN, value ? 1 : -1);
}

// Each change made through this setter is stored and checked against the milestones.
void AdManager::SetRewardAdCount(int value) {
    m_rewardAdCount = value;
    LocalSave::SetInt(PLAYER_AD_COUNT, value);
    LogAdCount("Reward", value);
}

void AdManager::SetInterstitialAdCount(int value) {
    m_intertitialAdCount = value;
    LocalSave::SetInt(PLAYER_INTERSTITIAL_AD_COUNT, value);
    LogAdCount("Interstitial", value);
}

void AdManager::LogAdCount(std::string_view kind, int count) {
    // Only an exact match reports: with the default list, a reward count of 5 sends
    // ad_Reward_Count_5 and 6 sends nothing. A jump from 4 to 7 passes 5 by unreported.
    if (std::find(adCountList.begin(), adCountList.end(), count) == adCountList.end()) return;
    // Bare, to the primary analytics service and, without properties, to the second attribution service;
    // the game-statistics service is not meant for it.
    const std::string name = fmt::format("ad_{}_Count_{}", kind, count);
    Bundles::Internal::PrimaryAnalyticsMgr::Instance().Log_Event(name);
    SDKBundle::TrackAttributionCustomEvent(name);
}

void AdManager::ShowBannerAD() {
    if (m_handler->BannerInitialize()) {
        waitToShowBanner = false;
        curWaitBannerTime = 0.0f;
        m_handler->ShowBanner();
    } else {
        // The request is remembered, and Update tries again until the banner is initialised or the
        // wait is cancelled.
        waitToShowBanner = true;
    }
}

void AdManager::HideBannerAD() {
    // Drops a waiting request too; otherwise the retry in Update would bring up the banner after
    // it was hidden.
    waitToShowBanner = false;
    curWaitBannerTime = 0.0f;
    m_handler->HideBanner();
}

void AdManager::DestoryannerAD() {
    waitToShowBanner = false;
    curWaitBannerTime = 0.0f;
    m_handler->DestroyBanner();
}

bool AdManager::IsBannerADReady() const {
    return m_handler->IsBannerLoad();
}

void AdManager::OnApplicationPause(bool paused) {
    // Before Init has finished, or without score tiering, the score service is left out of it.
    if (!m_started || !Tiering()) return;
    if (paused) {
        AdBehaviorScoreService::Instance().OnAppPause();
    } else {
        AdBehaviorScoreService::Instance().OnForegroundReturn();
    }
}

void AdManager::OnApplicationFocus(bool hasFocus) {
    if (!m_started || !Tiering()) return;
    if (hasFocus) {
        AdBehaviorScoreService::Instance().OnForegroundReturn();
    } else {
        // Losing focus is passed on as the native background, which weighs more than a pause: only
        // this signal lets the next start record AdQuitGame. Coming back may arrive both as focus
        // and as resume, and whichever is first settles the click.
        AdBehaviorScoreService::Instance().OnNativeBackground();
    }
}

} // namespace KXGames
