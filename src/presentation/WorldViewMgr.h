// WorldViewMgr: owner of the world views: builds the current world's scene, follows world and scene changes,
// routes taps.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>

#include "frame/Singleton.h"
#include "platform/engine/Math.h"

class GameObject;
class MsgArg;
class WorldInfo;
class WorldView;

class WorldViewMgr : public Singleton<WorldViewMgr> {
public:
    ~WorldViewMgr();

    // Builds the current world's view, listens, and announces the world scene.
    void Init();
    void InitWorld();
    // Reuses the world's view or builds its scene object from "Prefab/World/<Prefab>"; makes it current.
    void CreateView(WorldInfo* _worldInfo, int worldID = 0, bool isShowAnim = false, bool isRight = false,
                    std::function<void()> action = {});
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }
    // Every frame: the current view's step with the speed multiplier of the boosts.
    void Update();
    Vector3 GetManPos() const;

    // Message handlers.
    void WorldChange(std::span<const MsgArg> o);
    void OnFloorUnlock(std::span<const MsgArg> o);
    void ChangeScene(std::span<const MsgArg> o);
    void FreshUnlockUI(std::span<const MsgArg> o) { (void)o; }
    void OnClickObj(std::span<const MsgArg> o);

    WorldView* CurrentWorldView() const { return currentWorldView; }
    WorldView* GetWorldView(int worldID) const;
    bool IsWorldChange() const { return isWorldChange; }
    int PreWorldID() const { return preWorldID; }
    // Forgets every view and its scene object (tests, a full restart).
    void DestroyViews();

private:
    friend class Singleton<WorldViewMgr>;
    WorldViewMgr();

    WorldView* currentWorldView = nullptr;
    std::map<int, std::unique_ptr<WorldView>> worldViewDic;
    WorldInfo* worldInfo = nullptr;
    bool isWorldChange = false;
    int preWorldID = 0;
    bool m_msgRegistered = false;
};
