// The main screen: side buttons, world arrows, timers, the bubble clock, gain numbers, tap ripple and guide
// hands.
#include "ui/MainWindow.h"

#include <algorithm>

#include "economy/WorldMgr.h"
#include "frame/BroadcastCallBack.h"
#include "frame/GuideHooks.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UITweens.h"
#include "presentation/CameraMgr.h"
#include "ui/CoinCountProxy.h"
#include "ui/ScreenPool.h"
#include "ui/WindowMgr.h"

namespace {

// Connects the main screen's controls to broadcasts and clicks, and shows or hides them from world
// and guide state. InitCtrl must run first, because it fills the pointers the rest works on, and
// ClearMsg undoes InitMsg pair by pair. OnOpen puts the screen into a known state, while OnClose
// stops the panels and the running gain numbers. Update hands the frame time to Step, which drives
// the panels and the bubble clock. That clock stops while m_isShowFly is set and runs on after the
// HideFlyReward broadcast. Missing controls are skipped through null tests.
void SetShown(Component* c, bool on) {
    if (c != nullptr) c->GetGameObject()->SetActive(on);
}

} // namespace

MainWindow::~MainWindow() = default;

void MainWindow::InitCtrl() {
    btnSpin = Control<Button>("Root/RightPanel/btnSpin");
    btnDoubleIncome = Control<Button>("Root/RightPanel/btnDoubleIncome");
    btnChest = Control<Button>("Root/RightPanel/btnChest");
    // The tip is looked up below the chest button, so a layout without the button leaves
    // imgChestTip null and SetShown passes over it.
    if (btnChest != nullptr) imgChestTip = Util::GetChildControl<Image>(btnChest, "Tip");
    coinCount = Control<Transform>("Root/UpgradePanel/CoinCount");
    btnRight = Control<Button>("Root/btnRight");
    btnLeft = Control<Button>("Root/btnLeft");
    tapFX = Control<Transform>("Root/TapFX");
    btnAction = Control<Button>("Root/LeftPanel/btnAction");
    timePanelProxy = std::make_unique<TimePanelProxy>(Control<GameObject>("Root/LeftPanel/TimeProgress"));
    GameObject* flyReward = Control<GameObject>("Root/FlyReward");
    if (flyReward != nullptr && ScreenHooks::makeFlyRewardPanel)
        flyRewardProxy = ScreenHooks::makeFlyRewardPanel(flyReward);
    // No bubble yet: its spot stays empty.
    if (flyReward != nullptr && !flyRewardProxy) flyReward->SetActive(false);
    // Same rule as for the bubble: the hook builds the panel, and if it is unset or returns
    // nothing the object is hidden. Later calls test the proxy before using it.
    GameObject* tip = Control<GameObject>("Root/LeftPanel/Tip");
    if (tip != nullptr && ScreenHooks::makeTipPanel) tipPanelProxy = ScreenHooks::makeTipPanel(tip);
    if (tip != nullptr && !tipPanelProxy) tip->SetActive(false);
    Finger = Control<Transform>("Root/Finger_BG");
    scaleHand = Control<Transform>("Root/ScaleHand");
    // The finger is fetched through Get() and tested at each use, because OnFreshFingerPos moves
    // it under other parents and it does not stay inside this window's own tree.
    if (Transform* f = Finger.Get()) f->GetGameObject()->SetActive(false);
    if (scaleHand != nullptr) scaleHand->GetGameObject()->SetActive(false);
}

// Writes the listener's id into the caller's member, which is how ClearMsg later removes exactly
// this listener. A null button leaves the id as it was. The lambda holds this, so the listener has
// to be removed before the window is destroyed.
void MainWindow::Listen(Button* button, Button::ListenerId& id, void (MainWindow::*method)()) {
    if (button == nullptr) return;
    id = button->AddListener([this, method] { (this->*method)(); });
}

