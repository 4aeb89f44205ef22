// ShowView: a Show floor's set: pieces of "Scene" popping in by step, "Movie" pieces, upgrade markers, the
// sidekick's gear.
#include "presentation/scenery/ShowView.h"

#include "data/RefFloor.h"
#include "economy/FloorInfo.h"
#include "frame/BroadcastCallBack.h"
#include "frame/MsgArg.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "presentation/FloorView.h"
#include "presentation/scenery/BaseUpgrade.h"
#include "presentation/scenery/SceneryLevel.h"
#include "presentation/scenery/SceneryMarkers.h"
#include "presentation/scenery/SceneryMotion.h"

using SceneryLevel::Count;

namespace {
// Turns a step number into what a floor shows. The constructor gathers and hides the pieces,
// SetData settles the floor's kind and hooks up a "Friend" floor, and OnUnlock and OnUpgrade both
// end in FreshLevel, which sets every piece's visibility from the step alone, whatever was shown
// before. A "Katana" floor sends its step out as OnNinjaEuipUnlock; a "Friend" floor takes
// OnNinjaFreshAnim in and keeps the action in curIndex, which later refreshes trigger again.
constexpr float PopTime = 0.1f;
} // namespace

ShowView::ShowView(GameObject* floorObject, std::string_view desc) : BaseView(floorObject), m_desc(desc) {
    if (floorObject == nullptr) return;
    Transform* t = floorObject->GetTransform();
    scene = t->Find("Scene");
    movie = t->Find("Movie");
    // Starting hidden is what makes ShowPiece treat a piece as new and pop it in.
    if (Transform* s = scene.Get())
        for (Transform* piece : s->Children())
            piece->GetGameObject()->SetActive(false);
    for (BaseUpgrade* u : floorObject->GetComponentsInChildren<BaseUpgrade>(true)) {
        u->LevelList();
        upgrades.emplace_back(u);
    }
    // Pieces with the same Index share one list and are switched together.
    for (FriendEquipProxy* e : floorObject->GetComponentsInChildren<FriendEquipProxy>(true))
        friendEquip[e->Index].emplace_back(e);
}

// Covers a view destroyed without ClearData: the callback is bound to this and must not outlive
// it.
ShowView::~ShowView() {
    if (m_friendRegistered)
        Send::UnregisterMsg(SendType::OnNinjaFreshAnim,
                            BroadcastCallBack::Bind<&ShowView::OnNinjaFreshAnim>(this));
}

void ShowView::SetData(FloorView* view, bool loop) {
    BaseView::SetData(view, loop);
    // Has to come before the IsFriend test below, which compares m_desc. Without a floor row the
    // constructor's text stays in force.
    if (view != nullptr)
        if (const FloorInfo* floor = view->GetFloorInfo(); floor != nullptr && floor->refFloor != nullptr)
            m_desc = floor->refFloor->Desc;
    if (!IsFriend()) return;
    // A flag rather than an empty-list test: a floor without animators is not searched again, and
    // a second SetData adds no duplicates.
    if (!m_animsCollected) {
        m_animsCollected = true;
        if (GameObject* g = go.Get())
            for (Animator* a : g->GetComponentsInChildren<Animator>(true))
                friendAnims.emplace_back(a);
    }
    // Kept apart from m_animsCollected because ClearData resets this one alone; the next SetData
    // registers again but keeps the animators.
    if (!m_friendRegistered) {
        m_friendRegistered = true;
        Send::RegisterMsg(SendType::OnNinjaFreshAnim,
                          BroadcastCallBack::Bind<&ShowView::OnNinjaFreshAnim>(this));
    }
}

void ShowView::ClearData() {
    if (m_friendRegistered) {
        m_friendRegistered = false;
        Send::UnregisterMsg(SendType::OnNinjaFreshAnim,
                            BroadcastCallBack::Bind<&ShowView::OnNinjaFreshAnim>(this));
    }
    BaseView::ClearData();
}

// floorView is tested when the callback runs, not when it is handed over, so a view that has no
// floor by then is left alone.
void ShowView::OnUnlock(bool isStart, int step) {
    SceneryLevel::UnlockMove(isStart, scene.Get(), life, [this, step] {
        if (floorView != nullptr) FreshLevel(step);
    });
}

