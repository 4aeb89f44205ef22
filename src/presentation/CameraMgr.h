// The game's view camera: world and theatre set-ups, drag, pinch, glide, aims at targets, the upgrade view
// and taps.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "frame/GameEnums.h"
#include "frame/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraRig.h"

class Camera;
class GameObject;
class MsgArg;
class RectTransform;
class Transform;

class CameraMgr : public Singleton<CameraMgr> {
public:
    static constexpr int SceneCount = 5;
    // Home of the free view per world theme, its rotation and the offset of an aim from its target.
    static constexpr std::array<Vector3, SceneCount> StartPos = {{{-39.56f, 2.161f, -3.488f},
                                                                  {22.726f, 3.091f, -3.793f},
                                                                  {-41.01f, 3.17f, -6.07f},
                                                                  {22.726f, 3.091f, -3.793f},
                                                                  {-41.3f, 3.17f, -5.87f}}};
    static constexpr std::array<Vector3, SceneCount> StartRot = {{{29.351f, 35.0f, 0.0f},
                                                                  {29.351f, 35.0f, 0.0f},
                                                                  {29.351f, 35.0f, 0.0f},
                                                                  {29.351f, 35.0f, 0.0f},
                                                                  {29.351f, 35.0f, 0.0f}}};
    static constexpr std::array<Vector3, SceneCount> aimOffset = {{{-1.65f, 1.91f, -2.5f},
                                                                   {-1.65f, 1.41f, -2.5f},
                                                                   {-1.65f, 1.91f, -2.5f},
                                                                   {-1.65f, 1.41f, -2.5f},
                                                                   {-1.65f, 1.91f, -2.5f}}};

    ~CameraMgr();

    void Init();
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }

    // Message handlers.
    void ChangeScene(std::span<const MsgArg> o);
    void WorldChange(std::span<const MsgArg> o);

    // Shows a world position for aimTime seconds; the action runs when the blend arrives (at once in
    // the theatre). isfan is accepted and has no effect.
    void AimTarget(Vector3 target, std::function<void()> action = {}, bool isfan = false);
    void UpgradeAim(Vector3 target);
    // The same, placing the view so that the open panel lies whole between the screen's bars.
    void UpgradeAim(Vector3 target, const RectTransform* panel);
    void UpgradeClose();
    Vector3 GetUIRot() const;
    void SetCenter(Transform* c) { (void)c; }

    // Per-frame step (zoom and glide) and the late step (drag and taps), both on the frame time.
    void Update();
    void LateUpdate();

    // What the views, the tests and the screenshots read.
    bool IsLock() const { return isLock; }
    SceneType GetSceneType() const { return sceneType; }
    Vector3 TargetPos() const { return targetPos; }
    void SetTargetPos(Vector3 p) { targetPos = p; }
    Camera* Cam() const { return m_rig.Cam(); }
    GameObject* MainCam() const { return m_rig.MainCam(); }
    GameObject* AimCam() const { return m_rig.AimCam(); }
    CameraRig& Rig() { return m_rig; }
    float MainOrthographicSize() const;
    void SetMainOrthographicSize(float size);
    bool HasAimReturnPending() const;

    // The screen's own bars at its top and bottom: the world is looked at in the band between them, so
    // drags reach every floor's buttons and an open panel is placed there. Inactive ones are left out.
    void SetScreenBars(const std::vector<RectTransform*>& top, const std::vector<RectTransform*>& bottom);
    // The free band [bottom, top] in screen pixels (y from the bottom edge).
    void FreeBand(float& bottom, float& top) const;
    // How far the free view may be dragged, at the current zoom and across: the authored margins around
    // home, widened so that every world-space button of the current world comes whole into the band.
    struct PanRange {
        float minX, maxX, minY, maxY;
    };
    PanRange WorldPanRange(float atX) const;

    // Seconds of the blend to a target, and of a whole look at it (what the economy waits before an
    // unlock's interstitial).
    float virChangeTime = 0.5f;
    float aimTime = 1.5f;
    float smoothTime = 0.2f;
    float changeSpeed = 10.0f;
    float touchOffset = 2.0f;
    float moveOffset = 10.0f;
    float minX = 1.0f, maxX = 2.0f;
    float minY = 0.7f, maxY = 1.0f;
    float minMovieX = -1.72f, maxMovieX = 1.36f;
    float minSize = 1.5f, maxSize = 3.0f;
    float defSize = 2.4f;
    Vector3 moviePos{-0.04f, 5.38f, -6.25f};
    Vector3 movieRot{45.0f, 0.0f, 0.0f};

private:
    friend class Singleton<CameraMgr>;
    CameraMgr() = default;

    void Glide(float dt);
    void Pinch(float dt);
    void Move(Vector2 p);
    void ShowAim(Vector3 target);
    void StopAimDelay();
    Transform* Raycast(Vector2 screen);
    static bool IsPointerOverUI();
    int SceneIndex() const;

    CameraRig m_rig;
    SceneType sceneType = SceneType::World;
    Vector3 startPos;
    Vector3 lastPos;
    Vector3 targetPos;
    Vector3 velocity;
    bool canMove = false;
    bool isLock = false;
    int worldID = 0;
    TweenRef aimTween;
    TweenRef tween;
    RoutineHandle coAimDelay{};
    bool m_hasAimDelay = false;
    ObjPtr<Transform> preHit;
    Vector2 oldPos1;
    Vector2 oldPos2;
    // Where the aim camera shows `target` with `panel` whole between the bars.
    Vector3 UpgradeAimPos(Vector3 target, const RectTransform* panel) const;
    std::vector<ObjPtr<RectTransform>> m_topBars;
    std::vector<ObjPtr<RectTransform>> m_bottomBars;
    // Bumped by every UpgradeClose, so a release scheduled by an earlier close cannot unlock a later view.
    int m_lockGeneration = 0;
    bool m_msgRegistered = false;
};
