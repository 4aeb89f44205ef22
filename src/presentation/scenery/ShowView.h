// ShowView: a Show floor's set: pieces of "Scene" popping in by step, "Movie" pieces, upgrade markers, the
// sidekick's gear.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "presentation/BaseView.h"

class Animator;
class BaseUpgrade;
class FriendEquipProxy;

// Children: "Scene" (its children are the pieces, hidden when the view is made) and "Movie" (optional).
// Two kinds of Show floor by the floor's Desc: "Katana" announces each step to the bottom level's
// ninja weapons; "Friend" steers the sidekick's animators and gear.
class ShowView : public BaseView {
public:
    static constexpr int FRIEND_SWAP_STEP = 5;

    // The floor's Desc is read from the floor view at SetData; one given here stands until then.
    explicit ShowView(GameObject* floorObject, std::string_view desc = {});
    ~ShowView() override;

    // The base set-up; a "Friend" floor also collects its animators (once) and listens to OnNinjaFreshAnim.
    void SetData(FloorView* floorView, bool isLoop) override;
    void ClearData() override;
    void OnUnlock(bool isStart, int step) override;
    void OnUpgrade(int step) override { FreshLevel(step); }
    void FreshLevel(int step);
    // The gear of a "Friend" floor: each piece shows when its Index <= step - 1; the first sidekick
    // animator shows except at step 5, the second only then; both get the trigger "Action" + curIndex.
    void FreshFriendEquip(int step);
    // "Action" followed by a digit N: the sidekick plays action N (an N above 2 becomes 1 or 2 at random).
    void OnNinjaFreshAnim(std::span<const MsgArg> o);

    int CurIndex() const { return curIndex; }
    bool IsKatana() const { return m_desc == "Katana"; }
    bool IsFriend() const { return m_desc == "Friend"; }

private:
    void ShowPiece(GameObject* piece);
    void TriggerFriends();

    std::string m_desc;
    ObjPtr<Transform> scene;
    ObjPtr<Transform> movie;
    std::vector<ObjPtr<BaseUpgrade>> upgrades;
    std::map<int, std::vector<ObjPtr<FriendEquipProxy>>> friendEquip;
    std::vector<ObjPtr<Animator>> friendAnims;
    bool m_animsCollected = false;
    bool m_friendRegistered = false;
    bool m_warnedAnims = false;
    int curIndex = 0;
};
