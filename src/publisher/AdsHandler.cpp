// AdsHandler: loads, retries and shows the house adverts, and turns the network's reports into the
// ad service's events.
#include "publisher/AdsHandler.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "publisher/AdBehaviorScoreService.h"

// Passes show requests to the network and turns its callbacks into the outcomes the game hears.
// Init installs the callbacks before it starts the network and asks for the first loads, so a
// report made during either still arrives. Loads then feed themselves: a failure or a close sets a
// wait through LoadLater, and Update counts it down and asks again. The reason, displayed flag and
// placement set by a show are read later by the display, click and close handlers, so a show must
// not overwrite them while an advert is on screen.
void AdsHandler::Init(const HouseAdSettings& settings, bool tiering) {
    m_tiering = tiering;
    m_network.onLoaded = [this](HouseAdFormat f) { OnLoaded(f); };
    m_network.onLoadFailed = [this](HouseAdFormat f, std::string_view e) { OnLoadFailed(f, e); };
    m_network.onDisplayed = [this](HouseAdFormat f) { OnDisplayed(f); };
    m_network.onDisplayFailed = [this](HouseAdFormat f, std::string_view e) { OnDisplayFailed(f, e); };
    m_network.onRewardEarned = [this](HouseAdFormat) { OnRewardEarned(); };
    m_network.onClicked = [this](HouseAdFormat f) { OnClicked(f); };
    m_network.onClosed = [this](HouseAdFormat f) { OnClosed(f); };
    m_network.onRevenuePaid = [this](const HouseAdImpression& impression) {
        // Added before the report is passed on, so a handler that reads PaidRevenue sees a total
        // that includes this impression.
        m_paidRevenue += impression.revenue;
        if (onAdRevenuePaid) onAdRevenuePaid(impression);
    };
    m_network.Initialize(settings);
    m_initSuccess = m_network.IsInitialized();
    for (HouseAdFormat f : {HouseAdFormat::Rewarded, HouseAdFormat::Interstitial, HouseAdFormat::Banner})
        m_network.Load(f);
}

bool AdsHandler::IsRewardADReady() const {
    return m_initSuccess && m_network.IsReady(HouseAdFormat::Rewarded);
}

bool AdsHandler::IsInterstitialADReady() const {
    return m_initSuccess && m_network.IsReady(HouseAdFormat::Interstitial);
}

void AdsHandler::ShowRewardAD(std::string_view placement) {
    if (!m_initSuccess) {
        Log::Info("AdsHandler: ShowRewardAD before the ad network started");
        return;
    }
    // The placement is kept while another advert is on screen, because OnClicked reports
    // m_placement for that advert.
    if (!m_network.IsShowing()) m_placement = std::string(placement);
    m_network.Show(HouseAdFormat::Rewarded, placement);
}

void AdsHandler::ShowInterstitialAD(std::string_view placement) {
    if (!m_initSuccess) {
        Log::Info("AdsHandler: ShowInterstitialAD before the ad network started");
        return;
    }
    // The advert on screen keeps its reason (an interstitial shown as a reward still pays at its close).
    if (m_network.IsShowing()) {
        Log::Info("AdsHandler: ShowInterstitialAD while an advert is on screen");
        if (onInterFailedToShow) onInterFailedToShow();
        return;
    }
    // A reason left over from an earlier show would make OnClosed pay a reward for this ordinary
    // interstitial.
    m_interAsRewardReason = 0;
    m_placement = std::string(placement);
    m_network.Show(HouseAdFormat::Interstitial, placement);
}

// The reason must not be 0: the handlers read 0 as a plain interstitial and would then answer
// through the interstitial callbacks and pay no reward.
void AdsHandler::ShowInterstitialAsReward(int reason, std::string_view placement) {
    if (!m_initSuccess) {
        Log::Info("AdsHandler: ShowInterstitialAsReward before the ad network started");
        return;
    }
    if (m_network.IsShowing()) {
        Log::Info("AdsHandler: ShowInterstitialAsReward while an advert is on screen");
        if (onRVFailedToShow) onRVFailedToShow();
        return;
    }
    m_interAsRewardReason = reason;
    // Cleared before each show, so that only OnDisplayed for this advert can earn the reward at
    // its close.
    m_interAsRewardDisplayed = false;
    m_placement = std::string(placement);
    m_network.Show(HouseAdFormat::Interstitial, placement);
}

void AdsHandler::ShowBanner() {
    if (!m_initSuccess) {
        Log::Info("AdsHandler: ShowBanner before the ad network started");
        return;
    }
    m_network.ShowBanner("");
}

void AdsHandler::HideBanner() {
    m_network.HideBanner();
}

// The banner's slot is refilled by asking for a new one 0.3 s later.
void AdsHandler::DestroyBanner() {
    m_network.DestroyBanner();
    LoadLater(HouseAdFormat::Banner, kReloadAfterClose);
}

