// Renderer2D: batched flat quads for the interface: plain and textured, tinted, filled, nine-sliced, clipped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Window.h"

class Texture;
class Shader;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Screen-space canvases draw over everything; world-space ones are hidden by nearer scenery.
enum class DepthMode { Overlay, World };
// Alpha blending for pictures; additive for glows and sparks (particles, trails).
enum class BlendMode { Alpha, Additive };

// One picture drawn into the rectangle min..max of the element's local space. `transform` takes
// local points to the space Begin was given (screen pixels for a screen canvas, the world for a
// world canvas); null is the identity.
struct SpriteQuad {
    const Texture* texture = nullptr; // null draws plain colour
    Vector2 min;
    Vector2 max;
    Vector4 uv = {0.0f, 0.0f, 1.0f, 1.0f}; // u0, v0, u1, v1 of the picture; v = 0 is its bottom row
    Color color = Color::White();
    // Filled images: the part shown grows from the origin: Horizontal 0 left / 1 right, Vertical
    // 0 bottom / 1 top, Radial360 0 bottom / 1 right / 2 top / 3 left, clockwise or not.
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Nine-slice: the frame's width on each side (left, bottom, right, top) in local units and in
    // picture uv; zero draws a plain stretched quad.
    Vector4 border;
    Vector4 uvBorder;
    const Matrix4x4* transform = nullptr;
};

class Renderer2D {
public:
    explicit Renderer2D(GlFlavour flavour);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;
    bool Ready() const { return m_shader != nullptr; }
    // Why the interface shader did not compile (empty when Ready). Kept rather than logged: the renderer
    // starts while the game's log may be opening on another thread.
    const std::string& Problem() const { return m_problem; }

    // Starts a batch: `viewProjection` maps the drawing space to clip space; viewport is the target in
    // pixels.
    void Begin(const Matrix4x4& viewProjection, int viewportWidth, int viewportHeight,
               DepthMode depth = DepthMode::Overlay);
    // Screen pixels, origin bottom-left.
    void BeginScreen(int width, int height);
    void End();

    void DrawQuad(Vector2 min, Vector2 max, Color color, const Matrix4x4* transform = nullptr);
    void DrawSprite(const Texture* texture, Vector2 min, Vector2 max, Color color, float fillAmount = 1.0f,
                    const Matrix4x4* transform = nullptr);
    void Draw(const SpriteQuad& quad);

    // Clips what follows to a rectangle of the drawing space (its screen bounds); nested clips intersect.
    void PushClip(Vector2 min, Vector2 max, const Matrix4x4* transform = nullptr);
    void PopClip();
    // Applies to what follows until End (Begin starts with Alpha).
    void SetBlend(BlendMode mode);

    // Quads and GPU batches since the last ResetStats (benches read them).
    std::uint32_t QuadCount() const { return m_quadCount; }
    std::uint32_t BatchCount() const { return m_batchCount; }
    void ResetStats() {
        m_quadCount = 0;
        m_batchCount = 0;
    }

private:
    struct Vertex {
        float x, y, z, u, v;
        std::uint32_t rgba;
    };
    struct Clip {
        int x, y, w, h;
    };
    void Flush();
    void UseTexture(const Texture* texture);
    void Emit(const Matrix4x4* t, Vector2 p, Vector2 uv, std::uint32_t rgba);
    void EmitRect(const Matrix4x4* t, Vector2 a, Vector2 b, Vector2 uva, Vector2 uvb, std::uint32_t rgba);
    void EmitRadial(const SpriteQuad& q, std::uint32_t rgba);
    void ApplyClip();
    // A point of the drawing space in clip space.
    Vector4 ToClip(Vector2 p, const Matrix4x4* transform) const;
    // The quad's corners in target pixels.
    std::array<Vector2, 4> ToPixels(Vector2 min, Vector2 max, const Matrix4x4* transform) const;
    // A plain opaque quad over the whole target is a clear: no pixel of it needs shading or blending.
    bool ClearsTarget(const SpriteQuad& q) const;

    std::unique_ptr<Shader> m_shader;
    std::string m_problem;
    int m_uMvp = -1;
    int m_uTex = -1;
    unsigned m_vao = 0;
    unsigned m_vbo = 0;
    std::unique_ptr<Texture> m_white;
    std::vector<Vertex> m_vertices;
    std::size_t m_writeOffset = 0;
    std::vector<Clip> m_clips;
    const Texture* m_texture = nullptr;
    Matrix4x4 m_viewProjection;
    int m_viewportWidth = 0;
    int m_viewportHeight = 0;
    bool m_begun = false;
    DepthMode m_depth = DepthMode::Overlay;
    BlendMode m_blend = BlendMode::Alpha;
    std::uint32_t m_quadCount = 0;
    std::uint32_t m_batchCount = 0;
};
