// HouseAdNetwork: loads on a delay with a fill rate, shows through the display, reports each step.
#include "platform/services/HouseAdNetwork.h"

#include <algorithm>

#include "platform/services/IHouseAdDisplay.h"

// Runs an ad network inside the game: Load starts a countdown for a format, Tick runs it down, and
// Answer draws against the fill rate to put an advert in the format's slot or report a failure.
// Show moves a full-screen advert from its slot to m_showing, which the display's later reports
// act on until Closed empties it. A banner moves to m_banner instead, where it survives being
// hidden. Initialize has to come first, because an earlier Load is dropped without a callback.
const char* HouseAdFormatName(HouseAdFormat format) {
    switch (format) {
    case HouseAdFormat::Rewarded:
        return "REWARDED";
    case HouseAdFormat::Interstitial:
        return "INTER";
    case HouseAdFormat::Banner:
        return "BANNER";
    }
    return "UNKNOWN";
}

void HouseAdNetwork::Initialize(const HouseAdSettings& settings) {
    m_settings = settings;
    // The same seed repeats the same sequence of draws, so a run of fills and failures can be
    // reproduced.
    m_random.seed(m_settings.seed);
    m_initialized = true;
}

void HouseAdNetwork::Load(HouseAdFormat format) {
    FormatSlot& slot = Slot(format);
    // An ignored request raises no callback. Once ShowBanner has taken the banner out of its slot,
    // the slot is free again and a second banner can load behind the first.
    if (!m_initialized || slot.loading || slot.ad) return;
    slot.loading = true;
    // Even a delay of zero waits for the next Tick, so Load itself raises no callback.
    slot.loadLeft = std::max(0.0f, m_settings.loadDelaySeconds);
}

bool HouseAdNetwork::IsReady(HouseAdFormat format) const {
    // A banner that has been shown lives in m_banner and its slot is empty, so the slot alone
    // would say no.
    if (format == HouseAdFormat::Banner && m_banner) return true;
    return Slot(format).ad.has_value();
}

std::optional<double> HouseAdNetwork::LoadedRevenue(HouseAdFormat format) const {
    const FormatSlot& slot = Slot(format);
    if (!slot.ad) return std::nullopt;
    return slot.ad->revenue;
}

void HouseAdNetwork::Tick(float dt) {
    for (HouseAdFormat format :
         {HouseAdFormat::Rewarded, HouseAdFormat::Interstitial, HouseAdFormat::Banner}) {
        FormatSlot& slot = Slot(format);
        if (!slot.loading) continue;
        slot.loadLeft -= dt;
        // With a delay of 1.0 and steps of 0.4 the time left goes 0.6, 0.2, -0.2, and the third
        // Tick answers.
        if (slot.loadLeft <= 0.0f) Answer(format);
    }
}

void HouseAdNetwork::Answer(HouseAdFormat format) {
    FormatSlot& slot = Slot(format);
    // Cleared before the callbacks, so that an onLoadFailed handler can call Load again at once.
    slot.loading = false;
    const auto i = static_cast<std::size_t>(format);
    // A fill rate of 1 always fills and 0 never does, whatever the draw.
    const float draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random);
    // Written as a negated less-than so that a NaN rate counts as no fill. At a rate of 0.25, a
    // draw of 0.2 fills and a draw of 0.25 does not.
    if (!(draw < m_settings.fillRate[i])) {
        if (onLoadFailed) onLoadFailed(format, "No Fill");
        return;
    }
    HouseAd ad;
    ad.format = format;
    ad.unitId = m_settings.unitId[i];
    const int creatives = m_display != nullptr ? std::max(1, m_display->CreativeCount()) : 1;
    // The formats share one counter: three creatives come out as 0, 1, 2, 0. The remainder taken
    // here also brings the counter back in range when the display now offers fewer, and the
    // minimum of 1 above prevents a division by zero.
    ad.creative = m_nextCreative % creatives;
    m_nextCreative = (ad.creative + 1) % creatives;
    ad.revenue = m_settings.revenue[i];
    ad.countdownSeconds = std::max(0.0f, m_settings.countdownSeconds[i]);
    slot.ad = std::move(ad);
    if (onLoaded) onLoaded(format);
}

