// CameraRig: the main camera with its blending brain and its two virtual cameras.
#include "presentation/CameraRig.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

// Finds or builds the main camera, its brain and the two virtual cameras, and answers questions
// about them. Attach has to run first, since it fills the pointers the other methods read. Until
// then the object getters give null, the blend reads as Cut, the live view is None and Step does
// nothing. Switching a view means setting the default blend and then activating or deactivating
// the virtual cameras' objects, from which LiveView works out its answer.
void CameraRig::Attach() {
    Camera* cam = Camera::Main();
    if (cam == nullptr) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetFarClipPlane(200.0f);
        DontDestroyOnLoad(go);
    }
    m_cam = cam;
    GameObject* camGo = cam->GetGameObject();
    CameraBrain* brain = camGo->GetComponent<CameraBrain>();
    // An existing brain is reused, so a second Attach on the same camera adds no duplicate.
    if (brain == nullptr) brain = camGo->AddComponent<CameraBrain>();
    m_brain = brain;
    Transform* camTf = cam->GetTransform();
    // Looks for the named child under the camera before creating it, and adds the component only
    // where it is absent, so authored virtual cameras keep their settings.
    auto virtualCam = [camTf](const char* name) {
        Transform* t = camTf->Find(name);
        GameObject* go = t != nullptr ? t->GetGameObject() : GameObject::Create(name, camTf);
        VirtualCamera* v = go->GetComponent<VirtualCamera>();
        return v != nullptr ? v : go->AddComponent<VirtualCamera>();
    };
    m_main = virtualCam("MainCam");
    m_aim = virtualCam("AimCam");
    // Both lenses take the real camera's far plane, 200 when it was built above, so the two views
    // start with the same draw distance.
    m_main->Lens().FarClipPlane = cam->FarClipPlane();
    m_aim->Lens().FarClipPlane = cam->FarClipPlane();
    // A sun is added only when there is no light at all; a scene with its own lighting keeps it.
    if (Light::All().empty()) {
        // The sun over the sets: from behind the camera's left shoulder, high up, so fronts and tops read
        // apart.
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform()->SetLocalEulerAngles({50.0f, 20.0f, 0.0f});
        Light* light = sun->AddComponent<Light>();
        light->SetColor(Color{1.0f, 0.97f, 0.9f, 1.0f});
        light->SetIntensity(0.85f);
        DontDestroyOnLoad(sun);
    }
}

GameObject* CameraRig::MainCam() const {
    VirtualCamera* v = m_main.Get();
    return v != nullptr ? v->GetGameObject() : nullptr;
}

GameObject* CameraRig::AimCam() const {
    VirtualCamera* v = m_aim.Get();
    return v != nullptr ? v->GetGameObject() : nullptr;
}

void CameraRig::SetDefaultBlend(Blend blend, float time) {
    if (CameraBrain* b = m_brain.Get())
        b->SetDefaultBlend(
            CameraBlend{blend == Blend::Cut ? CameraBlendStyle::Cut : CameraBlendStyle::EaseIn, time});
}

CameraRig::Blend CameraRig::DefaultBlend() const {
    CameraBrain* b = m_brain.Get();
    // A missing brain, or a style other than EaseIn, reads as Cut.
    return b != nullptr && b->DefaultBlend().style == CameraBlendStyle::EaseIn ? Blend::EaseIn : Blend::Cut;
}

bool CameraRig::IsBlending() const {
    CameraBrain* b = m_brain.Get();
    return b != nullptr && b->IsBlending();
}

CameraRig::Live CameraRig::LiveView() const {
    // Aim is tested first, so it wins while both objects are active. An inactive parent also
    // counts as off.
    if (GameObject* aim = AimCam(); aim != nullptr && aim->ActiveInHierarchy()) return Live::Aim;
    if (GameObject* main = MainCam(); main != nullptr && main->ActiveInHierarchy()) return Live::Main;
    return Live::None;
}

void CameraRig::Step(float dt) {
    if (CameraBrain* b = m_brain.Get()) b->ManualUpdate(dt);
}
