// The top bar and the bottom bar of the main state.
#include "ui/TopDataWindow.h"

#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "frame/BroadcastCallBack.h"
#include "frame/GuideHooks.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "frame/SoundMgr.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "presentation/CameraMgr.h"
#include "ui/FxCoinProxy.h"
#include "ui/ScreenHooks.h"
#include "ui/ScreenPool.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"

namespace {

// Runs the money bar and the navigation bar. InitCtrl finds the controls by path, InitMsg ties
// broadcasts and taps to methods, OnOpen paints the displays once, and later broadcasts redraw
// them. The refresh methods read the managers anew and take no values from the message. Changing
// tabs goes through curSceneType, from which FreshImg works out what is visible. Whatever InitMsg
// registers, ClearMsg has to remove, and a control may be null when its path is not in the layout.
void SetShown(Component* c, bool on) {
    if (c != nullptr) c->GetGameObject()->SetActive(on);
}

// The wallet, the income and the collect button share this one format, so their amounts read
// alike.
std::string Money(double value) {
    return ToolMgr::Instance().ACNum(value, false, 3);
}

} // namespace

void TopDataWindow::InitCtrl() {
    imgDiamond = Control<Image>("Root/IncomeBg/BgDiamond/imgDiamond");
    txtDiamond = Control<Text>("Root/IncomeBg/BgDiamond/txtDiamond");
    btnDiamondAdd = Control<Button>("Root/IncomeBg/BgDiamond/BtnAdd");
    imgMoney = Control<Image>("Root/IncomeBg/BgMoney/imgMoney");
    txtMoney = Control<Text>("Root/IncomeBg/BgMoney/txtMoney");
    btnMoneyAdd = Control<Button>("Root/IncomeBg/BgMoney/BtnAdd");
    txtSecondIncome = Control<Text>("Root/imgSecondIncomeBG/txtSecondIncome");
    txtMul = Control<Text>("Root/imgSecondIncomeBG/txtSecondIncome/txtMul");
    persecondBG = Control<Transform>("Root/imgSecondIncomeBG");
    btnMovie = Control<Button>("Root/Bottom/btnMovie");
    // This is the image on the same object as btnMovie, so SetShown(imgMovie, ...) hides the whole
    // button. imgShop and btnShop are paired in the same way.
    imgMovie = Control<Image>("Root/Bottom/btnMovie");
    imgMovieTip = Control<Image>("Root/Bottom/btnMovie/tip");
    btnShop = Control<Button>("Root/Bottom/btnShop");
    imgShop = Control<Image>("Root/Bottom/btnShop");
    bottom = Control<Transform>("Root/Bottom");
    btnSet = Control<Button>("Root/BtnSet");
    btnClose = Control<Button>("Root/BtnClose");
    imgCollectBG = Control<Image>("Root/Bottom/imgCollectBG");
    btnCollect = Control<Button>("Root/Bottom/imgCollectBG/btnCollect");
    txtCollect = Control<Text>("Root/Bottom/imgCollectBG/btnCollect/txtGold");
    coinFX = Control<Transform>("Root/Bottom/imgCollectBG/btnCollect/FX_Non/getcash");
    btnMovieBack = Control<Button>("Root/Bottom/btnMovieBack");
    // The effect stays hidden until PlayCoinFX turns it on.
    if (coinFX != nullptr) coinFX->GetGameObject()->SetActive(false);
    SetShown(btnClose, false);
}

// The id is written through the reference so that ClearMsg can remove this very listener. With a
// null button the id is left alone, and ClearMsg skips the same null button.
void TopDataWindow::Listen(Button* button, Button::ListenerId& id, void (TopDataWindow::*method)()) {
    if (button == nullptr) return;
    id = button->AddListener([this, method] { (this->*method)(); });
}