void HouseAdNetwork::Show(HouseAdFormat format, std::string_view placement) {
    FormatSlot& slot = Slot(format);
    // The first reason that applies is reported. These four refusals leave the advert in its slot
    // for a later Show, while a refusal by the display uses it up.
    const char* why = nullptr;
    if (format == HouseAdFormat::Banner) {
        why = "a banner is not full-screen";
    } else if (!slot.ad) {
        why = "no advert loaded";
    } else if (m_showing) {
        why = "another advert is on screen";
    } else if (m_display == nullptr) {
        why = "nothing can draw it";
    }
    if (why == nullptr) {
        HouseAd ad = std::move(*slot.ad);
        slot.ad.reset();
        ad.placement = std::string(placement);
        // Set before the display is called, because Displayed does nothing while m_showing is
        // empty and the display may report from inside ShowFullScreen.
        m_showing = ad;
        m_showingDisplayed = false;
        m_showingPaid = false;
        if (!m_display->ShowFullScreen(*m_showing, *this)) {
            m_showing.reset();
            why = "the display refused it";
        }
    }
    if (why != nullptr && onDisplayFailed) onDisplayFailed(format, why);
}

void HouseAdNetwork::PayImpression(const HouseAd& ad) {
    if (!onRevenuePaid) return;
    HouseAdImpression impression;
    impression.adUnit = ad.unitId;
    impression.format = HouseAdFormatName(ad.format);
    impression.network = kNetworkName;
    impression.placement = ad.placement;
    impression.revenue = ad.revenue;
    impression.precision = "publisher_defined";
    onRevenuePaid(impression);
}

void HouseAdNetwork::Displayed() {
    if (!m_showing || m_showingDisplayed) return;
    m_showingDisplayed = true;
    // A copy, since an onDisplayed handler may lead to Closed, which empties m_showing before the
    // impression is paid.
    const HouseAd ad = *m_showing;
    if (onDisplayed) onDisplayed(ad.format);
    PayImpression(ad);
}

void HouseAdNetwork::CountdownDone() {
    // The countdown counts once, and only after Displayed. An advert closed earlier earns no
    // reward, because m_showing is already empty.
    if (!m_showing || !m_showingDisplayed || m_showingPaid) return;
    m_showingPaid = true;
    if (m_showing->format == HouseAdFormat::Rewarded && onRewardEarned)
        onRewardEarned(HouseAdFormat::Rewarded);
}

void HouseAdNetwork::Clicked() {
    if (m_showing) {
        if (onClicked) onClicked(m_showing->format);
    } else if (m_bannerShown && onClicked) {
        onClicked(HouseAdFormat::Banner);
    }
}

void HouseAdNetwork::Closed() {
    if (!m_showing) return;
    // The format is kept and m_showing emptied before the callback, so that an onClosed handler
    // can show the next advert.
    const HouseAdFormat format = m_showing->format;
    m_showing.reset();
    if (onClosed) onClosed(format);
}

void HouseAdNetwork::ShowBanner(std::string_view placement) {
    if (m_bannerShown) return;
    FormatSlot& slot = Slot(HouseAdFormat::Banner);
    if (!slot.ad && !m_banner) {
        if (onDisplayFailed) onDisplayFailed(HouseAdFormat::Banner, "no advert loaded");
        return;
    }
    // A banner stays loaded while it is hidden and shown again.
    if (slot.ad) {
        // A newer banner replaces the one kept from before. If the display then refuses it, it
        // stays in m_banner and can be tried again without a load.
        m_banner = std::move(*slot.ad);
        slot.ad.reset();
    }
    m_banner->placement = std::string(placement);
    if (m_display == nullptr || !m_display->ShowBanner(*m_banner, *this)) {
        if (onDisplayFailed) onDisplayFailed(HouseAdFormat::Banner, "nothing can draw it");
        return;
    }
    m_bannerShown = true;
    if (onDisplayed) onDisplayed(HouseAdFormat::Banner);
    // Each successful showing pays, so hiding a banner and showing it again is a second
    // impression.
    PayImpression(*m_banner);
}

void HouseAdNetwork::HideBanner() {
    if (!m_bannerShown) return;
    m_bannerShown = false;
    if (m_display != nullptr) m_display->HideBanner();
}

void HouseAdNetwork::DestroyBanner() {
    // The display was given a reference to this advert, so it is told to hide before the advert is
    // destroyed.
    HideBanner();
    m_banner.reset();
}
