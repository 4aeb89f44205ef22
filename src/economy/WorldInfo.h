// One world: its column of floors, the bought flag, the uncollected coin and the income sum of its floors.
#pragma once

#include <memory>
#include <string>

#include "data/OrderedMap.h"
#include "economy/FloorInfo.h"
#include "economy/Purchase.h"

class RefWorld;

class WorldInfo {
public:
    static constexpr const char* ISUNLOCK = "IsUnlock";
    static constexpr const char* WORLDCOIN = "WORLD_COIN";
    static constexpr int FLOOR_MAX_LEVEL = 25;
    static constexpr int FLOORNUM = 9;

    using FloorDic = OrderedMap<int, std::unique_ptr<FloorInfo>>;

    // Creates the world's floors from the floor table; CoinInit is left to the world manager.
    WorldInfo(int id, const RefWorld* row);
    WorldInfo(const WorldInfo&) = delete;
    WorldInfo& operator=(const WorldInfo&) = delete;

    bool IsUnlock() const { return m_IsUnlock; }
    void SetIsUnlock(bool value);
    double Coin() const { return m_coin; }
    // Rounds to a whole number (ties to even); announces WorldCoinChange for the current world; saves.
    void SetCoin(double value);
    double FloorsPerSecondIncome() const { return m_floorsPerSecondIncome; }

    void AddCoin(double value) { SetCoin(m_coin + value); }
    void CollectCoin();
    void CoinInit();
    void Update(float boost) { (void)boost; }

    void RefreshSecondIncome();
    int GetUnlockFloorNum() const;
    bool IsUnlockFinish() const;
    bool FloorUnlockFinish() const;
    bool UnlockCheck(int floorID) const;
    bool BackGroundUnlockCheck() const;
    bool WindUnlockCheck() const;
    int GetFloorID() const;
    double GetUnlockWorldPrice() const;

    void FreshFloorState();
    void OnFloorUnlock() { FreshFloorState(); }
    void WorldUnlock();
    // Buying this world for cash at GetUnlockWorldPrice, with the balance checked here; Maxed when it is
    // already owned.
    BuyResult Buy();
    void UnlockAll();
    void Reset();

    // The floor with the id, or nullptr.
    FloorInfo* GetFloor(int floorID) const;

    int worldID = 0;
    const RefWorld* refWorld = nullptr;
    FloorDic floorDic;

private:
    void Init();

    bool m_IsUnlock = false;
    double m_coin = 0.0;
    double m_floorsPerSecondIncome = 0.0;
    std::string m_unlockKey;
    std::string m_coinKey;
};