// A negative entry means that no load waits. With 0.2 s left, a request for 0.3 s changes nothing;
// with 8 s left, it brings the load forward to 0.3 s.
void AdsHandler::LoadLater(HouseAdFormat format, float seconds) {
    float& wait = m_loadIn[Index(format)];
    // An earlier wait that ends sooner stands.
    wait = wait >= 0.0f ? std::min(wait, seconds) : seconds;
}

void AdsHandler::Update(float dt) {
    if (!m_initSuccess) return;
    for (HouseAdFormat f : {HouseAdFormat::Rewarded, HouseAdFormat::Interstitial, HouseAdFormat::Banner}) {
        float& wait = m_loadIn[Index(f)];
        if (wait < 0.0f) continue;
        wait -= dt;
        if (wait <= 0.0f) {
            // Cleared before the load is asked for: if Load reports a failure at once,
            // OnLoadFailed sets a new wait here, and clearing afterwards would lose it.
            wait = -1.0f;
            m_network.Load(f);
        }
    }
    m_network.Tick(dt);
}

void AdsHandler::OnLoaded(HouseAdFormat format) {
    // A success ends the run of failures, so the next failure waits 2 s again.
    m_retries[Index(format)] = 0;
    m_lastRevenue[Index(format)] = m_network.LoadedRevenue(format);
}

void AdsHandler::OnLoadFailed(HouseAdFormat format, std::string_view error) {
    int& retries = m_retries[Index(format)];
    ++retries;
    // Doubles with each failure in a row up to a ceiling: 2 s after the first, 8 s after the
    // third, 64 s from the sixth on.
    const float wait = std::ldexp(1.0f, std::min(kMaxRetryExponent, retries));
    Log::InfoF("AdsHandler: {} load failed ({}), retry {} in {} s", HouseAdFormatName(format), error, retries,
               wait);
    LoadLater(format, wait);
}

void AdsHandler::OnDisplayed(HouseAdFormat format) {
    if (format == HouseAdFormat::Interstitial && m_interAsRewardReason != 0) m_interAsRewardDisplayed = true;
    // Banners are left out of the play count; only full-screen adverts are recorded.
    if (m_tiering && format != HouseAdFormat::Banner) AdBehaviorScoreService::Instance().RecordAdPlay();
}

void AdsHandler::OnDisplayFailed(HouseAdFormat format, std::string_view error) {
    Log::InfoF("AdsHandler: {} failed to show ({})", HouseAdFormatName(format), error);
    if (format == HouseAdFormat::Banner) return;
    // A full-screen advert that could not show is asked for again at once.
    m_network.Load(format);
    if (format == HouseAdFormat::Rewarded) {
        if (onRVFailedToShow) onRVFailedToShow();
        return;
    }
    if (m_interAsRewardReason != 0) {
        // The reason is copied and cleared before anything is called, so a new show begun from
        // here starts without the failed one's state.
        const int reason = m_interAsRewardReason;
        m_interAsRewardReason = 0;
        // Chosen for its revenue only: the rewarded advert that was ready still is.
        if (reason == kReasonHighEcpm && IsRewardADReady()) {
            ShowRewardAD(m_placement);
        } else if (onRVFailedToShow) {
            onRVFailedToShow();
        }
        return;
    }
    if (onInterFailedToShow) onInterFailedToShow();
}

void AdsHandler::OnRewardEarned() {
    if (onRVRewardUser) onRVRewardUser();
}

void AdsHandler::OnClicked(HouseAdFormat format) {
    if (!m_tiering) return;
    AdBehaviorScoreService& score = AdBehaviorScoreService::Instance();
    score.AddLivingDaysAdRecord(LivingDaysAdActionType::ClickAd);
    const HouseAdSettings& s = m_network.Settings();
    score.OnAdClicked(HouseAdFormatName(format), s.unitId[Index(format)], HouseAdNetwork::kNetworkName,
                      m_placement, "");
}

void AdsHandler::OnClosed(HouseAdFormat format) {
    if (format != HouseAdFormat::Banner) LoadLater(format, kReloadAfterClose);
    if (format == HouseAdFormat::Rewarded) {
        if (onRVClose) onRVClose();
        return;
    }
    if (m_interAsRewardReason != 0) {
        // Both fields are copied out and reset before the callbacks run, since a callback may
        // start another interstitial as a reward and a later reset would wipe its reason.
        const bool displayed = m_interAsRewardDisplayed;
        m_interAsRewardReason = 0;
        m_interAsRewardDisplayed = false;
        // The reward comes before the close report, so the close handler can already count on it.
        // An advert that closes without having been displayed reports only the close.
        if (displayed && onRVRewardUser) onRVRewardUser();
        if (onRVClose) onRVClose();
        return;
    }
    if (onInterClose) onInterClose();
}
