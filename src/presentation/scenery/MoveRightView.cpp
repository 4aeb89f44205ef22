// MoveRightView: a MoveRight floor's set: scene pieces by the level's tag, looping moving pieces and fly
// markers.
#include "presentation/scenery/MoveRightView.h"

#include <algorithm>

#include "presentation/scenery/SceneryLevel.h"
#include "presentation/scenery/SceneryMarkers.h"
#include "presentation/scenery/SceneryMotion.h"

using SceneryLevel::Count;
using SceneryLevel::Piece;

// Drives scene pieces, moving pieces and fly markers from one step number, each by its own rule.
// The constructor finds the nodes and tags, SetData builds the moving pieces, and Update advances
// them each time it is called. FreshLevel then decides visibility, and since a MoveTarget stands
// still while its object is inactive, a piece hidden by FreshMovie keeps its place on the path
// until it is shown again. Until SetData has run there are no moving pieces for FreshMovie to act
// on.
MoveRightView::MoveRightView(GameObject* floorObject) : BaseView(floorObject) {
    if (floorObject == nullptr) return;
    Transform* t = floorObject->GetTransform();
    scene = t->Find("Scene");
    movie = t->Find("Movie");
    if (Transform* fx = t->Find("Scene/AppearFX")) appearFX = fx->GetGameObject();
    sceneLevel = t->Find("Scene/Level");
    movieLevel = t->Find("Movie/Level");
    if (sceneLevel) sceneTag = sceneLevel->GetGameObject()->Tag();
    if (movieLevel) movieTag = movieLevel->GetGameObject()->Tag();
    if (sceneLevel)
        for (FlyProxy* fly : sceneLevel->GetGameObject()->GetComponentsInChildren<FlyProxy>(true))
            flyMarkers.emplace_back(fly->GetTransform());
}

void MoveRightView::SetData(FloorView* view, bool loop) {
    // The base is told to loop whatever the caller asks; the caller's own flag goes to the moving
    // pieces below.
    BaseView::SetData(view, true);
    // Cleared first, so that a repeated set-up does not leave two entries for one child.
    m_targets.clear();
    Transform* level = movieLevel.Get();
    for (int i = 0; i < Count(level); ++i) {
        m_targets.emplace_back(level->GetChild(i), MOVE_TIME);
        m_targets.back().SetData(loop);
    }
}

void MoveRightView::OnUnlock(bool isStart, int step) {
    SceneryLevel::UnlockMove(isStart, sceneLevel.Get(), life, [this, isStart, step] {
        if (floorView == nullptr) return;
        FreshLevel(step);
        // The appear effect belongs to a fresh unlock; a world being loaded shows its step without
        // it.
        if (!isStart) SceneryMotion::PlayEffect(appearFX.Get());
    });
}

void MoveRightView::Update(float mul) {
    for (MoveTarget& t : m_targets)
        t.Update(mul);
}

void MoveRightView::FreshLevel(int step) {
    FreshScene(step);
    FreshMovie(step);
    FreshFly(step);
}

void MoveRightView::FreshScene(int step) {
    Transform* level = sceneLevel.Get();
    const int n = Count(level);
    auto show = [level](int i, bool on) {
        GameObject* piece = Piece(level, i);
        piece->SetActive(on);
        // Played after SetActive, so the piece is already switched on when its effects start.
        if (on) SceneryLevel::PlayPieceEffects(piece->GetTransform());
    };
    if (sceneTag == "Single") {
        // Steps past the last piece keep the last one: with n = 3, step 5 gives a = 3 and piece 2
        // shows. Step 0 shows none.
        const int a = std::min(step, n);
        for (int i = 0; i < n; ++i)
            show(i, i == a - 1);
    } else if (sceneTag == "Untagged") {
        for (int i = 0; i < n; ++i)
            show(i, i < step);
    } else if (sceneTag == "Cloud") {
        // Pieces add up until the last step, when the final one replaces them. With n = 4, step 3
        // shows pieces 0 to 2 and step 4 shows piece 3 alone.
        if (step >= n) {
            for (int i = 0; i < n; ++i)
                show(i, i == n - 1);
        } else {
            for (int i = 0; i < n; ++i)
                show(i, i < step);
        }
    }
    // Any other tag: the scene pieces stay as authored.
}

void MoveRightView::FreshMovie(int step) {
    for (int i = 0; i < static_cast<int>(m_targets.size()); ++i) {
        MoveTarget& t = m_targets[static_cast<std::size_t>(i)];
        GameObject* go = t.Go();
        if (go == nullptr) continue;
        // Here the step only picks the look under "Target"; the piece itself is not switched on or
        // off.
        if (movieTag == "Single") {
            t.FreshLevel(step);
        } else if (movieTag == "Cloud") {
            go->SetActive(i < step);
            t.FreshLevel(step);
        } else {
            go->SetActive(i < step);
        }
    }
}

void MoveRightView::FreshFly(int step) {
    for (const ObjPtr<Transform>& marker : flyMarkers)
        SceneryLevel::ShowLookOfStep(marker.Get(), step);
}
