// What the consent-form service needs from whoever draws its form: one window that asks the player.
#pragma once

class ConsentFormService;

// The display answers through the service's Answer, once, whichever way the window goes.
class IConsentFormDisplay {
public:
    virtual ~IConsentFormDisplay() = default;
    // False when no form can be shown now: the service reports the form as failed.
    virtual bool ShowConsentForm(ConsentFormService& service) = 0;
};
