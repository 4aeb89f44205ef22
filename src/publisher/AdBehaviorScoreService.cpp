// AdBehaviorScoreService: the ad-behaviour score, the completion rate and the cool-down they give.
#include "publisher/AdBehaviorScoreService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "frame/LocalSave.h"
#include "frame/TimeMgr.h"
#include "platform/log/Log.h"

namespace {

// UTC time in 100-nanosecond ticks from the year 1, as the publisher's records keep it.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
constexpr double kTicksPerSecond = 1.0e7;

std::int64_t NowTicks() {
    const auto since = TimeMgr::Now().time_since_epoch();
    // The clock's time since the epoch is cut to whole microseconds, and ten ticks make one
    // microsecond. One second after the epoch therefore adds 10,000,000 ticks to the constant.
    return kTicksAtUnixEpoch + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

} // namespace

// Loads the saved profile on first use. The flag is set before the text is read, so an empty or
// unreadable profile is not tried again and the defaults serve for the rest of the run.
void AdBehaviorScoreService::EnsureLoaded() {
    if (m_loaded) return;
    m_loaded = true;
    const std::string text = LocalSave::GetString(PROFILE_KEY);
    if (text.empty()) return;
    // With exceptions turned off, bad text gives a discarded value. The check below throws for it,
    // so broken text and fields of the wrong shape end in the same handler.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    try {
        if (j.is_discarded() || !j.is_object()) throw std::runtime_error("not a JSON object");
        j.get_to(m_profile);
    } catch (const std::exception& e) {
        // The read may have filled some fields before it threw, so the whole profile goes back to
        // its defaults rather than staying half loaded.
        m_profile = {};
        Log::WarningF("反序列化行为档案失败: {} ({})", e.what(), PROFILE_KEY);
    }
}

const AdBehaviorProfileData& AdBehaviorScoreService::Profile() {
    EnsureLoaded();
    return m_profile;
}

void AdBehaviorScoreService::Save() {
    EnsureLoaded();
    if (!m_isDirty) return;
    try {
        // Building the text can throw, for instance when an advert's name is not valid UTF-8, so a
        // failed save ends in a warning and not in the caller.
        LocalSave::SetString(PROFILE_KEY, nlohmann::json(m_profile).dump());
        // The cold start saves too, before the first picture: a new database being made is not waited for.
        LocalSave::SaveAllWhenReady();
    } catch (const std::exception& e) {
        Log::WarningF("保存行为档案失败: {}", e.what());
    }
    m_isDirty = false;
}

// Stores one action, trims the list, rescores and saves, in that order, so the saved score already
// includes the new record. None and AdLeaveGame are turned away and never reach the list.
void AdBehaviorScoreService::AddLivingDaysAdRecord(LivingDaysAdActionType type) {
    if (type == LivingDaysAdActionType::None || type == LivingDaysAdActionType::AdLeaveGame) return;
    EnsureLoaded();
    const int days = CurrentLivingDays();
    // The living day is kept with the record, so a later rescore weighs the action by the day it
    // happened and not by the current day.
    m_profile.livingDaysAdRecords.push_back({NowTicks(), days, type});
    // The limit is at least 1: a setting of zero still keeps the newest record, and a negative one
    // cannot turn into a huge unsigned size. The oldest records leave first.
    const auto max = static_cast<std::size_t>(std::max(1, m_settings.livingDaysAdActionRecordMaxCount));
    while (m_profile.livingDaysAdRecords.size() > max)
        m_profile.livingDaysAdRecords.erase(m_profile.livingDaysAdRecords.begin());
    m_isDirty = true;
    RecalculateScore();
    Save();
    Log::InfoF("AddRecord: {}, livingDays={}, score={}", static_cast<int>(type), days,
               m_profile.livingDaysAdActionScore);
}

