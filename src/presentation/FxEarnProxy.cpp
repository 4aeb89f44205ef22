// FxEarnProxy: a seat's earn popup, its text and its two seconds.
#include "presentation/FxEarnProxy.h"

#include "economy/WorldMgr.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "presentation/ObjectPool.h"

// Builds the popup's text and runs its life as a small state machine. SetData takes a popup from
// None to InUse and restarts the clock, Update adds game time while InUse, and ClearData returns
// it to None once the clock reaches kShowTime. The gain is printed unmultiplied, with the factor
// after it: income factor 2 and mul 1.5 append the product 3.
std::string FxEarnProxy::GainText(double gain, float mul) {
    const WorldMgr& world = WorldMgr::Instance();
    std::string text = "+" + ToolMgr::Instance().ACNum(gain, false, 3);
    if (mul > 1.0f || world.DoubleIncome || world.IncomeReward)
        text += " x" + Util::DoubleToString(static_cast<double>(world.GetDoubleIncome() * mul));
    return text;
}

// The two components are looked up on the first call only and kept, since the pooled object is
// reused with the same children.
void FxEarnProxy::SetData(double gain, std::function<void(FxEarnProxy*)> _action, float mul) {
    GameObject* go = GetGameObject();
    if (animEarn == nullptr) animEarn = go->GetComponent<Animator>();
    if (txtEarn == nullptr) txtEarn = Util::GetChildControl<Text>(go, "Text (TMP)");
    action = std::move(_action);
    State = ItemState::InUse;
    if (animEarn != nullptr) animEarn->Rebind();
    if (txtEarn != nullptr) txtEarn->SetText(GainText(gain, mul));
    go->SetActive(true);
    m_elapsed = 0.0f;
}

void FxEarnProxy::Update() {
    if (State != ItemState::InUse) return;
    m_elapsed += Time::DeltaTime();
    if (m_elapsed >= kShowTime) ClearData();
}

void FxEarnProxy::ClearData() {
    // A second call, by hand or from Update, stops here, so the object is recycled once per
    // showing.
    if (State == ItemState::None) return;
    State = ItemState::None;
    m_elapsed = 0.0f;
    ObjectPool::Instance().Recycle(GetGameObject(), false);
    // The callback is moved out before it runs, so an owner that calls SetData from inside it does
    // not have its new action wiped.
    auto done = std::move(action);
    action = nullptr;
    if (done) done(this);
}