void TopDataWindow::InitMsg() {
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&TopDataWindow::FreshGold>(this));
    Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Bind<&TopDataWindow::FreshDiamond>(this));
    Send::RegisterMsg(SendType::FreshPerIncome, BroadcastCallBack::Bind<&TopDataWindow::FreshIncome>(this));
    Send::RegisterMsg(SendType::ShowFlyCoin, BroadcastCallBack::Bind<&TopDataWindow::OnShowFlyCoin>(this));
    Send::RegisterMsg(SendType::DoubleIncomeOpen,
                      BroadcastCallBack::Bind<&TopDataWindow::OnDoubleIncomeOpen>(this));
    // Three messages lead to FreshImg. It works everything out from the current state, so being
    // called several times for one change does no harm.
    Send::RegisterMsg(SendType::WorldChange, BroadcastCallBack::Bind<&TopDataWindow::FreshImg>(this));
    Send::RegisterMsg(SendType::ChangeScene, BroadcastCallBack::Bind<&TopDataWindow::FreshImg>(this));
    Send::RegisterMsg(SendType::FreshBottomImg, BroadcastCallBack::Bind<&TopDataWindow::FreshImg>(this));
    Send::RegisterMsg(SendType::OnNewSceneOpen,
                      BroadcastCallBack::Bind<&TopDataWindow::OnNewSceneOpen>(this));
    Send::RegisterMsg(SendType::OnChangeGuideState,
                      BroadcastCallBack::Bind<&TopDataWindow::OnChangeGuideState>(this));
    Send::RegisterMsg(SendType::WorldCoinChange,
                      BroadcastCallBack::Bind<&TopDataWindow::RefreshFactoryCoin>(this));
    Send::RegisterMsg(SendType::OnMovieCountFinish,
                      BroadcastCallBack::Bind<&TopDataWindow::OnMovieCountFinish>(this));
    Send::RegisterMsg(SendType::OnRichManOpen, BroadcastCallBack::Bind<&TopDataWindow::OnRichManOpen>(this));

    // The two add buttons share one handler, as do btnClose and btnMovieBack, yet each button
    // keeps its own id because listeners are removed button by button.
    Listen(btnMovie, m_movie, &TopDataWindow::OnMovieClick);
    Listen(btnShop, m_shop, &TopDataWindow::OnShopClick);
    Listen(btnMoneyAdd, m_moneyAdd, &TopDataWindow::OnAddClick);
    Listen(btnDiamondAdd, m_diamondAdd, &TopDataWindow::OnAddClick);
    Listen(btnClose, m_close, &TopDataWindow::OnCloseClick);
    Listen(btnMovieBack, m_movieBack, &TopDataWindow::OnCloseClick);
    Listen(btnCollect, m_collect, &TopDataWindow::OnCollectClick);
    Listen(btnSet, m_set, &TopDataWindow::OnSetClick);
}

// Mirrors InitMsg line by line: the same message with the same Bind of method and object. A
// handler added there and forgotten here would stay registered with a pointer to this window.
void TopDataWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&TopDataWindow::FreshGold>(this));
    Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Bind<&TopDataWindow::FreshDiamond>(this));
    Send::UnregisterMsg(SendType::FreshPerIncome, BroadcastCallBack::Bind<&TopDataWindow::FreshIncome>(this));
    Send::UnregisterMsg(SendType::ShowFlyCoin, BroadcastCallBack::Bind<&TopDataWindow::OnShowFlyCoin>(this));
    Send::UnregisterMsg(SendType::DoubleIncomeOpen,
                        BroadcastCallBack::Bind<&TopDataWindow::OnDoubleIncomeOpen>(this));
    Send::UnregisterMsg(SendType::WorldChange, BroadcastCallBack::Bind<&TopDataWindow::FreshImg>(this));
    Send::UnregisterMsg(SendType::ChangeScene, BroadcastCallBack::Bind<&TopDataWindow::FreshImg>(this));
    Send::UnregisterMsg(SendType::FreshBottomImg, BroadcastCallBack::Bind<&TopDataWindow::FreshImg>(this));
    Send::UnregisterMsg(SendType::OnNewSceneOpen,
                        BroadcastCallBack::Bind<&TopDataWindow::OnNewSceneOpen>(this));
    Send::UnregisterMsg(SendType::OnChangeGuideState,
                        BroadcastCallBack::Bind<&TopDataWindow::OnChangeGuideState>(this));
    Send::UnregisterMsg(SendType::WorldCoinChange,
                        BroadcastCallBack::Bind<&TopDataWindow::RefreshFactoryCoin>(this));
    Send::UnregisterMsg(SendType::OnMovieCountFinish,
                        BroadcastCallBack::Bind<&TopDataWindow::OnMovieCountFinish>(this));
    Send::UnregisterMsg(SendType::OnRichManOpen,
                        BroadcastCallBack::Bind<&TopDataWindow::OnRichManOpen>(this));

    if (btnMovie != nullptr) btnMovie->RemoveListener(m_movie);
    if (btnShop != nullptr) btnShop->RemoveListener(m_shop);
    if (btnMoneyAdd != nullptr) btnMoneyAdd->RemoveListener(m_moneyAdd);
    if (btnDiamondAdd != nullptr) btnDiamondAdd->RemoveListener(m_diamondAdd);
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
    if (btnMovieBack != nullptr) btnMovieBack->RemoveListener(m_movieBack);
    if (btnCollect != nullptr) btnCollect->RemoveListener(m_collect);
    if (btnSet != nullptr) btnSet->RemoveListener(m_set);
}

