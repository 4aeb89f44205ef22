// MainWindow: the main screen's side buttons, world arrows, boost timers, bubble, gain numbers and guide
// hands.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/ObjPtr.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/ScreenHooks.h"
#include "ui/TimePanelProxy.h"

class CoinCountProxy;
class Image;
class MsgArg;
class RectTransform;
class Transform;

class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    static constexpr float MAX_SHOW_FLY_TIME = 60.0f;

    MainWindow() = default;
    MainWindow(const MainWindow& o) : BaseWindowWrapper<MainWindow>(o) {}
    ~MainWindow() override;

    Button* btnSpin = nullptr;
    Button* btnDoubleIncome = nullptr;
    Button* btnChest = nullptr;
    Image* imgChestTip = nullptr;
    Transform* coinCount = nullptr;
    Button* btnRight = nullptr;
    Button* btnLeft = nullptr;
    // The tap ripple (the phone build's animation controller): a ring that grows and fades.
    Transform* tapFX = nullptr;
    Button* btnAction = nullptr;
    std::unique_ptr<TimePanelProxy> timePanelProxy;
    std::unique_ptr<IMainWindowPanel> flyRewardProxy;
    std::unique_ptr<IMainWindowPanel> tipPanelProxy;
    ObjPtr<Transform> Finger;
    Transform* scaleHand = nullptr;
    RectTransform* parentRect = nullptr;

    float curShowFlyTime = 0.0f;
    std::vector<CoinCountProxy*> coinList;

    bool IsShowFly() const { return m_isShowFly; }
    void SetIsShowFly(bool on) { m_isShowFly = on; }

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;
    // The same frame with a given frame time.
    void Step(float dt);

    // The director's offer of double income walks in (true) or leaves (false).
    void ShowDoubleIncome(bool isShow);
    void HideFinger();
    // The world arrows.
    void FreshBtn();
    void FreshChestTip();
    // Whether the right arrow is calling for attention.
    bool RightAttention() const { return m_rightAttention.IsActive(); }

    void OnSpinClick();
    void OnDoubleIncomeClick();
    void OnChestClick();
    void OnActionClick();
    void OnLeftClick();
    void OnRightClick();

private:
    void OnFloorUnlock();
    void OnShowGain(std::span<const MsgArg> objs);
    void OnWorldChange();
    void OnChangeScene();
    void OnHideFlyReward();
    void OnShowTapFX(std::span<const MsgArg> objs);
    void OnDoubleIncomeOpen();
    void OnFreshFingerPos(std::span<const MsgArg> objs);
    void OnChangeGuideState();
    void ShowGain(double amount);
    void ClearGains();
    void SetRightAttention(bool on);
    void ShowFeatureButtons();
    bool HasUnlockedFloor() const;
    void Listen(Button* button, Button::ListenerId& id, void (MainWindow::*method)());

    bool m_isShowFly = false;
    TweenRef m_rightAttention;
    TweenRef m_fingerBob;
    Button::ListenerId m_spin = 0;
    Button::ListenerId m_double = 0;
    Button::ListenerId m_chest = 0;
    Button::ListenerId m_action = 0;
    Button::ListenerId m_left = 0;
    Button::ListenerId m_right = 0;
};
