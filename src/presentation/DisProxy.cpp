// DisProxy: the fade clock and writing the value into the materials.
#include "presentation/DisProxy.h"

#include "economy/WorldMgr.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

// Runs a one-second fade or dissolve over the renderers of the direct children. Awake collects
// those renderers, SetDis prepares the materials and starts the clock, and Update moves the value
// until the time is up, then hides the object and calls the action. SetDis relies on the list from
// Awake: with an empty list the clock still runs and the action still comes, but nothing fades.
void DisProxy::Awake() {
    targetList.clear();
    Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (MeshRenderer* r = t->GetChild(i)->GetGameObject()->GetComponent<MeshRenderer>())
            targetList.emplace_back(r);
}

void DisProxy::SetDis(float _target, DisType _disType, std::function<void()> _action) {
    targetValue = _target;
    disType = _disType;
    action = std::move(_action);
    // A call during a run starts it over from zero; the earlier action has been replaced and is
    // not called.
    curTime = 0.0f;
    m_running = true;
    if (disType == DisType::Transparent) {
        const Material* transparent = MaterialLibrary::Instance().Load("Material/Transparent");
        for (const ObjPtr<MeshRenderer>& r : targetList) {
            MeshRenderer* mr = r.Get();
            if (mr == nullptr) continue;
            // The colour is read before the material swap and written back after it, so the
            // renderer keeps its own tint.
            const Color keep = mr->GetColor();
            if (transparent != nullptr) {
                mr->SetMaterial(*transparent);
            } else {
                // Without the authored material the renderer's own one still fades in the blended pass.
                mr->GetMaterial().SetQueue(RenderQueue::Transparent);
            }
            mr->SetColor(keep);
        }
    }
    // Starts at the opposite end from the target. Only exactly 1 counts as upwards; other targets
    // run from 1 down.
    SetDisValue(targetValue == 1.0f ? 0.0f : 1.0f);
}

void DisProxy::SetDisValue(float value) {
    for (const ObjPtr<MeshRenderer>& r : targetList) {
        MeshRenderer* mr = r.Get();
        if (mr == nullptr) continue;
        if (disType == DisType::Transparent) {
            Color c = mr->GetColor();
            c.a = value;
            mr->SetColor(c);
        } else {
            mr->GetMaterial().SetFloat("_Progress", value);
        }
    }
}

void DisProxy::Update() {
    if (!m_running) return;
    const WorldMgr& world = WorldMgr::Instance();
    // The two boosts multiply: with factors 2 and 3 both active, the run takes a sixth of a
    // second.
    curTime += Time::DeltaTime() * (world.Boost ? static_cast<float>(world.BoostMul) : 1.0f) *
               (world.ClickBoost ? static_cast<float>(world.ClickMul) : 1.0f);
    if (curTime < SET_TIME) {
        // At curTime 0.25 this writes 0.25 for target 1 and 0.75 for target 0.
        SetDisValue(targetValue == 1.0f ? curTime / SET_TIME : 1.0f - curTime / SET_TIME);
        return;
    }
    curTime = SET_TIME;
    m_running = false;
    // Hidden before the action runs, so an action that shows the object again is not undone.
    GetGameObject()->SetActive(false);
    // The action is moved out and the member cleared before the call, so the action can itself
    // start a new SetDis without losing the new callback.
    std::function<void()> done = std::move(action);
    action = nullptr;
    if (done) done();
}

void DisProxy::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.ReadEnum<DisType>("disType", disType,
                             {{"Transparent", DisType::Transparent}, {"dissolve", DisType::dissolve}});
}