// Each registration here needs its twin in ClearMsg with the same message type and method. The
// handlers are bound to this window, so one left behind could be called after the window is gone.
void MainWindow::InitMsg() {
    Send::RegisterMsg(SendType::OnFloorUnlock, BroadcastCallBack::Bind<&MainWindow::OnFloorUnlock>(this));
    Send::RegisterMsg(SendType::ShowGain, BroadcastCallBack::Bind<&MainWindow::OnShowGain>(this));
    Send::RegisterMsg(SendType::WorldChange, BroadcastCallBack::Bind<&MainWindow::OnWorldChange>(this));
    Send::RegisterMsg(SendType::ChangeScene, BroadcastCallBack::Bind<&MainWindow::OnChangeScene>(this));
    Send::RegisterMsg(SendType::HideFlyReward, BroadcastCallBack::Bind<&MainWindow::OnHideFlyReward>(this));
    Send::RegisterMsg(SendType::ShowTapFX, BroadcastCallBack::Bind<&MainWindow::OnShowTapFX>(this));
    Send::RegisterMsg(SendType::DoubleIncomeOpen,
                      BroadcastCallBack::Bind<&MainWindow::OnDoubleIncomeOpen>(this));
    Send::RegisterMsg(SendType::FreshFingerPos, BroadcastCallBack::Bind<&MainWindow::OnFreshFingerPos>(this));
    Send::RegisterMsg(SendType::OnChangeGuideState,
                      BroadcastCallBack::Bind<&MainWindow::OnChangeGuideState>(this));
    Send::RegisterMsg(SendType::OnRewardStateChange,
                      BroadcastCallBack::Bind<&MainWindow::FreshChestTip>(this));
    Listen(btnSpin, m_spin, &MainWindow::OnSpinClick);
    Listen(btnDoubleIncome, m_double, &MainWindow::OnDoubleIncomeClick);
    Listen(btnChest, m_chest, &MainWindow::OnChestClick);
    Listen(btnAction, m_action, &MainWindow::OnActionClick);
    Listen(btnLeft, m_left, &MainWindow::OnLeftClick);
    Listen(btnRight, m_right, &MainWindow::OnRightClick);
}

// Broadcasts are unregistered by binding the same method and object again, so the two lists must
// name identical pairs. Buttons work differently: they need the ids that Listen stored.
void MainWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::OnFloorUnlock, BroadcastCallBack::Bind<&MainWindow::OnFloorUnlock>(this));
    Send::UnregisterMsg(SendType::ShowGain, BroadcastCallBack::Bind<&MainWindow::OnShowGain>(this));
    Send::UnregisterMsg(SendType::WorldChange, BroadcastCallBack::Bind<&MainWindow::OnWorldChange>(this));
    Send::UnregisterMsg(SendType::ChangeScene, BroadcastCallBack::Bind<&MainWindow::OnChangeScene>(this));
    Send::UnregisterMsg(SendType::HideFlyReward, BroadcastCallBack::Bind<&MainWindow::OnHideFlyReward>(this));
    Send::UnregisterMsg(SendType::ShowTapFX, BroadcastCallBack::Bind<&MainWindow::OnShowTapFX>(this));
    Send::UnregisterMsg(SendType::DoubleIncomeOpen,
                        BroadcastCallBack::Bind<&MainWindow::OnDoubleIncomeOpen>(this));
    Send::UnregisterMsg(SendType::FreshFingerPos,
                        BroadcastCallBack::Bind<&MainWindow::OnFreshFingerPos>(this));
    Send::UnregisterMsg(SendType::OnChangeGuideState,
                        BroadcastCallBack::Bind<&MainWindow::OnChangeGuideState>(this));
    Send::UnregisterMsg(SendType::OnRewardStateChange,
                        BroadcastCallBack::Bind<&MainWindow::FreshChestTip>(this));
    if (btnSpin != nullptr) btnSpin->RemoveListener(m_spin);
    if (btnDoubleIncome != nullptr) btnDoubleIncome->RemoveListener(m_double);
    if (btnChest != nullptr) btnChest->RemoveListener(m_chest);
    if (btnAction != nullptr) btnAction->RemoveListener(m_action);
    if (btnLeft != nullptr) btnLeft->RemoveListener(m_left);
    if (btnRight != nullptr) btnRight->RemoveListener(m_right);
}

void MainWindow::OnPreOpen() {
    // Looked up once and kept. If the parent is no RectTransform the cast gives null, and
    // OnShowTapFX then plays the ripple without moving it.
    if (parentRect == nullptr) parentRect = dynamic_cast<RectTransform*>(GetTransform()->Parent());
}

