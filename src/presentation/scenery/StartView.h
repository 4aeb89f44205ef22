// StartView: a world's bottom level ("L0"): the workers and their actions, the curtain, the director, the
// ninja weapons.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/ObjPtr.h"
#include "presentation/BaseView.h"
#include "presentation/scenery/DirectorProxy.h"
#include "presentation/scenery/SceneryMarkers.h"

class AnimProxy;
class Animator;
class GameObject;
class MsgArg;
class NinjaEquipProxy;
class Transform;
class WorldView;

// Children of "L0": "Curtain" (dissolves once the Background floor opens), "Man" (each child a worker:
// its first animator, that animator's "SweatFX", the first "WindFX"), "Scene/Working/customer/role",
// "Director", "ExplosionFX", "Camera" (the crane, gone once the Wind floor opens); AnimProxy under
// "Man", ScaleProxy pieces and NinjaEquipProxy weapons anywhere under the level.
class StartView : public IStartView {
public:
    static constexpr float changeAnimtionTime = 5.0f;
    static constexpr float BOOST_SPEED = 2.0f;

    // Without an object, SetData finds the world view's "L0".
    explicit StartView(GameObject* bottomLevel = nullptr);
    ~StartView() override;
    StartView(const StartView&) = delete;
    StartView& operator=(const StartView&) = delete;

    void SetData(WorldView* worldView, int worldID) override;
    void ClearData() override;
    void Update(float mul) override;
    void ShowBoat(std::function<void()> action) override;
    Vector3 GetManPos() const override;
    // The world's floor opened: the curtain and the crane follow.
    void Fresh(int floorID);

    // Message handlers.
    void OnFloorUnlock(std::span<const MsgArg> o);
    void BoostAnim(std::span<const MsgArg> o);
    void Sweat(std::span<const MsgArg> o);
    void OnActionUnlock(std::span<const MsgArg> o);
    void OnNinjaEuipUnlock(std::span<const MsgArg> o);
    void ShowBombFX(std::span<const MsgArg> o);
    void OnAnimationFinish(std::span<const MsgArg> o);

    DirectorProxy* Director() { return m_director.get(); }
    bool HasFinish() const { return hasFinish; }
    float CurAnimTime() const { return curAnimTime; }
    const std::vector<ObjPtr<Animator>>& ManList() const { return manList; }

private:
    void Bind(GameObject* bottomLevel);
    void Register();
    void Unregister();
    void PlayAction(int n);
    void ShrinkScaleProxies();
    void ShowEquip(int step);

    ObjPtr<GameObject> go;
    WorldView* worldView = nullptr;
    int worldID = 0;
    ObjPtr<GameObject> curtain;
    ObjPtr<GameObject> cameraCrane;
    ObjPtr<GameObject> explosionFX;
    ObjPtr<Animator> roleAnim;
    std::vector<ObjPtr<Animator>> manList;
    std::vector<ObjPtr<GameObject>> sweatList;
    ObjPtr<GameObject> windFX;
    std::vector<ObjPtr<AnimProxy>> animProxies;
    std::vector<ObjPtr<GameObject>> scaleProxies;
    // Weapons by EquipType.
    std::array<std::vector<ObjPtr<NinjaEquipProxy>>, 5> equip;
    std::unique_ptr<DirectorProxy> m_director;
    float curAnimTime = 0.0f;
    bool hasFinish = false;
    bool m_registered = false;
};
