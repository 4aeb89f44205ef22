// AnalyticsPump: the analytics layer's per-frame step and its ear for the app coming back, as a behaviour
// kept across scene loads.
#pragma once

#include "frame/SingletonBehaviour.h"

namespace KXGames::Bundles::Internal {

class AnalyticsPump : public SingletonBehaviour<AnalyticsPump> {
public:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

protected:
    void OnAwake() override;
};

} // namespace KXGames::Bundles::Internal
