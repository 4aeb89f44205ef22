// KXCoDelegator: the publisher layer's own routine runner, so its timed steps never share the game's.
#pragma once

#include "frame/CoDelegatorBase.h"

namespace KXGames::Bundles::Internal {

// The layer's runner lives on an object of its own ("CoDelegator"), kept across scene changes; the
// engine here has no editor to hide it from.
class KXCoDelegator : public CoDelegatorBase<KXCoDelegator> {
protected:
    void OnAwake() override;
};

} // namespace KXGames::Bundles::Internal