// Adds up the actions inside the window of living days, or gives 0 while there are fewer than the
// minimum count. It does not mark the profile as changed; a caller that needs the score written
// must do so.
void AdBehaviorScoreService::RecalculateScore() {
    EnsureLoaded();
    const int from = CurrentLivingDays() - m_settings.livingDaysAdScoreCalculateDays;
    int count = 0;
    int score = 0;
    for (const AdBehaviorActionRecord& r : m_profile.livingDaysAdRecords) {
        // The first day of the window counts: on day 40 with a window of 7 days, a record of day
        // 33 is scored and one of day 32 is not.
        if (r.livingDays < from) continue;
        ++count;
        score += AdActionToScore(r.livingDays, r.actionType);
    }
    m_profile.livingDaysAdActionScore =
        count >= m_settings.livingDaysAdActionRecordMinCount && count >= 1 ? score : 0;
}

// Weighs an action against the base of its day, in whole numbers. A base of 27 gives 6, 13, 27, 54
// and 108 from the first case to the last; a base of 2 gives 1, 1, 2, 4 and 8, where the floor of
// 1 keeps the first from falling to 0.
int AdBehaviorScoreService::AdActionToScore(int livingDays, LivingDaysAdActionType type) {
    const int b = GetBaseScoreByLivingDays(livingDays);
    switch (type) {
    case LivingDaysAdActionType::ClickRewardAdBtn:
        return std::max(1, b / 4);
    case LivingDaysAdActionType::GainRewardAd:
        return b / 2;
    case LivingDaysAdActionType::ClosedInterAd:
        return b;
    case LivingDaysAdActionType::ClickAd:
        return 2 * b;
    case LivingDaysAdActionType::AdQuitGame:
        return 4 * b;
    default:
        return 0;
    }
}

int AdBehaviorScoreService::GetBaseScoreByLivingDays(int d) {
    static constexpr std::pair<int, int> kBands[] = {{101, 27}, {151, 18}, {201, 15}, {251, 12},
                                                     {301, 9},  {351, 8},  {401, 7},  {501, 6},
                                                     {601, 5},  {801, 4},  {1251, 3}};
    // Each bound is exclusive and the first match wins, so the bands must stay in rising order.
    // Day 100 gives 27, day 101 gives 18, and day 1251 passes them all and gives 2.
    for (const auto& [below, base] : kBands)
        if (d < below) return base;
    return 2;
}

void AdBehaviorScoreService::RecordAdPlay() {
    EnsureLoaded();
    // A play starts as not completed and lowers the rate until its completion arrives: three
    // completed samples out of three become three out of four, 0.75.
    m_profile.adCompletedSamples.push_back({NowTicks(), false, false});
    const auto max = static_cast<std::size_t>(std::max(1, m_settings.adCompletedRecordCount));
    while (m_profile.adCompletedSamples.size() > max)
        m_profile.adCompletedSamples.erase(m_profile.adCompletedSamples.begin());
    m_isDirty = true;
    UpdateAdCompletedRate();
    Save();
}

void AdBehaviorScoreService::RecordAdCompleted() {
    EnsureLoaded();
    // Completion goes to the newest sample still open. Completed and locked ones are passed over,
    // and with none open the list is left as it was.
    for (auto it = m_profile.adCompletedSamples.rbegin(); it != m_profile.adCompletedSamples.rend(); ++it) {
        if (it->completed || it->lockedIncomplete) continue;
        it->completed = true;
        m_isDirty = true;
        break;
    }
    UpdateAdCompletedRate();
    Save();
}

// Settles the newest open sample as incomplete, so RecordAdCompleted can no longer claim it. The
// rate stays the same, as the sample already counted as not completed. Saving is left to the
// caller.
void AdBehaviorScoreService::LockLatestIncompleteSample() {
    EnsureLoaded();
    for (auto it = m_profile.adCompletedSamples.rbegin(); it != m_profile.adCompletedSamples.rend(); ++it) {
        if (it->completed || it->lockedIncomplete) continue;
        it->lockedIncomplete = true;
        m_isDirty = true;
        break;
    }
}