void MainWindow::OnOpen() {
    FreshBtn();
    if (timePanelProxy) timePanelProxy->SetData();
    if (flyRewardProxy) flyRewardProxy->OnOpen();
    // The bubble's exit at the last close came while the window no longer listened.
    m_isShowFly = false;
    if (tipPanelProxy) tipPanelProxy->OnOpen();
    if (tapFX != nullptr) tapFX->GetGameObject()->SetActive(false);
    ShowFeatureButtons();
    // The offer starts hidden at every opening; ShowDoubleIncome brings it back.
    SetShown(btnDoubleIncome, false);
    Send::SendMsg(SendType::FreshBottomImg);
    // A guide already under way is announced again so that listeners apply its state to the
    // freshly opened screen. With no guide state set, it moves to FloorUnlock instead.
    if (GuideHooks::GuideState() != GuideState::None) {
        Send::SendMsg(SendType::OnChangeGuideState);
    } else {
        GuideHooks::ChangeGuideState(GuideState::FloorUnlock);
    }
    // Comes after the guide step, because the chest button depends on IsOnGuide.
    FreshChestTip();
}

void MainWindow::OnClose() {
    if (flyRewardProxy) flyRewardProxy->OnClose();
    if (timePanelProxy) timePanelProxy->ClearData();
    if (tipPanelProxy) tipPanelProxy->OnClose();
    BaseWindow::OnClose();
    // Ends the gain numbers still running, since their finish callbacks hold this window.
    ClearGains();
}

void MainWindow::Update() {
    Step(Time::DeltaTime());
}

void MainWindow::Step(float dt) {
    if (flyRewardProxy) flyRewardProxy->Update(dt);
    if (timePanelProxy) timePanelProxy->Update(dt);
    // The panels above tick in any case, but the bubble clock needs income and no bubble on
    // screen. Otherwise it pauses without being reset: 40 seconds gathered before income falls to
    // zero still count when it returns.
    if (WorldMgr::Instance().FactorysPerSecondIncome() <= 0.0 || m_isShowFly) return;
    curShowFlyTime += dt;
    if (curShowFlyTime >= MAX_SHOW_FLY_TIME) {
        curShowFlyTime = 0.0f;
        // Set before the message goes out, so that a HideFlyReward sent in answer is not
        // overwritten. With frames of 0.5 seconds the 120th one reaches 60 and sends the message
        // once; the flag then holds the clock.
        m_isShowFly = true;
        Send::SendMsg(SendType::ShowFlyReward);
    }
}

// Having no current world counts as having no unlocked floor, so the callers hide their buttons.
bool MainWindow::HasUnlockedFloor() const {
    const WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
    return world != nullptr && world->GetUnlockFloorNum() > 0;
}

void MainWindow::ShowFeatureButtons() {
    const bool any = HasUnlockedFloor();
    // The wheel waits for its window; the actions window is always there.
    SetShown(btnSpin, any && ScreenHooks::WindowExists("SpinWindow"));
    SetShown(btnAction, any);
}

// Without the hook that opens the offer the button stays hidden even for true, as a click would do
// nothing.
void MainWindow::ShowDoubleIncome(bool isShow) {
    SetShown(btnDoubleIncome, isShow && ScreenHooks::openFlyRewardWindow != nullptr);
}

// The bob loops without end, so it is killed here and does not go on moving a hidden hand.
void MainWindow::HideFinger() {
    m_fingerBob.Kill();
    if (Transform* f = Finger.Get()) f->GetGameObject()->SetActive(false);
}

void MainWindow::FreshBtn() {
    const WorldMgr& world = WorldMgr::Instance();
    // The arrows move between worlds: in the theatre they would only stand over its seats.
    const bool inWorld = world.curSceneType != SceneType::Movie;
    const int id = world.currentWorldID();
    // The left arrow needs a world with the id just below the current one. OnLeftClick makes no
    // such test itself and relies on the arrow being hidden.
    SetShown(btnLeft, inWorld && world.GetWorldInfoFromID(id - 1) != nullptr);
    const WorldInfo* current = world.GetCurrentWorldInfo();
    // The next world must exist and the current one must have more than two unlocked floors: with
    // 2 the arrow stays away, with 3 it appears. UnlockFinish shows it even without a next world,
    // and OnRightClick then opens the game-clear window.
    const bool nextReady =
        world.GetWorldInfoFromID(id + 1) != nullptr && current != nullptr && current->GetUnlockFloorNum() > 2;
    SetShown(btnRight, inWorld && (nextReady || world.UnlockFinish()));
}

void MainWindow::OnChangeScene() {
    FreshBtn();
}

void MainWindow::FreshChestTip() {
    const bool any = HasUnlockedFloor();
    // The button hides during the guide, while the tip below ignores the guide. As the tip is a
    // child of the button, it is not seen while the button is inactive.
    SetShown(btnChest, any && !GuideHooks::IsOnGuide() && ScreenHooks::WindowExists("OnlineRewardWindow"));
    SetShown(imgChestTip, ScreenHooks::CanUnlockChest() && any);
}

