// OnlineRewardWindow: today's chests with their minute marks, and a bar of today's play time.
#include "ui/OnlineRewardWindow.h"

#include <cmath>

#include "features/RewardMgr.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/OnlineRewarditem.h"
#include "ui/TopDataWindow.h"

// Fills a row of chest slots from the reward manager and keeps the play-time bar current. InitCtrl
// collects the slots, OnPreOpen binds each one to a chest or hides it, and OnClose unbinds them so
// that the chests keep no callback into a closed window. TopDataWindow is told of both the opening
// and the closing.
void OnlineRewardWindow::InitCtrl() {
    btnClose = Control<Button>("Root/BG/btnClose");
    imgPlayFill = Control<Image>("Root/BG/PlayBar/Fill");
    txtPlayTime = Control<Text>("Root/BG/PlayBar/txtTime");
    BoxScedule = Control<Transform>("Root/Scroll/Group/BoxSchedule");
    rewardList.clear();
    if (BoxScedule == nullptr) return;
    // With three children the list holds children 2, 1, 0, which OnPreOpen pairs with chests 0, 1,
    // 2.
    for (int i = BoxScedule->ChildCount() - 1; i >= 0; --i)
        rewardList.push_back(
            Util::AddMissingComponent<OnlineRewarditem>(BoxScedule->GetChild(i)->GetGameObject()));
}

void OnlineRewardWindow::InitMsg() {
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { CloseWindow(); });
}

void OnlineRewardWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
}

void OnlineRewardWindow::OnPreOpen() {
    auto& chests = RewardMgr::Instance().rewardInfoList;
    // Slots beyond the last chest get nullptr and hide themselves: five slots and three chests
    // leave slots 3 and 4 hidden.
    for (std::size_t i = 0; i < rewardList.size(); ++i)
        rewardList[i]->SetData(i < chests.size() ? chests[i].get() : nullptr);
    // No play time floors to -1 here, so the first refresh after opening writes the text.
    m_shownSecond = -1;
    FreshPlayBar();
}

void OnlineRewardWindow::OnOpen() {
    if (TopDataWindow* top = TopDataWindow::Instance()) top->OnOnlineRewardOpen();
}

void OnlineRewardWindow::OnClose() {
    for (OnlineRewarditem* item : rewardList)
        item->ClearData();
    if (TopDataWindow* top = TopDataWindow::Instance()) top->OnOnlineRewardClose();
    BaseWindow::OnClose();
}

void OnlineRewardWindow::Update() {
    FreshPlayBar();
}

void OnlineRewardWindow::FreshPlayBar() {
    const RewardMgr& mgr = RewardMgr::Instance();
    const float played = mgr.PlayTime();
    // The bar runs to the last chest of the day.
    const float last = mgr.rewardInfoList.empty() ? 0.0f : mgr.rewardInfoList.back()->second;
    // A play time of 150 against a last mark of 600 fills a quarter; without chests the bar is
    // full and the division is skipped.
    if (imgPlayFill != nullptr) imgPlayFill->SetFillAmount(last > 0.0f ? played / last : 1.0f);
    const int whole = static_cast<int>(std::floor(played));
    // The fill moves on every call, but the text is rebuilt only when the whole second changes:
    // 61.2 and 61.9 both give 61.
    if (whole == m_shownSecond || txtPlayTime == nullptr) return;
    m_shownSecond = whole;
    txtPlayTime->SetText(ToolMgr::Instance().GetTimeDesc(static_cast<float>(whole), true));
}
