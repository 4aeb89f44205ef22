// FlyRewardWindow: one window for every reward offer: the bubble's cash or automatic collection, the
// double income of the button and the director, and the content of an opened online chest.
#include "ui/FlyRewardWindow.h"

#include <string>
#include <vector>

#include "data/RefRewardTime.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/RewardInfo.h"
#include "features/RewardMgr.h"
#include "frame/AdManager.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/LangProxy.h"

namespace {

void Show(Component* c, bool on) {
    // Lets a template lack any of these controls: a missing one is skipped.
    if (c != nullptr) c->GetGameObject()->SetActive(on);
}

bool IsChestType(FlyRewardType type) {
    // Depends on the order of the enum: a type moved into or out of this range gains or loses the
    // free collection in OnChestFreeClick.
    return type >= FlyRewardType::GoldReward && type <= FlyRewardType::MovieRevenue;
}

} // namespace

void FlyRewardWindow::OpenWindow(FlyRewardType _type, double _reward, double _reward2) {
    (void)_reward2;
    FlyRewardWindow* window = Instance();
    if (window == nullptr) {
        WindowMgr::Instance().OpenWindow<FlyRewardWindow>(); // logs that the template is missing
        return;
    }
    // The content is filled in before Open, so the window never grows in with the previous offer
    // on it. The controls must have been found by InitCtrl by then, since missing ones are
    // silently skipped.
    window->ShowOffer(_type, _reward);
    window->Open();
}

void FlyRewardWindow::OpenWindow(FlyRewardType _type, RewardInfo* _rewardInfo) {
    // A missing row, or a chest that CanOpen refuses, leaves the window and its current offer as
    // they are.
    if (_rewardInfo == nullptr || !RewardMgr::CanOpen(*_rewardInfo)) return;
    FlyRewardWindow* window = Instance();
    if (window == nullptr) {
        WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
        return;
    }
    window->ShowChest(_type, _rewardInfo);
    window->Open();
}

int FlyRewardWindow::GrantedCount(FlyRewardType type) {
    const auto index = static_cast<std::size_t>(type);
    // A type beyond the ten slots reads as 0. A negative value turns into a huge index and is
    // caught by the same test.
    return index < s_granted.size() ? s_granted[index] : 0;
}

void FlyRewardWindow::InitCtrl() {
    if (Transform* t = GetTransform()->Find("Root/BG")) bg = t;
    btnClose = Control<Button>("Root/BG/btnClose");
    txtTitle = Control<Text>("Root/BG/title");
    imgIcon = Control<Image>("Root/BG/BG/imgIcon");
    imgDouble = Control<Image>("Root/BG/BG/imgIconDouble");
    imgChestRich = Control<Image>("Root/BG/BG/imgChestRich");
    imgDoubleReward = Control<Image>("Root/BG/BG/imgChestDouble");
    imgMovieRevenue = Control<Image>("Root/BG/BG/imgMovieRevenue");
    txtDesc = Control<Text>("Root/BG/Text (1)");
    txtReward = Control<Text>("Root/BG/BG/txtCount");
    btnCollect = Control<Button>("Root/BG/btnCollect");
    btnDoubleIncome = Control<Button>("Root/BG/btnDoubleIncome");
    btnAutoCollect = Control<Button>("Root/BG/btnAutoCollect");
    btnChestFree = Control<Button>("Root/BG/btnChestFree");
    btnChestDouble = Control<Button>("Root/BG/btnChestDouble");
    // The texts are set by key through LangProxy, so one is added where the template has none.
    if (txtTitle != nullptr) m_titleLang = Util::AddMissingComponent<LangProxy>(txtTitle->GetGameObject());
    if (txtDesc != nullptr) m_descLang = Util::AddMissingComponent<LangProxy>(txtDesc->GetGameObject());
}

