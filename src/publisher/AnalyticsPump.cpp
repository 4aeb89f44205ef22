// AnalyticsPump: ticks the analytics layer every frame (unscaled: a paused game still reports).
#include "publisher/AnalyticsPump.h"

#include "platform/time/Time.h"
#include "publisher/AnalyticsManager.h"

namespace KXGames::Bundles::Internal {

void AnalyticsPump::OnAwake() {
    DontDestroyOnLoad(GetGameObject());
}

void AnalyticsPump::Update() {
    AnalyticsManager::Update(Time::UnscaledDeltaTime());
}

void AnalyticsPump::OnApplicationPause(bool paused) {
    if (!paused) AnalyticsManager::OnApplicationResume();
}

void AnalyticsPump::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) AnalyticsManager::OnApplicationResume();
}

} // namespace KXGames::Bundles::Internal
