// ConsentDisplay: waits for the main screen, then opens ConsentWindow with the service.
#include "ui/ConsentDisplay.h"

#include "frame/CoDelegator.h"
#include "frame/GameStateMgr.h"
#include "platform/services/ConsentFormService.h"
#include "ui/ConsentWindow.h"
#include "ui/WindowMgr.h"

namespace {

Routine OpenWhenMain(ConsentFormService* service) {
    co_await WaitUntil{[] { return GameStateMgr::Instance().curState == GameState::Main; }};
    if (ConsentWindow* window = WindowMgr::Instance().OpenWindow<ConsentWindow>()) {
        window->Ask(*service);
    } else {
        // No window to ask in: the start-up goes on without an answer, and the next start asks again.
        service->FormFailed("the consent window cannot be opened");
    }
}

} // namespace

bool ConsentDisplay::ShowConsentForm(ConsentFormService& service) {
    return CoDelegator::StartRoutine(OpenWhenMain(&service), "ConsentForm").Valid();
}