void FlyRewardWindow::InitMsg() {
    // Each id is kept because ClearMsg needs it to remove exactly this listener. The lambdas hold
    // this window's address, so they must not outlive it.
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { OnCloseClick(); });
    if (btnCollect != nullptr) m_collect = btnCollect->AddListener([this] { OnCollectClick(); });
    if (btnDoubleIncome != nullptr)
        m_double = btnDoubleIncome->AddListener([this] { OnDoubleIncomeClick(); });
    if (btnAutoCollect != nullptr) m_auto = btnAutoCollect->AddListener([this] { OnAutoCollectClick(); });
    if (btnChestFree != nullptr) m_chestFree = btnChestFree->AddListener([this] { OnChestFreeClick(); });
    if (btnChestDouble != nullptr)
        m_chestDouble = btnChestDouble->AddListener([this] { OnChestDoubleClick(); });
}

void FlyRewardWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
    if (btnCollect != nullptr) btnCollect->RemoveListener(m_collect);
    if (btnDoubleIncome != nullptr) btnDoubleIncome->RemoveListener(m_double);
    if (btnAutoCollect != nullptr) btnAutoCollect->RemoveListener(m_auto);
    if (btnChestFree != nullptr) btnChestFree->RemoveListener(m_chestFree);
    if (btnChestDouble != nullptr) btnChestDouble->RemoveListener(m_chestDouble);
}

void FlyRewardWindow::SetTitle(const char* key) {
    if (m_titleLang != nullptr) m_titleLang->SetData(key);
}

void FlyRewardWindow::SetDesc(const char* key, double minutes) {
    // The minutes go in as formatted text, to fill the {0} of the key.
    if (m_descLang != nullptr) m_descLang->SetData(key, {ToolMgr::Instance().ACNum(minutes)});
}

void FlyRewardWindow::ShowOffer(FlyRewardType type, double amount) {
    curRewardType = type;
    reward = amount;
    // Grant takes a set rewardInfo as the sign of a chest, so one left from an earlier chest would
    // send this offer to PayChest.
    rewardInfo = nullptr;
    // One window serves all offers, so each switchable control is set on or off here; one left out
    // would keep its state from the previous offer.
    Show(txtReward, type == FlyRewardType::Coin);
    Show(txtDesc, type != FlyRewardType::Coin);
    Show(imgIcon, type != FlyRewardType::DoubleIncome);
    Show(imgDouble, type == FlyRewardType::DoubleIncome);
    Show(btnCollect, type == FlyRewardType::Coin);
    Show(btnAutoCollect, type == FlyRewardType::AutoCollect);
    Show(btnDoubleIncome, type == FlyRewardType::DoubleIncome);
    Show(btnChestFree, false);
    Show(btnChestDouble, false);
    Show(imgChestRich, false);
    Show(imgDoubleReward, false);
    Show(imgMovieRevenue, false);
    Show(btnClose, true);
    switch (type) {
    case FlyRewardType::Coin:
        SetTitle("Free Cash");
        if (txtReward != nullptr) txtReward->SetText(ToolMgr::Instance().ACNum(reward));
        Util::SetSprite(imgIcon, "coin_34", "UI");
        break;
    case FlyRewardType::AutoCollect:
        SetTitle("Auto Collect");
        if (m_descLang != nullptr) m_descLang->SetData("AUTO COLLECT IN ALL MOVIE FOR {0} MIN!", {"10"});
        Util::SetSprite(imgIcon, "Bonus_5B", "UI");
        break;
    case FlyRewardType::DoubleIncome:
        SetTitle("Income X2");
        if (m_descLang != nullptr) m_descLang->SubData("Investors invest!", "Income X2 For 5 Min!");
        break;
    default:
        // For another type the window still opens, but btnClose is the only button shown.
        Log::WarningF("FlyRewardWindow: {} is no advert offer", static_cast<int>(type));
        break;
    }
}

