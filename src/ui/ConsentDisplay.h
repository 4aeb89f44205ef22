// ConsentDisplay: shows the consent-form service's question in the game's own window.
#pragma once

#include "platform/services/IConsentFormDisplay.h"

// The window opens once the main screen is up, never on the way to the first frame: the player first
// sees the game, then the question over it.
class ConsentDisplay final : public IConsentFormDisplay {
public:
    bool ShowConsentForm(ConsentFormService& service) override;
};
