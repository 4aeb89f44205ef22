// HouseAdDisplay: opens the advert window or the banner strip and hands them the advert.
#include "ui/HouseAdDisplay.h"

#include "ui/HouseAdBannerWindow.h"
#include "ui/HouseAdWindow.h"
#include "ui/WindowMgr.h"

// Connects the ad network to the two advert windows: each show call opens its window first, then
// calls Play on it, and returns false without calling Play if no window came back, so the network
// can tell that nothing was shown.
int HouseAdDisplay::CreativeCount() const {
    return HouseAdWindow::kCreatives;
}

bool HouseAdDisplay::ShowFullScreen(const HouseAd& ad, HouseAdNetwork& network) {
    HouseAdWindow* window = WindowMgr::Instance().OpenWindow<HouseAdWindow>();
    if (window == nullptr) return false;
    window->Play(ad, network);
    return true;
}

bool HouseAdDisplay::ShowBanner(const HouseAd& ad, HouseAdNetwork& network) {
    HouseAdBannerWindow* window = WindowMgr::Instance().OpenWindow<HouseAdBannerWindow>();
    if (window == nullptr) return false;
    window->Play(ad, network);
    return true;
}

void HouseAdDisplay::HideBanner() {
    // Hiding a banner that isn't open does nothing, so callers needn't track whether one is up.
    if (WindowMgr::Instance().IsOpen(WindowNameOf<HouseAdBannerWindow>()))
        WindowMgr::Instance().CloseWindow(WindowNameOf<HouseAdBannerWindow>());
}
