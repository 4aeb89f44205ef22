// SpinWindow: the lucky wheel. A spin takes one of the day's spins (after a rewarded ad, or at once
// with ads removed), draws the slice, turns the wheel three times round and on to it, and pays it.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/SpinView.h"

class MsgArg;
class LangProxy;
class Text;
class Transform;

class SpinWindow : public BaseWindowWrapper<SpinWindow> {
public:
    SpinWindow() = default;
    SpinWindow(const SpinWindow& o) : BaseWindowWrapper<SpinWindow>(o) {}

    static constexpr float kTurnSeconds = 3.0f;

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnOpen() override;
    void Update() override;
    void CloseWindow() override;
    void OnApplicationQuit() override;

    // The main window calls it right before opening.
    void FreshData();
    void RefreshList();
    void FreshRrwardCount();
    void FreshSpin();
    void FreshTime();
    void StartSpin();
    void SuccessAD();
    void OnSpinClick();
    void OnCloseClick() { CloseWindow(); }

    bool IsTurning() const { return m_wheelTween.IsActive(); }
    // The wheel's turn about its centre, in degrees.
    float WheelAngle() const;

    Button* btnClose = nullptr;
    Button* btnSpin = nullptr;
    Transform* spinParent = nullptr;
    Text* txtRewardCount = nullptr;
    Text* txtCount = nullptr;
    GameObject* layout = nullptr;
    Text* txtTime = nullptr;
    std::vector<SpinView> viewList;
    float count = 0.0f;

private:
    void OnFreshSpinNum(std::span<const MsgArg> objs);
    void TurnDone(int idx);

    // The running turn of the wheel (the window's own open animation has the base class's tweener).
    TweenRef m_wheelTween;
    LangProxy* m_countLang = nullptr;
    Button::ListenerId m_close{};
    Button::ListenerId m_spin{};
};
