// The game's view camera: world and theatre set-ups, drag, pinch, glide, aims at targets, the upgrade view
// and taps.
#include "presentation/CameraMgr.h"

#include <cmath>

#include "economy/EconomyHooks.h"
#include "economy/WorldMgr.h"
#include "frame/CoDelegator.h"
#include "frame/GuideHooks.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "presentation/WorldViewHooks.h"

namespace {

// The critically damped spring of a smooth follow: no overshoot, arrives in about smoothTime.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * exp;
    Vector3 out = target + (change + temp) * exp;
    // Never past the target.
    const Vector3 toTarget = target - current;
    const Vector3 toOut = out - target;
    if (toTarget.x * toOut.x + toTarget.y * toOut.y + toTarget.z * toOut.z > 0.0f) {
        out = target;
        velocity = (out - target) / std::max(dt, 1e-6f);
    }
    return out;
}

float Dist3(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
float Dist2(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}
bool Recorded(Vector2 v) {
    return v.x * v.x + v.y * v.y >= 1e-10f;
}

std::uint32_t LayerBit(std::string_view name) {
    const int layer = LayerMask::NameToLayer(name);
    return layer < 0 ? 0u : (1u << layer);
}

Routine AimFinishDelay(float seconds, std::function<void()> finish) {
    co_await WaitForSeconds{seconds};
    finish();
}

} // namespace

CameraMgr::~CameraMgr() {
    ClearMsg();
}

int CameraMgr::SceneIndex() const {
    const int index = WorldMgr::Instance().GetCurWorldID();
    return index >= 0 && index < SceneCount ? index : 0;
}

void CameraMgr::Init() {
    m_rig.Attach();
    for (GameObject* v : {m_rig.MainCam(), m_rig.AimCam()}) {
        v->GetTransform()->SetParent(nullptr);
        DontDestroyOnLoad(v);
    }
    m_rig.MainLens().OrthographicSize = maxSize;
    m_rig.MainLens().NearClipPlane = -10.0f;
    m_rig.AimLens().OrthographicSize = maxSize;
    m_rig.AimLens().NearClipPlane = -10.0f;
    m_rig.AimCam()->SetActive(false);
    if (Camera* cam = Cam()) cam->SetOrthographic(true);
    // World-space canvases and the views' screen positions go through this camera.
    Canvas::SetScreenRay([](Vector2 screen, Vector3& origin, Vector3& direction) {
        Camera* cam = CameraMgr::Instance().Cam();
        return cam != nullptr && cam->ScreenPointToRay(screen, origin, direction);
    });
    Canvas::SetWorldToScreen([](Vector3 world, Vector2& screen) {
        Camera* cam = CameraMgr::Instance().Cam();
        if (cam == nullptr) return false;
        const Vector3 p = cam->WorldToScreenPoint(world);
        screen = {p.x, p.y};
        return true;
    });
    InitMsg();
}

void CameraMgr::InitMsg() {
    if (m_msgRegistered) return;
    m_msgRegistered = true;
    Send::RegisterMsg(SendType::ChangeScene, BroadcastCallBack::Bind<&CameraMgr::ChangeScene>(this));
    Send::RegisterMsg(SendType::WorldChange, BroadcastCallBack::Bind<&CameraMgr::WorldChange>(this));
}

void CameraMgr::ClearMsg() {
    if (!m_msgRegistered) return;
    m_msgRegistered = false;
    Send::UnregisterMsg(SendType::ChangeScene, BroadcastCallBack::Bind<&CameraMgr::ChangeScene>(this));
    Send::UnregisterMsg(SendType::WorldChange, BroadcastCallBack::Bind<&CameraMgr::WorldChange>(this));
}

float CameraMgr::MainOrthographicSize() const {
    return m_rig.MainLensConst().OrthographicSize;
}
void CameraMgr::SetMainOrthographicSize(float size) {
    m_rig.MainLens().OrthographicSize = size;
}
bool CameraMgr::HasAimReturnPending() const {
    return m_hasAimDelay && CoDelegator::IsRunning(coAimDelay);
}

