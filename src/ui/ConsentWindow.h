// ConsentWindow: the privacy question of the consent-form service, in the game's own look.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BaseWindowWrapper.h"

class ConsentFormService;

// Only an answer closes it: Esc and a change of scene leave the question up, and both choices weigh
// the same on screen.
class ConsentWindow : public BaseWindowWrapper<ConsentWindow> {
public:
    // Above the groups a scene change closes.
    static constexpr int kGroup = 9;

    ConsentWindow() = default;
    ConsentWindow(const ConsentWindow& o) : BaseWindowWrapper<ConsentWindow>(o) {}

    void Ask(ConsentFormService& service);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void CloseWindow() override;

    void OnAllowClick() { Answer(true); }
    void OnDenyClick() { Answer(false); }
    bool Asking() const { return m_service != nullptr; }

private:
    void Answer(bool allowed);

    ConsentFormService* m_service = nullptr;
    bool m_answering = false;
    Button* btnAllow = nullptr;
    Button* btnDeny = nullptr;
    Button::ListenerId m_allow{};
    Button::ListenerId m_deny{};
};
