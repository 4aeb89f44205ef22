// SceneRenderer: gathering renderers, cameras and the sun from the scene and drawing them.
#include "platform/render/SceneRenderer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace {

bool Visible(const Component* c) {
    const GameObject* go = c->GetGameObject();
    return go != nullptr && go->ActiveInHierarchy();
}

} // namespace

SceneRenderer::~SceneRenderer() {
    Detach();
}

void SceneRenderer::Attach() {
    Engine::Instance().SetRenderHook([this] { Render(); });
    m_attached = true;
}

void SceneRenderer::Detach() {
    if (!m_attached) return;
    Engine::Instance().SetRenderHook({});
    m_attached = false;
}

int SceneRenderer::AddWorldPass(WorldPass pass) {
    m_worldPasses.emplace_back(m_nextPassId, std::move(pass));
    return m_nextPassId++;
}

void SceneRenderer::RemoveWorldPass(int id) {
    std::erase_if(m_worldPasses, [id](const auto& p) { return p.first == id; });
}

void SceneRenderer::Render() {
    Renderer& r = m_renderer;
    r.BeginFrame();
    Screen::SetSize(r.Width(), r.Height());

    DirectionalLight sun;
    for (const Light* l : Light::All()) {
        if (!l->Enabled() || !Visible(l)) continue;
        sun.direction = l->GetTransform()->Forward();
        sun.color = l->GetColor();
        sun.intensity = l->Intensity();
        break;
    }
    r.SetLight(sun);
    r.SetAmbient(RenderSettings::AmbientLight());
    r.SetSky(RenderSettings::Skybox());

    m_submitted = 0;
    // Behind an opaque screen nothing of the world would show: its meshes, canvases and passes are left
    // out (on the first frame that is most of the drawing, and every picture of the world undecoded).
    if (m_drawer != nullptr && m_drawer->ScreenCovered(r.Width(), r.Height())) {
        m_drawer->DrawScreenCanvases(r.Canvas(), r.Width(), r.Height());
        r.EndFrame();
        return;
    }
    MeshCache& meshes = r.Meshes();
    for (const MeshRenderer* mr : MeshRenderer::All()) {
        if (!mr->Enabled() || !Visible(mr)) continue;
        r.Submit(meshes.Get(mr->Shape()), &mr->GetMaterial(), mr->GetTransform()->LocalToWorldMatrix(),
                 mr->GetGameObject()->Layer());
        ++m_submitted;
    }

    m_cameras.clear();
    for (Camera* c : Camera::All()) {
        if (c->Enabled() && Visible(c)) m_cameras.push_back(c);
    }
    // By depth; cameras of equal depth keep their creation order (insertion sort: a handful, no allocation).
    for (std::size_t i = 1; i < m_cameras.size(); ++i) {
        for (std::size_t j = i; j > 0 && m_cameras[j]->Depth() < m_cameras[j - 1]->Depth(); --j)
            std::swap(m_cameras[j], m_cameras[j - 1]);
    }
    Renderer2D& ui = r.Canvas();
    for (const Camera* c : m_cameras) {
        const CameraView view = c->View(r.Width(), r.Height());
        r.DrawCamera(view);
        for (const auto& [id, pass] : m_worldPasses)
            pass(ui, view, r.Width(), r.Height());
        if (m_drawer != nullptr) m_drawer->DrawWorldCanvases(ui, view, r.Width(), r.Height());
    }
    if (m_drawer != nullptr) m_drawer->DrawScreenCanvases(ui, r.Width(), r.Height());
    r.EndFrame();
}

void RegisterRenderComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
}