void CameraMgr::ChangeScene(std::span<const MsgArg> o) {
    if (o.empty()) return;
    sceneType = o[0].As<SceneType>();
    Camera* cam = Cam();
    GameObject* main = MainCam();
    GameObject* aim = AimCam();
    if (cam == nullptr || main == nullptr || aim == nullptr) return;
    switch (sceneType) {
    case SceneType::World: {
        cam->SetOrthographic(true);
        worldID = SceneIndex();
        main->GetTransform()->SetParent(nullptr);
        main->GetTransform()->SetLocalPosition(StartPos[worldID]);
        main->GetTransform()->SetLocalEulerAngles({StartRot[worldID].x, StartRot[worldID].y, 0.0f});
        aim->GetTransform()->SetLocalEulerAngles(StartRot[worldID]);
        cam->SetClearFlags(Camera::ClearFlags::Skybox);
        cam->SetCullingMask((cam->CullingMask() | LayerBit("Scene")) & ~LayerBit("Movie"));
        m_rig.SetDefaultBlend(CameraRig::Blend::Cut, 0.0f);
        aim->SetActive(false);
        main->SetActive(true);
        m_rig.MainLens().OrthographicSize = maxSize;
        m_rig.MainLens().NearClipPlane = -10.0f;
        targetPos = StartPos[worldID];
        velocity = Vector3::Zero();
        isLock = false;
        break;
    }
    case SceneType::Movie:
        main->GetTransform()->SetParent(nullptr);
        main->GetTransform()->SetPosition(moviePos);
        main->GetTransform()->SetEulerAngles(movieRot);
        cam->SetClearFlags(Camera::ClearFlags::SolidColor);
        targetPos = moviePos;
        cam->SetCullingMask((cam->CullingMask() | LayerBit("Movie")) & ~LayerBit("Scene"));
        cam->SetOrthographic(false);
        m_rig.MainLens().OrthographicSize = maxSize;
        m_rig.MainLens().NearClipPlane = 0.1f;
        tween.Kill();
        canMove = false;
        m_rig.SetDefaultBlend(CameraRig::Blend::Cut, 0.0f);
        aim->SetActive(false);
        main->SetActive(true);
        velocity = Vector3::Zero();
        break;
    case SceneType::Shop:
        break;
    }
}

void CameraMgr::WorldChange(std::span<const MsgArg> o) {
    (void)o;
    StopAimDelay();
}

void CameraMgr::StopAimDelay() {
    if (m_hasAimDelay) CoDelegator::StopRoutine(coAimDelay);
    m_hasAimDelay = false;
    coAimDelay = RoutineHandle{};
}

void CameraMgr::ShowAim(Vector3 target) {
    m_rig.SetDefaultBlend(CameraRig::Blend::EaseIn, virChangeTime);
    MainCam()->SetActive(false);
    m_rig.AimLens().NearClipPlane = -10.0f;
    m_rig.AimLens().OrthographicSize = m_rig.MainLens().OrthographicSize;
    AimCam()->SetActive(true);
    AimCam()->GetTransform()->SetPosition(target + aimOffset[SceneIndex()]);
}

void CameraMgr::AimTarget(Vector3 target, std::function<void()> action, bool isfan) {
    (void)isfan;
    if (sceneType == SceneType::Movie || MainCam() == nullptr) {
        if (action) action();
        return;
    }
    ShowAim(target);
    StopAimDelay();
    coAimDelay = CoDelegator::StartRoutine(AimFinishDelay(aimTime, [this] {
        if (GameObject* aim = AimCam()) aim->SetActive(false);
        if (GameObject* main = MainCam()) main->SetActive(true);
        m_hasAimDelay = false;
        coAimDelay = RoutineHandle{};
    }));
    m_hasAimDelay = true;
    if (action) ToolMgr::Instance().DelayCallBack(std::move(action), virChangeTime);
}

void CameraMgr::UpgradeAim(Vector3 target) {
    if (MainCam() == nullptr) return;
    aimTween.Kill();
    StopAimDelay();
    if (AimCam()->ActiveSelf()) {
        aimTween = Tweens::Move(AimCam()->GetTransform(), target + aimOffset[SceneIndex()], 0.5f);
    } else {
        ShowAim(target);
    }
    // A release still pending from an earlier close must not unlock this view.
    ++m_lockGeneration;
    isLock = true;
}

void CameraMgr::UpgradeClose() {
    if (MainCam() == nullptr) return;
    const int generation = ++m_lockGeneration;
    ToolMgr::Instance().DelayCallBack(
        [this, generation] {
            if (generation == m_lockGeneration) isLock = false;
        },
        0.1f);
    AimCam()->SetActive(false);
    MainCam()->SetActive(true);
    m_hasAimDelay = false;
    coAimDelay = RoutineHandle{};
    m_rig.MainLens().OrthographicSize = defSize;
    targetPos = MainCam()->GetTransform()->Position();
    velocity = Vector3::Zero();
}

Vector3 CameraMgr::GetUIRot() const {
    return {StartRot[worldID].x, StartRot[worldID].y, 0.0f};
}

bool CameraMgr::IsPointerOverUI() {
    return EventSystem::IsPointerOverUI(Input::PointerPosition());
}

Transform* CameraMgr::Raycast(Vector2 screen) {
    Camera* cam = Cam();
    if (cam == nullptr) return nullptr;
    const std::optional<Ray> ray = Physics::ScreenPointToRay(*cam, screen);
    if (!ray) return nullptr;
    const std::optional<RaycastHit> hit = Physics::Raycast(*ray);
    return hit ? hit->GetTransform() : nullptr;
}

