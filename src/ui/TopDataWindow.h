// TopDataWindow: the top bar (cash, diamonds, income per second, settings) and the bottom bar (collect,
// theatre, shop).
#pragma once

#include <span>

#include "frame/GameEnums.h"
#include "platform/engine/Math.h"
#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class Image;
class MsgArg;
class Text;
class Transform;

class TopDataWindow : public BaseWindowWrapper<TopDataWindow> {
public:
    TopDataWindow() = default;
    TopDataWindow(const TopDataWindow& o) : BaseWindowWrapper<TopDataWindow>(o) {}

    Image* imgDiamond = nullptr;
    Text* txtDiamond = nullptr;
    Button* btnDiamondAdd = nullptr;
    Image* imgMoney = nullptr;
    Text* txtMoney = nullptr;
    Button* btnMoneyAdd = nullptr;
    Text* txtSecondIncome = nullptr;
    Text* txtMul = nullptr;
    Transform* persecondBG = nullptr;
    Button* btnMovie = nullptr;
    Image* imgMovie = nullptr;
    Image* imgMovieTip = nullptr;
    Button* btnShop = nullptr;
    Image* imgShop = nullptr;
    Transform* bottom = nullptr;
    Button* btnSet = nullptr;
    Button* btnClose = nullptr;
    Image* imgCollectBG = nullptr;
    Button* btnCollect = nullptr;
    Text* txtCollect = nullptr;
    // The burst behind the collect button (the particle effect of the phone build).
    Transform* coinFX = nullptr;
    Button* btnMovieBack = nullptr;

    void InitCtrl() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // The online reward window is about to open / has closed: the bottom bar makes room for it.
    void OnOnlineRewardOpen();
    void OnOnlineRewardClose();

    void FreshGold();
    void FreshDiamond();
    void FreshIncome();
    // Which bottom-bar pieces the current scene shows.
    void FreshImg();
    void RefreshFactoryCoin();

    void OnMovieClick();
    void OnShopClick();
    void OnAddClick() { OnShopClick(); }
    void OnCloseClick();
    void OnCollectClick();
    void OnSetClick();

    // Coins flying from a point (world position) to the cash or diamond counter.
    void ShowFlyEffect(CurrencyType type, Vector3 start, int count);

private:
    void OnDoubleIncomeOpen(std::span<const MsgArg> objs);
    void OnShowFlyCoin(std::span<const MsgArg> objs);
    void OnNewSceneOpen(std::span<const MsgArg> objs);
    void OnChangeGuideState();
    void OnMovieCountFinish();
    void OnRichManOpen();
    void PlayCoinFX();
    void FingerOn(Button* target);
    void Listen(Button* button, Button::ListenerId& id, void (TopDataWindow::*method)());

    Button::ListenerId m_movie = 0;
    Button::ListenerId m_shop = 0;
    Button::ListenerId m_moneyAdd = 0;
    Button::ListenerId m_diamondAdd = 0;
    Button::ListenerId m_close = 0;
    Button::ListenerId m_movieBack = 0;
    Button::ListenerId m_collect = 0;
    Button::ListenerId m_set = 0;
};
