// One world: its column of floors, the bought flag, the uncollected coin and the income sum of its floors.
#include "economy/WorldInfo.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "data/RefFloor.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "frame/LocalSave.h"
#include "frame/SDKBundle.h"
#include "frame/Send.h"
#include "frame/Util.h"
#include "platform/log/Log.h"

// Builds one world's floors from the floor table and keeps its owned flag, its uncollected coin
// and a cached sum of its floors' income. Level and state are separate on a floor: levels decide
// income and completion, states decide what may be opened next, and FreshFloorState passes the
// opening up the column. The income sum is only as fresh as the last RefreshSecondIncome, so a
// level change needs one after it. The manager must already know the current world's id when a
// world is constructed.
WorldInfo::WorldInfo(int id, const RefWorld* row) : worldID(id), refWorld(row) {
    m_unlockKey = fmt::format("World_{}_{}", id, ISUNLOCK);
    m_coinKey = fmt::format("World_{}_{}", id, WORLDCOIN);
    m_IsUnlock = LocalSave::GetBool(m_unlockKey, id == 1000);
    Init();
    RefreshSecondIncome();
}

void WorldInfo::Init() {
    const bool isCurrent = WorldMgr::Instance().currentWorldID() == worldID;
    for (const auto& [key, row] : RefFloor::cacheMap) {
        if (row.WorldID != worldID) continue;
        auto floor = std::make_unique<FloorInfo>(this, row.FloorID, &row);
        if (worldID != 1000 && row.Index == 1) {
            // The first floor of a later world opens by itself, free, once the player is in that world.
            floor->state = FloorState::Unlock;
            if (floor->Level() == 0 && isCurrent) floor->OnUnlockFinish();
            floor->RefreshData();
        }
        floorDic.Set(row.FloorID, std::move(floor));
    }
    // Runs once every floor is in floorDic, since it looks floors up by id. In a later world the
    // player is not in, it puts a level 0 first floor back from Unlock to CanUnlock.
    FreshFloorState();
}

void WorldInfo::SetIsUnlock(bool value) {
    m_IsUnlock = value;
    LocalSave::SetBool(m_unlockKey, value);
}

void WorldInfo::SetCoin(double value) {
    if (!std::isfinite(value)) {
        Log::ErrorF("WorldInfo: not saving {} under \"{}\"; the last finite value stays", value, m_coinKey);
        return;
    }
    m_coin = std::nearbyint(value);
    // Turns negative zero into plain zero: -0.3 rounds to -0.0, which compares equal to 0.0.
    if (m_coin == 0.0) m_coin = 0.0;
    if (WorldMgr::Instance().GetCurrentWorldInfo() == this)
        Send::SendMsg(SendType::WorldCoinChange, {worldID});
    LocalSave::SetAmount(m_coinKey, m_coin);
}

void WorldInfo::CollectCoin() {
    CurrencyMgr::Instance().AddCash(m_coin);
    SetCoin(0.0);
}

void WorldInfo::CoinInit() {
    double value = 0.0;
    if (!LocalSave::GetAmount(m_coinKey, value) || value < 0.0) {
        const std::string text = LocalSave::GetString(m_coinKey, "0");
        // Not text the game writes: the coin is lost rather than turned into an absurd payment.
        Log::ErrorF("WorldInfo: saved coin \"{}\" of world {} is not a number; it counts as 0", text,
                    worldID);
        value = 0.0;
    }
    m_coin = value;
    if (m_coin > 0.0) {
        CurrencyMgr::Instance().AddCash(m_coin);
        // Clearing the saved coin here keeps the next start from paying it again.
        SetCoin(0.0);
    }
}

void WorldInfo::RefreshSecondIncome() {
    double sum = 0.0;
    for (const auto& [id, floor] : floorDic) {
        if (floor->Level() > 0) sum += floor->GetPerSecondIncome();
    }
    m_floorsPerSecondIncome = sum;
}

int WorldInfo::GetUnlockFloorNum() const {
    int count = 0;
    for (const auto& [id, floor] : floorDic) {
        if (floor->Level() > 0) ++count;
    }
    return count;
}