void TopDataWindow::OnOpen() {
    // The world is looked at between this window's top and bottom bars.
    const auto rect = [this](const char* path) {
        // A path that is not found ends up as nullptr in the lists, since dynamic_cast passes a
        // null pointer through.
        Transform* t = GetTransform() != nullptr ? GetTransform()->Find(path) : nullptr;
        return dynamic_cast<RectTransform*>(t);
    };
    CameraMgr::Instance().SetScreenBars(
        {rect("Root/IncomeBg"), rect("Root/imgSecondIncomeBG"), rect("Root/BtnSet")},
        {rect("Root/Bottom"), rect("Root/Bottom/imgCollectBG")});
    // Broadcasts only report changes, so the values as they stand now are pulled once here.
    FreshDiamond();
    FreshGold();
    FreshIncome();
    SetShown(txtMul, WorldMgr::Instance().DoubleIncome);
    FreshImg();
    RefreshFactoryCoin();
}

// btnClose lies outside Root/Bottom, so it stays visible while the bar is hidden with everything
// in it: the tabs, the collect button and the way back from the theatre. OnOnlineRewardClose
// reverses both steps.
void TopDataWindow::OnOnlineRewardOpen() {
    SetShown(btnClose, true);
    if (bottom != nullptr) bottom->GetGameObject()->SetActive(false);
}

void TopDataWindow::OnOnlineRewardClose() {
    SetShown(btnClose, false);
    if (bottom != nullptr) bottom->GetGameObject()->SetActive(true);
}

void TopDataWindow::FreshGold() {
    if (txtMoney != nullptr) txtMoney->SetText(Money(CurrencyMgr::Instance().Gold()));
}

void TopDataWindow::FreshDiamond() {
    if (txtDiamond != nullptr) txtDiamond->SetText(Money(CurrencyMgr::Instance().Diamond()));
}

void TopDataWindow::FreshIncome() {
    const WorldMgr& world = WorldMgr::Instance();
    // The boost is not part of FactorysPerSecondIncome and is multiplied in here: 200 with a boost
    // of 2 gives 400, shown between "+" and "/s".
    const double perSecond = world.FactorysPerSecondIncome() * static_cast<double>(world.GetBoost());
    if (txtSecondIncome != nullptr) txtSecondIncome->SetText("+" + Money(perSecond) + "/s");
}

// Sets each control from the current scene and not from its previous state, so it may be called at
// any time. In the world the income, the collect button and the tabs show; in the theatre
// btnMovieBack appears and the movie tab goes; in the shop btnClose appears and both tabs go.
void TopDataWindow::FreshImg() {
    const SceneType scene = WorldMgr::Instance().curSceneType;
    const bool world = scene == SceneType::World;
    const bool movie = scene == SceneType::Movie;
    const bool shop = scene == SceneType::Shop;
    // The shop's buttons wait for the shop; the theatre tab shows greyed out until there is a theatre.
    const bool hasShop = ScreenHooks::WindowExists("ShopWindow");
    SetShown(imgMovie, world);
    if (btnMovie != nullptr) {
        btnMovie->SetInteractable(ScreenHooks::TheatreExists());
        // The "Lock" child is optional; where it exists it shows exactly when the button cannot be
        // pressed.
        if (Transform* lock = btnMovie->GetTransform()->Find("Lock"))
            lock->GetGameObject()->SetActive(!ScreenHooks::TheatreExists());
    }
    // Two conditions meet here: the tab is pointless inside the shop and useless when there is no
    // shop window to open.
    SetShown(imgShop, !shop && hasShop);
    SetShown(btnMoneyAdd, hasShop);
    SetShown(btnDiamondAdd, hasShop);
    SetShown(btnClose, shop);
    if (persecondBG != nullptr) persecondBG->GetGameObject()->SetActive(world);
    SetShown(imgCollectBG, world);
    SetShown(btnMovieBack, movie);
    SetShown(imgMovieTip, ScreenHooks::MoiveCountCheck());
}

