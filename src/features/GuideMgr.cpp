// GuideMgr: the tutorial's start rules, its step changes and the checks the views ask before acting.
#include "features/GuideMgr.h"

#include <optional>
#include <string>

#include "economy/WorldMgr.h"
#include "frame/GuideHooks.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "platform/log/Log.h"

// Runs the tutorial as one step and one running flag, both written to the save whenever they are
// set. Init loads them, corrects them against what the player has already done, and then fills the
// GuideHooks slots through which other code asks and changes the step. It reads the world manager
// and the theatre slot, so both must be ready first. Later changes go through ChangeGuideState,
// which stores the step, redirects it where the theatre makes it pointless, and announces the
// result.
void GuideMgr::Init() {
    m_isOnGuide = LocalSave::GetBool(GUIDE, true);
    if (m_isOnGuide && WorldMgr::Instance().currentWorldID() != FIRST_WORLD_ID)
        ChangeGuideState(GuideState::Finish);

    // Read only after the world check above, which may just have saved Finish; reading earlier
    // would bring the old step back. The step is kept by name, so renaming an enumerator makes
    // older saves unknown.
    const std::string saved = LocalSave::GetString(GUIDE_STATE, EnumName(GuideState::FloorUnlock));
    if (std::optional<::GuideState> step = EnumParse<::GuideState>(saved)) {
        m_GuideState = *step;
    } else {
        Log::WarningF("GuideMgr: saved guide step \"{}\" is unknown; starting at FloorUnlock", saved);
        m_GuideState = GuideState::FloorUnlock;
    }

    if (m_isOnGuide && TheatreCollected()) {
        SetIsOnGuide(false);
        ChangeGuideState(GuideState::Finish);
    } else if (m_GuideState == GuideState::FloorUnlock && WorldMgr::Instance().GetUnlockFloorNum() > 0) {
        // An unlocked floor means the first lesson is already done. Going through ChangeGuideState
        // lets GoMovie still turn into Finish or FloorUpgrade.
        ChangeGuideState(GuideState::GoMovie);
    } else if (m_isOnGuide && SkipsTheatre() &&
               (m_GuideState == GuideState::GoMovie || m_GuideState == GuideState::Collect ||
                m_GuideState == GuideState::Back)) {
        // Saved on a theatre step by a game that had one: without it that step could never be left.
        ChangeGuideState(GuideState::FloorUpgrade);
    }
    ConnectHooks();
}

void GuideMgr::ChangeGuideState(::GuideState state) {
    SetGuideState(state);
    // This test and the next cannot both hold: TheatreCollected needs a filled slot, SkipsTheatre
    // an empty one.
    if (state == GuideState::GoMovie && TheatreCollected()) {
        state = GuideState::Finish;
        SetGuideState(state);
    } else if (state == GuideState::GoMovie && SkipsTheatre()) {
        state = GuideState::FloorUpgrade;
        SetGuideState(state);
    }
    switch (state) {
    case GuideState::FloorUpgrade:
        // The upgrade buttons point only once one is affordable; until then no finger is left on the
        // step before.
        HideFinger();
        break;
    case GuideState::Scale:
        HideFinger();
        break;
    case GuideState::Finish:
        GuideFinish();
        break;
    case GuideState::None:
        return;
    default:
        break;
    }
    // Sent last, so a listener that asks for the step gets the redirected one and, after Finish,
    // finds the guide no longer running.
    Send::SendMsg(SendType::OnChangeGuideState);
}

// Judges the step passed in and does not compare it with m_GuideState: while the guide runs,
// asking about Collect gives true even on FloorUpgrade.
bool GuideMgr::GuideCheck(::GuideState state) const {
    if (!m_isOnGuide) return false;
    switch (state) {
    case GuideState::WorldCollect:
    case GuideState::GoMovie:
    case GuideState::Collect:
        return true;
    case GuideState::FloorUnlock:
        return WorldMgr::Instance().GetUnlockFloorNum() == 0;
    default:
        return false;
    }
}

// Leaves the step as it is; ChangeGuideState(Finish) is the way to set both the step and the flag.
void GuideMgr::GuideFinish() {
    SetIsOnGuide(false);
    HideFinger();
}

void GuideMgr::SetIsOnGuide(bool value) {
    m_isOnGuide = value;
    LocalSave::SetBool(GUIDE, value);
}

void GuideMgr::SetGuideState(::GuideState value) {
    m_GuideState = value;
    LocalSave::SetString(GUIDE_STATE, EnumName(value));
}

void GuideMgr::HideFinger() {
    GuideHooks::HideFinger();
}

// The lambdas capture nothing and look the instance up on each call, so the slots hold no pointer
// to it.
void GuideMgr::ConnectHooks() {
    GuideHooks::guideState = [] { return GuideMgr::Instance().GuideState(); };
    GuideHooks::isOnGuide = [] { return GuideMgr::Instance().IsOnGuide(); };
    GuideHooks::changeGuideState = [](::GuideState state) { GuideMgr::Instance().ChangeGuideState(state); };
    GuideHooks::guideCheck = [](::GuideState state) { return GuideMgr::Instance().GuideCheck(state); };
}

void GuideMgr::DisconnectHooks() {
    GuideHooks::guideState = nullptr;
    GuideHooks::isOnGuide = nullptr;
    GuideHooks::changeGuideState = nullptr;
    GuideHooks::guideCheck = nullptr;
}
