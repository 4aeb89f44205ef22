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
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewHooks.h"
#include "presentation/WorldViewMgr.h"

namespace {

// The critically damped spring of a smooth follow: no overshoot, arrives in about smoothTime.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
    // The floor on the time keeps the division below finite.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial stands in for e to the power -x. With dt = 0 it is 1, and both position and
    // velocity come out unchanged.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * exp;
    Vector3 out = target + (change + temp) * exp;
    // Never past the target.
    const Vector3 toTarget = target - current;
    const Vector3 toOut = out - target;
    // A positive dot product means the step went beyond the target as seen from the start. The
    // result then snaps to the target, and the velocity becomes zero because `out` and `target`
    // are equal by then.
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
    // A zero vector means "no finger position stored", which is how Pinch resets its two old
    // positions.
    return v.x * v.x + v.y * v.y >= 1e-10f;
}

std::uint32_t LayerBit(std::string_view name) {
    const int layer = LayerMask::NameToLayer(name);
    // An unknown layer name gives an empty mask, so adding or removing it in ChangeScene leaves
    // the culling mask as it was.
    return layer < 0 ? 0u : (1u << layer);
}

// Pixels between a button and the edge of the free band, so that "in view" means whole and clear.
constexpr float kBandMargin = 6.0f;