void TopDataWindow::RefreshFactoryCoin() {
    const WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
    // With no current world the text keeps its last amount.
    if (world == nullptr || txtCollect == nullptr) return;
    txtCollect->SetText(Money(world->Coin()));
}

void TopDataWindow::OnMovieClick() {
    WorldMgr& world = WorldMgr::Instance();
    if (world.curSceneType == SceneType::Movie) return;
    // No theatre to go to yet: the tab is greyed out and a tap (the rich customer's call) goes nowhere.
    if (!ScreenHooks::TheatreExists()) return;
    // The guide moves on before the scene message goes out, so the listeners of ChangeScene
    // already find the new step.
    if (GuideHooks::GuideState() == GuideState::GoMovie) GuideHooks::ChangeGuideState(GuideState::Collect);
    Send::SendMsg(SendType::ChangeScene, {SceneType::Movie});
    // This window also listens to ChangeScene, but its handler may run before the one that changes
    // curSceneType. The direct call afterwards draws the tabs from the final state.
    FreshImg();
    if (WindowMgr::Instance().IsOpen("ShopWindow")) WindowMgr::Instance().CloseWindow("ShopWindow");
    Send::SendMsg(SendType::OnMovieClick);
}

void TopDataWindow::OnShopClick() {
    WorldMgr& world = WorldMgr::Instance();
    if (world.curSceneType == SceneType::Shop) return;
    if (!ScreenHooks::WindowExists("ShopWindow")) return;
    // Unlike the theatre, the shop is entered by writing the scene directly, with no ChangeScene
    // message. It is set before the window opens, so code run by the opening sees SceneType::Shop,
    // and FreshImg below depends on it as well.
    world.curSceneType = SceneType::Shop;
    WindowMgr::Instance().OpenWindow("ShopWindow");
    Send::SendMsg(SendType::OnShopClick);
    FreshImg();
    SetShown(btnClose, true);
}

// Serves both the shop's close button and the theatre's back button, and leads to the world from
// either.
void TopDataWindow::OnCloseClick() {
    if (GuideHooks::GuideState() == GuideState::Back) GuideHooks::ChangeGuideState(GuideState::FloorUpgrade);
    Send::SendMsg(SendType::ChangeScene, {SceneType::World});
    FreshImg();
    WindowMgr& windows = WindowMgr::Instance();
    // Closing a window that was never built would build it: only close what is there.
    if (windows.IsOpen("ShopWindow")) windows.CloseWindow("ShopWindow");
    Send::SendMsg(SendType::OnSceneClick);
    // btnClose is also shown over the online reward, so the same tap has to close that window.
    if (windows.IsOpen("OnlineRewardWindow")) windows.CloseWindow("OnlineRewardWindow");
}

void TopDataWindow::OnCollectClick() {
    WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
    if (world == nullptr) return;
    // With nothing to collect, a tap plays no effect or sound and does not advance the guide. The
    // amount is tested before CollectCoin takes it.
    if (world->Coin() > 0.0) {
        if (GuideHooks::GuideState() == GuideState::WorldCollect)
            GuideHooks::ChangeGuideState(GuideState::GoMovie);
        world->CollectCoin();
        PlayCoinFX();
        SoundMgr::PlayEffect(Sfx::Collect);
        if (btnCollect != nullptr)
            ToolMgr::Instance().LocalActiveAnim(btnCollect->GetTransform(), Vector3::One(), 0.1f, nullptr,
                                                1.2f);
    }
    // Sent even when nothing was collected; RefreshFactoryCoin listens to it and redraws the
    // amount on the button.
    Send::SendMsg(SendType::WorldCoinChange, {world->worldID});
}

void TopDataWindow::OnSetClick() {
    WindowMgr::Instance().OpenWindow("SettingWindow");
}

