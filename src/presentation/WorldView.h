// WorldView: one world's scene object, its floor views, its one unlock button and its bottom level.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "frame/HookSlot.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class FloorView;
class GameObject;
class IStartView;
class RectTransform;
class Transform;
class UnlockUI;
class WorldInfo;

class WorldView {
public:
    // Where the world's root stands, by world id mod 5.
    static constexpr std::array<Vector3, 5> startPos = {{{-37.87f, 0.0f, 0.0f},
                                                         {24.85f, 0.0f, 0.0f},
                                                         {-37.87f, 0.0f, 0.0f},
                                                         {25.22f, 0.58f, 0.76f},
                                                         {-38.44f, 0.0f, 0.0f}}};

    // Wraps the world's scene object, built from "Prefab/World/<Prefab>".
    explicit WorldView(GameObject* root);
    ~WorldView();
    WorldView(const WorldView&) = delete;
    WorldView& operator=(const WorldView&) = delete;

    void SetData(WorldInfo* world);
    void CreateFloorView();
    void FreshUnlockUI();
    void FreshCam();
    void ClearData();
    void Update(float mul);
    void ShowBoat(std::function<void()> action);
    void OnFloorUnlock() { FreshUnlockUI(); }
    Vector3 GetManPos() const;
    void OnClickObj(GameObject* tapped);

    GameObject* ItemGO() const { return itemGO.Get(); }
    Transform* Trans() const;
    WorldInfo* GetWorldInfo() const { return worldInfo; }
    // The floor view of a floor id, or null.
    FloorView* GetFloorView(int floorID) const;
    const std::vector<std::pair<int, std::unique_ptr<FloorView>>>& FloorViews() const { return floorDic; }
    UnlockUI* GetUnlockUI() const { return unlockUI.get(); }
    // The world-space buttons a drag must be able to bring into the free part of the screen: the
    // unlock button and every floor's upgrade button.
    void ReachRects(std::vector<const RectTransform*>& out) const;

    // The bottom level's view (the floor scenery side fills it); null leaves "L0" as it is authored.
    static inline HookSlot<std::unique_ptr<IStartView>()> startViewFactory{"WorldView.startViewFactory"};

private:
    ObjPtr<GameObject> itemGO;
    WorldInfo* worldInfo = nullptr;
    ObjPtr<Transform> Floor;
    ObjPtr<Transform> startTF;
    ObjPtr<Transform> center;
    ObjPtr<GameObject> cam;
    // In the order of the model's floor map.
    std::vector<std::pair<int, std::unique_ptr<FloorView>>> floorDic;
    std::unique_ptr<IStartView> startView;
    std::unique_ptr<UnlockUI> unlockUI;
};
