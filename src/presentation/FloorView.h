// FloorView: one floor of a world view: its object, its scenery view and its world-space upgrade button.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "economy/IFloorView.h"
#include "frame/GameEnums.h"
#include "frame/HookSlot.h"
#include "platform/engine/ObjPtr.h"

class BaseView;
class FloorInfo;
class GameObject;
class MsgArg;
class Transform;
class UpgradeUI;
class WorldView;

class FloorView : public IFloorView {
public:
    FloorView(WorldView* worldView, GameObject* floorObject);
    ~FloorView() override;
    FloorView(const FloorView&) = delete;
    FloorView& operator=(const FloorView&) = delete;

    // Binds the floor (and itself as the floor's view); shows the object only when unlocked.
    void SetData(FloorInfo* floor);
    void ClearData();

    // The floor model's calls. Fresh(0) is a fresh unlock; FreshScene(true) builds a floor that was
    // already unlocked when its world was loaded.
    void Fresh(int index) override { FreshScene(index != 0); }
    void FreshScene(bool isStart);
    void FreshUpgradeUI() override;
    void Upgrade() override;
    void FreshAfterPurchase() override;

    void OnFloorUnlock();
    void Update(float mul);
    // Shows the floor object (the boat action of an Appear floor).
    void ShowBoat();
    bool IsUnlock() const;
    // A tapped scene object (or none): a tap on this floor's set opens its panel, any other closes it.
    void ClickCheck(GameObject* tapped);
    void GoldChange(std::span<const MsgArg> o);

    GameObject* Go() const { return go.Get(); }
    Transform* Trans() const;
    FloorInfo* GetFloorInfo() const { return floorInfo; }
    WorldView* GetWorldView() const { return worldView; }
    BaseView* GetBaseView() const { return baseView.get(); }
    Transform* UnlockPos() const { return unlockPos.Get(); }
    UpgradeUI* GetUpgradeUI() const { return upgradeUI.get(); }
    GameObject* BgCol() const { return bgCol.Get(); }

    // Scenery views by floor type (the floor scenery side fills it); null, or a null answer for a
    // type that has a set, gives the plain step view. MoveDown and Background floors have none.
    static inline HookSlot<std::unique_ptr<BaseView>(FloorType type, GameObject* floorObject)> sceneryFactory{
        "FloorView.sceneryFactory"};

private:
    std::unique_ptr<BaseView> MakeScenery(FloorType type);
    void PlayLevelUpFX();

    ObjPtr<GameObject> go;
    FloorInfo* floorInfo = nullptr;
    WorldView* worldView = nullptr;
    std::unique_ptr<BaseView> baseView;
    ObjPtr<Transform> unlockPos;
    std::unique_ptr<UpgradeUI> upgradeUI;
    std::vector<ObjPtr<GameObject>> levelUpFX;
    bool m_levelUpFXFound = false;
    ObjPtr<GameObject> bgCol;
    bool m_goldRegistered = false;
    // Delayed actions (an aim's arrival) hold a weak copy and do nothing once the view is gone.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
