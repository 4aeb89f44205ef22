// PendingLtvEvent: the per-service flags of a lifetime-value record.
#include "publisher/PendingLtvEvent.h"

namespace KXGames::Bundles::Internal {

// Expects a single platform bit. Any other value, such as the mask 3, reads as sent and so never
// holds a record back.
bool PendingLtvEvent::Sent(int platform) const {
    switch (platform) {
    case PLATFORM_SOCIAL:
        return SocialSent;
    case PLATFORM_ATTRIBUTION:
        return AttributionSent;
    case PLATFORM_GAMESTATS:
        return GameStatsSent;
    default:
        return true;
    }
}

void PendingLtvEvent::SetSent(int platform) {
    switch (platform) {
    case PLATFORM_SOCIAL:
        SocialSent = true;
        break;
    case PLATFORM_ATTRIBUTION:
        AttributionSent = true;
        break;
    case PLATFORM_GAMESTATS:
        GameStatsSent = true;
        break;
    default:
        break;
    }
}

// With RequiredPlatforms 5 (1 + 4) the social and game-statistics flags must be set, and
// AttributionSent is not looked at. With 0 the record is complete at once.
bool PendingLtvEvent::Complete() const {
    for (int p : {PLATFORM_SOCIAL, PLATFORM_ATTRIBUTION, PLATFORM_GAMESTATS}) {
        if (Requires(p) && !Sent(p)) return false;
    }
    return true;
}

} // namespace KXGames::Bundles::Internal