// The pop plays just on the change from hidden to shown, while the effects play on every call,
// even for a piece already up.
void ShowView::ShowPiece(GameObject* piece) {
    if (!piece->ActiveSelf()) {
        piece->SetActive(true);
        ToolMgr::Instance().ActiveAnim(piece->GetTransform(), PopTime);
    }
    SceneryLevel::PlayPieceEffects(piece->GetTransform());
}

// Steps count from 1 and children from 0. At step 3 a "Single" scene shows child 2 alone; any
// other scene shows children 0, 1 and 2.
void ShowView::FreshLevel(int step) {
    Transform* s = scene.Get();
    const int n = Count(s);
    if (SceneryLevel::HasTag(s, "Single")) {
        for (int i = 0; i < n; ++i) {
            GameObject* piece = s->GetChild(i)->GetGameObject();
            if (i + 1 == step) {
                ShowPiece(piece);
                // Sent from inside the match, so a step with no piece of its own announces nothing
                // here; the other branch announces every step.
                if (IsKatana()) Send::SendMsg(SendType::OnNinjaEuipUnlock, {step});
            } else {
                piece->SetActive(false);
            }
        }
    } else {
        for (int i = 0; i < n; ++i) {
            GameObject* piece = s->GetChild(i)->GetGameObject();
            if (i < step) {
                ShowPiece(piece);
            } else {
                piece->SetActive(false);
            }
        }
        FreshFriendEquip(step);
        if (IsKatana()) Send::SendMsg(SendType::OnNinjaEuipUnlock, {step});
    }
    if (Transform* m = movie.Get()) {
        // "Movie" follows its own tag, so it can show one piece at a time while "Scene" adds them
        // up, or the reverse.
        const bool single = SceneryLevel::HasTag(m, "Single");
        for (int i = 0; i < Count(m); ++i)
            m->GetChild(i)->GetGameObject()->SetActive(single ? i == step - 1 : i < step);
    }
    for (const ObjPtr<BaseUpgrade>& u : upgrades)
        if (BaseUpgrade* up = u.Get()) up->Fresh(step);
}

void ShowView::FreshFriendEquip(int step) {
    if (!IsFriend() || friendEquip.empty()) return;
    for (auto& [index, list] : friendEquip)
        for (const ObjPtr<FriendEquipProxy>& e : list)
            if (FriendEquipProxy* p = e.Get()) p->GetGameObject()->SetActive(index <= step - 1);
    // The gear is already switched by now, and the trigger below still goes out; too few animators
    // costs just the swap.
    if (friendAnims.size() < 2) {
        if (!m_warnedAnims) {
            m_warnedAnims = true;
            Log::WarningF("ShowView: Friend floor {} has {} animators, needs 2",
                          go ? go->Name() : std::string(), friendAnims.size());
        }
    } else {
        // One of the pair is shown at a time: the first at step 4, the second at step 5, the first
        // again at step 6.
        if (Animator* first = friendAnims[0].Get())
            first->GetGameObject()->SetActive(step != FRIEND_SWAP_STEP);
        if (Animator* second = friendAnims[1].Get())
            second->GetGameObject()->SetActive(step == FRIEND_SWAP_STEP);
    }
    // Comes after the swap, so that the animator just shown also gets the current action.
    TriggerFriends();
}

// Goes to every collected animator, not just the swapped pair. Until a message arrives curIndex is
// 0, which gives "Action0".
void ShowView::TriggerFriends() {
    const std::string trigger = "Action" + std::to_string(curIndex);
    for (const ObjPtr<Animator>& a : friendAnims)
        if (Animator* anim = a.Get()) anim->SetTrigger(trigger);
}

void ShowView::OnNinjaFreshAnim(std::span<const MsgArg> o) {
    constexpr std::size_t digitAt = 6; // after "Action"
    const std::string text =
        !o.empty() && o[0].GetKind() == MsgArg::Kind::Text ? o[0].AsString() : std::string();
    // Only length and one digit are checked: "Action3" has 7 characters and '3' at position 6. An
    // argument that is not text became an empty string above and fails on length.
    if (text.size() <= digitAt || text[digitAt] < '0' || text[digitAt] > '9') {
        Log::WarningF("ShowView: OnNinjaFreshAnim with \"{}\" names no action", text);
        return;
    }
    int n = text[digitAt] - '0';
    // "Action7" becomes 1 or 2 at random, while 0, 1 and 2 stay as sent.
    if (n > 2) n = SceneryMotion::RangeInt(1, 2);
    curIndex = n;
    TriggerFriends();
}
