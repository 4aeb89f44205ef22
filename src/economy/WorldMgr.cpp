// Owner of every world and of the timed income modifiers: the two-second income beat and the boost clocks.
#include "economy/WorldMgr.h"

#include <fmt/format.h>

#include "data/RefWorld.h"
#include "economy/EconomyHooks.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace {
// Builds the worlds from the world table, points at the one being played and turns running time
// into that world's coin. Init settles the saved world id first, because the worlds read it while
// they are built. Messages switch the timed modifiers on; Step then runs their clocks down each
// frame, and the income beat reads the same flags. Coin gathers in a world until TotalCollect
// moves it to cash. A switch of world sets isOnChange, and the beat stands still as long as that
// is set.
const WorldInfo::FloorDic& EmptyFloorDic() {
    static const WorldInfo::FloorDic none;
    return none;
}
} // namespace

WorldMgr::~WorldMgr() {
    // The registered callbacks are bound to this object, so they must be gone before it is.
    if (m_msgRegistered) ClearMsg();
    if (m_boostSourceSet) ToolMgr::SetBoostFactorSource(nullptr);
}

void WorldMgr::Init() {
    m_currentWorldID = LocalSave::GetInt(CURRENTWORLDID, DEFAULT_WORLD_ID);
    // The game never saves an id that is not a world; a damaged one falls back to the first world
    // rather than leaving the player in a world with nothing to answer from.
    if (!RefWorld::cacheMap.empty() && !RefWorld::cacheMap.Contains(m_currentWorldID)) {
        Log::ErrorF("WorldMgr: saved CurrentWorldID {} is not a world; back to {}", m_currentWorldID,
                    DEFAULT_WORLD_ID);
        SetCurrentWorldID(DEFAULT_WORLD_ID);
    }
    // Nor a world that is still locked: the player goes to the furthest world they have opened.
    auto unlocked = [](int id) {
        // Reads the save directly because no WorldInfo exists yet at this point. The key must stay
        // the same as the one WorldInfo builds for its own flag.
        return LocalSave::GetBool(fmt::format("World_{}_{}", id, WorldInfo::ISUNLOCK),
                                  id == DEFAULT_WORLD_ID);
    };
    if (RefWorld::cacheMap.Contains(m_currentWorldID) && !unlocked(m_currentWorldID)) {
        int fallback = DEFAULT_WORLD_ID;
        for (const auto& [id, row] : RefWorld::cacheMap) {
            // Picks the highest open id: with 1000, 1001 and 1003 open it ends at 1003. The test
            // on fallback covers a save in which even the first world is marked locked; then the
            // first open world replaces it whatever its id.
            if (unlocked(id) && (!unlocked(fallback) || id > fallback)) fallback = id;
        }
        Log::WarningF("WorldMgr: saved CurrentWorldID {} is a locked world; back to {}", m_currentWorldID,
                      fallback);
        SetCurrentWorldID(fallback);
    }
    ChangeSkyBox();
    InitMsg();
    InitWorld();
    // The pop animations of the interface play faster under the speed and click boosts.
    ToolMgr::SetBoostFactorSource([] { return WorldMgr::Instance().GetBoost(); });
    m_boostSourceSet = true;
}

void WorldMgr::InitWorld() {
    worldDic.Clear();
    refWorldDic.Clear();
    // The worlds it could point to were just destroyed. While it is null, the message handlers
    // that work on the current world do nothing, so messages sent during the rebuild do no harm
    // here.
    m_current = nullptr;
    for (const auto& [id, row] : RefWorld::cacheMap) {
        refWorldDic.Set(id, &row);
        worldDic.Set(id, std::make_unique<WorldInfo>(id, &row));
        if (id == m_currentWorldID) m_current = GetWorldInfoFromID(id);
    }
    // Waits until all worlds exist and m_current is set, because SetCoin asks the manager which
    // world is current before it announces a change.
    for (const auto& [id, world] : worldDic)
        world->CoinInit();
}

