// NotAdsPanel: the shop's removal-of-ads group: the permanent removal, the seven-day pass, its time left.
#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/NoAdsView.h"

class GameObject;

class NotAdsPanel {
public:
    explicit NotAdsPanel(GameObject* group);

    // Both offers; the whole group hides once the permanent removal is owned.
    void Refresh();
    void RefreshLimit();
    void RefreshLimitTime();
    // Asks the store for the permanent removal its receipts hold, and says whether there was one.
    void OnRestoreClick();
    // While a pass runs, the time left once a second.
    void Update(float dt);

    GameObject* gameObject = nullptr;
    std::unique_ptr<NoAdsView> noAdsPlusView;
    std::unique_ptr<NoAdsView> limitNotAdsView;
    Text* txtLimitTime = nullptr;
    Button* btnRestore = nullptr;
    float curTime = 0.0f;
    float refreshTime = 1.0f;
};
