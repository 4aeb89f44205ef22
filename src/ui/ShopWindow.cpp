// ShopWindow: opens at the top, refreshes its three groups, and glides to the group it was opened for.
#include "ui/ShopWindow.h"

#include <algorithm>

#include "features/IAPManager.h"
#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "ui/TopDataWindow.h"
#include "ui/WindowMgr.h"

// Runs the shop page: three group views built from the scene, the messages that refresh them, and
// a timed scroll to the wanted group. OnPreOpen puts the scroll at the top, refreshes the groups
// and arms the glide by setting its clock to zero. Update then advances that clock, asks
// PagePosition for the target once the wait is over, and moves the scroll until it arrives.
// pageType has to be set before the glide's wait ends, and is reset to NoAds when the glide
// finishes.
void ShopWindow::InitCtrl() {
    btnClose = Control<Button>("Root/btnClose");
    groupParent = Control<RectTransform>("Root/Scroll/groups");
    scroll = Control<ScrollRect>("Root/Scroll");
    m_noAds = std::make_unique<NotAdsPanel>(
        Util::GetChildControl<GameObject>(GetGameObject(), "Root/Scroll/groups/NoAds"));
    m_iap = std::make_unique<IAPPanel>(
        Util::GetChildControl<GameObject>(GetGameObject(), "Root/Scroll/groups/IAP"));
    m_timeWarp = std::make_unique<TimeWarpGroup>(
        Util::GetChildControl<GameObject>(GetGameObject(), "Root/Scroll/groups/TimeWarp"));
}

void ShopWindow::InitMsg() {
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { OnCloseClick(); });
    Send::RegisterMsg(SendType::UnLockItemSuccess, BroadcastCallBack::Bind<&ShopWindow::RefreshAll>(this));
    Send::RegisterMsg(SendType::RemoveAd, BroadcastCallBack::Bind<&ShopWindow::RefreshNoAds>(this));
    Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Bind<&ShopWindow::RefreshNoAds>(this));
    Send::RegisterMsg(SendType::LimitNotAdMsg, BroadcastCallBack::Bind<&ShopWindow::RefreshLimit>(this));
}

// Mirrors InitMsg line by line; a message registered there needs its counterpart here.
void ShopWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
    Send::UnregisterMsg(SendType::UnLockItemSuccess, BroadcastCallBack::Bind<&ShopWindow::RefreshAll>(this));
    Send::UnregisterMsg(SendType::RemoveAd, BroadcastCallBack::Bind<&ShopWindow::RefreshNoAds>(this));
    Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Bind<&ShopWindow::RefreshNoAds>(this));
    Send::UnregisterMsg(SendType::LimitNotAdMsg, BroadcastCallBack::Bind<&ShopWindow::RefreshLimit>(this));
}

void ShopWindow::OnPreOpen() {
    if (scroll != nullptr) scroll->SetVerticalNormalizedPosition(1.0f);
    RefreshAll();
    IAPManager::Instance().CheckIAPInit();
    // 1 is the top of the scroll, so until the target is known the glide runs from top to top and
    // holds the page still.
    m_glideFrom = 1.0f;
    m_glideTo = 1.0f;
    m_glideTime = 0.0f;
}

// Turns the group's place in the content into a scroll position from 1 (top) to 0 (bottom). The
// removal group has no target and gives 1.
float ShopWindow::PagePosition() {
    ShopGroupView* target = pageType == ShopPageType::IAP        ? static_cast<ShopGroupView*>(m_iap.get())
                            : pageType == ShopPageType::TimeWarp ? m_timeWarp.get()
                                                                 : nullptr;
    if (target == nullptr || target->rectTr == nullptr || scroll == nullptr) return 1.0f;
    Rect view, content;
    scroll->Bounds(view, content);
    const float room = content.Size().y - view.Size().y;
    // Content no taller than the view cannot scroll, and dividing by its room would be
    // meaningless.
    if (room <= 0.0f) return 1.0f;
    // The group's y counts negative downwards: with content 2000 high, a view of 800 and y at
    // -600, room is 1200 and the result is 1 - 0.5 = 0.5. The clamp keeps a group near the end
    // from scrolling past the bottom.
    return std::clamp(1.0f + target->rectTr->AnchoredPosition().y / room, 0.0f, 1.0f);
}

void ShopWindow::OnOpen() {
    BaseWindowWrapper<ShopWindow>::OnOpen();
    IAPManager::Instance().CheckIAPInit();
}

void ShopWindow::Update() {
    if (m_noAds) m_noAds->Update(Time::DeltaTime());
    // A negative clock means no glide is running, which leaves the scroll to the player.
    if (m_glideTime < 0.0f || scroll == nullptr) return;
    // Taken before the clock moves, so the target is measured exactly once, on the frame that
    // crosses 0.1, even if a long frame jumps past the whole glide.
    const bool started = m_glideTime >= 0.1f;
    m_glideTime += Time::UnscaledDeltaTime();
    // Laid out by now: where the page asked for sits, as a scroll position (1 the top, the removal group).
    if (!started && m_glideTime >= 0.1f) m_glideTo = PagePosition();
    // Stays 0 during the wait; at a clock of 0.35 it is 0.25 / 0.5 = 0.5, halfway to the target.
    const float t = std::clamp((m_glideTime - 0.1f) / 0.5f, 0.0f, 1.0f);
    scroll->SetVerticalNormalizedPosition(m_glideFrom + (m_glideTo - m_glideFrom) * t);
    if (t >= 1.0f) {
        m_glideTime = -1.0f;
        // The request is used up, so the next opening stays at the top unless a page is asked for
        // again.
        pageType = ShopPageType::NoAds;
    }
}

void ShopWindow::RefreshAll() {
    RefreshNoAds();
    if (m_iap) m_iap->RefreshList();
    if (m_timeWarp) m_timeWarp->RefreshList();
}

void ShopWindow::RefreshNoAds() {
    if (m_noAds) m_noAds->Refresh();
}

void ShopWindow::RefreshLimit() {
    if (m_noAds) m_noAds->RefreshLimit();
}

void ShopWindow::OnCloseClick() {
    // While the top bar is open, closing is handed to it and this window does not close itself
    // here; the cast gives null if there is no such window.
    if (TopDataWindow* top = dynamic_cast<TopDataWindow*>(WindowMgr::Instance().GetWindow("TopDataWindow"));
        top != nullptr && WindowMgr::Instance().IsOpen("TopDataWindow")) {
        top->OnCloseClick();
        return;
    }
    CloseWindow();
}
