// FlyRewardWindow: one window for every reward offer: the bubble's cash or automatic collection, the
// double income of the button and the director, and the content of an opened online chest.
#pragma once

#include <array>
#include <cstdint>

#include "frame/GameEnums.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "ui/BaseWindowWrapper.h"

class Image;
class LangProxy;
class RewardInfo;
class Text;
class Transform;

class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
public:
    FlyRewardWindow() = default;
    FlyRewardWindow(const FlyRewardWindow& o) : BaseWindowWrapper<FlyRewardWindow>(o) {}

    static constexpr float INCOME_REWARD_TIME = 60.0f;
    static constexpr float RICH_MAN_TIME = 60.0f;
    static constexpr float MOVIE_REVENUE_TIME = 60.0f;
    // Seconds the panel takes to grow in.
    static constexpr float kOpenSeconds = 0.3f;

    // An offer paid by a rewarded advert: the bubble (its type and amount), the double-income button
    // and the director (DoubleIncome, 0, 0). Opens the window; logs when its template is missing.
    static void OpenWindow(FlyRewardType _type, double _reward, double _reward2);
    // The content of an online chest that is ready: taken for free, or doubled after an advert.
    static void OpenWindow(FlyRewardType _type, RewardInfo* _rewardInfo);

    // Grants the current offer with the multiplier (cash offers ignore it) and closes the window.
    // A second call for the same opening grants nothing.
    void SuccessAD(float mul);
    // Offers granted since start, by type (the run's summary).
    static int GrantedCount(FlyRewardType type);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreOpen() override;
    void OnClose() override;

    void OnCloseClick();
    void OnCollectClick();
    void OnDoubleIncomeClick();
    void OnAutoCollectClick();
    void OnChestFreeClick();
    void OnChestDoubleClick();

    FlyRewardType curRewardType = FlyRewardType::Coin;
    double reward = 0.0;
    RewardInfo* rewardInfo = nullptr;

    Transform* bg = nullptr;
    Button* btnClose = nullptr;
    Text* txtTitle = nullptr;
    Image* imgIcon = nullptr;
    Image* imgDouble = nullptr;
    Image* imgChestRich = nullptr;
    Image* imgDoubleReward = nullptr;
    Image* imgMovieRevenue = nullptr;
    Text* txtDesc = nullptr;
    Text* txtReward = nullptr;
    Button* btnCollect = nullptr;
    Button* btnDoubleIncome = nullptr;
    Button* btnAutoCollect = nullptr;
    Button* btnChestFree = nullptr;
    Button* btnChestDouble = nullptr;

private:
    void ShowOffer(FlyRewardType type, double amount);
    void ShowChest(FlyRewardType type, RewardInfo* info);
    void Open();
    // A rewarded advert for this opening: its answer grants only while the same offer is still shown.
    void WatchAd(const char* placement, float mul);
    void Grant(float mul);
    void SetTitle(const char* key);
    void SetDesc(const char* key, double minutes);

    LangProxy* m_titleLang = nullptr;
    LangProxy* m_descLang = nullptr;
    TweenRef m_grow;
    // Counts openings, so a late advert answer of an earlier offer pays nothing.
    std::uint32_t m_opening = 0;
    bool m_granted = false;
    static inline std::array<int, 10> s_granted{};
    Button::ListenerId m_close{};
    Button::ListenerId m_collect{};
    Button::ListenerId m_double{};
    Button::ListenerId m_auto{};
    Button::ListenerId m_chestFree{};
    Button::ListenerId m_chestDouble{};
};