void WorldMgr::InitMsg() {
    // Keeps a repeated Init from registering the same handlers twice.
    if (m_msgRegistered) return;
    m_msgRegistered = true;
    Send::RegisterMsg(SendType::OnStartADTime, BroadcastCallBack::Bind<&WorldMgr::OnStartADTime>(this));
    Send::RegisterMsg(SendType::OnFloorUnlock, BroadcastCallBack::Bind<&WorldMgr::OnFloorUnlock>(this));
    Send::RegisterMsg(SendType::ChangeScene, BroadcastCallBack::Bind<&WorldMgr::ChangeScene>(this));
    Send::RegisterMsg(SendType::FreshPerIncome, BroadcastCallBack::Bind<&WorldMgr::FreshPercenIncome>(this));
    Send::RegisterMsg(SendType::ClickBoostOpen, BroadcastCallBack::Bind<&WorldMgr::ClickBoostOpen>(this));
    Send::RegisterMsg(SendType::UnlockAll, BroadcastCallBack::Bind<&WorldMgr::UnlockAll>(this));
    Send::RegisterMsg(SendType::OnStartRewardTime,
                      BroadcastCallBack::Bind<&WorldMgr::OnStartRewardTime>(this));
}

// Must mirror the list in InitMsg; a type left out here would keep a callback to a destroyed
// manager.
void WorldMgr::ClearMsg() {
    m_msgRegistered = false;
    Send::UnregisterMsg(SendType::OnStartADTime, BroadcastCallBack::Bind<&WorldMgr::OnStartADTime>(this));
    Send::UnregisterMsg(SendType::OnFloorUnlock, BroadcastCallBack::Bind<&WorldMgr::OnFloorUnlock>(this));
    Send::UnregisterMsg(SendType::ChangeScene, BroadcastCallBack::Bind<&WorldMgr::ChangeScene>(this));
    Send::UnregisterMsg(SendType::FreshPerIncome,
                        BroadcastCallBack::Bind<&WorldMgr::FreshPercenIncome>(this));
    Send::UnregisterMsg(SendType::ClickBoostOpen, BroadcastCallBack::Bind<&WorldMgr::ClickBoostOpen>(this));
    Send::UnregisterMsg(SendType::UnlockAll, BroadcastCallBack::Bind<&WorldMgr::UnlockAll>(this));
    Send::UnregisterMsg(SendType::OnStartRewardTime,
                        BroadcastCallBack::Bind<&WorldMgr::OnStartRewardTime>(this));
}

void WorldMgr::SetCurrentWorldID(int id) {
    m_currentWorldID = id;
    // An id without a world makes this null; Step then does nothing and the getters answer with 0,
    // false or an empty column.
    m_current = GetWorldInfoFromID(id);
    LocalSave::SetInt(CURRENTWORLDID, id);
}

WorldInfo* WorldMgr::GetWorldInfoFromID(int id) const {
    const std::unique_ptr<WorldInfo>* found = worldDic.Find(id);
    return found != nullptr ? found->get() : nullptr;
}

const WorldInfo::FloorDic& WorldMgr::GetCurFloorDic() const {
    return m_current != nullptr ? m_current->floorDic : EmptyFloorDic();
}

int WorldMgr::GetCurWorldID() const {
    const int theme = (m_currentWorldID - DEFAULT_WORLD_ID) % worldNum;
    // The remainder is negative for ids below DEFAULT_WORLD_ID: one below gives -1, which becomes
    // worldNum - 1. Worlds beyond worldNum start again at theme 0 and so share a sky box.
    return theme < 0 ? theme + worldNum : theme;
}

void WorldMgr::ChangeSkyBox() {
    if (!EconomyHooks::setSkyBox) return;
    EconomyHooks::setSkyBox(fmt::format("Material/World_{}", GetCurWorldID() + DEFAULT_WORLD_ID));
}

int WorldMgr::GetUnlockFloorNum() const {
    return m_current != nullptr ? m_current->GetUnlockFloorNum() : 0;
}
bool WorldMgr::UnlockCheck(int floorID) const {
    return m_current != nullptr && m_current->UnlockCheck(floorID);
}
bool WorldMgr::BackGroundUnlockCheck() const {
    return m_current != nullptr && m_current->BackGroundUnlockCheck();
}
bool WorldMgr::IsUnlockFinish() const {
    return m_current != nullptr && m_current->IsUnlockFinish();
}

