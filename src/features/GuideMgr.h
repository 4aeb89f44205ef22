// GuideMgr: the new player's tutorial: which step runs, whether it runs, and the rules that move it on.
#pragma once

#include "frame/GuideState.h"
#include "frame/HookSlot.h"
#include "frame/Singleton.h"

// The guide holds only its step and its running flag; the views that own the buttons (the world's
// unlock and upgrade buttons, the top bar, the theatre, the camera) advance it and place the finger
// when it announces OnChangeGuideState.
class GuideMgr : public Singleton<GuideMgr> {
public:
    static constexpr const char* GUIDE = "Guide";
    static constexpr const char* GUIDE_STATE = "GuideState";
    // Only the first world teaches; a player who starts anywhere else has played before.
    static constexpr int FIRST_WORLD_ID = 1000;

    // The theatre (MovieMgr::HasClick): whether its money pile was ever collected. The theatre fills the
    // slot when it initialises, before the guide; an empty slot means the game has no theatre.
    static inline HookSlot<bool()> theatreHasClick{"GuideMgr.theatreHasClick"};

    // Without a theatre, the steps GoMovie, Collect and Back cannot be played (there is nowhere to go):
    // the world's first collection, which asks for GoMovie, then leads straight on to the upgrade and
    // zoom lessons. Once the theatre fills its slot, the full road through it applies again.
    static bool SkipsTheatre() { return !theatreHasClick; }

    // Start-up, after the world and theatre managers: reads the saved state, applies the start rules,
    // and fills the guide's slots (GuideHooks) that the economy, the views and the screens ask.
    void Init();

    // Saves the step and announces it (no message for None); GoMovie after a theatre collection becomes
    // Finish, and with no theatre at all FloorUpgrade.
    void ChangeGuideState(::GuideState state);
    // Whether a view should act on the step: false while the guide is not running; FloorUnlock only while
    // the current world has no unlocked floor; WorldCollect, GoMovie and Collect always; the rest never.
    bool GuideCheck(::GuideState state) const;
    // Ends the tutorial for good and hides the finger.
    void GuideFinish();

    bool IsOnGuide() const { return m_isOnGuide; }
    void SetIsOnGuide(bool value);
    ::GuideState GuideState() const { return m_GuideState; }
    void SetGuideState(::GuideState value);

    // Empties the slots Init filled (tests).
    static void DisconnectHooks();

private:
    friend class Singleton<GuideMgr>;
    GuideMgr() = default;

    static void ConnectHooks();
    static bool TheatreCollected() { return theatreHasClick && theatreHasClick(); }
    static void HideFinger();

    bool m_isOnGuide = true;
    ::GuideState m_GuideState = ::GuideState::FloorUnlock;
};
