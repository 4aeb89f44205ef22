// Owner of every world and of the timed income modifiers: the two-second income beat and the boost clocks.
#pragma once

#include <memory>
#include <span>

#include "data/OrderedMap.h"
#include "economy/WorldInfo.h"
#include "frame/GameEnums.h"
#include "frame/Singleton.h"

// Keeps the worlds in one map that owns them by id, and beside it the id of the world in play and
// a bare pointer to it. The income modifiers are public flags, each with a float clock of its own,
// and the private Update methods take the frame time for them one concern at a time. Other code
// reaches the manager through getters for the current world, through totals over its floors, and
// through message handlers that receive their arguments as spans.
class MsgArg;
// Appears here only behind a pointer in refWorldDic, so its full definition is not needed to
// include this header.
class RefWorld;

class WorldMgr : public Singleton<WorldMgr> {
public:
    static constexpr const char* CURRENTWORLDID = "CurrentWorldID";
    // These limits are in seconds, like the clocks below: 300 is five minutes, MAX_COLLEC_TIME's
    // 600 is ten.
    static constexpr float MAX_DOUBLEINCOME_TIME = 300.0f;
    static constexpr float MAX_BOOST_TIME = 300.0f;
    static constexpr float GAIN_TIME = 2.0f;
    static constexpr float MAX_CLICK_TIME = 1.0f;
    static constexpr float MAX_COLLEC_TIME = 600.0f;
    static constexpr float BASE_INCOMEREAWRD_TIME = 60.0f;
    static constexpr float BASE_RICHMAN_TIME = 60.0f;
    static constexpr float BASE_MOVIEREVENUE_TIME = 180.0f;
    static constexpr int DEFAULT_WORLD_ID = 1000;

    using WorldDicType = OrderedMap<int, std::unique_ptr<WorldInfo>>;

    ~WorldMgr();

    void Init();
    void InitWorld();
    void InitMsg();
    void ClearMsg();

    // Per-frame step on the engine's scaled frame time; Step(dt) is the same with a given frame time.
    void Update();
    void Step(float dt);

    const WorldDicType& WorldDic() const { return worldDic; }
    int currentWorldID() const { return m_currentWorldID; }
    void SetCurrentWorldID(int id);

    WorldInfo* GetWorldInfoFromID(int id) const;
    WorldInfo* GetCurrentWorldInfo() const { return m_current; }
    // Goes by id, not by position in the map: from 1000 it asks for 1001, so world ids must stay
    // consecutive for the next world to be found.
    WorldInfo* GetNextWorldInfo() const { return GetWorldInfoFromID(m_currentWorldID + 1); }
    // The current world's floors; an empty dictionary when the current id is not a world.
    const WorldInfo::FloorDic& GetCurFloorDic() const;
    int GetCurWorldID() const;
    void ChangeSkyBox();

    int GetUnlockFloorNum() const;
    bool UnlockCheck(int floorID) const;
    bool BackGroundUnlockCheck() const;
    bool IsUnlockFinish() const;
    double FactorysPerSecondIncome() const;
    double GetALLFactorysPerSecondIncome() const;
    double GetUnlockWorldCost() const;
    bool UnlockFinish() const;

    float GetBoost() const;
    float GetDoubleIncome() const;
    // Returns 1 rather than 0 when the flag is off, so a caller can multiply without testing it:
    // an income of 50 becomes 150 or stays 50.
    float GetMovieRevenue() const { return MovieRevenue ? 3.0f : 1.0f; }
    int GetTime(FlyRewardType type) const;

    bool AutoCollect() const { return m_autoCollect; }
    void SetAutoCollect(bool value) { m_autoCollect = value; }

    void ChangeWorld(int worldID);
    void ResetWorld();
    void TotalCollect();

    // Message handlers.
    void OnStartADTime(std::span<const MsgArg> objs);
    void OnFloorUnlock();
    void ChangeScene(std::span<const MsgArg> objs);
    void FreshPercenIncome();
    void ClickBoostOpen();
    void UnlockAll();
    void OnStartRewardTime(std::span<const MsgArg> objs);

    bool DoubleIncome = false;
    bool Boost = false;
    bool ClickBoost = false;
    bool IncomeReward = false;
    bool RichMan = false;
    bool MovieRevenue = false;
    float incomeTime = 0.0f;
    float boostTime = 0.0f;
    float clickTime = 0.0f;
    float incomeRewardTime = 0.0f;
    float richManTime = 0.0f;
    float movieRevenueTime = 0.0f;
    float gainTime = 0.0f;
    float collectTime = 0.0f;
    float lastCollectTime = 0.0f;
    float offsetCollectTime = 1.0f;
    int BoostMul = 2;
    int ClickMul = 2;
    SceneType curSceneType = SceneType::World;
    bool isOnChange = false;
    int worldNum = 5;

    // The map holds the unique_ptrs, so erasing an entry destroys its WorldInfo and leaves a raw
    // pointer to it, m_current included, dangling.
    WorldDicType worldDic;
    // Plain pointers to const: this map neither frees nor changes the entries it refers to.
    OrderedMap<int, const RefWorld*> refWorldDic;

private:
    // The constructor is private, so the base template needs friendship to create the one
    // instance.
    friend class Singleton<WorldMgr>;
    WorldMgr() = default;

    void UpdateIncome(float dt);
    void UpdateBoost(float dt);
    void UpdateGain(float dt);
    void UpdateClickTime(float dt);
    void UpdateAutoCollect(float dt);
    void UpdateIncomeReward(float dt);
    void UpdateMovieRevenue(float dt);
    void UpdateRichMan(float dt);
    void SwitchToWorld(int worldID);

    int m_currentWorldID = DEFAULT_WORLD_ID;
    // Borrowed from worldDic, never deleted through this pointer. It starts null while
    // m_currentWorldID already reads 1000, so the id alone does not prove that there is a current
    // world.
    WorldInfo* m_current = nullptr;
    bool m_autoCollect = false;
    bool m_msgRegistered = false;
    bool m_boostSourceSet = false;
};