// Stops the old pulse and puts the scale back to 1 before anything else, so stopping or restarting
// halfway, say at 1.1, leaves no enlarged arrow. The new pulse swings between 1 and 1.15, taking
// 0.45 seconds each way, on unscaled time.
void MainWindow::SetRightAttention(bool on) {
    m_rightAttention.Kill();
    if (btnRight == nullptr) return;
    Transform* t = btnRight->GetTransform();
    t->SetLocalScale(Vector3::One());
    if (!on) return;
    m_rightAttention = Tweens::Scale(t, Vector3::One() * 1.15f, 0.45f)
                           ->SetEase(Ease::InOutSine)
                           ->SetLoops(-1, LoopType::Yoyo)
                           ->SetUpdate(TweenTime::Unscaled);
}

void MainWindow::OnFloorUnlock() {
    FreshBtn();
    // Depends on FreshBtn having just decided whether the arrow shows. The IsActive test lets a
    // running pulse go on instead of jumping back to scale 1 at each new floor.
    if (btnRight != nullptr && btnRight->GetGameObject()->ActiveSelf() && !m_rightAttention.IsActive())
        SetRightAttention(true);
    if (HasUnlockedFloor()) {
        ShowFeatureButtons();
        FreshChestTip();
    }
}

void MainWindow::OnShowGain(std::span<const MsgArg> objs) {
    if (!objs.empty()) ShowGain(objs[0].AsDouble());
}

void MainWindow::ShowGain(double amount) {
    if (coinCount == nullptr) return;
    // coinCount is both the template for the pooled copy and the place where it appears. Position
    // and scale are set each time, because a reused object may still carry values from its last
    // run.
    GameObject* go = ScreenPool::Instance().Take("CoinCount", coinCount);
    if (go == nullptr) return;
    Transform* t = go->GetTransform();
    t->SetPosition(coinCount->Position());
    t->SetLocalScale(Vector3::One());
    auto* view = Util::AddMissingComponent<CoinCountProxy>(go);
    // Listed before SetData, whose callback takes the view out again. In the other order, a
    // callback that came at once would find nothing to erase and the entry would stay.
    coinList.push_back(view);
    go->SetActive(true);
    view->SetData(
        amount, [this](CoinCountProxy* done) { std::erase(coinList, done); }, 1.0f);
}

// Works from the front rather than iterating, because ClearData can run the finish callback, which
// erases from coinList and would invalidate an iterator. Each pass removes at least one entry, so
// the loop ends.
void MainWindow::ClearGains() {
    while (!coinList.empty()) {
        CoinCountProxy* first = coinList.front();
        first->ClearData();
        // A view that was already hidden no longer reports itself: drop it here.
        if (!coinList.empty() && coinList.front() == first) coinList.erase(coinList.begin());
    }
}

void MainWindow::OnWorldChange() {
    ClearGains();
}

void MainWindow::OnHideFlyReward() {
    m_isShowFly = false;
}

void MainWindow::OnShowTapFX(std::span<const MsgArg> objs) {
    if (tapFX == nullptr || objs.empty()) return;
    GameObject* go = tapFX->GetGameObject();
    if (!go->ActiveSelf()) go->SetActive(true);
    const Vector3 screen = objs[0].AsVector3();
    auto* rt = dynamic_cast<RectTransform*>(tapFX);
    // Converts the tap from screen pixels to the parent's units: x = 540 on a screen 1080 wide,
    // with a parent 720 wide, gives 540 / 1080 * 720 = 360. The size tests keep the division away
    // from zero.
    if (rt != nullptr && parentRect != nullptr && Screen::Width() > 0 && Screen::Height() > 0) {
        const Rect area = parentRect->GetRect();
        rt->SetAnchoredPosition({screen.x / static_cast<float>(Screen::Width()) * area.width,
                                 screen.y / static_cast<float>(Screen::Height()) * area.height});
    }
    // The ripple starts over from a small bright ring.
    Tweens::Kill(tapFX);
    tapFX->SetLocalScale(Vector3::One() * 0.3f);
    // SetTarget ties the tween to tapFX, which lets the Kill above find it when a second tap comes
    // within the 0.4 seconds.
    Tweens::Scale(tapFX, Vector3::One(), 0.4f)
        ->SetEase(Ease::OutQuad)
        ->SetTarget(tapFX)
        ->SetUpdate(TweenTime::Unscaled);
    if (auto* group = go->GetComponent<CanvasGroup>()) {
        Tweens::Kill(group);
        // The previous fade ended at 0, so without this the next ripple would be invisible.
        group->SetAlpha(1.0f);
        Tweens::Fade(group, 0.0f, 0.4f)->SetEase(Ease::InQuad)->SetUpdate(TweenTime::Unscaled);
    }
}

