// BaseView: the base of every floor scenery view, and the plain step view used for a floor type without its
// own.
#include "presentation/BaseView.h"

#include <algorithm>

#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "presentation/CameraMgr.h"
#include "presentation/FXProxy.h"
#include "presentation/FloorView.h"

// A null root gives an empty list. Hidden objects are searched too, so pieces that are inactive
// when the view is built still become tap targets. An object with two box colliders is listed
// twice, which makes no difference to LevelClickCheck.
std::vector<GameObject*> BaseView::CollectColliders(GameObject* root) {
    std::vector<GameObject*> out;
    if (root == nullptr) return out;
    for (BoxCollider* c : root->GetComponentsInChildren<BoxCollider>(true))
        out.push_back(c->GetGameObject());
    return out;
}

// The object is activated before anything plays. An FXProxy takes over the whole effect; the
// particle systems are started one by one when there is none.
void BaseView::PlayEffect(GameObject* fx) {
    if (fx == nullptr) return;
    if (!fx->ActiveSelf()) fx->SetActive(true);
    if (FXProxy* proxy = fx->GetComponent<FXProxy>()) {
        proxy->PlayFX();
        return;
    }
    for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>(true))
        ps->Play();
}

// The tap targets are gathered once, here, so a collider added under the floor afterwards is not
// in colsList. A null floor object leaves a view with no targets.
BaseView::BaseView(GameObject* floorObject) : go(floorObject) {
    if (floorObject == nullptr) return;
    const std::vector<GameObject*> found = CollectColliders(floorObject);
    colsList.reserve(found.size());
    for (GameObject* c : found)
        colsList.emplace_back(c);
}

BaseView::~BaseView() {
    // The registered callback is bound to this view's address, so a view destroyed without
    // ClearData must still take it back.
    if (m_registered)
        Send::UnregisterMsg(SendType::BoostAnim, BroadcastCallBack::Bind<&BaseView::BoostAnimMsg>(this));
}

Transform* BaseView::Trans() const {
    GameObject* g = go.Get();
    return g != nullptr ? g->GetTransform() : nullptr;
}

void BaseView::SetData(FloorView* view, bool loop) {
    floorView = view;
    isLoop = loop;
    if (GameObject* g = go.Get()) g->SetActive(true);
    // The flag lets SetData be called again with another floor view or loop value without
    // registering the callback twice.
    if (!m_registered) {
        m_registered = true;
        Send::RegisterMsg(SendType::BoostAnim, BroadcastCallBack::Bind<&BaseView::BoostAnimMsg>(this));
    }
}

void BaseView::ClearData() {
    // With floorView null, an unlock still waiting for the camera in PlainStepView::OnUnlock does
    // nothing when its callback comes.
    floorView = nullptr;
    if (GameObject* g = go.Get()) g->SetActive(false);
    if (m_registered) {
        m_registered = false;
        Send::UnregisterMsg(SendType::BoostAnim, BroadcastCallBack::Bind<&BaseView::BoostAnimMsg>(this));
    }
}

void BaseView::PlayUpgradeFX(int index) {
    (void)index;
    for (const ObjPtr<GameObject>& fx : levelUp) {
        GameObject* g = fx.Get();
        if (g == nullptr) continue;
        PlayEffect(g);
    }
}

bool BaseView::LevelClickCheck(const GameObject* tapped) const {
    // Null is refused first, because an entry whose Get() gives null would otherwise match it. The
    // match is by identity: a child of a target does not count.
    if (tapped == nullptr) return false;
    return std::any_of(colsList.begin(), colsList.end(),
                       [tapped](const ObjPtr<GameObject>& c) { return c.Get() == tapped; });
}

PlainStepView::PlainStepView(GameObject* floorObject) : BaseView(floorObject) {
    if (floorObject == nullptr) return;
    Transform* t = floorObject->GetTransform();
    // The step pieces sit where the floor's type keeps them: "Scene/Level" (its "Unlock" and "Not"
    // halves for a set that is built piece by piece), "Level", or the children of "Scene" itself.
    Transform* scene = t->Find("Scene/Level");
    // The most specific path goes first: a floor with "Scene/Level" also has "Scene", whose
    // children are not the single step pieces.
    if (scene == nullptr) scene = t->Find("Level");
    if (scene == nullptr) scene = t->Find("Scene");
    m_sceneLevel = scene;
    Transform* movie = t->Find("Movie/Level");
    if (movie == nullptr) movie = t->Find("Movie");
    m_movieLevel = movie;
}

void PlainStepView::ApplyLevel(Transform* level, int step) {
    if (level == nullptr) return;
    Transform* built = level->Find("Unlock");
    Transform* placeholders = level->Find("Not");
    if (built != nullptr && placeholders != nullptr) {
        // At step 2 of 4 pieces, children 0 and 1 of "Unlock" show, and children 2 and 3 of "Not"
        // hold the places still to build.
        for (int i = 0; i < built->ChildCount(); ++i)
            built->GetChild(i)->GetGameObject()->SetActive(i < step);
        for (int i = 0; i < placeholders->ChildCount(); ++i)
            placeholders->GetChild(i)->GetGameObject()->SetActive(i >= step);
        return;
    }
    const int n = level->ChildCount();
    const bool single = level->GetGameObject()->CompareTag("Single");
    // The cap keeps the last piece of a "Single" level on beyond its end: with 3 pieces, step 5
    // shows piece 3. Step 0 shows none.
    const int shown = std::min(step, n);
    for (int i = 0; i < n; ++i) {
        const bool on = single ? (i + 1 == shown) : (i < step);
        level->GetChild(i)->GetGameObject()->SetActive(on);
    }
}

void PlainStepView::FreshLevel(int step) {
    ApplyLevel(m_sceneLevel.Get(), step);
    ApplyLevel(m_movieLevel.Get(), step);
}

void PlainStepView::OnUnlock(bool isStart, int step) {
    Transform* scene = m_sceneLevel.Get();
    if (isStart || scene == nullptr) {
        FreshLevel(step);
        return;
    }
    // Everything is hidden while the camera travels, and the pieces appear when the aim runs the
    // callback.
    FreshLevel(0);
    std::weak_ptr<int> alive = life;
    CameraMgr::Instance().AimTarget(scene->Position(), [this, alive, step] {
        // The weak copy is tested first, since reading floorView goes through this, which may be
        // gone by then.
        if (!alive.expired() && floorView != nullptr) FreshLevel(step);
    });
}
