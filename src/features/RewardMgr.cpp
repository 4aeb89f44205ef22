// RewardMgr: the day's play-time clock (UTC days) and the online chests it unlocks.
#include "features/RewardMgr.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "data/RefRewardTime.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "frame/GuideHooks.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

// Counts the seconds played in a day, makes chests ready as that count passes their unlock times,
// and pays them out. Init loads the saved count and day, builds one RewardInfo per table row and
// starts over on a new day, so it must run before Step. Step then advances the count and checks
// the chests against it. OpenChest and PayChest hand the reward to the wallets or send it as a
// timed boost, and the chest saves its own opened flag.
std::int64_t RewardMgr::Today() {
    const std::int64_t now = TimeMgr::GetTimeStamp(true);
    // Integer division rounds toward zero, so a negative stamp is shifted first to round down: -1
    // gives -86400 / 86400 = day -1, not day 0.
    return now >= 0 ? now / 86400 : (now - 86399) / 86400;
}

std::string RewardMgr::DayText(std::int64_t day) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()));
}

bool RewardMgr::ParseDay(const std::string& text, std::int64_t& day) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // The extra %c catches trailing text: "2026-12-25x" converts four fields and is refused.
    if (std::sscanf(text.c_str(), "%d-%u-%u%c", &y, &m, &d, &tail) != 3) return false;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    // ok() refuses dates the calendar lacks, such as 2026-02-30; day is written only after this
    // check.
    if (!ymd.ok() || y < 1970 || y > 9999) return false;
    day = std::chrono::sys_days{ymd}.time_since_epoch().count();
    return true;
}

float RewardMgr::ReadPlayTime() const {
    if (!LocalSave::HasKey(PLAYTIME)) return 0.0f;
    // A key of another kind reads as the sentinel; so does nothing a day can hold.
    const float value = LocalSave::GetFloat(PLAYTIME, -1.0f);
    if (std::isfinite(value) && value >= 0.0f && value <= kMaxPlaySeconds) return value;
    Log::WarningF("RewardMgr: the saved \"{}\" is damaged; today's play time starts from 0", PLAYTIME);
    return 0.0f;
}

std::int64_t RewardMgr::ReadDay(const char* key, std::int64_t def) const {
    if (!LocalSave::HasKey(key)) return def;
    std::int64_t day = 0;
    if (ParseDay(LocalSave::GetString(key), day)) return day;
    Log::WarningF("RewardMgr: the saved \"{}\" is not a date; today is taken", key);
    return def;
}

void RewardMgr::Init() {
    rewardInfoList.clear();
    const std::int64_t today = Today();
    m_PlayTime = ReadPlayTime();
    // The analytics' first day is the last play's day as it stood before this start.
    m_LastPlayTime = ReadDay(LASTPLAYTIME, today);
    m_FirstPlayTime = m_LastPlayTime;
    for (const auto& [id, row] : RefRewardTime::cacheMap)
        rewardInfoList.push_back(std::make_unique<RewardInfo>(&row));
    // A new UTC day starts the chests over, opened or not; a clock set back starts none.
    if (m_PlayTime != 0.0f && CheckDay() > 0) {
        SetPlayTime(0.0f);
        Reset();
    }
    // Must come after CheckDay, which compares with the saved day; stamping first would hide a new
    // day and the chests would never start over here.
    StampToday();
}

void RewardMgr::StampToday() {
    SetLastPlayTime(std::max(m_LastPlayTime, Today()));
}

void RewardMgr::Update() {
    Step(Time::DeltaTime());
}

void RewardMgr::Step(float dt) {
    // Play time stands still during the guide, and in the default world until a floor is unlocked.
    if (GuideHooks::IsOnGuide()) return;
    const WorldMgr& world = WorldMgr::Instance();
    if (world.currentWorldID() == WorldMgr::DEFAULT_WORLD_ID && world.GetUnlockFloorNum() == 0) return;
    // Written as a negation so that a NaN frame time is refused along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    // The cap keeps the saved figure within what ReadPlayTime accepts; a larger one would read as
    // damaged and restart from 0.
    SetPlayTime(std::min(m_PlayTime + dt, kMaxPlaySeconds));
    for (auto& info : rewardInfoList) {
        info->TimeCheck();
        // Only the first chest still locked gets the time event, and the ones behind it aren't
        // checked this frame. This relies on the table's order being one of rising unlock times.
        if (info->state == BoxState::Close && info->second > m_PlayTime) {
            if (info->OnTimeChangeEvent) info->OnTimeChangeEvent();
            break;
        }
    }
}

