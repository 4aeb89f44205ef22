// A greedy player for the real economy: plays the game's own managers headless for simulated hours.
#include "tools/balance/BalanceBot.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>

#include <fmt/format.h>

#include "data/D2TableMgr.h"
#include "data/RefFloor.h"
#include "data/RefProduct.h"
#include "data/RefSeat.h"
#include "data/RefWorld.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/WorldMgr.h"
#include "frame/AdManager.h"
#include "frame/IAdService.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/resources/Resources.h"
#include "tools/balance/TheatreModel.h"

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

class Player {
public:
    explicit Player(const BalanceOptions& options) : m_options(options), m_random(options.seed) {}

    BalanceResult Play() {
        BalanceResult result;
        result.profile = m_options.profile;
        m_result = &result;
        m_boosts = m_options.profile == "boost";
        if (m_boosts) AdManager::SetService(&m_ads);

        EconomyHooks::switchState = [this](GameState state) {
            if (state == GameState::Loading) m_loadingLeft = 1.0; // the loading screen shows at least 1 s
        };
        CurrencyMgr::Instance().Init();
        WorldMgr::Instance().Init();
        m_theatre.Init();

        const float dt = 1.0f / m_options.fps;
        const double end = m_options.hours * 3600.0;
        double nextDecision = 0.0;
        double nextSample = 0.0;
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
            if (m_boosts) TakeBoosts(dt);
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
        result.theatreCash = m_theatre.Collected();
        result.theatreVisits = m_theatre.Collections();
        result.seatPayments = m_theatre.Payments();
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

    // Every timed boost the game offers, taken the moment it is offered.
    void TakeBoosts(float dt) {
        WorldMgr& worlds = WorldMgr::Instance();
        // The main screen's double-income button is there whenever the boost is not running.
        if (!worlds.DoubleIncome && worlds.FactorysPerSecondIncome() > 0.0) {
            AdManager::ShowRewardAD("DoubleIncome", [] {
                Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::DoubleIncome});
            });
        }
        // The flying bubble: 60 s of income time after the last one left, 2 s to fly in, then tapped.
        if (worlds.FactorysPerSecondIncome() <= 0.0) return;
        m_bubbleClock += dt;
        if (m_bubbleClock < 62.0) return;
        m_bubbleClock = 0.0;
        const bool offerAuto = !worlds.AutoCollect() && (m_random() & 1u) == 0u;
        if (offerAuto) {
            AdManager::ShowRewardAD(
                "AutoCollect", [] { Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::AutoCollect}); });
        } else if (m_options.cashBubbles) {
            const double reward = worlds.GetALLFactorysPerSecondIncome() * 300.0;
            AdManager::ShowRewardAD("FlyCoin", [reward] { CurrencyMgr::Instance().AddCash(reward); });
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
        if (world == nullptr || worlds.isOnChange) return;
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
        }
        for (int bought = 0; bought < 64; ++bought) {
            if (m_boosts) Prestige(*world);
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

    const BalanceOptions& m_options;
    std::mt19937 m_random;
    WatchedAds m_ads;
    BalanceResult* m_result = nullptr;
    bool m_boosts = false;
    bool m_collected = false;
    TheatreModel m_theatre;
    double m_t = 0.0;
    double m_loadingLeft = 0.0;
    double m_bubbleClock = 0.0;
};

} // namespace

bool BalanceBot::LoadTables() {
    return LoadOne(RefFloor::cacheMap, "floor") && LoadOne(RefProduct::cacheMap, "product") &&
           LoadOne(RefWorld::cacheMap, "world") && LoadOne(RefSeat::cacheMap, "seat");
}

BalanceResult BalanceBot::Run(const BalanceOptions& options) {
    std::unique_ptr<PrefStore> oldStore = PrefStore::Install(PrefStore::CreateInMemory());
    WorldMgr::ResetInstance();
    CurrencyMgr::ResetInstance();

    BalanceResult result = Player(options).Play();

    WorldMgr::ResetInstance();
    CurrencyMgr::ResetInstance();
    EconomyHooks::Reset();
    AdManager::ResetForTests();
    ToolMgr::SetBoostFactorSource(nullptr);
    PrefStore::Install(std::move(oldStore));
    return result;
}
