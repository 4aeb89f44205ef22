// KXCoDelegator: the publisher layer's routine runner.
#include "publisher/KXCoDelegator.h"

namespace KXGames::Bundles::Internal {

void KXCoDelegator::OnAwake() {
    DontDestroyOnLoad(GetGameObject());
    CoDelegatorBase::OnAwake();
}

} // namespace KXGames::Bundles::Internal
