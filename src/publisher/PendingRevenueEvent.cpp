// PendingRevenueEvent: the per-service flags of a revenue record.
#include "publisher/PendingRevenueEvent.h"

namespace KXGames::Bundles::Internal {

// Expects one revenue bit, not a mask. These values differ from the tier record's: social is 4
// here and 1 there, so the two sets must not be mixed.
bool PendingRevenueEvent::Sent(int platform) const {
    switch (platform) {
    case REVENUE_PLATFORM_PRIMARY:
        return PrimarySent;
    case REVENUE_PLATFORM_ATTRIBUTION:
        return AttributionSent;
    case REVENUE_PLATFORM_SOCIAL:
        return SocialSent;
    case REVENUE_PLATFORM_GAMESTATS:
        return GameStatsSent;
    default:
        return true;
    }
}

// Flags are only ever raised here, and an unknown value changes nothing.
void PendingRevenueEvent::SetSent(int platform) {
    switch (platform) {
    case REVENUE_PLATFORM_PRIMARY:
        PrimarySent = true;
        break;
    case REVENUE_PLATFORM_ATTRIBUTION:
        AttributionSent = true;
        break;
    case REVENUE_PLATFORM_SOCIAL:
        SocialSent = true;
        break;
    case REVENUE_PLATFORM_GAMESTATS:
        GameStatsSent = true;
        break;
    default:
        break;
    }
}

// RequiredPlatforms 9 (1 + 8) needs PrimarySent and GameStatsSent. A new service must be added to
// this list too, or records would be dropped before it has them.
bool PendingRevenueEvent::Complete() const {
    for (int p : {REVENUE_PLATFORM_PRIMARY, REVENUE_PLATFORM_ATTRIBUTION, REVENUE_PLATFORM_SOCIAL,
                  REVENUE_PLATFORM_GAMESTATS}) {
        if (Requires(p) && !Sent(p)) return false;
    }
    return true;
}

} // namespace KXGames::Bundles::Internal