void RewardMgr::OnApplicationQuit() {
    StampToday();
}

bool RewardMgr::CanUnlockCheck() const {
    for (const auto& info : rewardInfoList)
        if (info->state == BoxState::CanClick) return true;
    return false;
}

int RewardMgr::CheckDay() const {
    return static_cast<int>(Today() - m_LastPlayTime);
}

bool RewardMgr::FirstPlayDayCheck() const {
    // Init copies m_FirstPlayTime from the last play's day before stamping today, so this holds
    // when that play was also today, or when no valid date was saved.
    return Today() - m_FirstPlayTime == 0;
}

void RewardMgr::Reset() {
    for (auto& info : rewardInfoList) {
        // The flag is cleared here because FreshBoxState only ever sets it, on Open. Init zeroes
        // the play time first; otherwise the next Step would make the earned chests ready again.
        info->SetGetReward(false);
        info->FreshBoxState(BoxState::Close);
    }
}

double RewardMgr::RewardAmount(const RewardInfo& info) {
    if (info.refRewardTime == nullptr) return 0.0;
    const double amount = info.refRewardTime->RewardTime;
    switch (info.refRewardTime->flyRewardType) {
    case FlyRewardType::GoldReward:
        // RewardTime is in minutes here: 5 minutes at an income of 100 a second pays 100 * 5 * 60
        // = 30000 cash. For a boost the same 5 gives 300 seconds, while for diamonds it is simply
        // 5.
        return WorldMgr::Instance().GetALLFactorysPerSecondIncome() * amount * 60.0;
    case FlyRewardType::DiamondReward:
        return amount;
    case FlyRewardType::IncomeReward:
    case FlyRewardType::RichMan:
    case FlyRewardType::MovieRevenue:
        return amount * 60.0;
    default:
        return 0.0;
    }
}

bool RewardMgr::CanOpen(const RewardInfo& info) {
    // The row check also lets PayChest read refRewardTime without testing it again.
    return info.state == BoxState::CanClick && !info.GetReward() && info.refRewardTime != nullptr;
}

bool RewardMgr::OpenChest(RewardInfo& info, float mul) {
    return PayChest(info, RewardAmount(info) * mul);
}

bool RewardMgr::PayChest(RewardInfo& info, double reward) {
    if (!CanOpen(info)) return false;
    const FlyRewardType type = info.refRewardTime->flyRewardType;
    switch (type) {
    case FlyRewardType::GoldReward:
        CurrencyMgr::Instance().AddCash(reward);
        break;
    case FlyRewardType::DiamondReward:
        CurrencyMgr::Instance().AddDiamond(reward);
        break;
    case FlyRewardType::IncomeReward:
    case FlyRewardType::MovieRevenue:
        // Nothing is added to a wallet for a boost; the message carries its type and its length in
        // seconds.
        Send::SendMsg(SendType::OnStartRewardTime, {type, static_cast<float>(reward)});
        break;
    case FlyRewardType::RichMan:
        Send::SendMsg(SendType::OnStartRewardTime, {type, static_cast<float>(reward)});
        Send::SendMsg(SendType::OnRichManOpen, {true});
        break;
    default:
        // An unknown kind still opens and answers true, so the chest doesn't stay ready forever.
        Log::WarningF("RewardMgr: chest {} holds no chest reward; it opens empty",
                      info.refRewardTime->ItemID);
        break;
    }
    // Leaving CanClick is what makes a second call for the same chest fail CanOpen and pay
    // nothing.
    info.FreshBoxState(BoxState::Open);
    return true;
}

int RewardMgr::OpenedCount() const {
    int n = 0;
    // Counts the saved flags, so chests opened before a restart on the same day are included.
    for (const auto& info : rewardInfoList)
        n += info->GetReward() ? 1 : 0;
    return n;
}

void RewardMgr::SetPlayTime(float value) {
    m_PlayTime = value;
    LocalSave::SetFloat(PLAYTIME, value);
}

void RewardMgr::SetLastPlayTime(std::int64_t day) {
    m_LastPlayTime = day;
    LocalSave::SetString(LASTPLAYTIME, DayText(day));
}

void RewardMgr::SetFirstPlayTime(std::int64_t day) {
    m_FirstPlayTime = day;
    LocalSave::SetString(FIRSTPLAYTIME, DayText(day));
}