// Plays the burst from its start each time: in 0.45 seconds it grows from 0.6 to 1.6 of its size
// while fading from full to none, and then it is switched off.
void TopDataWindow::PlayCoinFX() {
    if (coinFX == nullptr) return;
    GameObject* fx = coinFX->GetGameObject();
    // A quick second tap finds the first burst still running. Left alive, the old tween would pull
    // at the same scale, and its completion would hide the new burst early.
    Tweens::Kill(coinFX);
    fx->SetActive(true);
    coinFX->SetLocalScale(Vector3::One() * 0.6f);
    auto* group = fx->GetComponent<CanvasGroup>();
    if (group != nullptr) {
        // The fade belongs to the group and not to coinFX, so the Kill above does not reach it.
        Tweens::Kill(group);
        group->SetAlpha(1.0f);
        Tweens::Fade(group, 0.0f, 0.45f)->SetEase(Ease::InQuad);
    }
    // SetTarget ties the tween to coinFX, which is what Tweens::Kill(coinFX) looks for. The
    // completion holds an ObjPtr because the object may be gone by the time it runs.
    Tweens::Scale(coinFX, Vector3::One() * 1.6f, 0.45f)
        ->SetEase(Ease::OutQuad)
        ->SetTarget(coinFX)
        ->OnComplete([fx = ObjPtr<GameObject>(fx)] {
            if (GameObject* go = fx.Get()) go->SetActive(false);
        });
}

void TopDataWindow::OnDoubleIncomeOpen(std::span<const MsgArg> objs) {
    // A message without arguments counts as off.
    SetShown(txtMul, !objs.empty() && objs[0].AsBool());
}

void TopDataWindow::OnShowFlyCoin(std::span<const MsgArg> objs) {
    // All three arguments are needed, in the order currency, start position, count; a shorter
    // message is ignored.
    if (objs.size() < 3) return;
    ShowFlyEffect(objs[0].As<CurrencyType>(), objs[1].AsVector3(), objs[2].AsInt());
}

void TopDataWindow::ShowFlyEffect(CurrencyType type, Vector3 start, int count) {
    // Any currency other than cash takes the diamond branch, for both the counter and the icon.
    const bool cash = type == CurrencyType::Cash;
    Image* counter = cash ? imgMoney : imgDiamond;
    if (counter == nullptr || count <= 0) return;
    // The goal is read once, so the whole batch flies to the spot where the counter stands now.
    const Vector3 target = counter->GetTransform()->Position();
    const char* icon = cash ? "money5" : "diamond_11";
    Transform* layer = UIRootTwoD::Instance().GetLayer(WindowType::System);
    for (int i = 0; i < count; ++i) {
        GameObject* go = ScreenPool::Instance().Take("FxFly", layer);
        // When the pool gives nothing the rest of the batch is dropped; coins already launched fly
        // on.
        if (go == nullptr) return;
        // A pooled object may carry the component from an earlier flight, so it is added only when
        // absent.
        auto* coin = Util::AddMissingComponent<FxCoinProxy>(go);
        coin->SetData(icon);
        coin->Spawn(start, target, 0.75f, 1.0f);
    }
}

void TopDataWindow::OnNewSceneOpen(std::span<const MsgArg> objs) {
    if (bottom == nullptr || objs.empty()) return;
    // The flag is inverted: true means a new scene has opened and hides the bar, false brings it
    // back.
    bottom->GetGameObject()->SetActive(!objs[0].AsBool());
}

void TopDataWindow::FingerOn(Button* target) {
    // A button the layout lacks sends no finger message at all.
    if (target == nullptr) return;
    Send::SendMsg(SendType::FreshFingerPos, {target->GetTransform(), Vector3::One()});
}

void TopDataWindow::OnChangeGuideState() {
    // A finished guide still keeps a step (an old save may even move it on at start-up): the bar
    // points only while the guide runs.
    if (!GuideHooks::IsOnGuide()) return;
    // The three steps pointed at here are moved on by the taps themselves: OnMovieClick leaves
    // GoMovie, OnCloseClick leaves Back, and OnCollectClick leaves WorldCollect. A change to one
    // of those handlers has to keep this switch in step.
    switch (GuideHooks::GuideState()) {
    case GuideState::GoMovie:
        FingerOn(btnMovie);
        break;
    case GuideState::Back:
        FingerOn(btnMovieBack);
        break;
    case GuideState::WorldCollect:
        FingerOn(btnCollect);
        break;
    default:
        break;
    }
}

void TopDataWindow::OnMovieCountFinish() {
    SetShown(imgMovieTip, ScreenHooks::MoiveCountCheck());
}

void TopDataWindow::OnRichManOpen() {
    WindowMgr& windows = WindowMgr::Instance();
    // The reward window is closed even when the theatre is already showing.
    if (windows.IsOpen("OnlineRewardWindow")) windows.CloseWindow("OnlineRewardWindow");
    // Goes the same way as a tap on the tab, so the guide step, the messages and the closing of
    // the shop are handled alike, and without a theatre the scene stays as it is.
    if (WorldMgr::Instance().curSceneType != SceneType::Movie) OnMovieClick();
}