double WorldMgr::FactorysPerSecondIncome() const {
    return m_current != nullptr ? m_current->FloorsPerSecondIncome() : 0.0;
}

double WorldMgr::GetALLFactorysPerSecondIncome() const {
    double sum = 0.0;
    for (const auto& [id, world] : worldDic)
        sum += world->FloorsPerSecondIncome();
    return sum;
}

double WorldMgr::GetUnlockWorldCost() const {
    if (m_current == nullptr) return 0.0;
    // In the last world there is no next world to price: nothing to pay, rather than a crash.
    const WorldInfo* next = GetNextWorldInfo();
    return next != nullptr ? next->GetUnlockWorldPrice() : 0.0;
}

bool WorldMgr::UnlockFinish() const {
    if (m_current == nullptr || worldDic.empty()) return false;
    // Only the last world in worldDic can finish the game, and every floor in it must have a level
    // above 0; the floors of the earlier worlds are not looked at.
    return worldDic.At(worldDic.size() - 1).second.get() == m_current && m_current->FloorUnlockFinish();
}

float WorldMgr::GetBoost() const {
    // The two boosts multiply. ClickBoostOpen refuses to start during Boost, but a Boost that
    // starts during a click boost runs alongside it.
    return static_cast<float>(Boost ? BoostMul : 1) * static_cast<float>(ClickBoost ? ClickMul : 1);
}

float WorldMgr::GetDoubleIncome() const {
    return (IncomeReward ? 2.0f : 1.0f) * (DoubleIncome ? 2.0f : 1.0f);
}

int WorldMgr::GetTime(FlyRewardType type) const {
    switch (type) {
    case FlyRewardType::AutoCollect:
        // This clock counts up while the others count down, so what is left is the difference:
        // 45.5 s into a 600 s period gives 554, the fraction being cut off. After a period has
        // ended collectTime is 0 and the answer is the full length.
        return static_cast<int>(MAX_COLLEC_TIME - collectTime);
    case FlyRewardType::Boost:
        return static_cast<int>(boostTime);
    case FlyRewardType::DoubleIncome:
        return static_cast<int>(incomeTime);
    case FlyRewardType::IncomeReward:
        return static_cast<int>(incomeRewardTime);
    case FlyRewardType::RichMan:
        return static_cast<int>(richManTime);
    case FlyRewardType::MovieRevenue:
        return static_cast<int>(movieRevenueTime);
    default:
        return 0;
    }
}

void WorldMgr::Update() {
    Step(Time::DeltaTime());
}

void WorldMgr::Step(float dt) {
    // The update methods below rely on this check; UpdateGain uses m_current without one of its
    // own.
    if (m_current == nullptr) return;
    m_current->Update(GetBoost());
    UpdateIncome(dt);
    UpdateBoost(dt);
    // The order decides the last frame of a modifier. Double income and Boost are counted down
    // before the beat, so one that ends now no longer counts; the click boost and the income
    // reward are counted down after it and still do.
    UpdateGain(dt);
    UpdateClickTime(dt);
    UpdateAutoCollect(dt);
    UpdateIncomeReward(dt);
    UpdateMovieRevenue(dt);
    UpdateRichMan(dt);
}

void WorldMgr::UpdateGain(float dt) {
    if (isOnChange || m_current->GetUnlockFloorNum() == 0) return;
    // A boost shortens the wait instead of raising the payment: at a factor of 2 the clock fills
    // in half the time.
    gainTime += dt * GetBoost();
    if (gainTime > GAIN_TIME) {
        // A hitch of several seconds still pays only one beat: the overshoot is dropped.
        gainTime = 0.0f;
        const double amount = m_current->FloorsPerSecondIncome() * 2.0;
        const float factor = (DoubleIncome ? 2.0f : 1.0f) * (IncomeReward ? 2.0f : 1.0f);
        m_current->AddCoin(amount * static_cast<double>(factor));
        // Sends the amount without the doublings. At 10 per second the beat is worth 20; with both
        // doublings the world gains 80, while the message still says 20.
        Send::SendMsg(SendType::ShowGain, {amount});
    }
}

