// SpinWindow: the lucky wheel. A spin takes one of the day's spins (after a rewarded ad, or at once
// with ads removed), draws the slice, turns the wheel three times round and on to it, and pays it.
#include "ui/SpinWindow.h"

#include <string>

#include "features/SpinMgr.h"
#include "frame/AdManager.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "presentation/LangProxy.h"
#include "ui/MsgTipWindow.h"

void SpinWindow::InitCtrl() {
    btnClose = Control<Button>("Root/BG/btnClose");
    btnSpin = Control<Button>("Root/BG/btnHire");
    if (Transform* t = GetTransform()->Find("Root/BG/spinBg")) spinParent = t;
    txtRewardCount = Control<Text>("Root/BG/txtRewardCount");
    txtCount = Control<Text>("Root/BG/btnHire/txtCount");
    if (Transform* t = GetTransform()->Find("Root/BG/btnHire/layout")) layout = t->GetGameObject();
    txtTime = Control<Text>("Root/BG/btnHire/txtTime");
    if (txtRewardCount != nullptr) m_countLang = txtRewardCount->GetGameObject()->GetComponent<LangProxy>();
    viewList.clear();
    if (spinParent != nullptr)
        for (int i = 0; i < spinParent->ChildCount(); ++i)
            viewList.emplace_back(spinParent->GetChild(i)->GetGameObject());
}

void SpinWindow::InitMsg() {
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { OnCloseClick(); });
    if (btnSpin != nullptr) m_spin = btnSpin->AddListener([this] { OnSpinClick(); });
    Send::RegisterMsg(SendType::FreshSpinNum, BroadcastCallBack::Bind<&SpinWindow::OnFreshSpinNum>(this));
}

void SpinWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
    if (btnSpin != nullptr) btnSpin->RemoveListener(m_spin);
    Send::UnregisterMsg(SendType::FreshSpinNum, BroadcastCallBack::Bind<&SpinWindow::OnFreshSpinNum>(this));
}

void SpinWindow::OnOpen() {
    FreshRrwardCount();
    FreshTime();
}

void SpinWindow::FreshData() {
    RefreshList();
    FreshRrwardCount();
    FreshTime();
}

void SpinWindow::RefreshList() {
    const std::vector<SpinInfo>& infos = SpinMgr::Instance().infoList;
    const int n = static_cast<int>(infos.size());
    for (int i = 0; i < static_cast<int>(viewList.size()); ++i) {
        if (i < n)
            viewList[i].SetData(&infos[i], -360.0f / static_cast<float>(n) * static_cast<float>(i));
        else
            viewList[i].ClearData();
    }
}

void SpinWindow::FreshRrwardCount() {
    // The counter's keys are its English texts (English reads the key), so they read as a sentence.
    const char* key = AdManager::RemoveCheck() ? "Free spins {0}/{1}" : "Spins with ads {0}/{1}";
    const std::vector<std::string> args{std::to_string(SpinMgr::Instance().AdSpinNum()),
                                        std::to_string(SpinMgr::MaxSpinNum)};
    if (m_countLang != nullptr) m_countLang->SetData(key, args);
    FreshSpin();
}

void SpinWindow::FreshSpin() {
    const bool any = SpinMgr::Instance().AdSpinNum() > 0;
    if (layout != nullptr) layout->SetActive(any);
    if (txtCount != nullptr) txtCount->GetGameObject()->SetActive(any);
    if (txtTime != nullptr) txtTime->GetGameObject()->SetActive(!any);
}

void SpinWindow::FreshTime() {
    if (txtTime == nullptr || !txtTime->GetGameObject()->ActiveSelf()) return;
    txtTime->SetText(ToolMgr::Instance().GetNexDayIntervalDes());
}

void SpinWindow::Update() {
    count += Time::UnscaledDeltaTime();
    if (count < 1.0f) return;
    count = 0.0f;
    FreshTime();
}

void SpinWindow::OnFreshSpinNum(std::span<const MsgArg>) {
    FreshRrwardCount();
    FreshTime();
}

void SpinWindow::OnSpinClick() {
    if (IsTurning()) return;
    if (SpinMgr::Instance().CanSpinCheck()) {
        AdManager::ShowRewardAD("Spin", [this] { SuccessAD(); });
        return;
    }
    MsgTipWindow::ShowTip("Waiting to refresh!");
}

void SpinWindow::SuccessAD() {
    StartSpin();
}

void SpinWindow::StartSpin() {
    // The ad's answer may come after the allowance ran out or while a turn already runs elsewhere.
    if (IsTurning() || !SpinMgr::Instance().CanSpinCheck()) return;
    SpinMgr& mgr = SpinMgr::Instance();
    mgr.OnStartSpin();
    const int idx = mgr.GetSpinIndex();
    Log::Info("Get Spin: " + std::to_string(idx));
    float target = 0.0f;
    for (const SpinView& view : viewList) {
        if (view.spinInfo != nullptr && view.spinInfo->refSpin != nullptr &&
            view.spinInfo->refSpin->Index == idx) {
            target = -view.angle;
            break;
        }
    }
    if (spinParent == nullptr) {
        TurnDone(idx);
        return;
    }
    const float turn = target - spinParent->LocalEulerAngles().z + 1080.0f;
    m_wheelTween =
        Tweens::LocalRotate(spinParent, Vector3(0.0f, 0.0f, turn), kTurnSeconds, RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(Ease::OutCubic)
            .SetUpdate(TweenTime::Unscaled)
            .SetTarget(spinParent)
            .OnComplete([this, idx] { TurnDone(idx); });
}

void SpinWindow::TurnDone(int idx) {
    m_wheelTween = TweenRef();
    const SpinInfo* info = SpinMgr::Instance().GetSpinInfo(idx);
    if (info == nullptr) {
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, GetTransform()->Position(), 20});
        return;
    }
    const bool diamond = info->refSpin->RewardType == RewardType::Diamond;
    const double value = info->GetRewardValue();
    info->GetReward();
    if (diamond)
        Send::SendMsg(SendType::ShowFlyCoin,
                      {CurrencyType::Diamond, GetTransform()->Position(), static_cast<int>(value)});
    else
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, GetTransform()->Position(), 20});
}

float SpinWindow::WheelAngle() const {
    return spinParent != nullptr ? spinParent->LocalEulerAngles().z : 0.0f;
}

void SpinWindow::CloseWindow() {
    // The wheel finishes its turn and pays before the window may go.
    if (IsTurning()) return;
    BaseWindowWrapper<SpinWindow>::CloseWindow();
}

void SpinWindow::OnApplicationQuit() {
    // The spin is used and saved when the wheel starts: a game closed mid-turn pays the slice before
    // the save closes, instead of keeping the spin and dropping its prize.
    if (IsTurning()) m_wheelTween.Kill(true);
}
