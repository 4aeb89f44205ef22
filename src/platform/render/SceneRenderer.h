// SceneRenderer: draws the active scene each frame: cameras by depth, lit meshes, world canvases, then the
// screen interface.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/render/Renderer.h"

class Camera;

// The interface layer draws its canvases through this; the renderer calls it at the right moments.
// The drawer begins and ends Renderer2D itself (Begin with the camera's view-projection and
// DepthMode::World for world canvases, BeginScreen for the screen).
class CanvasDrawer {
public:
    virtual ~CanvasDrawer() = default;
    // World-space canvases for one camera, after its meshes. Canvases on layers outside
    // camera.cullingMask are not the camera's to draw.
    virtual void DrawWorldCanvases(Renderer2D& r, const CameraView& camera, int width, int height) = 0;
    // Screen-space canvases over everything, in screen pixels, origin bottom-left.
    virtual void DrawScreenCanvases(Renderer2D& r, int width, int height) = 0;
    // True when the screen canvases hide the whole frame behind something opaque (a loading screen):
    // the world is then not drawn at all.
    virtual bool ScreenCovered(int width, int height) {
        (void)width;
        (void)height;
        return false;
    }
};

class SceneRenderer {
public:
    explicit SceneRenderer(Renderer& renderer) : m_renderer(renderer) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Null draws no interface.
    void SetCanvasDrawer(CanvasDrawer* drawer) { m_drawer = drawer; }
    // Extra drawing inside each camera's 3-D pass, after its meshes and before world canvases:
    // particles and trails draw camera-facing quads here with Renderer2D (Begin with the camera's
    // view-projection and DepthMode::World, SetBlend as they need, End). Returns an id for RemoveWorldPass.
    using WorldPass = std::function<void(Renderer2D& r, const CameraView& camera, int width, int height)>;
    int AddWorldPass(WorldPass pass);
    void RemoveWorldPass(int id);
    // One frame of the scene into the window's back buffer (the window presents it).
    void Render();
    // Makes Render the engine's render hook (run every Engine::Step after LateUpdate), or stops that.
    void Attach();
    void Detach();

    // Mesh renderers submitted by the last Render.
    std::size_t SubmittedRenderers() const { return m_submitted; }

private:
    Renderer& m_renderer;
    CanvasDrawer* m_drawer = nullptr;
    std::vector<std::pair<int, WorldPass>> m_worldPasses;
    int m_nextPassId = 1;
    std::vector<Camera*> m_cameras;
    std::size_t m_submitted = 0;
    bool m_attached = false;
};

// Puts "MeshRenderer", "Camera" and "Light" into the component registry; call once at start-up.
void RegisterRenderComponents();
