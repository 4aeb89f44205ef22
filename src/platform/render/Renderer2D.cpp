// Renderer2D: quads gathered into one vertex stream, flushed when the picture or the clip changes.
#include "platform/render/Renderer2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace {

// The locations and types match the Vertex attributes set in the constructor. Positions arrive
// with each quad's own transform applied, so one matrix serves a whole batch.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMVP;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

// Untextured quads sample the white pixel, whose value of 1 leaves the vertex colour as it is, so
// one shader serves both kinds.
constexpr const char* kFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUV) * vColor;
}
)";

// Flushing this many vertices at once keeps the upload buffer small and the batches long.
constexpr std::size_t kMaxVertices = 6 * 4096;

// Red goes in the lowest byte, so on a little-endian machine memory reads r, g, b, a as the vertex
// attribute expects. (1, 0.5, 0, 1) gives 0xFF0080FF, as 127.5 rounds to 128. The clamp keeps a
// channel from spilling into its neighbour.
std::uint32_t PackColor(Color c) {
    const auto ch = [](float v) {
        return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
    };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}

} // namespace

// Needs a current GL context. If the shader fails, the reason is kept and no texture or buffer is
// created; Renderer::Create then passes that reason on.
Renderer2D::Renderer2D(GlFlavour flavour) {
    std::string error;
    m_shader = Shader::Compile(flavour, kVertex, kFragment, error);
    if (!m_shader) {
        m_problem = error;
        return;
    }
    m_uMvp = m_shader->Uniform("uMVP");
    m_uTex = m_shader->Uniform("uTex");
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Filtered like every picture: plain colour then draws through the same pipeline as the pictures.
    m_white = Texture::FromRgba(white, 1, 1, TextureFilter::Linear);
    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    glGenBuffers(1, &m_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Reserves the full size without data; Flush fills it piece by piece.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxVertices * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
    m_vertices.reserve(kMaxVertices);
    m_clips.reserve(16);
}

Renderer2D::~Renderer2D() {
    if (m_vbo != 0) glDeleteBuffers(1, &m_vbo);
    if (m_vao != 0) glDeleteVertexArrays(1, &m_vao);
}

// Sets all the GL state the batches rely on, once. Flush does not bind the vertex array, buffer or
// program again, so other GL code that changes them must stay outside Begin and End.
void Renderer2D::Begin(const Matrix4x4& viewProjection, int viewportWidth, int viewportHeight,
                       DepthMode depth) {
    assert(!m_begun && "Renderer2D: Begin twice");
    m_begun = true;
    m_viewProjection = viewProjection;
    m_viewportWidth = viewportWidth;
    m_viewportHeight = viewportHeight;
    m_texture = nullptr;
    m_clips.clear();
    // Must agree with the blend function set below, because SetBlend does nothing when the mode
    // looks unchanged.
    m_blend = BlendMode::Alpha;
    m_depth = depth;
    // The pass counts as begun even without a shader, so callers can still pair Begin with End.
    if (!Ready()) return;
    m_shader->Use();
    glUniformMatrix4fv(m_uMvp, 1, GL_FALSE, m_viewProjection.m);
    glUniform1i(m_uTex, 0);
    glBindVertexArray(m_vao);
    // The array buffer binding is not part of the vertex array, and Flush uploads to whatever is
    // bound there.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // World quads are hidden by nearer meshes already in the depth buffer, while overlay quads
    // ignore depth. Neither writes it, so later quads simply blend over earlier ones.
    if (depth == DepthMode::World) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer2D::BeginScreen(int width, int height) {
    // At least 1, so a minimised window with no area does not make the projection divide by zero.
    // The origin is the bottom left corner, with y upwards and one unit per pixel.
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    Begin(Matrix4x4::Ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f), width, height, DepthMode::Overlay);
}

void Renderer2D::End() {
    assert(m_begun && "Renderer2D: End without Begin");
    // The queued quads go out while their blend mode, clip and depth mask still apply; only then
    // is the state put back.
    Flush();
    SetBlend(BlendMode::Alpha);
    m_begun = false;
    m_clips.clear();
    glDisable(GL_SCISSOR_TEST);
    // A depth clear has no effect while the mask is off, so the next frame or camera relies on
    // this.
    glDepthMask(GL_TRUE);
}

// Sends the queued vertices as one draw under the current GL state. Whatever changes the texture,
// clip or blend mode must therefore call this first, or queued quads would be drawn with the new
// setting.
void Renderer2D::Flush() {
    if (m_vertices.empty() || !Ready()) {
        m_vertices.clear();
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture != nullptr ? m_texture->Id() : m_white->Id());
    // Batches go one after another into the buffer; only a full buffer is orphaned, so the driver
    // neither waits for earlier draws nor allocates a fresh buffer per batch.
    if (m_writeOffset + m_vertices.size() > kMaxVertices) {
        // The buffer holds 24576 vertices. At offset 24000 a batch of 600 would end at 24600, so
        // new storage is requested and the batch goes to the start.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxVertices * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
        m_writeOffset = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(m_writeOffset * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(m_writeOffset), static_cast<GLsizei>(m_vertices.size()));
    // Carries over from batch to batch and pass to pass, so ranges that earlier draws may still be
    // reading are not overwritten.
    m_writeOffset += m_vertices.size();
    ++m_batchCount;
    m_vertices.clear();
}

void Renderer2D::UseTexture(const Texture* texture) {
    // Untextured quads use the white pixel, so they batch with anything else untextured.
    if (texture != m_texture) {
        Flush();
        m_texture = texture;
    }
    if (m_vertices.size() + 6 * 9 > kMaxVertices) Flush();
}

// Applies the transform on the CPU, which lets quads with different transforms share one draw.
// Without a transform the point is taken as already being in the space of Begin's matrix.
void Renderer2D::Emit(const Matrix4x4* t, Vector2 p, Vector2 uv, std::uint32_t rgba) {
    const Vector3 w = t != nullptr ? t->MultiplyPoint3x4(Vector3{p.x, p.y, 0.0f}) : Vector3{p.x, p.y, 0.0f};
    // Pictures are uploaded top row first, so the bottom of a picture (v = 0) is t = 1.
    m_vertices.push_back({w.x, w.y, w.z, uv.x, 1.0f - uv.y, rgba});
}

// Two triangles that share the diagonal from a to b. A rectangle without area emits nothing, which
// also disposes of empty nine-slice cells.
void Renderer2D::EmitRect(const Matrix4x4* t, Vector2 a, Vector2 b, Vector2 uva, Vector2 uvb,
                          std::uint32_t rgba) {
    if (b.x <= a.x || b.y <= a.y) return;
    Emit(t, a, uva, rgba);
    Emit(t, {b.x, a.y}, {uvb.x, uva.y}, rgba);
    Emit(t, b, uvb, rgba);
    Emit(t, a, uva, rgba);
    Emit(t, b, uvb, rgba);
    Emit(t, {a.x, b.y}, {uva.x, uvb.y}, rgba);
}

void Renderer2D::DrawQuad(Vector2 min, Vector2 max, Color color, const Matrix4x4* transform) {
    SpriteQuad q;
    q.min = min;
    q.max = max;
    q.color = color;
    q.transform = transform;
    Draw(q);
}

void Renderer2D::DrawSprite(const Texture* texture, Vector2 min, Vector2 max, Color color, float fillAmount,
                            const Matrix4x4* transform) {
    SpriteQuad q;
    q.texture = texture;
    q.min = min;
    q.max = max;
    q.color = color;
    q.transform = transform;
    // An amount of 1 or more leaves the quad's fill settings alone; anything lower shows the left
    // part of the picture.
    if (fillAmount < 1.0f) {
        q.fill = FillMethod::Horizontal;
        q.fillAmount = fillAmount;
    }
    Draw(q);
}

// Tries the cheapest route first: nothing for invisible quads, a clear for one that covers
// everything, then a radial fan, a plain rectangle or nine slices. Quads that show nothing return
// before they touch the batch or the count.
void Renderer2D::Draw(const SpriteQuad& q) {
    assert(m_begun && "Renderer2D: draw outside Begin/End");
    if (q.color.a <= 0.0f || q.max.x <= q.min.x || q.max.y <= q.min.y) return;
    const float amount = Mathf::Clamp01(q.fillAmount);
    if (q.fill != FillMethod::None && amount <= 0.0f) return;
    const std::uint32_t rgba = PackColor(q.color);
    if (ClearsTarget(q)) {
        // What was drawn before is covered: it goes first, then the viewport takes the colour (a clear
        // knows no viewport, so the scissor holds it there).
        Flush();
        ++m_quadCount;
        GLint v[4] = {};
        // Asks GL for the rectangle because the scissor box needs its corner as well as its size.
        glGetIntegerv(GL_VIEWPORT, v);
        // Unpacks the rounded bytes, so a clear gives the same colour a quad would.
        const auto ch = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
        glEnable(GL_SCISSOR_TEST);
        glScissor(v[0], v[1], v[2], v[3]);
        glClearColor(ch(0), ch(8), ch(16), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Off is the right state to return to, as ClearsTarget accepts a quad only while no clip
        // is pushed.
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Before any vertex is added, since a change of picture flushes what is queued.
    UseTexture(q.texture);
    ++m_quadCount;
    const Vector2 uv0{q.uv.x, q.uv.y};
    const Vector2 uv1{q.uv.z, q.uv.w};

    if (q.fill == FillMethod::Radial360 && amount < 1.0f) {
        EmitRadial(q, rgba);
        return;
    }
    Vector2 a = q.min;
    Vector2 b = q.max;
    Vector2 ua = uv0;
    Vector2 ub = uv1;
    if (q.fill == FillMethod::Horizontal && amount < 1.0f) {
        if (q.fillOrigin == 0) {
            // Position and texture shrink together, so the picture is cut, not squashed. From x 10
            // to 110 an amount of 0.25 ends at 35, with u at a quarter of its range; from the
            // other origin the visible part would run from 85 to 110.
            b.x = a.x + (b.x - a.x) * amount;
            ub.x = ua.x + (ub.x - ua.x) * amount;
        } else {
            a.x = b.x - (b.x - a.x) * amount;
            ua.x = ub.x - (ub.x - ua.x) * amount;
        }
    } else if (q.fill == FillMethod::Vertical && amount < 1.0f) {
        if (q.fillOrigin == 0) {
            b.y = a.y + (b.y - a.y) * amount;
            ub.y = ua.y + (ub.y - ua.y) * amount;
        } else {
            a.y = b.y - (b.y - a.y) * amount;
            ua.y = ub.y - (ub.y - ua.y) * amount;
        }
    }
    const bool sliced = q.border.x > 0 || q.border.y > 0 || q.border.z > 0 || q.border.w > 0;
    if (!sliced) {
        EmitRect(q.transform, a, b, ua, ub, rgba);
        return;
    }
    // Nine-slice over the full rectangle; a fill cuts the columns/rows that fall outside a..b.
    const float w = q.max.x - q.min.x;
    const float h = q.max.y - q.min.y;
    // Borders wider than the rectangle shrink in proportion, as a small button keeps round corners.
    const float sx = (q.border.x + q.border.z) > w ? w / (q.border.x + q.border.z) : 1.0f;
    // Two borders of 15 in a height of 20 scale by 2/3 to 10 each. The middle row then has no
    // height and is dropped by EmitRect.
    const float sy = (q.border.y + q.border.w) > h ? h / (q.border.y + q.border.w) : 1.0f;
    // Four grid lines per axis bound three columns and three rows. In border, x is left, y bottom,
    // z right and w top.
    const std::array<float, 4> xs = {q.min.x, q.min.x + q.border.x * sx, q.max.x - q.border.z * sx, q.max.x};
    const std::array<float, 4> ys = {q.min.y, q.min.y + q.border.y * sy, q.max.y - q.border.w * sy, q.max.y};
    // The texture borders are not shrunk with the rectangle, so a small button shows its whole
    // corners at a smaller size.
    const std::array<float, 4> us = {uv0.x, uv0.x + q.uvBorder.x, uv1.x - q.uvBorder.z, uv1.x};
    const std::array<float, 4> vs = {uv0.y, uv0.y + q.uvBorder.y, uv1.y - q.uvBorder.w, uv1.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
            float u0 = us[i], u1 = us[i + 1], v0 = vs[j], v1 = vs[j + 1];
            // Clip the cell to the filled part a..b, moving uv in step.
            const auto clip = [](float& p0, float& p1, float& t0, float& t1, float lo, float hi) {
                if (p1 <= lo || p0 >= hi) return false;
                const float span = p1 - p0;
                if (p0 < lo) {
                    // For a cell from 0 to 10 with t from 0 to 1, a lower limit of 4 moves t0 to
                    // 0.4.
                    t0 += (t1 - t0) * (lo - p0) / span;
                    p0 = lo;
                }
                if (p1 > hi) {
                    // Uses the p0 and t0 already moved by the lower cut. Continuing with an upper
                    // limit of 8, t1 becomes 1 - 0.6 * 2 / 6 = 0.8.
                    t1 -= (t1 - t0) * (p1 - hi) / (p1 - p0);
                    p1 = hi;
                }
                return true;
            };
            if (!clip(x0, x1, u0, u1, a.x, b.x) || !clip(y0, y1, v0, v1, a.y, b.y)) continue;
            EmitRect(q.transform, {x0, y0}, {x1, y1}, {u0, v0}, {u1, v1}, rgba);
        }
    }
}

// Builds a fan of triangles from the centre to points on the rectangle's edge, covering the given
// share of a full turn.
void Renderer2D::EmitRadial(const SpriteQuad& q, std::uint32_t rgba) {
    const float amount = Mathf::Clamp01(q.fillAmount);
    const Vector2 c = (q.min + q.max) * 0.5f;
    const Vector2 half = (q.max - q.min) * 0.5f;
    // Angles are measured from the origin side, turning clockwise on screen when asked.
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Origins 0 to 3 start at the bottom, right, top and left; values outside that range are
    // clamped to the nearest one.
    const float start = kStart[std::clamp(q.fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    const float dir = q.fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * Mathf::PI;
    const auto pointAt = [&](float t) {
        const float ang = start + dir * t;
        const Vector2 d{std::cos(ang), std::sin(ang)};
        // Distance along the ray to the vertical sides; the shorter of this and sy is where the
        // ray leaves the rectangle. With half sizes 50 and 20 at 45 degrees the distances are
        // about 70.7 and 28.3, so the point is (20, 20) from the centre. A ray parallel to a side
        // gets a huge distance in place of a division by zero.
        const float sx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
        const float sy = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
        return c + d * std::min(sx, sy);
    };
    const auto uvAt = [&](Vector2 p) {
        // Draw has already turned away rectangles without width or height, so neither division is
        // by zero.
        const Vector2 f{(p.x - q.min.x) / (q.max.x - q.min.x), (p.y - q.min.y) / (q.max.y - q.min.y)};
        return Vector2{q.uv.x + (q.uv.z - q.uv.x) * f.x, q.uv.y + (q.uv.w - q.uv.y) * f.y};
    };
    // Steps every 1/32 of a turn plus the rectangle's corners, so corners are never cut off.
    std::array<float, 40> ts{};
    std::size_t n = 0;
    for (int i = 0; i <= 32 && n < ts.size(); ++i) {
        // The step is a 32nd of the sweep: a quarter fill advances 2.8125 degrees at a time. These
        // 33 angles and up to four corners fit in the 40 slots.
        const float t = sweep * static_cast<float>(i) / 32.0f;
        ts[n++] = t;
    }
    const float cornerBase = std::atan2(half.y, half.x);
    const float corners[4] = {cornerBase, Mathf::PI - cornerBase, Mathf::PI + cornerBase,
                              2.0f * Mathf::PI - cornerBase};
    for (float corner : corners) {
        // The travelled angle at which this corner is reached from the start, in 0..2pi.
        float t = (corner - start) * dir;
        // fmod keeps the sign, so a negative angle needs a full turn added. In a square filled
        // clockwise from the bottom, the lower left corner at 225 degrees gives -315, which
        // becomes 45: the first corner reached.
        t = std::fmod(t, 2.0f * Mathf::PI);
        if (t < 0) t += 2.0f * Mathf::PI;
        if (t < sweep && n < ts.size()) ts[n++] = t;
    }
    // The corners were appended at the end; the fan needs its angles in the order they are swept.
    std::sort(ts.begin(), ts.begin() + static_cast<std::ptrdiff_t>(n));
    const Vector2 uvc = uvAt(c);
    // Each pair of neighbouring angles makes one triangle with the centre. A corner that coincides
    // with a step only adds a triangle without area. Winding depends on the fill direction, which
    // is harmless because Begin turns culling off.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vector2 p0 = pointAt(ts[i]);
        const Vector2 p1 = pointAt(ts[i + 1]);
        Emit(q.transform, c, uvc, rgba);
        Emit(q.transform, p0, uvAt(p0), rgba);
        Emit(q.transform, p1, uvAt(p1), rgba);
    }
}

Vector4 Renderer2D::ToClip(Vector2 p, const Matrix4x4* transform) const {
    const Vector3 w =
        transform != nullptr ? transform->MultiplyPoint3x4(Vector3{p.x, p.y, 0}) : Vector3{p.x, p.y, 0};
    return m_viewProjection * Vector4{w, 1.0f};
}

// Corners come back as min, lower right, max, upper left, the order ClearsTarget relies on when it
// compares edges. Clip x of 0.5 on a viewport 800 wide gives (0.25 + 0.5) * 800 = 600.
std::array<Vector2, 4> Renderer2D::ToPixels(Vector2 min, Vector2 max, const Matrix4x4* transform) const {
    std::array<Vector2, 4> out{min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}};
    for (Vector2& p : out) {
        const Vector4 clip = ToClip(p, transform);
        const float inv = std::fabs(clip.w) > 1e-12f ? 1.0f / clip.w : 0.0f;
        p = {(clip.x * inv * 0.5f + 0.5f) * static_cast<float>(m_viewportWidth),
             (clip.y * inv * 0.5f + 0.5f) * static_cast<float>(m_viewportHeight)};
    }
    return out;
}

// True only when a plain clear would look the same as drawing the quad: untextured, opaque, alpha
// blending, no clip, no depth test and every pixel covered. Any doubt returns false and the quad
// is drawn normally.
bool Renderer2D::ClearsTarget(const SpriteQuad& q) const {
    if (q.texture != nullptr || q.color.a < 1.0f || m_blend != BlendMode::Alpha || !m_clips.empty() ||
        m_depth != DepthMode::Overlay || !Ready())
        return false;
    if (q.fill != FillMethod::None && q.fillAmount < 1.0f) return false;
    // Within the depth range, or the quad would be cut away rather than drawn.
    for (Vector2 p : {q.min, Vector2{q.max.x, q.min.y}, q.max, Vector2{q.min.x, q.max.y}}) {
        const Vector4 clip = ToClip(p, q.transform);
        // A corner at or behind the eye also fails, since dividing by its w would give meaningless
        // pixels.
        if (clip.w <= 0.0f || std::fabs(clip.z) > clip.w) return false;
    }
    // Upright in pixels (a turned or skewed quad leaves corners uncovered) and over every pixel.
    const std::array<Vector2, 4> c = ToPixels(q.min, q.max, q.transform);
    constexpr float kSlack = 1e-3f;
    const auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    // Corners 0 and 1 must share a height, as must 2 and 3; 0 and 3 must share an x, as must 1 and
    // 2.
    if (!same(c[0].y, c[1].y) || !same(c[2].y, c[3].y) || !same(c[0].x, c[3].x) || !same(c[1].x, c[2].x))
        return false;
    const float w = static_cast<float>(m_viewportWidth);
    const float h = static_cast<float>(m_viewportHeight);
    // Minimum and maximum are taken because a mirrored transform can swap left with right or
    // bottom with top.
    return std::min(c[0].x, c[1].x) <= kSlack && std::max(c[0].x, c[1].x) >= w - kSlack &&
           std::min(c[0].y, c[2].y) <= kSlack && std::max(c[0].y, c[2].y) >= h - kSlack;
}

// The scissor box is always upright, so a turned rectangle clips to its bounding box, which is
// larger than the rectangle itself.
void Renderer2D::PushClip(Vector2 min, Vector2 max, const Matrix4x4* transform) {
    // Bounds of the rectangle's corners in pixels.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 p : ToPixels(min, max, transform)) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Clip c{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    // Rounded outwards so partly covered pixels stay: 10.3 to 20.2 gives x 10 and a width of 11.
    c.w = std::max(0, static_cast<int>(std::ceil(x1)) - c.x);
    c.h = std::max(0, static_cast<int>(std::ceil(y1)) - c.y);
    if (!m_clips.empty()) {
        // The top entry was already cut by those below it, so intersecting with it alone covers
        // all of them. 0 to 100 with 60 to 150 leaves 60 to 100; rectangles that do not meet give
        // a size of 0, which lets nothing through.
        const Clip& o = m_clips.back();
        const int ix0 = std::max(c.x, o.x);
        const int iy0 = std::max(c.y, o.y);
        const int ix1 = std::min(c.x + c.w, o.x + o.w);
        const int iy1 = std::min(c.y + c.h, o.y + o.h);
        c = {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
    }
    // Quads queued so far belong to the old clip and must be drawn before the scissor box changes.
    Flush();
    m_clips.push_back(c);
    ApplyClip();
}

void Renderer2D::PopClip() {
    assert(!m_clips.empty() && "Renderer2D: PopClip without PushClip");
    Flush();
    if (!m_clips.empty()) m_clips.pop_back();
    ApplyClip();
}

void Renderer2D::SetBlend(BlendMode mode) {
    if (mode == m_blend) return;
    Flush();
    m_blend = mode;
    if (mode == BlendMode::Additive) {
        // Adds the source, weighted by its alpha, to what is there: 1.0 at alpha 0.5 over 0.3
        // gives 0.8. The target's own alpha is left unchanged.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Brings the scissor box in line with the top of the stack; with no clips left, drawing is
// unrestricted again.
void Renderer2D::ApplyClip() {
    if (m_clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Clip& c = m_clips.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.x, c.y, c.w, c.h);
}
