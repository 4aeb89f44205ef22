// HouseAdWindow: the full-screen house advert: a trailer card for one of the film sets with a countdown.
#pragma once

#include <string>

#include "platform/services/HouseAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseWindowWrapper.h"

class HouseAdNetwork;
class LangProxy;

// A rewarded advert pays when its countdown runs out and may be closed at any time (early: no reward);
// an interstitial shows its close button only once the countdown is over.
class HouseAdWindow : public BaseWindowWrapper<HouseAdWindow> {
public:
    // Film sets a trailer can be about: the five world themes.
    static constexpr int kCreatives = 5;

    HouseAdWindow() = default;
    HouseAdWindow(const HouseAdWindow& o) : BaseWindowWrapper<HouseAdWindow>(o) {}

    // Shows the advert; the network hears Displayed at once and the rest as the player acts.
    void Play(const HouseAd& ad, HouseAdNetwork& network);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;
    // Esc and the close button alike: refused while an interstitial's countdown runs.
    void CloseWindow() override;
    // However it closes (a tap, Esc, the game changing state), the network hears it once.
    void OnPreClose() override;

    bool IsRewarded() const { return m_ad.format == HouseAdFormat::Rewarded; }
    bool CountdownOver() const { return m_done; }
    bool CanClose() const { return IsRewarded() || m_done; }
    float SecondsLeft() const { return m_left; }
    int Creative() const { return m_ad.creative; }

private:
    void FreshCountdown();
    void OnClickLearn();

    HouseAd m_ad;
    HouseAdNetwork* m_network = nullptr;
    float m_left = 0.0f;
    int m_shownSecond = -1;
    bool m_done = false;

    Button* btnClose = nullptr;
    Button* btnLearn = nullptr;
    Image* imgArt = nullptr;
    Image* imgFill = nullptr;
    Text* txtCount = nullptr;
    Text* txtHint = nullptr;
    Image* imgCast[3] = {nullptr, nullptr, nullptr};
    Button::ListenerId m_close{};
    Button::ListenerId m_learn{};
};
