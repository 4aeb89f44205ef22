// HouseAdWindow: draws the trailer card, runs the countdown and tells the ad network what the player did.
#include "ui/HouseAdWindow.h"

#include <algorithm>
#include <cmath>

#include "data/RefWorld.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/time/Time.h"
#include "presentation/LangProxy.h"

namespace {

// Runs a full-screen advert from its first frame to its close. Play stores the advert, fills the
// card and reports Displayed; Update then counts down, reports CountdownDone once and brings up
// the close button. FreshCountdown draws the bar and label from m_left and m_done, so both must be
// set before it is called. CloseWindow refuses while CanClose is false, and OnPreClose sends the
// final Closed. BindKey puts translated text on a label, adding a LangProxy where there is none.
void BindKey(Text* text, std::string_view key, std::vector<std::string> args = {}) {
    if (text == nullptr) return;
    if (auto* lang = Util::AddMissingComponent<LangProxy>(text->GetGameObject()))
        lang->SetData(key, std::move(args));
}

} // namespace

void HouseAdWindow::InitCtrl() {
    btnClose = Control<Button>("Root/btnClose");
    btnLearn = Control<Button>("Root/Card/btnLearn");
    imgArt = Control<Image>("Root/Card/Frame/imgArt");
    imgFill = Control<Image>("Root/Card/Progress/imgFill");
    txtCount = Control<Text>("Root/txtCount");
    txtHint = Control<Text>("Root/Card/txtHint");
    imgCast[0] = Control<Image>("Root/Card/Cast/imgCast0");
    imgCast[1] = Control<Image>("Root/Card/Cast/imgCast1");
    imgCast[2] = Control<Image>("Root/Card/Cast/imgCast2");
}

void HouseAdWindow::InitMsg() {
    if (btnClose != nullptr) m_close = btnClose->AddListener([this] { CloseWindow(); });
    if (btnLearn != nullptr) m_learn = btnLearn->AddListener([this] { OnClickLearn(); });
}

void HouseAdWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->RemoveListener(m_close);
    if (btnLearn != nullptr) btnLearn->RemoveListener(m_learn);
}

void HouseAdWindow::Play(const HouseAd& ad, HouseAdNetwork& network) {
    m_ad = ad;
    m_network = &network;
    m_left = ad.countdownSeconds;
    // No countdown value equals -1, so the first FreshCountdown always writes the label, even when
    // the window is reused with the same length.
    m_shownSecond = -1;
    m_done = false;
    // The trailer is about one film set: its picture, its name and tagline, three of its floors' stars.
    const int theme = ((ad.creative % kCreatives) + kCreatives) % kCreatives;
    // The theme is brought into 0 to 4 even for a negative creative: 6 gives 1 and -1 gives 4.
    // Theme 1 uses sprite "World_1" and row 1001.
    Util::SetSprite(imgArt, "World_" + std::to_string(theme), "UI");
    if (const RefWorld* row = RefWorld::GetRef(1000 + theme)) {
        for (const auto& [path, key] :
             {std::pair<const char*, const std::string*>{"Root/Card/txtName", &row->WorldName},
              std::pair<const char*, const std::string*>{"Root/Card/txtDesc", &row->Desc}}) {
            Transform* t = GetTransform()->Find(path);
            if (t != nullptr) BindKey(t->GetGameObject()->GetComponent<Text>(), *key);
        }
        // "World_Ninja" names its floor icons "Ninj_1" to "Ninj_9".
        const std::string cast = row->Prefab.size() >= 10 ? row->Prefab.substr(6, 4) : std::string();
        // For "World_Ninja" the pictures are "Ninj_1", "Ninj_5" and "Ninj_9". A Prefab shorter
        // than ten characters leaves cast empty, and the three images are hidden instead.
        static constexpr int kFloors[3] = {1, 5, 9};
        for (int i = 0; i < 3; ++i) {
            if (imgCast[i] == nullptr) continue;
            imgCast[i]->GetGameObject()->SetActive(!cast.empty());
            if (!cast.empty()) Util::SetSprite(imgCast[i], cast + "_" + std::to_string(kFloors[i]), "UI");
        }
    }
    if (txtHint != nullptr) {
        txtHint->GetGameObject()->SetActive(IsRewarded());
        BindKey(txtHint, "Watch to the end to earn your reward");
    }
    // Set on each Play because the last advert may have left the button in the other state: an
    // interstitial starts without it, a rewarded advert with it.
    if (btnClose != nullptr) btnClose->GetGameObject()->SetActive(IsRewarded());
    if (txtCount != nullptr) txtCount->GetGameObject()->SetActive(true);
    FreshCountdown();
    m_network->Displayed();
    // An advert with no countdown finishes here rather than a frame later, and after Displayed, so
    // the network still hears the two in order.
    if (m_left <= 0.0f) Update();
}

void HouseAdWindow::Update() {
    if (m_network == nullptr || m_done) return;
    // Real seconds: an advert runs its time whatever the game's clock does.
    m_left = std::max(0.0f, m_left - Time::UnscaledDeltaTime());
    FreshCountdown();
    if (m_left > 0.0f) return;
    // Set before the redraw and the report: FreshCountdown picks the final label by it, CanClose
    // lets an interstitial go by it, and the check at the top then stops a second CountdownDone.
    m_done = true;
    FreshCountdown();
    if (btnClose != nullptr) btnClose->GetGameObject()->SetActive(true);
    m_network->CountdownDone();
}

void HouseAdWindow::FreshCountdown() {
    // The small floor avoids dividing by zero when the advert has no countdown.
    const float total = std::max(0.001f, m_ad.countdownSeconds);
    if (imgFill != nullptr) imgFill->SetFillAmount(std::clamp(1.0f - m_left / total, 0.0f, 1.0f));
    // Rounds up, so the label reaches 0 only when the time is gone: with 3.2 of 5 seconds left it
    // says 4 and the bar stands at 0.36. The value -2 differs from any second and from the -1 of
    // Play, so the finished state is drawn once.
    const int second = m_done ? -2 : static_cast<int>(std::ceil(m_left));
    if (second == m_shownSecond) return;
    m_shownSecond = second;
    if (m_done) {
        // An interstitial's close button takes the countdown's place.
        if (IsRewarded()) {
            BindKey(txtCount, "Reward earned!");
        } else if (txtCount != nullptr) {
            txtCount->GetGameObject()->SetActive(false);
        }
        return;
    }
    BindKey(txtCount, IsRewarded() ? "Reward in {0}s" : "Close in {0}s", {std::to_string(second)});
}

void HouseAdWindow::OnClickLearn() {
    if (m_network != nullptr) m_network->Clicked();
}

void HouseAdWindow::CloseWindow() {
    if (!CanClose()) return;
    BaseWindow::CloseWindow();
}

void HouseAdWindow::OnPreClose() {
    // The member is cleared before the call, so if Closed leads back into this window, no second
    // report goes out.
    HouseAdNetwork* network = m_network;
    m_network = nullptr;
    if (network != nullptr) network->Closed();
}
