// BaseView: the base of every floor scenery view, and the plain step view used for a floor type without its
// own.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "frame/GameEnums.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class FloorView;
class GameObject;
class MsgArg;
class Transform;
class WorldView;

// A scenery view drives one unlocked floor's set (its object), built by FloorView::Fresh for the floor's
// type. The virtual operations are called in this order: SetData, OnUnlock (isStart true when a world is
// being loaded, false right after an unlock), then OnUpgrade after every level change, Update every
// frame while the floor object is active, LevelClickCheck for taps, OnHide and ClearData.
class BaseView {
public:
    static constexpr float BOOST_SPEED = 2.0f;

    explicit BaseView(GameObject* floorObject);
    virtual ~BaseView();
    BaseView(const BaseView&) = delete;
    BaseView& operator=(const BaseView&) = delete;

    virtual void Update(float mul) { (void)mul; }
    // Stores both, shows the object, listens to BoostAnim.
    virtual void SetData(FloorView* floorView, bool isLoop);
    // Forgets the floor view, hides the object, stops listening.
    virtual void ClearData();
    virtual void OnUnlock(bool isStart, int step) {
        (void)isStart;
        (void)step;
    }
    virtual void OnStart() {}
    virtual void OnHide() {}
    virtual void OnUpgrade(int step) { (void)step; }
    virtual void BoostAnim(std::span<const MsgArg> o) { (void)o; }
    // Every effect in levelUp is shown if hidden and plays.
    virtual void PlayUpgradeFX(int index);
    // True when the tapped object is one of the floor's tap targets.
    virtual bool LevelClickCheck(const GameObject* go) const;

    GameObject* Go() const { return go.Get(); }
    Transform* Trans() const;
    FloorView* GetFloorView() const { return floorView; }
    bool IsLoop() const { return isLoop; }
    const std::vector<ObjPtr<GameObject>>& ColsList() const { return colsList; }

    // The tap targets under a floor object: the objects of its box colliders, inactive ones included.
    static std::vector<GameObject*> CollectColliders(GameObject* root);
    // Shows one effect object and plays it (its FXProxy, else the particles on it or below it).
    static void PlayEffect(GameObject* fx);

protected:
    ObjPtr<GameObject> go;
    FloorView* floorView = nullptr;
    bool isLoop = false;
    std::vector<ObjPtr<GameObject>> levelUp;
    std::vector<ObjPtr<GameObject>> colsList;
    // Delayed actions (an aim's arrival) hold a weak copy and do nothing once the view is gone.
    std::shared_ptr<int> life = std::make_shared<int>(0);

private:
    void BoostAnimMsg(std::span<const MsgArg> o) { BoostAnim(o); }
    bool m_registered = false;
};

// The view of a floor type that has no scenery view of its own yet: the pieces of "Scene/Level" and
// "Movie/Level" follow the step (a "Single" level shows the piece of the step, any other tag every piece
// up to it), so a floor shows more at every step; a fresh unlock aims the camera at the scene first.
class PlainStepView : public BaseView {
public:
    explicit PlainStepView(GameObject* floorObject);
    void OnUnlock(bool isStart, int step) override;
    void OnUpgrade(int step) override { FreshLevel(step); }
    void FreshLevel(int step);

private:
    static void ApplyLevel(Transform* level, int step);
    ObjPtr<Transform> m_sceneLevel;
    ObjPtr<Transform> m_movieLevel;
};

// The world's bottom level ("L0": workers, curtain, director, camera crane) as the world view drives it.
class IStartView {
public:
    virtual ~IStartView() = default;
    virtual void SetData(WorldView* worldView, int worldID) = 0;
    virtual void ClearData() = 0;
    virtual void Update(float mul) = 0;
    // Runs the boat action (at once on every set so far).
    virtual void ShowBoat(std::function<void()> action) = 0;
    // Where the leading worker stands.
    virtual Vector3 GetManPos() const = 0;
};
