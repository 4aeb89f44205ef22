// HouseAdBannerWindow: a film set's picture and name on a strip; a tap on it is a click on the advert.
#include "ui/HouseAdBannerWindow.h"

#include "data/RefWorld.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/Text.h"
#include "presentation/LangProxy.h"
#include "ui/HouseAdWindow.h"

// Shows one house advert as a strip and passes taps on it to the ad network. Play must follow
// opening, since it supplies the network and fills the picture and name; until then, and after
// OnPreClose drops the network, a tap does nothing.
void HouseAdBannerWindow::InitCtrl() {
    btnBanner = Control<Button>("Root/Strip");
    imgArt = Control<Image>("Root/Strip/imgArt");
}

void HouseAdBannerWindow::InitMsg() {
    if (btnBanner != nullptr)
        m_click = btnBanner->AddListener([this] {
            if (m_network != nullptr) m_network->Clicked();
        });
}

void HouseAdBannerWindow::ClearMsg() {
    if (btnBanner != nullptr) btnBanner->RemoveListener(m_click);
}

void HouseAdBannerWindow::Play(const HouseAd& ad, HouseAdNetwork& network) {
    m_network = &network;
    const int n = HouseAdWindow::kCreatives;
    // The second modulo keeps a negative creative in range: with five themes, 7 gives 2 and -1
    // gives 4. Theme 2 then uses sprite "World_2" and row 1002.
    const int theme = ((ad.creative % n) + n) % n;
    Util::SetSprite(imgArt, "World_" + std::to_string(theme), "UI");
    Text* name = Control<Text>("Root/Strip/txtName");
    const RefWorld* row = RefWorld::GetRef(1000 + theme);
    if (name != nullptr && row != nullptr) {
        if (auto* lang = Util::AddMissingComponent<LangProxy>(name->GetGameObject()))
            lang->SetData(row->WorldName);
    }
}
