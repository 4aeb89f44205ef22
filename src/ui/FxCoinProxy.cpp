// A flying coin of the top bar.
#include "ui/FxCoinProxy.h"

#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjPtr.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "ui/ScreenPool.h"

FxCoinProxy::~FxCoinProxy() {
    // The registration holds this coin's address, so it must not outlast the coin.
    Unsubscribe();
}

float FxCoinProxy::UnitPixels() {
    const int h = Screen::Height();
    // A height of 1334 gives 133.4 pixels per unit. The same height stands in while the screen
    // reports none, so Collect never divides by zero.
    return (h > 0 ? static_cast<float>(h) : 1334.0f) / 10.0f;
}

void FxCoinProxy::SetData(std::string_view iconName) {
    GameObject* go = GetGameObject();
    // Looked up once and kept when the coin is reused from the pool.
    if (imgCoin == nullptr) imgCoin = Util::GetChildControl<Image>(go, "imgIcon");
    Util::SetSprite(imgCoin, iconName, "UI");
    canCollect = false;
    go->SetActive(true);
    // A second SetData without a ClearData between them must not register twice.
    if (!m_subscribed) {
        Send::RegisterMsg(SendType::WorldChange, BroadcastCallBack::Bind<&FxCoinProxy::OnWorldChange>(this));
        m_subscribed = true;
    }
    // Out of the hit test: a press on a coin goes to the button beneath it.
    if (imgCoin != nullptr) imgCoin->SetRaycastTarget(false);
    // Finger movement from before the coin appeared must not count as a sweep.
    m_lastPointer = Input::PointerPosition();
}

void FxCoinProxy::Update() {
    const Vector2 p = Input::PointerPosition();
    const bool swept = p != m_lastPointer || Input::PointerHeld();
    // Updated before the early return, so the next frame compares with this one even while the
    // coin cannot be collected.
    m_lastPointer = p;
    if (!canCollect || !swept) return;
    Rect bounds;
    const auto* rect = dynamic_cast<const RectTransform*>(GetTransform());
    if (rect != nullptr && UIGeometry::ScreenBounds(rect, bounds) && bounds.Contains(p)) Collect();
}

void FxCoinProxy::Spawn(Vector3 start, Vector3 target, float radius, float size) {
    Transform* t = GetTransform();
    // Just taken from the pool into the screen's layer: placed against the layer first, or the next
    // layout pass would carry the pool's placement over and start the coin from the screen's middle.
    if (auto* rect = dynamic_cast<RectTransform*>(t)) rect->SyncToParent();
    t->SetPosition(start);
    spawnPos = start;
    targetPos = target;
    t->SetLocalScale(Vector3::One() * size);
    const int angle = ToolMgr::Instance().RangeWithMax(0, 360);
    // A point radius units straight above the start, turned around the start by the random angle,
    // lies somewhere on a circle. With radius 2 and a height of 1334 that circle is 266.8 pixels
    // wide from its centre, and the burst takes 1 second.
    const Vector3 above = start + Vector3(0.0f, radius * UnitPixels(), 0.0f);
    flyPos = ToolMgr::Instance().GetRotPos(above, start, static_cast<float>(angle), false);
    tweener.Kill();
    tweener = Tweens::Move(t, flyPos, radius * 0.5f)
                  ->SetEase(Ease::OutQuad)
                  ->OnComplete([self = ObjPtr<FxCoinProxy>(this)] {
                      if (FxCoinProxy* coin = self.Get()) {
                          coin->canCollect = true;
                          coin->Collect();
                      }
                  });
}

void FxCoinProxy::Collect() {
    // The flight to the counter starts once per burst; later calls do nothing.
    if (!canCollect) return;
    canCollect = false;
    tweener.Kill();
    Transform* t = GetTransform();
    // Measured from where the coin is now, in units, so its speed is the same on any screen: 10
    // units at speed 5 take 2 seconds.
    const float distance = (targetPos - t->Position()).Magnitude() / UnitPixels();
    tweener = Tweens::Move(t, targetPos, distance / speed)
                  ->SetEase(Ease::InQuad)
                  ->OnComplete([self = ObjPtr<FxCoinProxy>(this)] {
                      if (FxCoinProxy* coin = self.Get()) coin->ClearData();
                  });
}

void FxCoinProxy::ClearData() {
    tweener.Kill();
    canCollect = false;
    ++m_flight;
    Unsubscribe();
    // Comes last: once given back, the coin may be handed out again, so its tween and registration
    // must be gone by then.
    ScreenPool::Instance().Give(GetGameObject());
}

void FxCoinProxy::OnWorldChange() {
    // Coins still in the air vanish with the world they came from.
    ToolMgr::Instance().DelayCallBack(
        [self = ObjPtr<FxCoinProxy>(this), flight = m_flight] {
            // By the time the delay ends the coin may be destroyed, which gives null, or already
            // flying again from the pool, which gives another flight number. Both are left alone.
            FxCoinProxy* coin = self.Get();
            if (coin != nullptr && coin->m_flight == flight) coin->ClearData();
        },
        0.1f);
}

void FxCoinProxy::Unsubscribe() {
    if (!m_subscribed) return;
    Send::UnregisterMsg(SendType::WorldChange, BroadcastCallBack::Bind<&FxCoinProxy::OnWorldChange>(this));
    m_subscribed = false;
}