bool WorldInfo::IsUnlockFinish() const {
    for (const auto& [id, floor] : floorDic) {
        if (floor->state != FloorState::Unlock) return false;
    }
    return true;
}

bool WorldInfo::FloorUnlockFinish() const {
    for (const auto& [id, floor] : floorDic) {
        if (floor->Level() == 0) return false;
    }
    return true;
}

bool WorldInfo::UnlockCheck(int floorID) const {
    const FloorInfo* floor = GetFloor(floorID);
    return floor != nullptr && floor->state == FloorState::Unlock;
}

// The first floor marked Background decides alone, while WindUnlockCheck goes on looking until it
// finds a raised one.
bool WorldInfo::BackGroundUnlockCheck() const {
    for (const auto& [id, floor] : floorDic) {
        if (floor->refFloor->Desc == "Background") return floor->Level() > 0;
    }
    return false;
}

bool WorldInfo::WindUnlockCheck() const {
    for (const auto& [id, floor] : floorDic) {
        if (floor->refFloor->Desc == "Wind" && floor->Level() > 0) return true;
    }
    return false;
}

int WorldInfo::GetFloorID() const {
    if (floorDic.empty()) return 0;
    return floorDic.At(0).second->FloorID - 1;
}

double WorldInfo::GetUnlockWorldPrice() const {
    if (floorDic.empty()) return 0.0;
    return floorDic.At(0).second->GetUnlockCost();
}

FloorInfo* WorldInfo::GetFloor(int floorID) const {
    const std::unique_ptr<FloorInfo>* found = floorDic.Find(floorID);
    return found != nullptr ? found->get() : nullptr;
}

// Opens one step at a time: with floor 1 at Unlock and floors 2 and 3 at Lock, floor 2 becomes
// CanUnlock and floor 3 stays, because CanUnlock opens nothing further. The message goes out only
// on a change, so repeated calls do not repeat it.
void WorldInfo::FreshFloorState() {
    for (const auto& [id, floor] : floorDic) {
        if (floor->GetIndex() == 1 && floor->Level() == 0) {
            floor->state = FloorState::CanUnlock;
            continue;
        }
        if (floor->state != FloorState::Unlock) continue;
        FloorInfo* next = GetFloor(floor->FloorID + 1);
        if (next != nullptr && next->state == FloorState::Lock) {
            next->state = FloorState::CanUnlock;
            Send::SendMsg(SendType::FreshFloorState, {floor->FloorID + 1});
        }
    }
}

BuyResult WorldInfo::Buy() {
    // Checked before paying, so a world already owned costs nothing.
    if (IsUnlock()) return BuyResult::Maxed;
    // Paid first, opened after: GoldChange goes out with the new balance before the world is owned.
    const BuyResult paid = Purchase::Pay(CurrencyType::Cash, GetUnlockWorldPrice());
    if (paid == BuyResult::Done) WorldUnlock();
    return paid;
}

void WorldInfo::WorldUnlock() {
    SetIsUnlock(true);
    for (const auto& [id, floor] : floorDic) {
        // A first floor already above level 0 is left as it is, so a second call neither resets
        // its level nor repeats the event.
        if (floor->Level() != 0 || floor->GetIndex() != 1) continue;
        floor->SetLevel(1);
        floor->state = FloorState::Unlock;
        floor->CurStepLevel = floor->Level() % 5 + 1;
        floor->RefreshData();
        // Needs the level and state set above: at level 0 it would put this floor back to
        // CanUnlock and leave the next one locked.
        FreshFloorState();
        SDKBundle::GameProductionEvent(worldID, floor->GetFloorID());
        Send::SendMsg(SendType::FreshPerIncome);
        // FreshPerIncome makes the manager sum only the current world, and the world just bought
        // may be another.
        RefreshSecondIncome();
    }
}

void WorldInfo::UnlockAll() {
    WorldUnlock();
    for (const auto& [id, floor] : floorDic)
        floor->OnUnlockAll();
}

void WorldInfo::Reset() {
    // Drops the coin without paying it out, unlike CollectCoin.
    SetCoin(0.0);
    SetIsUnlock(worldID == 1000);
    for (const auto& [id, floor] : floorDic)
        floor->Reset();
    RefreshSecondIncome();
}
