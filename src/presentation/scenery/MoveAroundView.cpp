// MoveAroundView: a MoveAround floor's set: walkers that follow each other along paths, birds and per-step
// pieces.
#include "presentation/scenery/MoveAroundView.h"

#include "economy/WorldMgr.h"
#include "platform/anim/Animator.h"
#include "presentation/scenery/SceneryLevel.h"

using SceneryLevel::Count;

// Sorts the children of the scene and movie levels into walkers and pieces once, by the scene
// level's tag, and later applies each step to those lists. Unlocks, after the camera move if there
// is one, and upgrades both end in FreshLevel, which sends walkers off, shows pieces and plays
// their effects. The speed boost is separate and touches only the scene's animators. The movie
// level is read before the scene check, so a floor without a scene level still gets its movie
// walkers.
MoveAroundView::MoveAroundView(GameObject* floorObject) : BaseView(floorObject) {
    if (floorObject == nullptr) return;
    Transform* t = floorObject->GetTransform();
    sceneLevel = t->Find("Scene/Level");
    movieLevel = t->Find("Movie/Level");
    if (Transform* movie = movieLevel.Get()) {
        movieTag = movie->GetGameObject()->Tag();
        for (int i = 0; i < movie->ChildCount(); ++i)
            movieWalkers.emplace_back(movie->GetChild(i));
    }
    Transform* scene = sceneLevel.Get();
    if (scene == nullptr) return;
    sceneTag = scene->GetGameObject()->Tag();
    for (Animator* a : scene->GetGameObject()->GetComponentsInChildren<Animator>(true))
        sceneAnim.emplace_back(a);
    for (int i = 0; i < scene->ChildCount(); ++i) {
        Transform* child = scene->GetChild(i);
        // Each child goes into exactly one list, walker or piece. PlayUpgradeFX relies on this
        // when it picks the list by whether sceneWalkers is empty.
        if (sceneTag == "MoveAround") {
            sceneWalkers.emplace_back(child);
            continue;
        }
        pieces.emplace_back(child);
        if (sceneTag == "Bird") stepLists.emplace_back(child->Find("Level"));
    }
}

void MoveAroundView::SetData(FloorView* view, bool loop) {
    BaseView::SetData(view, loop);
    // A floor set up while the boost runs starts at the boosted pace.
    BoostAnim({});
}

void MoveAroundView::OnUnlock(bool isStart, int s) {
    SceneryLevel::UnlockMove(isStart, sceneLevel.Get(), life, [this, s] {
        if (floorView != nullptr) FreshLevel(s);
    });
}

void MoveAroundView::BoostAnim(std::span<const MsgArg> o) {
    (void)o;
    // The speed is set outright rather than multiplied, so repeated calls do not add up. The
    // arguments are not read, which lets SetData pass an empty list.
    const float speed = WorldMgr::Instance().Boost ? BOOST_SPEED : 1.0f;
    for (const ObjPtr<Animator>& a : sceneAnim)
        if (Animator* anim = a.Get()) anim->SetSpeed(speed);
}

void MoveAroundView::PlayUpgradeFX(int index) {
    Transform* owner = nullptr;
    if (!sceneWalkers.empty()) {
        if (index >= 0 && index < static_cast<int>(sceneWalkers.size()))
            owner = sceneWalkers[static_cast<std::size_t>(index)].Go()
                        ? sceneWalkers[static_cast<std::size_t>(index)].Go()->GetTransform()
                        : nullptr;
    } else if (index >= 0 && index < static_cast<int>(pieces.size())) {
        owner = pieces[static_cast<std::size_t>(index)].Get();
    }
    SceneryLevel::PlayPieceEffects(owner);
}

void MoveAroundView::FreshLevel(int s) {
    step = s;
    // Walkers follow each other one unit apart.
    float preDis = 0.0f;
    // Walkers at or past the step are left as they are; nothing here hides them or sends them off.
    for (int i = 0; i < static_cast<int>(sceneWalkers.size()) && i < step; ++i) {
        AroundTarget& w = sceneWalkers[static_cast<std::size_t>(i)];
        // Going upwards means the walker ahead has already been unlocked for this step when its
        // distance is read. Walker 0 gets 0, walker 1 gets the value walker 0 reports plus 1.
        if (i > 0) preDis = sceneWalkers[static_cast<std::size_t>(i - 1)].GetPreDis() + offsetDisTime;
        w.OnUnlock(preDis, step);
        PlayUpgradeFX(i);
    }
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        Transform* piece = pieces[static_cast<std::size_t>(i)].Get();
        SceneryLevel::SetShown(piece, i < step);
        if (i < step) PlayUpgradeFX(i);
    }
    if (sceneTag == "Bird") {
        for (const ObjPtr<Transform>& list : stepLists) {
            Transform* l = list.Get();
            for (int i = 0; i < Count(l); ++i)
                l->GetChild(i)->GetGameObject()->SetActive(i + 1 == step);
        }
    } else if (sceneTag == "Single") {
        // Overrides the loop over pieces above: at step 2 of 3 that loop shows pieces 0 and 1, and
        // this one leaves only piece 1.
        for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
            SceneryLevel::SetShown(pieces[static_cast<std::size_t>(i)].Get(), i + 1 == step);
    }
    // With these two tags the movie walkers all set off whatever the step; with other tags only
    // the first `step` of them do. They get no following distance.
    const bool allWalk = movieTag == "Bird" || movieTag == "Single";
    for (int i = 0; i < static_cast<int>(movieWalkers.size()); ++i)
        if (allWalk || i < step) movieWalkers[static_cast<std::size_t>(i)].OnUnlock(0.0f, step);
}