void FlyRewardWindow::ShowChest(FlyRewardType type, RewardInfo* info) {
    curRewardType = type;
    rewardInfo = info;
    // A row without its reference data counts as zero, which makes the reward zero for every type
    // below.
    const double rewardTime = info->refRewardTime != nullptr ? info->refRewardTime->RewardTime : 0.0;
    // Cash and diamonds are shown as a number beside an icon. The other chest types last for a
    // time and are shown by their own picture and a sentence.
    const bool amount = type == FlyRewardType::GoldReward || type == FlyRewardType::DiamondReward;
    Show(txtReward, amount);
    Show(imgIcon, amount);
    Show(txtDesc, !amount);
    Show(imgDouble, false);
    Show(imgMovieRevenue, type == FlyRewardType::MovieRevenue);
    Show(imgDoubleReward, type == FlyRewardType::IncomeReward);
    Show(imgChestRich, type == FlyRewardType::RichMan);
    Show(btnCollect, false);
    Show(btnAutoCollect, false);
    Show(btnDoubleIncome, false);
    Show(btnChestFree, true);
    Show(btnChestDouble, true);
    Show(btnClose, true);
    const char* title = "";
    const char* icon = "";
    const char* desc = nullptr;
    switch (type) {
    case FlyRewardType::GoldReward:
        // RewardTime is in minutes here: an income of 20 per second and a RewardTime of 5 give 20
        // * 5 * 60 = 6000.
        reward = WorldMgr::Instance().GetALLFactorysPerSecondIncome() * rewardTime * 60.0;
        title = "Cash Reward";
        icon = "coin_34";
        break;
    case FlyRewardType::DiamondReward:
        // For diamonds RewardTime is the amount itself, so it is not multiplied.
        reward = rewardTime;
        title = "Diamond Reward";
        icon = "Diamond_15";
        break;
    case FlyRewardType::IncomeReward:
        // Kept in seconds, as for the two types below: a RewardTime of 5 becomes 300, and the
        // texts divide by 60 to show 5 again.
        reward = rewardTime * 60.0;
        title = "Income Reward";
        icon = "IncomeX2";
        desc = "Income X2 For {0} Min!";
        break;
    case FlyRewardType::RichMan:
        reward = rewardTime * 60.0;
        title = "Rich Man";
        icon = "Chest_Rich";
        desc = "The rich customer appears for {0} Min!";
        break;
    case FlyRewardType::MovieRevenue:
        reward = rewardTime * 60.0;
        title = "Movie Revenue";
        icon = "Upgrade_Treasure";
        desc = "Movie Revenue x3 For {0} Min!";
        break;
    default:
        // A chest row naming no chest content: nothing to show, and taking it pays nothing.
        Log::WarningF("FlyRewardWindow: a chest holds {}, no chest reward", static_cast<int>(type));
        reward = 0.0;
        break;
    }
    SetTitle(title);
    if (*icon != '\0') Util::SetSprite(imgIcon, icon, "UI");
    // The division applies to the timed types, whose reward is in seconds; their txtReward is
    // hidden above.
    if (txtReward != nullptr) txtReward->SetText(ToolMgr::Instance().ACNum(amount ? reward : reward / 60.0));
    // desc stays null for cash and diamonds, whose txtDesc is hidden.
    if (desc != nullptr) SetDesc(desc, reward / 60.0);
}