// The screen box of a set of world points as the camera would see them from `offset` further on (an
// orthographic or perspective view seen from elsewhere is the same view of the points moved back).
bool ScreenBox(const Camera& cam, const std::vector<Vector3>& points, Vector3 offset, Rect& box) {
    // Without points the box is left untouched, so callers must test the result before using it.
    if (points.empty()) return false;
    Vector2 lo{0.0f, 0.0f};
    Vector2 hi{0.0f, 0.0f};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3 s = cam.WorldToScreenPoint(points[i] - offset);
        // The first point sets both corners. Starting from the zeros above would stretch the box
        // to the screen's origin.
        lo = i == 0 ? Vector2{s.x, s.y} : Vector2{std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = i == 0 ? Vector2{s.x, s.y} : Vector2{std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    box = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

void AddCorners(const RectTransform* rt, std::vector<Vector3>& points) {
    if (rt == nullptr) return;
    std::array<Vector3, 4> corners;
    rt->GetWorldCorners(corners);
    points.insert(points.end(), corners.begin(), corners.end());
}

// Widens [lo, hi], the range of a camera coordinate now at `now`, just enough that a box of the screen
// [boxLo, boxHi], which moves by -k pixels per unit of the coordinate, can be seen whole in [bandLo,
// bandHi]; or, when the box is larger than the band, each of its two ends.
void Widen(float now, float boxLo, float boxHi, float bandLo, float bandHi, float k, float& lo, float& hi) {
    // A coordinate that hardly moves the picture, or moves it the other way, cannot bring the box
    // into view, so the range stays.
    if (k <= 1e-3f) return;
    const float showHigh = now + (boxHi - bandHi) / k; // from here up, the box's upper edge is in the band
    const float showLow = now + (boxLo - bandLo) / k;  // up to here, its lower edge is
    // The box fits the band. With now 0, a box of 900 to 1100, a band of 0 to 1000 and k 100,
    // showHigh is 1 and showLow 9, so a range of -0.5 to 0.5 grows to -0.5 to 1.
    if (showHigh <= showLow) {
        if (hi < showHigh)
            hi = showHigh;
        else if (lo > showLow)
            lo = showLow;
    } else {
        // The box is larger than the band. A box of -200 to 1300 in the same band gives showLow -2
        // and showHigh 3, and the range must take in both so that either end can be reached.
        lo = std::min(lo, showLow);
        hi = std::max(hi, showHigh);
    }
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the wait. A
// reference to the caller's lambda would dangle.
Routine AimFinishDelay(float seconds, std::function<void()> finish) {
    co_await WaitForSeconds{seconds};
    finish();
}

} // namespace

CameraMgr::~CameraMgr() {
    // The callbacks are bound to this object and must not outlive it.
    ClearMsg();
}

int CameraMgr::SceneIndex() const {
    const int index = WorldMgr::Instance().GetCurWorldID();
    // An index outside the per-scene arrays falls back to 0, so StartPos, StartRot and aimOffset
    // can be indexed with the result unchecked.
    return index >= 0 && index < SceneCount ? index : 0;
}

void CameraMgr::Init() {
    // The rig is attached before its cameras and lenses are touched below.
    m_rig.Attach();
    for (GameObject* v : {m_rig.MainCam(), m_rig.AimCam()}) {
        v->GetTransform()->SetParent(nullptr);
        DontDestroyOnLoad(v);
    }
    m_rig.MainLens().OrthographicSize = maxSize;
    m_rig.MainLens().NearClipPlane = -10.0f;
    m_rig.AimLens().OrthographicSize = maxSize;
    m_rig.AimLens().NearClipPlane = -10.0f;
    // The aim camera stays off until ShowAim swaps it in, so the free view is the one in use.
    m_rig.AimCam()->SetActive(false);
    if (Camera* cam = Cam()) cam->SetOrthographic(true);
    // World-space canvases and the views' screen positions go through this camera.
    Canvas::SetScreenRay([](Vector2 screen, Vector3& origin, Vector3& direction) {
        // The camera is looked up at each call instead of being captured, so the canvas holds no
        // pointer to a camera that has since gone.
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
    // The flag makes repeated calls harmless and pairs each registration with one removal in
    // ClearMsg.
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
    // The flag alone is not enough: a routine that ended some other way leaves it set, so the
    // handle is asked as well.
    return m_hasAimDelay && CoDelegator::IsRunning(coAimDelay);
}

void CameraMgr::ChangeScene(std::span<const MsgArg> o) {
    if (o.empty()) return;
    // The new scene type is stored even if a camera is missing and the set-up below is skipped, so
    // input and aims follow it from here on.
    sceneType = o[0].As<SceneType>();
    Camera* cam = Cam();
    GameObject* main = MainCam();
    GameObject* aim = AimCam();
    if (cam == nullptr || main == nullptr || aim == nullptr) return;
    switch (sceneType) {
    case SceneType::World: {
        cam->SetOrthographic(true);
        // The index is kept, and WorldPanRange and GetUIRot work from this copy until the next
        // change to the world scene.
        worldID = SceneIndex();
        main->GetTransform()->SetParent(nullptr);
        main->GetTransform()->SetLocalPosition(StartPos[worldID]);
        main->GetTransform()->SetLocalEulerAngles({StartRot[worldID].x, StartRot[worldID].y, 0.0f});
        aim->GetTransform()->SetLocalEulerAngles(StartRot[worldID]);
        cam->SetClearFlags(Camera::ClearFlags::Skybox);
        // Only the two scene layers are swapped; the other bits of the mask keep their state. The
        // Movie case does the reverse.
        cam->SetCullingMask((cam->CullingMask() | LayerBit("Scene")) & ~LayerBit("Movie"));
        // A cut makes the change of view immediate. ShowAim sets its own eased blend before each
        // aim, so this does not affect later aims.
        m_rig.SetDefaultBlend(CameraRig::Blend::Cut, 0.0f);
        aim->SetActive(false);
        main->SetActive(true);
        m_rig.MainLens().OrthographicSize = maxSize;
        m_rig.MainLens().NearClipPlane = -10.0f;
        // The glide target moves together with the camera. Left at its old value, it would make
        // Glide pull the camera away from the start position.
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
        // The theatre uses a perspective view, which needs a near plane in front of the camera,
        // unlike the -10 of the orthographic world view.
        m_rig.MainLens().NearClipPlane = 0.1f;
        tween.Kill();
        // A pointer already held on entering cannot drag the theatre; LateUpdate allows movement
        // again at a new press.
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
    // Stopping the routine skips its finish, which would have switched back to the main camera.
    // That switch is then left to whatever follows, such as the new routine in AimTarget or
    // UpgradeClose.
    if (m_hasAimDelay) CoDelegator::StopRoutine(coAimDelay);
    m_hasAimDelay = false;
    coAimDelay = RoutineHandle{};
}

void CameraMgr::ShowAim(Vector3 target) {
    // The blend is chosen before the cameras are swapped, so that the swap itself eases over
    // virChangeTime. The cameras are used unchecked here; both callers test MainCam() first.
    m_rig.SetDefaultBlend(CameraRig::Blend::EaseIn, virChangeTime);
    MainCam()->SetActive(false);
    m_rig.AimLens().NearClipPlane = -10.0f;
    // The aim takes over the player's current zoom, so the move to the target does not change the
    // scale.
    m_rig.AimLens().OrthographicSize = m_rig.MainLens().OrthographicSize;
    AimCam()->SetActive(true);
    AimCam()->GetTransform()->SetPosition(target + aimOffset[SceneIndex()]);
}

void CameraMgr::AimTarget(Vector3 target, std::function<void()> action, bool isfan) {
    (void)isfan;
    if (sceneType == SceneType::Movie || MainCam() == nullptr) {
        // Where no aim is possible the action runs at once, inside this call, so a caller must be
        // ready for it before AimTarget returns.
        if (action) action();
        return;
    }
    ShowAim(target);
    // The return of an earlier aim is cancelled, or its timer would end this new aim too soon.
    StopAimDelay();
    coAimDelay = CoDelegator::StartRoutine(AimFinishDelay(aimTime, [this] {
        if (GameObject* aim = AimCam()) aim->SetActive(false);
        if (GameObject* main = MainCam()) main->SetActive(true);
        m_hasAimDelay = false;
        coAimDelay = RoutineHandle{};
    }));
    m_hasAimDelay = true;
    // The action waits for the blend to the target, not for the end of the aim. No handle is kept,
    // so a later aim or a world change does not cancel it, and the action must check for itself
    // that its owner still exists.
    if (action) ToolMgr::Instance().DelayCallBack(std::move(action), virChangeTime);
}

void CameraMgr::UpgradeAim(Vector3 target) {
    UpgradeAim(target, nullptr);
}

void CameraMgr::UpgradeAim(Vector3 target, const RectTransform* panel) {
    if (MainCam() == nullptr) return;
    // A slide still running from an earlier call would fight the new one over the same transform.
    aimTween.Kill();
    StopAimDelay();
    // This comes before ShowAim, because UpgradeAimPos picks the lens to measure with by whether
    // the aim camera is already active.
    const Vector3 at = UpgradeAimPos(target, panel);
    if (AimCam()->ActiveSelf()) {
        // With the aim already open, moving to another floor slides there in half a second.
        // Otherwise ShowAim opens the aim at the plain offset and the position is corrected
        // straight after. No return timer is started: the view stays until UpgradeClose.
        aimTween = Tweens::Move(AimCam()->GetTransform(), at, 0.5f);
    } else {
        ShowAim(target);
        AimCam()->GetTransform()->SetPosition(at);
    }
    // A release still pending from an earlier close must not unlock this view.
    ++m_lockGeneration;
    isLock = true;
}

void CameraMgr::UpgradeClose() {
    if (MainCam() == nullptr) return;
    // Each open and close takes a new number. If a close takes 5 and a new open takes 6 within the
    // 0.1 seconds, the callback finds 5 against 6 and leaves the lock alone.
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
    // The free view comes back at the default zoom, whatever the zoom was before the upgrade view
    // opened.
    m_rig.MainLens().OrthographicSize = defSize;
    // The glide target is set to where the camera stands, so Glide has no distance left to cover
    // once the lock is released.
    targetPos = MainCam()->GetTransform()->Position();
    velocity = Vector3::Zero();
}

Vector3 CameraMgr::UpgradeAimPos(Vector3 target, const RectTransform* panel) const {
    const Vector3 at = target + aimOffset[SceneIndex()];
    Camera* cam = Cam();
    if (panel == nullptr || cam == nullptr) return at;
    std::vector<Vector3> points;
    AddCorners(panel, points);
    Rect box;
    // The aim looks along the free view's rotation with its lens, so the real camera, moved to `at`,
    // sees what the aim will.
    const Vector3 from = cam->GetTransform()->Position();
    // Without corners to measure there is nothing to correct, and the plain offset position
    // stands.
    if (!ScreenBox(*cam, points, at - from, box)) return at;
    // The real camera may still have another zoom than the aim's lens: an orthographic picture scales
    // about the screen's centre.
    // (A new aim takes the free view's zoom.)
    const bool aiming = AimCam() != nullptr && AimCam()->ActiveSelf();
    const float aimSize =
        aiming ? m_rig.AimLensConst().OrthographicSize : m_rig.MainLensConst().OrthographicSize;
    if (cam->Orthographic() && aimSize > 1e-4f && cam->OrthographicSize() > 1e-4f) {
        // With a camera size of 6 and an aim size of 3, k is 2: the aim shows everything twice as
        // large, so the box's distance from the screen's centre and its size both double.
        const float k = cam->OrthographicSize() / aimSize;
        const float cx = static_cast<float>(Screen::Width()) * 0.5f;
        const float cy = static_cast<float>(Screen::Height()) * 0.5f;
        box = Rect{cx + (box.x - cx) * k, cy + (box.y - cy) * k, box.width * k, box.height * k};
    }
    float bandLo = 0.0f;
    float bandHi = 0.0f;
    FreeBand(bandLo, bandHi);
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    // Pixels the panel must move, right and up: centred when it is larger than the room it has.
    const auto shift = [](float lo, float hi, float roomLo, float roomHi) {
        // A panel from -40 to 300 in a room that starts at 6 must move 46 pixels; one that already
        // fits gets 0.
        if (hi - lo > roomHi - roomLo) return (roomLo + roomHi) * 0.5f - (lo + hi) * 0.5f;
        if (lo < roomLo) return roomLo - lo;
        if (hi > roomHi) return roomHi - hi;
        return 0.0f;
    };
    const float dx = shift(box.x, box.XMax(), kBandMargin, w - kBandMargin);
    const float dy = shift(box.y, box.YMax(), bandLo + kBandMargin, bandHi - kBandMargin);
    if (dx == 0.0f && dy == 0.0f) return at;
    // A camera moved along its right (up) direction moves the picture the other way.
    const Transform* t = cam->GetTransform();
    const Vector3 right = t->Right();
    const Vector3 up = t->Up();
    const Vector3 s0 = cam->WorldToScreenPoint(at);
    // The two measurements below are made with the real camera, so they are brought to the aim's
    // scale by the same factor as the box.
    const float zoom = cam->Orthographic() && aimSize > 1e-4f ? cam->OrthographicSize() / aimSize : 1.0f;
    const float pxRight = (cam->WorldToScreenPoint(at + right).x - s0.x) * zoom;
    const float pxUp = (cam->WorldToScreenPoint(at + up).y - s0.y) * zoom;
    Vector3 out = at;
    // Moving the picture 46 pixels right at 100 pixels per unit takes the camera 0.46 units left.
    // An axis with almost no effect on the screen is skipped, which also avoids dividing by zero.
    if (std::fabs(pxRight) > 1e-3f) out = out - right * (dx / pxRight);
    if (std::fabs(pxUp) > 1e-3f) out = out - up * (dy / pxUp);
    return out;
}

void CameraMgr::SetScreenBars(const std::vector<RectTransform*>& top,
                              const std::vector<RectTransform*>& bottom) {
    // Each call replaces both lists. The bars are held through ObjPtr, and FreeBand skips those
    // that give null.
    m_topBars.assign(top.begin(), top.end());
    m_bottomBars.assign(bottom.begin(), bottom.end());
}

void CameraMgr::FreeBand(float& bottom, float& top) const {
    bottom = 0.0f;
    top = static_cast<float>(Screen::Height());
    Rect r;
    for (const ObjPtr<RectTransform>& bar : m_topBars) {
        const RectTransform* rt = bar.Get();
        // Hidden bars take no room. Screen y grows upward, so a top bar limits the band by its
        // lower edge and a bottom bar by its upper edge: on a screen 1920 high, bars from 1800 up
        // and up to 200 leave 200 to 1800.
        if (rt != nullptr && rt->GetGameObject()->ActiveInHierarchy() && UIGeometry::ScreenBounds(rt, r))
            top = std::min(top, r.y);
    }
    for (const ObjPtr<RectTransform>& bar : m_bottomBars) {
        const RectTransform* rt = bar.Get();
        if (rt != nullptr && rt->GetGameObject()->ActiveInHierarchy() && UIGeometry::ScreenBounds(rt, r))
            bottom = std::max(bottom, r.YMax());
    }
}

CameraMgr::PanRange CameraMgr::WorldPanRange(float atX) const {
    const Vector3 home = StartPos[worldID];
    // The fixed limits around the world's start position are the least range there is. The steps
    // below can widen it but do not narrow it, and it is returned as it is when the view cannot be
    // measured.
    PanRange range{home.x - minX, home.x + maxX, home.y - minY, home.y + maxY};
    Camera* cam = Cam();
    WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
    if (cam == nullptr || view == nullptr || MainCam() == nullptr) return range;
    std::vector<const RectTransform*> rects;
    view->ReachRects(rects);
    std::vector<Vector3> points;
    for (const RectTransform* rt : rects)
        AddCorners(rt, points);
    // The picture as the camera sees it now, and how it moves per unit of a drag along x (which slides
    // along the camera's right) and along y.
    const Vector3 now = cam->GetTransform()->Position();
    Rect box;
    if (!ScreenBox(*cam, points, Vector3::Zero(), box)) return range;
    const Vector3 r = MainCam()->GetTransform()->Right();
    const float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // One unit of drag changes x by 1 and z by this share, the same slope Move uses for
    // targetPos.z. The two must stay in step, or the range would be worked out for a path the
    // camera does not take.
    const Vector3 alongX{1.0f, 0.0f, len > 1e-5f ? r.z / len : 0.0f};
    const Vector3 s0 = cam->WorldToScreenPoint(points[0]);
    // Moving a point back by one unit shows it as the camera would see it one unit further on, so
    // the differences below are pixels per unit of camera movement.
    const Vector3 sx = cam->WorldToScreenPoint(points[0] - alongX);
    const Vector3 sy = cam->WorldToScreenPoint(points[0] - Vector3{0.0f, 1.0f, 0.0f});
    const float kx = s0.x - sx.x;
    const float kxUp = s0.y - sx.y;
    const float ky = s0.y - sy.y;
    float bandLo = 0.0f;
    float bandHi = 0.0f;
    FreeBand(bandLo, bandHi);
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    Widen(now.x, box.x, box.XMax(), kBandMargin, w - kBandMargin, kx, range.minX, range.maxX);
    // At x = atX the picture has also moved a little up or down.
    const float rise = -(atX - now.x) * kxUp;
    // With atX 2 units beyond the present x and kxUp 3, the picture has sunk by 6 pixels, so the
    // box is shifted by -6 before the y range is widened.
    Widen(now.y, box.y + rise, box.YMax() + rise, bandLo + kBandMargin, bandHi - kBandMargin, ky, range.minY,
          range.maxY);
    return range;
}

Vector3 CameraMgr::GetUIRot() const {
    // The same tilt and turn that ChangeScene gives the free view, with the roll left at zero.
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
    // Null covers no camera, no ray and no hit alike, so callers comparing two results must also
    // test for null, or two misses would count as the same object.
    return hit ? hit->GetTransform() : nullptr;
}

void CameraMgr::Glide(float dt) {
    GameObject* main = MainCam();
    if (main == nullptr) return;
    Transform* t = main->GetTransform();
    // Drags change targetPos and leave the camera's position alone; this step closes the gap,
    // carrying `velocity` over from frame to frame.
    t->SetPosition(SmoothDamp(t->Position(), targetPos, velocity, smoothTime, dt));
}

void CameraMgr::Pinch(float dt) {
    if (Input::TouchCount() < 2 || IsPointerOverUI()) return;
    const Touch t0 = Input::GetTouch(0);
    const Touch t1 = Input::GetTouch(1);
    if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) {
        // When both fingers rest, the stored positions are dropped, so the next movement starts a
        // new comparison.
        oldPos1 = oldPos2 = Vector2::Zero();
        return;
    }
    // Small movements return without storing, so a slow pinch adds up against the old positions
    // until it passes the threshold.
    if (Dist2(t0.position, oldPos1) <= touchOffset && Dist2(t1.position, oldPos2) <= touchOffset) return;
    // The first movement after a reset has nothing to compare with and just stores the positions.
    // After that the direction of the pinch sets the sign, while the amount depends on time and
    // not on finger speed.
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
    // A locked view must stay where it is. The theatre is left out as well, because LateUpdate
    // glides it there.
    if (isLock || WorldMgr::Instance().curSceneType != SceneType::World || sceneType != SceneType::World)
        return;
    const float dt = Time::DeltaTime();
    Pinch(dt);
    Glide(dt);
}

void CameraMgr::Move(Vector2 p) {
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    const float h = static_cast<float>(std::max(1, Screen::Height()));
    // A drag across the whole screen is worth 5 units, against the finger so that the scene
    // follows it: 270 pixels right on a width of 1080 gives -1.25. Offsets count from the press,
    // with lastPos as the base, so nothing accumulates between frames.
    const float dx = -(p.x - startPos.x) / w * 5.0f;
    const float dy = -(p.y - startPos.y) / h * 5.0f;
    if (sceneType == SceneType::Movie) {
        targetPos.x = Mathf::Clamp(lastPos.x + dx, minMovieX, maxMovieX);
        return;
    }
    // The x limits come first. The y limits depend on x, because sliding along the camera's right
    // can also shift the picture vertically, so the range is asked for again at the clamped x.
    const PanRange across = WorldPanRange(lastPos.x);
    const float x = Mathf::Clamp(lastPos.x + dx, across.minX, across.maxX);
    const PanRange range = WorldPanRange(x);
    targetPos.y = Mathf::Clamp(lastPos.y + dy, range.minY, range.maxY);
    targetPos.x = x;
    Vector3 r = MainCam() != nullptr ? MainCam()->GetTransform()->Right() : Vector3::Right();
    const float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    const float rz = len > 1e-5f ? r.z / len : 0.0f;
    // The depth follows the clamped x and not the raw drag, so it stops together with x at a
    // limit.
    targetPos.z = lastPos.z + rz * (x - lastPos.x);
}

void CameraMgr::LateUpdate() {
    const Vector2 pointer = Input::PointerPosition();
    const Vector3 pointer3{pointer.x, pointer.y, 0.0f};
    if (sceneType == SceneType::Movie) {
        if (Input::PointerPressedThisFrame()) {
            startPos = pointer3;
            lastPos = targetPos;
            // A press that begins on the UI blocks dragging until the next press, even if the
            // pointer leaves the UI while held.
            canMove = !IsPointerOverUI();
        }
        if (Input::PointerHeld() && canMove) Move(pointer);
        // Update returns early outside the world scene, so the theatre's glide has to run here.
        Glide(Time::DeltaTime());
        return;
    }
    if (sceneType != SceneType::World) return;
    if (isLock) {
        if (Input::PointerPressedThisFrame() && !IsPointerOverUI()) {
            // Forgetting the pressed object keeps a release that comes after the unlock from being
            // taken as a click on something pressed earlier.
            preHit = nullptr;
            startPos = pointer3;
            Transform* hit = Raycast(pointer);
            GameObject* clicked = hit != nullptr ? hit->GetGameObject() : nullptr;
            // A press on nothing is still reported, with the camera's own object in place of a
            // hit, so listeners also hear of presses beside everything.
            if (clicked == nullptr && Cam() != nullptr) clicked = Cam()->GetGameObject();
            Send::SendMsg(SendType::OnClickObj, {clicked});
        }
        return;
    }
    GameObject* main = MainCam();
    // During an aim the main camera is off, and free-view dragging and taps are ignored.
    if (main == nullptr || !main->ActiveSelf()) return;
    if (Input::PointerPressedThisFrame()) {
        startPos = pointer3;
        // The drag starts from the glide's destination, not from where the camera is now, so a new
        // drag during a glide does not lose the rest of the earlier movement.
        lastPos = targetPos;
        canMove = !IsPointerOverUI();
        preHit = nullptr;
        if (canMove) {
            // The object under the press is remembered, and the release must land on the same one
            // to count.
            preHit = Raycast(pointer);
            Send::SendMsg(SendType::ShowTapFX, {pointer3});
            Send::SendMsg(SendType::Sweat, {true});
        }
    }
    if (Input::PointerHeld() && canMove && Dist3(pointer3, startPos) > moveOffset) Move(pointer);
    if (Input::PointerReleasedThisFrame()) {
        Transform* pressed = preHit.Get();
        const bool overUI = IsPointerOverUI();
        // A tap is a release less than moveOffset from its press and clear of the UI. Further
        // movement was a drag and sends no click.
        if (Dist3(pointer3, startPos) < moveOffset && !overUI) {
            Transform* hit = Raycast(pointer);
            if (hit != nullptr && hit == pressed) {
                const std::string& name = hit->GetGameObject()->Name();
                // Objects with these two names send no OnClickObj from here.
                if (name != "btnShow" && name != "btnUnlock")
                    Send::SendMsg(SendType::OnClickObj, {hit->GetGameObject()});
            }
        }
        if (!overUI) {
            Transform* hit = Raycast(pointer);
            // There is no distance limit here, unlike the tap above: a press and release on the
            // same "Director" object opens the reward even after a drag between them. The hook may
            // be unset, so it is tested before the call.
            if (hit != nullptr && hit == pressed && hit->GetGameObject()->CompareTag("Director") &&
                WorldViewHooks::openFlyReward)
                WorldViewHooks::openFlyReward("DoubleIncome");
        }
    }
}