void MainWindow::OnDoubleIncomeOpen() {
    SetShown(btnDoubleIncome, false);
}

void MainWindow::OnFreshFingerPos(std::span<const MsgArg> objs) {
    Transform* finger = Finger.Get();
    // The payload is the target transform followed by the finger's scale. A shorter payload or a
    // null target leaves the finger where it is.
    if (finger == nullptr || objs.size() < 2) return;
    Transform* target = objs[0].AsTransform();
    if (target == nullptr) return;
    finger->GetGameObject()->SetActive(true);
    // As a child of the target the finger moves along with it. Resetting the local rotation also
    // undoes the half turn an earlier target may have needed.
    finger->SetParent(target, false);
    finger->SetLocalPosition(Vector3::Zero());
    finger->SetLocalRotation(Quaternion::Identity());
    finger->SetLocalScale(objs[1].AsVector3());
    // Killed before the hand is put back to zero, otherwise the old bob would go on writing its
    // position.
    m_fingerBob.Kill();
    if (finger->ChildCount() == 0) return;
    // The hand hangs below its fingertip. Where that would leave the free part of the screen (the
    // collect button sits in the bottom bar, the first floor just above it), it points down from above.
    Transform* hand = finger->GetChild(0);
    hand->SetLocalPosition(Vector3::Zero());
    Rect shown;
    float freeBottom = 0.0f;
    float freeTop = 0.0f;
    CameraMgr::Instance().FreeBand(freeBottom, freeTop);
    const auto* handRect = dynamic_cast<const RectTransform*>(hand);
    // Measured with the hand at rest, so the bob does not affect the choice. A lower edge at 80
    // with freeBottom at 200 turns the finger; if the bounds cannot be had it stays upright. The
    // parent is turned, not the hand, so the bob turns with it.
    if (handRect != nullptr && UIGeometry::ScreenBounds(handRect, shown) && shown.y < freeBottom)
        finger->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 180.0f));
    // The hand taps at its target: its picture bobs away from the fingertip and back.
    m_fingerBob = Tweens::LocalMoveY(hand, -24.0f, 0.5f)
                      ->SetEase(Ease::InOutSine)
                      ->SetLoops(-1, LoopType::Yoyo)
                      ->SetUpdate(TweenTime::Unscaled);
}

void MainWindow::OnChangeGuideState() {
    if (scaleHand != nullptr)
        scaleHand->GetGameObject()->SetActive(GuideHooks::GuideState() == GuideState::Scale);
    // Entering or leaving the guide changes whether the chest button may show.
    FreshChestTip();
}

void MainWindow::OnSpinClick() {
    // Runs before the window opens, so that the wheel opens on refreshed data.
    if (ScreenHooks::spinFreshData) ScreenHooks::spinFreshData();
    WindowMgr::Instance().OpenWindow("SpinWindow");
}

void MainWindow::OnDoubleIncomeClick() {
    if (ScreenHooks::openFlyRewardWindow)
        ScreenHooks::openFlyRewardWindow(FlyRewardType::DoubleIncome, 0.0, 0.0);
}

void MainWindow::OnChestClick() {
    WindowMgr::Instance().OpenWindow("OnlineRewardWindow");
}

void MainWindow::OnActionClick() {
    WindowMgr::Instance().OpenWindow("ActionWindow");
}

void MainWindow::OnLeftClick() {
    WorldMgr& world = WorldMgr::Instance();
    world.ChangeWorld(world.currentWorldID() - 1);
}

void MainWindow::OnRightClick() {
    WorldMgr& world = WorldMgr::Instance();
    // Tested first, since a finished game has its own window whatever the next id holds. Otherwise
    // an unlocked next world is entered directly, and a locked or absent one leads to
    // NewSceneWindow.
    if (world.UnlockFinish()) {
        WindowMgr::Instance().OpenWindow("GameClearWindow");
        return;
    }
    const int next = world.currentWorldID() + 1;
    const WorldInfo* nextWorld = world.GetWorldInfoFromID(next);
    SetRightAttention(false);
    if (nextWorld != nullptr && nextWorld->IsUnlock()) {
        world.ChangeWorld(next);
    } else {
        WindowMgr::Instance().OpenWindow("NewSceneWindow");
    }
}
