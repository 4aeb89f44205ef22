// One production floor's economy: level, prestige, unlock state, and the prices and gains derived from them.
#pragma once

#include <string>

#include "economy/Purchase.h"
#include "frame/GameEnums.h"

class IFloorView;
class WorldInfo;
class RefFloor;

class FloorInfo {
public:
    static constexpr float BASE_SPEED = 0.55f;
    static constexpr float DISTANCE = 2.0f;
    static constexpr int BASE_GAIN = 10;
    static constexpr int BASE_LEVEL_GAIN = 7;
    static constexpr int BASE_DATA_MUL = 2;
    static constexpr int STEP_MUL = 5;
    static constexpr int LAST_STEP_Level = 15;
    static constexpr double NEW_BALANCE_MUL = 3.0;
    static constexpr double INCOME_BOOST_MUL = 3.0;
    static constexpr double INCOME_NORMAL_MUL = 1.0;
    static constexpr int MAX_FLOOR_COUNT = 9;

    static constexpr const char* LEVEL_KEY = "Level";
    static constexpr const char* PRESTIGE_KEY = "FLOOR_PRESTIGE_LEVEL";
    static constexpr const char* kStarStepKey = "StarStep";

    // Reads (and clamps) the saved level, reads the prestige level and works out the derived numbers.
    FloorInfo(WorldInfo* world, int floorID, const RefFloor* row);
    FloorInfo(const FloorInfo&) = delete;
    FloorInfo& operator=(const FloorInfo&) = delete;

    int Level() const { return m_Level; }
    // Stores the level, recomputes CurStepLevel and saves; no clamping here. A level that falls (a
    // prestige, a reset) takes the paid star step down with it, so those steps pay again.
    void SetLevel(int value);
    // The highest show step whose star has paid its diamond since the level last fell. It is saved:
    // a view built anew (every launch builds them) must not pay the floor's stars again.
    int StarStep() const { return m_starStep; }
    // True once for each show step reached above StarStep, which then takes it (the star's diamond).
    bool TakeNewStar();
    int PrestigeLv() const { return m_prestigeLv; }
    void SetPrestigeLv(int value);

    void RefreshData();
    void FreshData();

    float GetSpeed();
    double GetGain() const;
    double GetPerSecondIncome() const;
    double GetUnlockCost() const;
    double GetUpgradeCost() const;
    double GetPrestigeProfit(int lv) const;

    bool IsLevelMax() const;
    bool IsPrestigeMax() const;
    bool CanUpgrade() const;
    float GetStepProgress() const;
    int GetShowStep() const;
    int GetIndex() const;
    int GetFloorID() const;

    // The floor's purchases for cash, the balance checked here: the unlock of a floor at level 0
    // (Maxed once it is open) and the next level of an open floor (Maxed at the top level; at level 0
    // it is the unlock).
    BuyResult BuyUnlock();
    BuyResult BuyUpgrade();
    // True while this floor's price is being announced (GoldChange) and the level has not moved yet:
    // the floor's views skip that refresh, since the purchase redraws them once it is done.
    bool IsBuying() const { return m_buying; }

    void Upgrade();
    void OnUnlockFinish();
    void OnUnlockAll();
    void PrestigeUpgrade();
    void Reset();

    // The view binds itself here and unbinds with nullptr; a floor without a view still does all its sums.
    void SetFloorView(IFloorView* view) { floorView = view; }

    // The save keys: "World_" + world id + "Floor_" + floor id + tag.
    const std::string& LevelKey() const { return m_levelKey; }
    const std::string& PrestigeKey() const { return m_prestigeKey; }
    const std::string& StarStepKey() const { return m_starStepKey; }

    int FloorID = 0;
    WorldInfo* worldInfo = nullptr;
    IFloorView* floorView = nullptr;
    const RefFloor* refFloor = nullptr;
    FloorState state = FloorState::Lock;
    FloorType floorType = FloorType::Fan;
    int CurStepLevel = 1;
    double gain = 0.0;
    float productTime = 0.0f;
    int baseCost = 10;
    int baseCostMul = 2;
    double CurPrestigeProfit = 1.0;
    int presMul = 4;
    int attributionEventMaxFloorID = 31;

private:
    void ScheduleInterstitial();

    int m_Level = 0;
    int m_prestigeLv = 0;
    bool m_buying = false;
    int m_starStep = 0;
    std::string m_levelKey;
    std::string m_prestigeKey;
    std::string m_starStepKey;
};