void CameraMgr::Glide(float dt) {
    GameObject* main = MainCam();
    if (main == nullptr) return;
    Transform* t = main->GetTransform();
    t->SetPosition(SmoothDamp(t->Position(), targetPos, velocity, smoothTime, dt));
}

void CameraMgr::Pinch(float dt) {
    if (Input::TouchCount() < 2 || IsPointerOverUI()) return;
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) {
        oldPos1 = oldPos2 = Vector2::Zero();
        return;
    }
    if (Dist2(t0.position, oldPos1) <= touchOffset && Dist2(t1.position, oldPos2) <= touchOffset) return;
    if (Recorded(oldPos1) && Recorded(oldPos2)) {
        const bool spreading = Dist2(t0.position, t1.position) > Dist2(oldPos1, oldPos2);
        float& size = m_rig.MainLens().OrthographicSize;
        // No clamp afterwards: the size may pass a limit by one step, as players are used to.
        if (spreading) {
            if (size > minSize) size -= changeSpeed * dt;
        } else {
            if (size < maxSize) size += changeSpeed * dt;
        }
        if (GuideHooks::IsState(GuideState::Scale)) GuideHooks::ChangeGuideState(GuideState::Finish);
    }
    oldPos1 = t0.position;
    oldPos2 = t1.position;
}

void CameraMgr::Update() {
    if (isLock || WorldMgr::Instance().curSceneType != SceneType::World || sceneType != SceneType::World)
        return;
    const float dt = Time::DeltaTime();
    Pinch(dt);
    Glide(dt);
}

void CameraMgr::Move(Vector2 p) {
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    const float h = static_cast<float>(std::max(1, Screen::Height()));
    const float dx = -(p.x - startPos.x) / w * 5.0f;
    const float dy = -(p.y - startPos.y) / h * 5.0f;
    if (sceneType == SceneType::Movie) {
        targetPos.x = Mathf::Clamp(lastPos.x + dx, minMovieX, maxMovieX);
        return;
    }
    const Vector3 home = StartPos[worldID];
    targetPos.y = Mathf::Clamp(lastPos.y + dy, home.y - minY, home.y + maxY);
    const float x = Mathf::Clamp(lastPos.x + dx, home.x - minX, home.x + maxX);
    targetPos.x = x;
    Vector3 r = MainCam() != nullptr ? MainCam()->GetTransform()->Right() : Vector3::Right();
    const float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    const float rz = len > 1e-5f ? r.z / len : 0.0f;
    targetPos.z = lastPos.z + rz * (x - lastPos.x);
}

void CameraMgr::LateUpdate() {
    const Vector2 pointer = Input::PointerPosition();
    const Vector3 pointer3{pointer.x, pointer.y, 0.0f};
    if (sceneType == SceneType::Movie) {
        if (Input::PointerPressedThisFrame()) {
            startPos = pointer3;
            lastPos = targetPos;
            canMove = !IsPointerOverUI();
        }
        if (Input::PointerHeld() && canMove) Move(pointer);
        Glide(Time::DeltaTime());
        return;
    }
    if (sceneType != SceneType::World) return;
    if (isLock) {
        if (Input::PointerPressedThisFrame() && !IsPointerOverUI()) {
            preHit = nullptr;
            startPos = pointer3;
            Transform* hit = Raycast(pointer);
            GameObject* clicked = hit != nullptr ? hit->GetGameObject() : nullptr;
            if (clicked == nullptr && Cam() != nullptr) clicked = Cam()->GetGameObject();
            Send::SendMsg(SendType::OnClickObj, {clicked});
        }
        return;
    }
    GameObject* main = MainCam();
    if (main == nullptr || !main->ActiveSelf()) return;
    if (Input::PointerPressedThisFrame()) {
        startPos = pointer3;
        lastPos = targetPos;
        canMove = !IsPointerOverUI();
        preHit = nullptr;
        if (canMove) {
            preHit = Raycast(pointer);
            Send::SendMsg(SendType::ShowTapFX, {pointer3});
            Send::SendMsg(SendType::Sweat, {true});
        }
    }
    if (Input::PointerHeld() && canMove && Dist3(pointer3, startPos) > moveOffset) Move(pointer);
    if (Input::PointerReleasedThisFrame()) {
        Transform* pressed = preHit.Get();
        const bool overUI = IsPointerOverUI();
        if (Dist3(pointer3, startPos) < moveOffset && !overUI) {
            Transform* hit = Raycast(pointer);
            if (hit != nullptr && hit == pressed) {
                const std::string& name = hit->GetGameObject()->Name();
                if (name != "btnShow" && name != "btnUnlock")
                    Send::SendMsg(SendType::OnClickObj, {hit->GetGameObject()});
            }
        }
        if (!overUI) {
            Transform* hit = Raycast(pointer);
            if (hit != nullptr && hit == pressed && hit->GetGameObject()->CompareTag("Director") &&
                WorldViewHooks::openFlyReward)
                WorldViewHooks::openFlyReward("DoubleIncome");
        }
    }
}
