// Renderer: draws submitted meshes for each camera (sky, opaque, transparent back to front) and takes
// screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshCache.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Window.h"

class Shader;

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

// The sun: light travels along `direction` (a transform's forward).
struct DirectionalLight {
    Vector3 direction = Vector3{0.3f, -1.0f, 0.5f}.Normalized();
    Color color = Color::White();
    float intensity = 1.0f;
};

// What one camera sees, in the renderer's terms. Positions are in the engine's left-handed world
// (+z forward); `view` is the inverse of the camera's transform with z mirrored into GL's eye space.
struct CameraView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Vector3 forward = Vector3::Forward();
    // Normalised viewport: x, y, width, height in 0..1 of the target.
    Vector4 viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear clear = CameraClear::Skybox;
    Color background = Color{0.19f, 0.30f, 0.47f, 1.0f};
    // Layers drawn: bit n for layer n.
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    Matrix4x4 ViewProjection() const { return projection * view; }
    static Matrix4x4 ViewFrom(Vector3 position, Quaternion rotation);
    static CameraView Perspective(Vector3 position, Quaternion rotation, float fovY, float aspect,
                                  float zNear, float zFar);
    // `size` is half the visible height, as the game's orthographic size is.
    static CameraView Orthographic(Vector3 position, Quaternion rotation, float size, float aspect,
                                   float zNear, float zFar);
};

struct FrameStats {
    std::uint32_t drawCalls = 0;
    std::uint32_t triangles = 0;
    // Meshes outside every camera's view volume that were not drawn.
    std::uint32_t culled = 0;
};

struct RendererResult;

class Renderer {
public:
    // Compiles the interface's shader for the window's context (the world's wait for the first camera);
    // the error says why it failed.
    static RendererResult Create(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame at the window's current size; forgets last frame's submissions.
    void BeginFrame();
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLight(const DirectionalLight& light) { m_light = light; }
    void SetAmbient(Color ambient) { m_ambient = ambient; }
    // The sky material used by cameras that clear to the sky box (its gradient colours).
    void SetSky(const Material* sky) { m_skyMaterial = sky; }

    // Queues a mesh for this frame. The material must stay alive until the frame's cameras are drawn.
    void Submit(const GpuMesh* mesh, const Material* material, const Matrix4x4& model, int layer = 0);
    std::size_t SubmittedCount() const { return m_items.size(); }
    // Clears the camera's viewport as it asks and draws the queued meshes on its layers.
    void DrawCamera(const CameraView& camera);
    // Shows a pending screenshot request and ends the frame (Present is the window's).
    void EndFrame();

    Renderer2D& Canvas() { return *m_2d; }
    MeshCache& Meshes() { return m_meshes; }
    const FrameStats& Stats() const { return m_stats; }

    // Reads the frame drawn so far (call before Present): RGBA rows, top row first.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    // Writes the frame drawn so far as a PNG; false (logged) when the file cannot be written.
    bool Screenshot(const std::filesystem::path& path) const;
    // Writes the next frame at its EndFrame (F12 and the launcher's screenshot folder use this).
    void RequestScreenshot(const std::filesystem::path& path) { m_pendingShot = path; }

    // RGBA rows to a PNG (used for screenshots and by the golden-image tests).
    static bool WritePng(const std::filesystem::path& path, const std::uint8_t* rgba, int width, int height);

private:
    struct Item {
        const GpuMesh* mesh = nullptr;
        const Material* material = nullptr;
        Matrix4x4 model;
        std::uint64_t sortKey = 0;
        float depth = 0.0f;
        int layer = 0;
    };
    Renderer() = default;
    void DrawSky(const CameraView& camera, int vx, int vy, int vw, int vh);
    // Per-object data of an instanced draw.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float params[4];
    };
    void DrawList(const std::vector<std::uint32_t>& order);

    Window* m_window = nullptr;
    GlFlavour m_flavour = GlFlavour::Desktop;
    // Compiles the lit and sky shaders at the first camera; false (logged once) when they do not compile.
    bool WorldShadersReady();
    enum class WorldShaders { NotYet, Ready, Failed };
    WorldShaders m_worldShaders = WorldShaders::NotYet;
    std::unique_ptr<Shader> m_lit;
    std::unique_ptr<Shader> m_skyShader;
    struct Uniforms {
        int vp = -1, useTex = -1, tex = -1, lightDir = -1, lightColor = -1, ambient = -1;
    } m_u;
    unsigned m_instanceVbo = 0;
    std::vector<Instance> m_instances;
    int m_uSkyTop = -1;
    int m_uSkyBottom = -1;
    unsigned m_emptyVao = 0;
    std::unique_ptr<Renderer2D> m_2d;
    MeshCache m_meshes;
    std::vector<Item> m_items;
    std::vector<std::uint32_t> m_opaque;
    std::vector<std::uint32_t> m_transparent;
    DirectionalLight m_light;
    Color m_ambient = {0.45f, 0.45f, 0.5f, 1.0f};
    const Material* m_skyMaterial = nullptr;
    FrameStats m_stats;
    int m_width = 0;
    int m_height = 0;
    std::filesystem::path m_pendingShot;
};

struct RendererResult {
    std::unique_ptr<Renderer> renderer;
    std::string error;
    explicit operator bool() const { return renderer != nullptr; }
};
