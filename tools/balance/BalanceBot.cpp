// A greedy player for the real economy: plays the game's own managers headless for simulated hours.
#include "tools/balance/BalanceBot.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>

#include <fmt/format.h>

#include "data/D2TableMgr.h"
#include "data/RefFloor.h"
#include "data/RefProduct.h"
#include "data/RefRewardTime.h"
#include "data/RefSeat.h"
#include "data/RefSpin.h"
#include "data/RefWorld.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/WorldMgr.h"
#include "features/RewardMgr.h"
#include "features/SpinMgr.h"
#include "frame/AdManager.h"
#include "frame/IAdService.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "frame/ToolMgr.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/resources/Resources.h"
#include "tools/balance/TheatreModel.h"

bool BalanceOffers::ForProfile(std::string_view profile, BalanceOffers& out) {
    out = BalanceOffers{};
    if (profile == "none") return true;
    if (profile == "noads") {
        out.chests = true;
        out.tips = true;
        return true;
    }
    if (profile == "boost" || profile == "every") {
        const bool every = profile == "every";
        out.chests = true;
        out.chestCurrency = every;
        out.chestMul = 2.0f;
        out.spins = every;
        out.bubbleCash = every;
        out.bubbleAuto = true;
        out.director = true;
        out.prestige = true;
        out.tips = every;
        out.tipGiftMul = every ? 10.0f : 1.0f;
        return true;
    }
    // A player of one's own: offers joined with "+" ("chests+spins+director").
    if (profile.empty()) return false;
    std::size_t from = 0;
    while (from <= profile.size()) {
        const std::size_t plus = std::min(profile.find('+', from), profile.size());
        const std::string_view offer = profile.substr(from, plus - from);
        if (offer == "chests") {
            out.chests = true;
        } else if (offer == "chests2") {
            out.chests = true;
            out.chestMul = 2.0f;
        } else if (offer == "spins") {
            out.spins = true;
        } else if (offer == "cash-bubbles") {
            out.bubbleCash = true;
        } else if (offer == "auto-collect") {
            out.bubbleAuto = true;
        } else if (offer == "director") {
            out.director = true;
        } else if (offer == "prestige") {
            out.prestige = true;
        } else if (offer == "tips") {
            out.tips = true;
        } else if (offer == "tips10") {
            out.tips = true;
            out.tipGiftMul = 10.0f;
        } else {
            return false;
        }
        from = plus + 1;
    }
    return true;
}

