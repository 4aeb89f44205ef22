// The main screen's gain number.
#include "ui/CoinCountProxy.h"

#include "economy/WorldMgr.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "presentation/FxEarnProxy.h"
#include "ui/ScreenPool.h"

namespace {
// Interface units the number rises while it shows, and how long the rise lasts.
constexpr float kRise = 90.0f;
constexpr float kRiseTime = 1.2f;
} // namespace

std::string CoinCountProxy::GainText(double value, float mul) {
    // The same words as a theatre seat's popup.
    return FxEarnProxy::GainText(value, mul);
}

void CoinCountProxy::SetData(double value, std::function<void(CoinCountProxy*)> onHide, float mul) {
    GameObject* go = GetGameObject();
    if (txtMoney == nullptr) txtMoney = Util::GetChildControl<Text>(go, "txtMoney");
    // Without the text control the popup's own transform is animated, so Restart still has
    // something to move.
    if (anim == nullptr) anim = txtMoney != nullptr ? txtMoney->GetTransform() : GetTransform();
    if (m_group == nullptr) m_group = Util::AddMissingComponent<CanvasGroup>(go);
    action = std::move(onHide);
    if (txtMoney != nullptr) txtMoney->SetText(GainText(value, mul));
    go->SetActive(true);
    m_showing = true;
    m_elapsed = 0.0f;
    Restart();
}

void CoinCountProxy::Restart() {
    // A popup is reused, so tweens of an earlier showing are ended before the start values are
    // set; otherwise they could go on changing the same transform and alpha.
    Tweens::Kill(anim);
    Tweens::Kill(m_group);
    anim->SetLocalPosition(Vector3::Zero());
    anim->SetLocalScale(Vector3::One() * 0.6f);
    m_group->SetAlpha(1.0f);
    // SetTarget ties the tween to anim, the key by which Kill(anim) finds it here and in
    // ClearData.
    Tweens::Scale(anim, Vector3::One(), 0.18f)->SetEase(Ease::OutBack)->SetTarget(anim);
    Tweens::LocalMoveY(anim, kRise, kRiseTime)->SetEase(Ease::OutQuad)->SetTarget(anim);
    // The fade starts at 1.2 - 0.3 = 0.9 s and ends at 1.4 s, shortly after the rise stops. With
    // the default delayTime of 4 the popup then stays active but invisible until Update clears it.
    Tweens::Fade(m_group, 0.0f, 0.5f)->SetDelay(kRiseTime - 0.3f);
}

void CoinCountProxy::Update() {
    if (!m_showing) return;
    m_elapsed += Time::DeltaTime();
    if (m_elapsed >= delayTime) ClearData();
}

void CoinCountProxy::ClearData() {
    // A second call ends here, so the object is not given to the pool twice.
    if (!m_showing) return;
    m_showing = false;
    Tweens::Kill(anim);
    Tweens::Kill(m_group);
    GetGameObject()->SetActive(false);
    // The owner forgets the popup before the pool may hand it out again.
    auto onHide = std::move(action);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    action = nullptr;
    if (onHide) onHide(this);
    ScreenPool::Instance().Give(GetGameObject());
}