void FlyRewardWindow::Open() {
    // From here on the answer to an advert started for an earlier opening no longer matches.
    // Clearing m_granted lets the new offer be paid, so both belong together.
    ++m_opening;
    m_granted = false;
    WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::OnPreOpen() {
    // Without the panel there is nothing to grow, and the window opens at the template's size.
    if (bg == nullptr) return;
    // A growth still running from the last opening would fight the new one over the same scale.
    m_grow.Kill();
    bg->SetLocalScale(Vector3::Zero());
    // OutBack swells slightly past full size before settling. Unscaled time lets the panel grow
    // even while the game's time is stopped.
    m_grow = Tweens::Scale(bg, Vector3::One(), kOpenSeconds)
                 ->SetEase(Ease::OutBack)
                 ->SetUpdate(TweenTime::Unscaled)
                 ->SetTarget(bg);
}

void FlyRewardWindow::OnClose() {
    m_grow.Kill(true);
    // The row is not owned by the window and is not kept past closing. Grant has to read it before
    // this runs.
    rewardInfo = nullptr;
    BaseWindow::OnClose();
}

void FlyRewardWindow::WatchAd(const char* placement, float mul) {
    // The number is copied, not read later. An advert started in opening 3 and answered in opening
    // 4 finds 3 against 4 and pays nothing. Closing alone does not change the number; that case is
    // stopped by hasOpen in SuccessAD. The callback holds this window's address, so the window
    // object has to outlive the advert.
    const std::uint32_t opening = m_opening;
    AdManager::ShowRewardAD(placement, [this, opening, mul] {
        if (opening == m_opening) SuccessAD(mul);
    });
}

void FlyRewardWindow::OnCloseClick() {
    // Only a double income offer closed without being taken is reported. SuccessAD closes through
    // CloseWindow directly, so a taken offer never gets here.
    const bool declined = curRewardType == FlyRewardType::DoubleIncome && !m_granted;
    CloseWindow();
    if (declined) Send::SendMsg(SendType::OnDoubleClose);
}

void FlyRewardWindow::OnCollectClick() {
    WatchAd("FlyCoin", 1.0f);
}

void FlyRewardWindow::OnDoubleIncomeClick() {
    WatchAd("DoubleIncome", 1.0f);
}

void FlyRewardWindow::OnAutoCollectClick() {
    WatchAd("AutoCollect", 1.0f);
}

void FlyRewardWindow::OnChestFreeClick() {
    // The only button that pays without an advert, so it checks that a chest is really shown.
    if (IsChestType(curRewardType)) SuccessAD(1.0f);
}

void FlyRewardWindow::OnChestDoubleClick() {
    // The factor applies to whatever reward holds: 6000 cash becomes 12000, and 300 seconds of
    // double income become 600.
    WatchAd("ChestDoubleReward", 2.0f);
}

void FlyRewardWindow::SuccessAD(float mul) {
    // An advert answer that comes after the offer was taken, or a second tap, pays nothing more.
    if (m_granted || !hasOpen) return;
    // Set before anything is paid, so a call that comes back in while Grant runs is turned away.
    m_granted = true;
    const auto index = static_cast<std::size_t>(curRewardType);
    // A type beyond the slots is still paid, just not counted.
    if (index < s_granted.size()) ++s_granted[index];
    // Must come before CloseWindow: OnClose clears rewardInfo, and the chest would then be taken
    // for an advert offer.
    Grant(mul);
    CloseWindow();
}

void FlyRewardWindow::Grant(float mul) {
    // The flying coins start at btnCollect even for a chest, where that button is hidden but still
    // has its place. Without it they start at the window itself.
    const Vector3 from =
        btnCollect != nullptr ? btnCollect->GetTransform()->Position() : GetTransform()->Position();
    if (rewardInfo != nullptr) {
        // The chest pays once: a chest already opened (another window, a new day) answers false.
        if (!RewardMgr::Instance().PayChest(*rewardInfo, reward * mul)) return;
        // Only cash and diamonds send coins to the top bar; for the timed types PayChest was all
        // there is to do.
        if (curRewardType == FlyRewardType::GoldReward)
            Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, 10});
        if (curRewardType == FlyRewardType::DiamondReward)
            Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, from, 10});
        return;
    }
    switch (curRewardType) {
    case FlyRewardType::Coin:
        // The plain reward is added, without the factor.
        CurrencyMgr::Instance().AddCash(reward);
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, from, 10});
        break;
    case FlyRewardType::AutoCollect:
    case FlyRewardType::DoubleIncome:
        // Only the type is sent, so whoever receives it has to know how long the effect lasts.
        Send::SendMsg(SendType::OnStartADTime, {curRewardType});
        break;
    default:
        break;
    }
}