void WorldMgr::UpdateIncome(float dt) {
    if (incomeTime == 0.0f) return;
    incomeTime -= dt;
    if (incomeTime <= 0.0f) {
        // Exactly 0 marks the clock as not running, which is what the first line tests, so the
        // overshoot must not stay.
        incomeTime = 0.0f;
        DoubleIncome = false;
        Send::SendMsg(SendType::HideIncome, {false});
        Send::SendMsg(SendType::DoubleIncomeOpen, {false});
    }
}

void WorldMgr::UpdateBoost(float dt) {
    if (boostTime == 0.0f) return;
    boostTime -= dt;
    if (boostTime <= 0.0f) {
        boostTime = 0.0f;
        Boost = false;
        Send::SendMsg(SendType::SpeedBoostOpen, {false});
        // Sent after the flag is cleared, so a listener that asks for GetBoost gets the factor
        // without this boost.
        Send::SendMsg(SendType::FreshPerIncome);
        Send::SendMsg(SendType::BoostAnim);
    }
}

void WorldMgr::UpdateClickTime(float dt) {
    if (clickTime == 0.0f) return;
    clickTime -= dt;
    if (clickTime <= 0.0f) {
        clickTime = 0.0f;
        ClickBoost = false;
        Send::SendMsg(SendType::BoostAnim);
        Send::SendMsg(SendType::FreshPerIncome);
        Send::SendMsg(SendType::Sweat, {false});
    }
}

void WorldMgr::UpdateAutoCollect(float dt) {
    if (!m_autoCollect) return;
    collectTime += dt;
    if (collectTime - lastCollectTime >= offsetCollectTime) {
        // Counts the next interval from this frame rather than from the due moment, so a long
        // frame brings one collection and not several.
        lastCollectTime = collectTime;
        TotalCollect();
    }
    // Comes after the interval check, so a collection due on the last frame is still made before
    // the period closes.
    if (collectTime >= MAX_COLLEC_TIME) {
        collectTime = 0.0f;
        lastCollectTime = 0.0f;
        m_autoCollect = false;
        Send::SendMsg(SendType::AutoCollectOpen, {false});
    }
}

void WorldMgr::UpdateIncomeReward(float dt) {
    if (!IncomeReward) return;
    incomeRewardTime -= dt;
    if (incomeRewardTime < 0.0f) {
        // New rewards are added to this clock, so the overshoot has to go: from -0.1, a reward of
        // 30 s would last only 29.9 s.
        incomeRewardTime = 0.0f;
        IncomeReward = false;
        Send::SendMsg(SendType::ADTimeOpen, {false, FlyRewardType::IncomeReward});
    }
}

void WorldMgr::UpdateMovieRevenue(float dt) {
    if (!MovieRevenue) return;
    movieRevenueTime -= dt;
    if (movieRevenueTime < 0.0f) {
        movieRevenueTime = 0.0f;
        MovieRevenue = false;
        Send::SendMsg(SendType::ADTimeOpen, {false, FlyRewardType::MovieRevenue});
    }
}

void WorldMgr::UpdateRichMan(float dt) {
    if (!RichMan) return;
    richManTime -= dt;
    if (richManTime < 0.0f) {
        richManTime = 0.0f;
        RichMan = false;
        Send::SendMsg(SendType::ADTimeOpen, {false, FlyRewardType::RichMan});
        Send::SendMsg(SendType::OnRichManClose);
    }
}

void WorldMgr::TotalCollect() {
    for (const auto& [id, world] : worldDic)
        world->CollectCoin();
    // SetCoin has already announced the current world on its own; this message follows when every
    // world has been emptied.
    Send::SendMsg(SendType::WorldCoinChange, {m_currentWorldID});
}

