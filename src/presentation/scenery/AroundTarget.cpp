// AroundTarget: a walker of a MoveAround floor: its "Target" follows the path of its "Path" child.
#include "presentation/scenery/AroundTarget.h"

#include "platform/anim/PathCreator.h"
#include "platform/engine/GameObject.h"
#include "presentation/scenery/SceneryLevel.h"
#include "presentation/scenery/SceneryMotion.h"

// Finds the walker's target and path once, then sets the target walking the first time its floor
// unlocks. Later unlocks change only its look, and GetPreDis reports the distance covered, which
// OnUnlock takes as a starting point.
AroundTarget::AroundTarget(Transform* walker) : trans(walker) {
    if (walker == nullptr) return;
    target = walker->Find("Target");
    if (Transform* p = walker->Find("Path")) {
        pathObject = p->GetGameObject();
        path = p->GetGameObject()->GetComponent<PathCreator>();
    }
    perStepLooks = SceneryLevel::HasTag(target.Get(), "Bird") || SceneryLevel::HasTag(target.Get(), "Single");
}

GameObject* AroundTarget::Go() const {
    return SceneryLevel::ObjectOf(trans.Get());
}

bool AroundTarget::IsShown() const {
    const GameObject* go = Go();
    return go != nullptr && go->ActiveSelf();
}

void AroundTarget::OnUnlock(float preDis, int step) {
    if (perStepLooks) SceneryLevel::ShowLookOfStep(target.Get(), step);
    // The look is updated before this exit, so a walker already shown still changes with the step
    // but is not thrown back to preDis.
    if (IsShown()) return;
    Transform* moving = target.Get();
    // The path object's own component pointer dies with it.
    PathCreator* p = pathObject ? path : nullptr;
    if (moving != nullptr && p != nullptr) {
        if (!p->Path().Empty()) moving->SetPosition(p->Path().GetPointAtDistance(0.0f));
        SceneryMotion::FollowPath(moving->GetGameObject(), p, preDis);
    }
    // Shown last, once the target is on its path; without a target or path the walker is still
    // shown.
    if (GameObject* go = Go()) go->SetActive(true);
}

float AroundTarget::GetPreDis() const {
    return SceneryMotion::TravelledDistance(SceneryLevel::ObjectOf(target.Get()));
}