void AdBehaviorScoreService::UpdateAdCompletedRate() {
    EnsureLoaded();
    const auto& samples = m_profile.adCompletedSamples;
    if (samples.empty()) {
        // No samples means full tolerance, which also avoids dividing by zero.
        m_profile.adCompletedRate = 1.0f;
        return;
    }
    const auto done =
        std::count_if(samples.begin(), samples.end(), [](const auto& s) { return s.completed; });
    m_profile.adCompletedRate = static_cast<float>(done) / static_cast<float>(samples.size());
}

// The tier scales the base interval and is capped, then a low completion rate scales it again
// under a second cap. With a base of 60, a tier of 1.5, a first cap of 2, a low-rate multiplier of
// 1.2 and a final cap of 1.6, the steps are 90, 108 and 96 seconds.
int AdBehaviorScoreService::GetCurrentInterstitialCooldown() {
    EnsureLoaded();
    const float base = m_settings.interstitialIntervalTime;
    const AdBehaviorScoreTierConfig* tier = LookupScoreTier(m_profile.livingDaysAdActionScore);
    const float a = std::min(ResolveScoreAdjustedCd(base, tier), base * m_settings.adBehaviorMaxCdMultiplier);
    const float m = m_profile.adCompletedRate < m_settings.highToleranceAdCompletedRate
                        ? m_settings.lowToleranceCdMultiplier
                        : 1.0f;
    const double result = std::min(static_cast<double>(a) * m,
                                   static_cast<double>(base) * m_settings.adBehaviorFinalMaxCdMultiplier);
    // Halves go to the even neighbour.
    return static_cast<int>(std::nearbyint(result));
}

// Both bounds are inclusive and the first matching tier wins, so list order matters where bands
// overlap. A score outside them all falls back to the first tier; null is returned only when there
// are no tiers.
const AdBehaviorScoreTierConfig* AdBehaviorScoreService::LookupScoreTier(int score) const {
    const auto& tiers = m_settings.ScoreTiers();
    if (tiers.empty()) return nullptr;
    for (const AdBehaviorScoreTierConfig& t : tiers)
        if (t.minScore <= score && (t.maxScore < 0 || score <= t.maxScore)) return &t;
    return &tiers.front();
}

float AdBehaviorScoreService::ResolveScoreAdjustedCd(float base,
                                                     const AdBehaviorScoreTierConfig* tier) const {
    if (tier == nullptr) return base;
    if (tier->stagedMultipliers.empty()) return base * tier->cdMultiplier;
    // Stages replace the tier's own multiplier and are tried in list order. With thresholds 3, 6
    // and -1, the first serves while fewer than 3 interstitials were shown this session, the
    // second from 3 to 5 and the last from 6 on.
    for (const AdBehaviorCdStageConfig& stage : tier->stagedMultipliers)
        if (stage.triggerThreshold < 0 || stage.triggerThreshold > m_sessionInterstitialShownCount)
            return base * stage.cdMultiplier;
    return base * tier->stagedMultipliers.front().cdMultiplier;
}

double AdBehaviorScoreService::SecondsSinceClick() const {
    // No pending click reads as about 31 years ago, beyond both time limits. The profile must
    // already be loaded, because this const method cannot load it.
    if (!m_profile.pendingAdClickJump) return 1.0e9;
    return static_cast<double>(NowTicks() - m_profile.pendingAdClickJump->clickUtcTicks) / kTicksPerSecond;
}

void AdBehaviorScoreService::OnAdClicked(std::string_view format, std::string_view unitId,
                                         std::string_view network, std::string_view placement,
                                         std::string_view creativeId) {
    EnsureLoaded();
    AdClickJumpCandidate c;
    c.clickUtcTicks = NowTicks();
    // Our one device: the save is the player's own, so no device identifier is kept.
    c.sessionId = "local";
    c.adFormat = std::string(format);
    c.adUnitId = std::string(unitId);
    c.networkName = std::string(network);
    c.placement = std::string(placement);
    c.creativeId = std::string(creativeId);
    // A new click replaces one still pending, with its flags cleared. It is saved at once, so that
    // if the game is closed from the advert the next start can still judge it.
    m_profile.pendingAdClickJump = std::move(c);
    m_isDirty = true;
    Save();
}