// These periods are set to their full length, so starting one again restarts it and does not
// lengthen it. Timed rewards behave differently, see OnStartRewardTime.
void WorldMgr::OnStartADTime(std::span<const MsgArg> objs) {
    if (objs.empty()) return;
    const FlyRewardType type = objs[0].As<FlyRewardType>();
    switch (type) {
    case FlyRewardType::AutoCollect:
        // A running period restarts at a full 600 s.
        m_autoCollect = true;
        collectTime = 0.0f;
        lastCollectTime = 0.0f;
        // The first collection comes at once; the later ones follow at the interval in
        // UpdateAutoCollect.
        TotalCollect();
        break;
    case FlyRewardType::Boost:
        Boost = true;
        boostTime = MAX_BOOST_TIME;
        Send::SendMsg(SendType::FreshPerIncome);
        Send::SendMsg(SendType::BoostAnim);
        break;
    case FlyRewardType::DoubleIncome:
        DoubleIncome = true;
        Send::SendMsg(SendType::HideIncome, {true});
        incomeTime = MAX_DOUBLEINCOME_TIME;
        Send::SendMsg(SendType::DoubleIncomeOpen, {true});
        break;
    default:
        break;
    }
    Send::SendMsg(SendType::ADTimeOpen, {true, type});
}

void WorldMgr::OnStartRewardTime(std::span<const MsgArg> objs) {
    if (objs.empty()) return;
    const FlyRewardType type = objs[0].As<FlyRewardType>();
    // Without a second argument nothing is added: a reward that was not running is switched on
    // with a clock of 0 and ends at the next step that takes any time.
    const float seconds = objs.size() > 1 ? objs[1].AsFloat() : 0.0f;
    switch (type) {
    case FlyRewardType::MovieRevenue:
        MovieRevenue = true;
        // Seconds add up: 60 more with 30 left makes 90.
        movieRevenueTime += seconds;
        break;
    case FlyRewardType::RichMan:
        RichMan = true;
        richManTime += seconds;
        break;
    case FlyRewardType::IncomeReward:
        IncomeReward = true;
        incomeRewardTime += seconds;
        break;
    default:
        break;
    }
    Send::SendMsg(SendType::ADTimeOpen, {true, type});
}

void WorldMgr::OnFloorUnlock() {
    if (m_current != nullptr) m_current->OnFloorUnlock();
}

void WorldMgr::ChangeScene(std::span<const MsgArg> objs) {
    if (!objs.empty()) curSceneType = objs[0].As<SceneType>();
}

void WorldMgr::FreshPercenIncome() {
    // Only the current world is summed again; the others keep their last sum, so code that changes
    // their levels must refresh them itself.
    if (m_current != nullptr) m_current->RefreshSecondIncome();
}

void WorldMgr::ClickBoostOpen() {
    if (Boost) return;
    ClickBoost = true;
    // Another click sets the clock back to its full length instead of adding to it.
    clickTime = MAX_CLICK_TIME;
    Send::SendMsg(SendType::FreshPerIncome);
}

void WorldMgr::UnlockAll() {
    for (const auto& [id, world] : worldDic)
        world->UnlockAll();
}

void WorldMgr::SwitchToWorld(int worldID) {
    Log::InfoF("ChangeWorld {}", worldID);
    // Kept before SetCurrentWorldID overwrites it: WorldChange carries the world being left, while
    // the manager already answers for the new one.
    const int oldID = m_currentWorldID;
    SetCurrentWorldID(worldID);
    isOnChange = true;
    // Drops the part of a beat gathered in the old world, so the new world does not pay early for
    // it.
    gainTime = 0.0f;
    Send::SendMsg(SendType::WorldChange, {oldID});
    if (EconomyHooks::switchState) EconomyHooks::switchState(GameState::Loading);
    Send::SendMsg(SendType::ChangeScene, {SceneType::World});
    ChangeSkyBox();
}

void WorldMgr::ChangeWorld(int worldID) {
    // Choosing the world already being played causes no loading screen. ResetWorld calls
    // SwitchToWorld directly, so a reset goes through the full switch even from the first world.
    if (worldID == m_currentWorldID) return;
    SwitchToWorld(worldID);
}

void WorldMgr::ResetWorld() {
    // All worlds are reset before the switch, so whatever reacts to WorldChange finds levels, coin
    // and owned flags already cleared.
    for (const auto& [id, world] : worldDic)
        world->Reset();
    SwitchToWorld(DEFAULT_WORLD_ID);
}
