// MoveUpView: a MoveUp floor's set: scene pieces by step and moving pieces that make one short trip per
// set-up.
#include "presentation/scenery/MoveUpView.h"

#include <algorithm>

#include "presentation/scenery/SceneryLevel.h"

using SceneryLevel::Count;
using SceneryLevel::Piece;

// Applies a step to scene pieces and moving pieces, and lets each moving piece make its trip
// through MoveTarget. SetData rebuilds the moving pieces at their start, OnUnlock and OnUpgrade
// lead to FreshLevel, and Update moves whatever is active. Since an inactive piece does not
// advance, one that stays hidden after SetData makes its trip only when a later step shows it.
MoveUpView::MoveUpView(GameObject* floorObject) : BaseView(floorObject) {
    if (floorObject == nullptr) return;
    Transform* t = floorObject->GetTransform();
    scene = t->Find("Scene");
    movie = t->Find("Movie");
    sceneLevel = t->Find("Scene/Level");
    movieLevel = t->Find("Movie/Level");
    if (sceneLevel) sceneTag = sceneLevel->GetGameObject()->Tag();
    if (movieLevel) movieTag = movieLevel->GetGameObject()->Tag();
}

void MoveUpView::SetData(FloorView* view, bool loop) {
    BaseView::SetData(view, loop);
    m_targets.clear();
    Transform* level = movieLevel.Get();
    for (int i = 0; i < Count(level); ++i) {
        m_targets.emplace_back(level->GetChild(i), MOVE_TIME);
        m_targets.back().SetData(loop);
    }
}

void MoveUpView::OnUnlock(bool isStart, int step) {
    SceneryLevel::UnlockMove(isStart, sceneLevel.Get(), life, [this, step] {
        if (floorView != nullptr) FreshLevel(step);
    });
}

void MoveUpView::Update(float mul) {
    for (MoveTarget& t : m_targets)
        t.Update(mul);
}

void MoveUpView::FreshLevel(int step) {
    Transform* level = sceneLevel.Get();
    const int n = Count(level);
    const bool single = sceneTag == "Single";
    const int a = std::min(step, n);
    for (int i = 0; i < n; ++i) {
        GameObject* piece = Piece(level, i);
        // With 3 pieces, step 2 shows only piece 1 under "Single", but pieces 0 and 1 under other
        // tags. Step 5 gives a = 3, so "Single" keeps piece 2.
        const bool on = single ? i == a - 1 : i < step;
        piece->SetActive(on);
        // Only the effects already switched on play here.
        if (on) SceneryLevel::PlayPieceEffects(piece->GetTransform(), false);
    }
    for (int i = 0; i < static_cast<int>(m_targets.size()); ++i) {
        MoveTarget& t = m_targets[static_cast<std::size_t>(i)];
        // A "Single" movie level changes only the look under each "Target"; with other tags the
        // step switches whole pieces on, and one whose object is gone is skipped.
        if (movieTag == "Single") {
            t.FreshLevel(step);
        } else if (GameObject* go = t.Go()) {
            go->SetActive(i < step);
        }
    }
}