namespace {

template <typename V> bool LoadOne(OrderedMap<int, V>& cache, const char* name) {
    const std::optional<std::string> text = Resources::LoadText(std::string("refdata/") + name);
    if (!text) {
        Log::ErrorF("balance: table refdata/{} not found under {}", name, Resources::Root().string());
        return false;
    }
    cache.Clear();
    D2TableMgr::LoadByTable(cache, D2TableMgr::LoadTableByText(name, *text, 2, 3));
    if (cache.empty()) {
        Log::ErrorF("balance: table refdata/{} has no rows", name);
        return false;
    }
    return true;
}

// The simulated calendar: noon UTC of a fixed date plus the days played, so that the local date is the
// same day in every time zone the machine may be set to.
std::int64_t g_day = 0;
std::chrono::system_clock::time_point SimulatedClock() {
    constexpr std::int64_t kFirstNoon = 1'767'268'800; // 2026-01-01 12:00:00 UTC
    return std::chrono::system_clock::time_point(std::chrono::seconds(kFirstNoon + g_day * 86'400));
}

// Every rewarded ad is watched to the end.
class WatchedAds final : public IAdService {
public:
    bool IsRewardADReady() override { return true; }
    bool IsInterstitialCanShow() override { return false; }
    void ShowRewardAD(std::string_view, std::function<void()> done, std::function<void()>) override {
        ++watched;
        if (done) done();
    }
    void ShowInterstitialAD() override {}
    void ShowBannerAD() override {}
    void HideBannerAD() override {}
    int watched = 0;
};

// The bot's estimate of a floor's income at a level (the same formula the floor uses).
double IncomeAt(const FloorInfo& floor, int level) {
    if (level <= 0) return 0.0;
    const RefProduct* product = RefProduct::cacheMap.Find(level);
    const double speed = product != nullptr ? product->Speed : FloorInfo::BASE_SPEED;
    return (7.0 * (level - 1) + 10.0) * std::pow(10.0, floor.FloorID - 1) * floor.CurPrestigeProfit * speed;
}

bool IsTimedChest(FlyRewardType type) {
    return type == FlyRewardType::IncomeReward || type == FlyRewardType::RichMan ||
           type == FlyRewardType::MovieRevenue;
}

class Player {
public:
    explicit Player(const BalanceOptions& options) : m_options(options), m_random(options.seed) {
        BalanceOffers::ForProfile(options.profile, m_offers);
        if (options.noPrestige) m_offers.prestige = false;
    }

    BalanceResult Play() {
        BalanceResult result;
        result.profile = m_options.profile +
                         (m_options.noPrestige && m_options.profile != "none" && m_options.profile != "noads"
                              ? "-noprestige"
                              : "");
        m_result = &result;
        if (m_offers.WatchesAds()) AdManager::SetService(&m_ads);

        EconomyHooks::switchState = [this](GameState state) {
            if (state == GameState::Loading) m_loadingLeft = 1.0; // the loading screen shows at least 1 s
        };
        CurrencyMgr::Instance().Init();
        WorldMgr::Instance().Init();
        m_theatre.Init();
        if (m_offers.chests) RewardMgr::Instance().Init();
        if (m_offers.spins) {
            SpinMgr::Instance().Init();
            SpinMgr::Instance().SetSeed(m_options.seed);
        }
        m_worldSeen = WorldMgr::Instance().currentWorldID();

        const float dt = 1.0f / m_options.fps;
        const double end = m_options.hours * 3600.0;
        const double day = m_options.hoursPerDay * 3600.0;
        double nextDecision = 0.0;
        double nextSample = 0.0;
        double nextDay = day;
        while (m_t < end) {
            const double before = CurrencyMgr::Instance().Gold();
            WorldMgr::Instance().Step(dt);
            m_result->worldCash +=
                std::max(0.0, CurrencyMgr::Instance().Gold() - before); // automatic collection
            m_theatre.Step(dt);
            m_t += dt;
            ++result.frames;
            if (m_loadingLeft > 0.0) {
                m_loadingLeft -= dt;
                if (m_loadingLeft <= 0.0) WorldMgr::Instance().isOnChange = false;
            }
            if (m_t >= nextDay) {
                nextDay += day;
                NewDay();
            }
            Offers(dt);
            if (m_t >= nextDecision) {
                nextDecision += m_options.decideEvery;
                Decide();
                if (WorldMgr::Instance().UnlockFinish()) {
                    Mark("game clear");
                    result.gameClear = true;
                    Sample();
                    break;
                }
            }
            if (m_t >= nextSample) {
                nextSample += m_options.sampleEvery;
                Sample();
            }
        }
        result.simulatedSeconds = m_t;
        result.adsWatched = m_ads.watched;
        result.days = static_cast<int>(g_day) + 1;
        result.theatreCash = m_theatre.Collected();
        result.theatreVisits = m_theatre.Collections();
        result.seatPayments = m_theatre.Payments();
        result.richPayments = m_theatre.RichPayments();
        result.seatsOpen = m_theatre.SeatsOpen();
        result.diamonds = CurrencyMgr::Instance().Diamond();
        m_result = nullptr;
        return result;
    }

private:
    void Mark(const std::string& name) {
        for (const BalanceMilestone& m : m_result->milestones) {
            if (m.name == name) return;
        }
        m_result->milestones.push_back({name, m_t});
    }

    void Sample() {
        WorldMgr& worlds = WorldMgr::Instance();
        m_result->samples.push_back(
            {m_t, CurrencyMgr::Instance().Gold(), worlds.FactorysPerSecondIncome() * worlds.GetDoubleIncome(),
             worlds.GetUnlockFloorNum(), worlds.currentWorldID(), m_theatre.SeatsOpen()});
    }

    // An offer taken now pays when its advert has been watched to the end and closed.
    void AfterAd(const char* placement, std::function<void()> reward) {
        AdManager::ShowRewardAD(placement, [this, reward = std::move(reward)]() mutable {
            m_pending.push_back({m_t + m_options.adSeconds, std::move(reward)});
        });
    }

    void PayDue() {
        for (std::size_t i = 0; i < m_pending.size();) {
            if (m_pending[i].at > m_t) {
                ++i;
                continue;
            }
            std::function<void()> reward = std::move(m_pending[i].reward);
            m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
            reward();
        }
    }

    // The next calendar day of play: the player comes back, so the chests start over at the next start
    // and the wheel refills on its first look at the new date.
    void NewDay() {
        ++g_day;
        m_chestsTaken.clear();
        if (m_offers.chests) RewardMgr::Instance().Init();
    }

    // Every offer the profile takes, at the moment the game makes it.
    void Offers(float dt) {
        PayDue();
        WorldMgr& worlds = WorldMgr::Instance();
        if (worlds.currentWorldID() != m_worldSeen) {
            // A world change builds the new world's set, whose director comes 5 s after it is shown.
            m_worldSeen = worlds.currentWorldID();
            m_directorClock = 115.0;
            m_directorIn = false;
        }
        const bool guideOver = m_guideOver >= 0.0 && m_t >= m_guideOver;
        if (m_offers.chests && guideOver) Chests(dt);
        if (m_offers.spins) Spins(dt, guideOver);
        if (m_offers.WatchesAds()) {
            Bubble(dt);
            Director(dt);
        }
        if (m_offers.tips) Tips(dt);
        if (worlds.DoubleIncome) m_result->offers.doubleIncomeSeconds += dt;
        if (worlds.RichMan && !m_richMan) ++m_result->offers.richMen;
        m_richMan = worlds.RichMan;
    }

    // The day's play time opens the chests at their minute marks (not while the guide runs); each ready
    // chest is opened at once, free or doubled by an advert.
    void Chests(float dt) {
        RewardMgr& rewards = RewardMgr::Instance();
        rewards.Step(dt);
        for (const auto& infoPtr : rewards.rewardInfoList) {
            RewardInfo* info = infoPtr.get();
            if (info->state != BoxState::CanClick || info->refRewardTime == nullptr) continue;
            const FlyRewardType type = info->refRewardTime->flyRewardType;
            if (!m_offers.chestCurrency && !IsTimedChest(type)) continue;
            if (m_chestsTaken.count(info) > 0) continue;
            m_chestsTaken[info] = true;
            // The reward window fixes the amount when it opens; the advert doubles what it showed.
            const double amount = RewardMgr::RewardAmount(*info) * m_offers.chestMul;
            auto open = [this, info, amount, day = g_day] {
                // A chest of yesterday is gone with its day.
                if (day != g_day) return;
                m_chestsTaken.erase(info);
                const double cash = CurrencyMgr::Instance().Gold();
                const double diamonds = CurrencyMgr::Instance().Diamond();
                if (!RewardMgr::Instance().PayChest(*info, amount)) return;
                ++m_result->offers.chests;
                m_result->offers.chestCash += CurrencyMgr::Instance().Gold() - cash;
                m_result->offers.chestDiamonds += CurrencyMgr::Instance().Diamond() - diamonds;
            };
            if (m_offers.chestMul > 1.0f) {
                AfterAd("ChestDoubleReward", open);
            } else {
                open();
            }
        }
    }

    // After the guide the bot opens the wheel and spins until the day's spins are gone, as the autoplay
    // bot does: an advert, the three-second turn, the slice pays, the next spin. Nothing else is bought
    // while the wheel's window is open, so the cash slices pay seconds of the income of that moment.
    void Spins(float dt, bool guideOver) {
        SpinMgr& spins = SpinMgr::Instance();
        spins.Update(dt);
        if (m_t < m_nextSpin) return;
        m_wheelOpen = guideOver && spins.CanSpinCheck();
        if (!m_wheelOpen) return;
        m_nextSpin = m_t + m_options.adSeconds + kTurnSeconds + 1.0;
        AdManager::ShowRewardAD("Spin", [this] {
            SpinMgr& wheel = SpinMgr::Instance();
            wheel.OnStartSpin();
            const int slice = wheel.GetSpinIndex();
            m_pending.push_back({m_t + m_options.adSeconds + kTurnSeconds, [this, slice] {
                                     const SpinInfo* info = SpinMgr::Instance().GetSpinInfo(slice);
                                     if (info == nullptr) return;
                                     const double cash = CurrencyMgr::Instance().Gold();
                                     const double diamonds = CurrencyMgr::Instance().Diamond();
                                     info->GetReward();
                                     ++m_result->offers.spins;
                                     m_result->offers.spinCash += CurrencyMgr::Instance().Gold() - cash;
                                     m_result->offers.spinDiamonds +=
                                         CurrencyMgr::Instance().Diamond() - diamonds;
                                 }});
        });
    }

    // The flying bubble: the main screen's clock runs while the current world earns and no bubble is out;
    // at 60 s a bubble comes with cash (five minutes of every world's income, fixed now) or, when it is
    // not running, automatic collection, one of the two at random. It takes 2 s to fly in and is tapped
    // then, which restarts the clock; the profile takes the offer or closes its window.
    void Bubble(float dt) {
        WorldMgr& worlds = WorldMgr::Instance();
        if (m_bubbleOut) {
            if (m_t < m_bubbleTapAt) return;
            m_bubbleOut = false;
            if (m_bubbleCash > 0.0 && m_offers.bubbleCash) {
                AfterAd("FlyCoin", [this, cash = m_bubbleCash] {
                    CurrencyMgr::Instance().AddCash(cash);
                    ++m_result->offers.cashBubbles;
                    m_result->offers.bubbleCash += cash;
                });
            } else if (m_bubbleCash <= 0.0 && m_offers.bubbleAuto) {
                AfterAd("AutoCollect", [this] {
                    Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::AutoCollect});
                    ++m_result->offers.autoCollects;
                });
            }
            return;
        }
        if (worlds.FactorysPerSecondIncome() <= 0.0) return;
        m_bubbleClock += dt;
        if (m_bubbleClock < kBubbleEvery) return;
        m_bubbleClock = 0.0;
        const double income = worlds.GetALLFactorysPerSecondIncome();
        if (income <= 0.0) return;
        const bool autoCollect = !worlds.AutoCollect() && (m_random() & 1u) == 0u;
        m_bubbleCash = autoCollect ? 0.0 : income * 300.0;
        m_bubbleOut = true;
        m_bubbleTapAt = m_t + kBubbleFlyIn;
    }

    // The director: his clock runs while the double income is off and the current world has an open
    // floor; at 120 s he walks on (1 s) and offers the double income for up to 60 s. The bot taps him as
    // he stops; the boost starting sends him off, and its end starts his 120 s again.
    void Director(float dt) {
        WorldMgr& worlds = WorldMgr::Instance();
        const bool doubled = worlds.DoubleIncome;
        if (m_doubled && !doubled) m_directorClock = 0.0;
        m_doubled = doubled;
        if (doubled || worlds.GetUnlockFloorNum() <= 0) return;
        m_directorClock += dt;
        if (!m_directorIn) {
            if (m_directorClock < kDirectorWait) return;
            m_directorClock = 0.0;
            m_directorIn = true;
            m_directorTaken = false;
            ++m_result->offers.directorVisits;
            return;
        }
        if (!m_directorTaken && m_offers.director && m_directorClock >= kDirectorWalkIn) {
            m_directorTaken = true;
            AfterAd("DoubleIncome", [this] {
                Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::DoubleIncome});
                ++m_result->offers.doubleIncomes;
                m_directorIn = false;
                m_directorClock = 0.0;
            });
        }
        if (m_directorClock >= kDirectorStay && !m_directorTaken) {
            m_directorIn = false;
            m_directorClock = 0.0;
        }
    }

    // The tip column: while the current world has an open floor, a cash gift 130 s after the start and
    // then every 120 s with even odds (a tenth of a minute or so of the current world's income: 10 to 29
    // times 0.3 s of it, ten-fold after an advert), and the box-office report every 180 s (40 s of every
    // world's income, tripled while the movie-revenue boost runs). The bot taps each as it shows, so the
    // column never fills and its clocks never stop.
    void Tips(float dt) {
        WorldMgr& worlds = WorldMgr::Instance();
        if (worlds.GetUnlockFloorNum() <= 0) return;
        m_giftClock += dt;
        if (m_giftClock >= m_giftTime) {
            m_giftClock = 0.0;
            m_giftTime = kGiftEvery;
            const bool first = m_firstGift;
            m_firstGift = false;
            if (first || std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random) <= 0.5f) {
                const double gift = worlds.FactorysPerSecondIncome() *
                                    std::uniform_int_distribution<int>(10, 29)(m_random) *
                                    static_cast<double>(0.3f);
                auto pay = [this, gift](double mul) {
                    CurrencyMgr::Instance().AddCash(gift * mul);
                    ++m_result->offers.cashGifts;
                    m_result->offers.tipCash += gift * mul;
                };
                if (m_offers.tipGiftMul > 1.0f) {
                    AfterAd("TipGift", [pay, mul = m_offers.tipGiftMul] { pay(mul); });
                } else {
                    pay(1.0);
                }
            }
        }
        m_goldClock += dt;
        if (m_goldClock >= kBoxOfficeEvery) {
            m_goldClock = 0.0;
            const double cash = worlds.GetALLFactorysPerSecondIncome() * 40.0 * worlds.GetMovieRevenue();
            CurrencyMgr::Instance().AddCash(cash);
            ++m_result->offers.boxOffices;
            m_result->offers.tipCash += cash;
        }
    }

    struct Option {
        FloorInfo* floor = nullptr; // null: buy the next world
        bool unlock = false;
        double cost = 0.0;
        double gain = 0.0;
    };

    void Decide() {
        WorldMgr& worlds = WorldMgr::Instance();
        WorldInfo* world = worlds.GetCurrentWorldInfo();
        if (world == nullptr || worlds.isOnChange || m_wheelOpen) return;
        if (world->Coin() > 0.0) {
            const double before = CurrencyMgr::Instance().Gold();
            world->CollectCoin();
            m_result->worldCash += CurrencyMgr::Instance().Gold() - before;
            m_collected = true;
        }
        // The theatre: first when the guide sends the player there (after the first collection), then
        // each time its tab shows the marker or the diamonds cover the seat on offer.
        if (m_collected &&
            (m_theatre.Collections() == 0 || m_theatre.MarkerShown() || m_theatre.SeatAffordable())) {
            for (int seat : m_theatre.Visit())
                Mark(fmt::format("seat {} bought", seat));
            // The guide's last lessons (back, an upgrade, the zoom) follow the first visit.
            if (m_guideOver < 0.0) m_guideOver = m_t + kGuideAfterTheatre;
        }
        for (int bought = 0; bought < 64; ++bought) {
            if (m_offers.prestige) Prestige(*world);
            const Option best = Best(*world);
            if (best.gain <= 0.0) break;
            // Waiting for the best option rather than buying a worse one now.
            if (Buy(best) == BuyResult::TooPoor) break;
            world = worlds.GetCurrentWorldInfo();
            if (world == nullptr || worlds.isOnChange) break;
        }
        Milestones();
    }

    // The option that pays for itself soonest, counting the wait until it is affordable.
    Option Best(WorldInfo& world) const {
        const double cash = CurrencyMgr::Instance().Gold();
        const double income = std::max(WorldMgr::Instance().FactorysPerSecondIncome(), 1e-9);
        Option best;
        double bestScore = std::numeric_limits<double>::infinity();
        auto consider = [&](const Option& option) {
            if (option.gain <= 0.0) return;
            const double score = option.cost / option.gain + std::max(0.0, option.cost - cash) / income;
            if (score < bestScore) {
                bestScore = score;
                best = option;
            }
        };
        for (const auto& [id, floorPtr] : world.floorDic) {
            FloorInfo& floor = *floorPtr;
            if (floor.Level() == 0 && floor.state == FloorState::CanUnlock &&
                (world.IsUnlock() || floor.GetIndex() != 1)) {
                consider({&floor, true, floor.GetUnlockCost(), IncomeAt(floor, 1)});
            } else if (floor.Level() >= 1 && !floor.IsLevelMax()) {
                consider({&floor, false, floor.GetUpgradeCost(),
                          IncomeAt(floor, floor.Level() + 1) - IncomeAt(floor, floor.Level())});
            }
        }
        // The next world, once this one is fully open: its first floor's income as the gain.
        WorldInfo* next = WorldMgr::Instance().GetNextWorldInfo();
        if (next != nullptr && world.IsUnlockFinish() && !next->floorDic.empty()) {
            consider({nullptr, false, next->IsUnlock() ? 0.0 : next->GetUnlockWorldPrice(),
                      IncomeAt(*next->floorDic.At(0).second, 1)});
        }
        return best;
    }

    BuyResult Buy(const Option& option) {
        if (option.floor == nullptr) {
            WorldInfo* next = WorldMgr::Instance().GetNextWorldInfo();
            const BuyResult bought = next->Buy();
            if (bought == BuyResult::TooPoor) return bought;
            if (bought == BuyResult::Done) Mark(fmt::format("world {} bought", next->worldID));
            WorldMgr::Instance().ChangeWorld(next->worldID);
            return bought;
        }
        const BuyResult bought = option.unlock ? option.floor->BuyUnlock() : option.floor->BuyUpgrade();
        // The upgrade button pays a diamond for every new show step the floor reaches.
        if (bought == BuyResult::Done && option.floor->TakeNewStar()) CurrencyMgr::Instance().AddDiamond(1.0);
        return bought;
    }

    // A maxed floor prestiges (a rewarded ad) once climbing back at four times the price takes less
    // than ten minutes of the current income.
    void Prestige(WorldInfo& world) {
        const double income = WorldMgr::Instance().FactorysPerSecondIncome();
        for (const auto& [id, floorPtr] : world.floorDic) {
            FloorInfo& floor = *floorPtr;
            if (!floor.IsLevelMax() || floor.IsPrestigeMax()) continue;
            double climb = 0.0;
            for (int level = 1; level < WorldInfo::FLOOR_MAX_LEVEL; ++level) {
                climb += floor.GetUpgradeCost() / floor.Level() * level * 4.0;
            }
            if (climb > 600.0 * income) continue;
            AdManager::ShowRewardAD("Prestige", [this, &floor] {
                floor.PrestigeUpgrade();
                ++m_result->prestiges;
            });
        }
    }

    void Milestones() {
        WorldMgr& worlds = WorldMgr::Instance();
        for (const auto& [id, world] : worlds.WorldDic()) {
            if (id == WorldMgr::DEFAULT_WORLD_ID) {
                if (world->GetUnlockFloorNum() >= 1) Mark("first floor");
                for (const auto& [floorID, floor] : world->floorDic) {
                    if (floor->GetIndex() == 3 && floor->Level() > 0) Mark("world 1000 floor 3");
                }
            }
            if (world->IsUnlock() && !world->floorDic.empty() && world->IsUnlockFinish()) {
                Mark(fmt::format("world {} fully open", id));
            }
        }
    }

    static constexpr double kBubbleEvery = 60.0;   // MainWindow's clock
    static constexpr double kBubbleFlyIn = 2.0;    // the bubble's flight to its hover point
    static constexpr double kDirectorWait = 120.0; // between his visits
    static constexpr double kDirectorStay = 60.0;  // on stage, offering
    static constexpr double kDirectorWalkIn = 1.0; // from his door to his spot
    static constexpr double kTurnSeconds = 3.0;    // the wheel's turn
    static constexpr double kGuideAfterTheatre = 10.0;
    static constexpr double kGiftEvery = 120.0; // the tip column's cash gift, after the first
    static constexpr double kBoxOfficeEvery = 180.0;

    struct Pending {
        double at = 0.0;
        std::function<void()> reward;
    };

    const BalanceOptions& m_options;
    BalanceOffers m_offers;
    std::mt19937 m_random;
    WatchedAds m_ads;
    BalanceResult* m_result = nullptr;
    bool m_collected = false;
    TheatreModel m_theatre;
    double m_t = 0.0;
    double m_loadingLeft = 0.0;
    double m_guideOver = -1.0; // when the guide ends; not known before the first theatre visit
    std::vector<Pending> m_pending;
    std::map<const RewardInfo*, bool> m_chestsTaken; // chests whose advert is playing
    double m_nextSpin = 0.0;
    bool m_wheelOpen = false;
    double m_bubbleClock = 0.0;
    bool m_bubbleOut = false;
    double m_bubbleTapAt = 0.0;
    double m_bubbleCash = 0.0;
    double m_directorClock = 115.0; // the first visit comes 5 s after the world is shown
    bool m_directorIn = false;
    bool m_directorTaken = false;
    bool m_doubled = false;
    bool m_richMan = false;
    int m_worldSeen = 0;
    double m_giftClock = 0.0;
    double m_giftTime = kGiftEvery + 10.0; // the first gift comes 130 s after the start
    bool m_firstGift = true;
    double m_goldClock = 0.0;
};

} // namespace

