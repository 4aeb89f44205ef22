// GuideHooks: the guide as the economy, the views and the screens ask it, in its one step type.
#pragma once

#include "frame/GuideState.h"
#include "frame/HookSlot.h"

// The guide (GuideMgr) fills the slots when it initialises; empty, there is no guide (a test of one
// screen) and every question answers "not running". The finger belongs to the main window, which sits
// above the guide: the composition root fills hideFinger. Tests that fill a slot call Reset() afterwards.
struct GuideHooks {
    static inline HookSlot<::GuideState()> guideState{"GuideHooks.guideState"};
    static inline HookSlot<bool()> isOnGuide{"GuideHooks.isOnGuide"};
    static inline HookSlot<void(::GuideState state)> changeGuideState{"GuideHooks.changeGuideState"};
    // GuideMgr::GuideCheck: whether a view should act on the step.
    static inline HookSlot<bool(::GuideState state)> guideCheck{"GuideHooks.guideCheck"};
    static inline HookSlot<void()> hideFinger{"GuideHooks.hideFinger"};

    static ::GuideState GuideState() { return guideState ? guideState() : ::GuideState::None; }
    static bool IsOnGuide() { return isOnGuide && isOnGuide(); }
    // The guide runs and is at this step.
    static bool IsState(::GuideState state) { return IsOnGuide() && GuideState() == state; }
    static void ChangeGuideState(::GuideState state) {
        if (changeGuideState) changeGuideState(state);
    }
    static bool GuideCheck(::GuideState state) { return guideCheck && guideCheck(state); }
    static void HideFinger() {
        if (hideFinger) hideFinger();
    }

    static void Reset() {
        guideState = nullptr;
        isOnGuide = nullptr;
        changeGuideState = nullptr;
        guideCheck = nullptr;
        hideFinger = nullptr;
    }
};