void AdBehaviorScoreService::OnAppPause() {
    EnsureLoaded();
    const double since = SecondsSinceClick();
    // The limit itself still counts: a pause 1.5 seconds after the click is noted, a later one
    // changes nothing.
    if (!m_profile.pendingAdClickJump || since > kClickJumpWindowSeconds) return;
    m_profile.pendingAdClickJump->sawAppPauseAfterClick = true;
    m_profile.pendingAdClickJump->backgroundUtcTicks = NowTicks();
    m_isDirty = true;
    Save();
    Log::InfoF("App pause detected within {:.2f}s after ad click", since);
}

void AdBehaviorScoreService::OnNativeBackground() {
    EnsureLoaded();
    const double since = SecondsSinceClick();
    if (!m_profile.pendingAdClickJump || since > kClickJumpWindowSeconds) return;
    AdClickJumpCandidate& c = *m_profile.pendingAdClickJump;
    c.sawNativeBackgroundAfterClick = true;
    // A pause may have been noted just before, and its earlier time is kept.
    if (c.backgroundUtcTicks == 0) c.backgroundUtcTicks = NowTicks();
    m_isDirty = true;
    Save();
    Log::InfoF("Native Background detected within {:.2f}s after ad click", since);
}

// The player came back, so the click ends here and no AdQuitGame is recorded. A second return
// signal finds nothing pending and does nothing.
void AdBehaviorScoreService::OnForegroundReturn() {
    EnsureLoaded();
    if (!m_profile.pendingAdClickJump) return;
    AdClickJumpCandidate& c = *m_profile.pendingAdClickJump;
    if (c.sawAppPauseAfterClick || c.sawNativeBackgroundAfterClick) {
        c.sawForegroundReturn = true;
        c.foregroundUtcTicks = NowTicks();
        c.confidence = AdQuitConfidence::Low;
        LockLatestIncompleteSample();
        Log::Info("AdLeaveGame: user returned after ad click jump");
    }
    // This ends the life of the object behind the reference above, so nothing may use it after
    // this line.
    m_profile.pendingAdClickJump.reset();
    m_isDirty = true;
    Save();
}

// Judges a click left over from the previous run. Only a noted native background gives High and
// adds an AdQuitGame record; a pause alone gives Medium, neither gives Low. An expired click adds
// no record, but its sample is still locked.
void AdBehaviorScoreService::ResolvePendingAdClickJump() {
    if (!m_profile.pendingAdClickJump) return;
    const AdClickJumpCandidate c = *m_profile.pendingAdClickJump;
    if (SecondsSinceClick() > kPendingJumpExpirySeconds) {
        Log::Info("Pending AdClickJump expired, discarding");
    } else {
        const AdQuitConfidence confidence = c.sawNativeBackgroundAfterClick ? AdQuitConfidence::High
                                            : c.sawAppPauseAfterClick       ? AdQuitConfidence::Medium
                                                                            : AdQuitConfidence::Low;
        Log::InfoF("ResolvePendingAdClickJump: confidence={}", static_cast<int>(confidence));
        // Adding the record saves the profile, so the click is dropped first; otherwise it would
        // be saved beside its own record and could be counted again at the next start.
        m_profile.pendingAdClickJump.reset();
        if (confidence == AdQuitConfidence::High) AddLivingDaysAdRecord(LivingDaysAdActionType::AdQuitGame);
    }
    LockLatestIncompleteSample();
    m_profile.pendingAdClickJump.reset();
    m_isDirty = true;
}

// Resolving comes first because it may add a record and lock a sample. The score is then worked
// out afresh, since the living day and settings may have moved on. SetSettings must have been
// called before.
void AdBehaviorScoreService::OnColdStart() {
    EnsureLoaded();
    ResolvePendingAdClickJump();
    RecalculateScore();
    UpdateAdCompletedRate();
    Save();
}