bool BalanceBot::LoadTables() {
    return LoadOne(RefFloor::cacheMap, "floor") && LoadOne(RefProduct::cacheMap, "product") &&
           LoadOne(RefWorld::cacheMap, "world") && LoadOne(RefSeat::cacheMap, "seat") &&
           LoadOne(RefRewardTime::cacheMap, "rewardtime") && LoadOne(RefSpin::cacheMap, "spin");
}

BalanceResult BalanceBot::Run(const BalanceOptions& options) {
    std::unique_ptr<PrefStore> oldStore = PrefStore::Install(PrefStore::CreateInMemory());
    WorldMgr::ResetInstance();
    CurrencyMgr::ResetInstance();
    RewardMgr::ResetInstance();
    SpinMgr::ResetInstance();
    g_day = 0;
    TimeMgr::SetClockSource(&SimulatedClock);

    BalanceResult result = Player(options).Play();

    TimeMgr::SetClockSource(nullptr);
    WorldMgr::ResetInstance();
    CurrencyMgr::ResetInstance();
    RewardMgr::ResetInstance();
    SpinMgr::ResetInstance();
    EconomyHooks::Reset();
    AdManager::ResetForTests();
    ToolMgr::SetBoostFactorSource(nullptr);
    PrefStore::Install(std::move(oldStore));
    return result;
}
