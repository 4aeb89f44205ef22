// Renderer: the lit mesh pass, the sky gradient, sorting, and reading frames back.
#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace {

// Instanced: each object's model matrix, normal matrix, colour and flags come per instance, so one
// draw covers every object that shares a mesh and a picture.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;
uniform mat4 uVP;
out vec3 vNormal;
out vec2 vUV;
out vec3 vLocal;
flat out vec4 vColor;
flat out vec4 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUV = aUV;
    vLocal = aPos;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uVP * (model * vec4(aPos, 1.0));
}
)";

// Lambert with an ambient term. The dissolve hides fragments whose noise is above "_Progress"; the
// noise is taken in the mesh's own space so a dissolving object does not shimmer as it moves.
constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec3 vLocal;
flat in vec4 vColor;
flat in vec4 vParams;
uniform int uUseTex;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}
// vParams: x lit, y dissolves, z the dissolve progress.
void main() {
    vec4 albedo = vColor;
    if (uUseTex != 0) albedo *= texture(uTex, vec2(vUV.x, 1.0 - vUV.y));
    if (vParams.y > 0.5) {
        float n = noise(vLocal * 6.0) * 0.65 + noise(vLocal * 17.0) * 0.35;
        if (n >= vParams.z) discard;
    }
    vec3 rgb = albedo.rgb;
    if (vParams.x > 0.5) {
        float d = max(dot(normalize(vNormal), -uLightDir), 0.0);
        rgb *= uAmbient + uLightColor * d;
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

// A triangle over the whole viewport, coloured from the bottom colour to the top one.
constexpr const char* kSkyVertex = R"(
out float vT;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vT = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// In the vertex stage ids 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), so vT runs from 0 at the
// bottom edge of the viewport to 1 at the top and reaches 2 only off screen. The clamp keeps
// rounding at the edges from running past either colour.
constexpr const char* kSkyFragment = R"(
in float vT;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    fragColor = mix(uBottom, uTop, clamp(vT, 0.0, 1.0));
}
)";

// The inverse transpose of the model's upper 3x3, so normals stay perpendicular under uneven scale.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    // Determinant by expansion along the first row; it reuses the three cofactors already worked
    // out for the result.
    const float det = a * A + b * B + c * C;
    // An object flattened on one axis has a determinant of 0. The inverse is then taken as 0, so
    // all nine entries become zero instead of infinities reaching the instance buffer.
    const float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Column-major inverse transpose = cofactor matrix / det.
    out[0] = A * inv;
    out[1] = B * inv;
    out[2] = C * inv;
    out[3] = -(b * i - c * h) * inv;
    out[4] = (a * i - c * g) * inv;
    out[5] = -(a * h - b * g) * inv;
    out[6] = (b * f - c * e) * inv;
    out[7] = -(a * f - c * d) * inv;
    out[8] = (a * e - b * d) * inv;
}

} // namespace

Matrix4x4 CameraView::ViewFrom(Vector3 position, Quaternion rotation) {
    // The world is left-handed with +z ahead; GL's eye space looks down -z, hence the mirror.
    const Matrix4x4 camToWorld = Matrix4x4::TRS(position, rotation, Vector3::One());
    // The inverse brings a world point into the camera's frame, then the mirror flips z. With an
    // unrotated camera at the origin, a point 5 units ahead goes from z = 5 to z = -5, which is in
    // front of the eye for GL. The mirror also reverses winding, which DrawCamera answers with its
    // front face setting.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * camToWorld.Inverse();
}

// Fills only the matrices, the position and the forward axis. Viewport, clear mode, background and
// culling mask keep the defaults of CameraView, so a caller that needs others sets them on the
// result.
CameraView CameraView::Perspective(Vector3 position, Quaternion rotation, float fovY, float aspect,
                                   float zNear, float zFar) {
    CameraView v;
    v.view = ViewFrom(position, rotation);
    v.projection = Matrix4x4::Perspective(fovY, aspect, zNear, zFar);
    v.position = position;
    // DrawCamera measures sorting depth along this axis, so it must come from the same rotation as
    // the view matrix.
    v.forward = rotation * Vector3::Forward();
    return v;
}

CameraView CameraView::Orthographic(Vector3 position, Quaternion rotation, float size, float aspect,
                                    float zNear, float zFar) {
    CameraView v;
    v.view = ViewFrom(position, rotation);
    // A size of 5 with an aspect of 2 shows x from -10 to 10 and y from -5 to 5, a view 20 units
    // wide and 10 high.
    v.projection = Matrix4x4::Ortho(-size * aspect, size * aspect, -size, size, zNear, zFar);
    v.position = position;
    v.forward = rotation * Vector3::Forward();
    return v;
}

// Needs the window's GL context to be current, since it creates GL objects straight away. On
// failure the result holds no renderer, tests false and carries the reason in its error.
RendererResult Renderer::Create(Window& window) {
    RendererResult result;
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Renderer> r(new Renderer());
    // Kept as a plain pointer and asked for its size on each frame and readback, so the window has
    // to outlive the renderer.
    r->m_window = &window;
    r->m_flavour = window.Flavour();
    // The world's shaders wait for the first camera: the loading screen is the interface alone.
    r->m_2d = std::make_unique<Renderer2D>(r->m_flavour);
    if (!r->m_2d->Ready()) {
        result.error = "Renderer: the interface shader did not compile (" + r->m_2d->Problem() + ")";
        return result;
    }
    glGenBuffers(1, &r->m_instanceVbo);
    r->m_instances.reserve(4096);
    // The sky triangle takes its corners from gl_VertexID and has no vertex data, but a core
    // profile context still refuses to draw without a vertex array bound. This empty one serves
    // that purpose.
    glGenVertexArrays(1, &r->m_emptyVao);
    r->m_items.reserve(4096);
    r->m_opaque.reserve(4096);
    r->m_transparent.reserve(1024);
    result.renderer = std::move(r);
    return result;
}

Renderer::~Renderer() {
    // Textures, meshes and materials hold GL names; let go of them while the context still exists.
    m_meshes.Clear();
    // The name is still 0 when Create gave up on the interface shader. The 2D renderer is a
    // member, destroyed after this body with GL calls of its own, so the context must last until
    // the whole object is gone.
    if (m_emptyVao != 0) glDeleteVertexArrays(1, &m_emptyVao);
    if (m_instanceVbo != 0) glDeleteBuffers(1, &m_instanceVbo);
}

// Comes before the frame's Submit calls, because it empties the queue they fill. The size is read
// again here, so a resized window takes effect with the next frame.
void Renderer::BeginFrame() {
    m_width = m_window->DrawableWidth();
    m_height = m_window->DrawableHeight();
    m_items.clear();
    m_stats = {};
    glViewport(0, 0, m_width, m_height);
    // A clear obeys both the scissor box and the depth mask. Left over from earlier drawing,
    // either one could leave part of the window or the depth buffer uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Copies the matrix but keeps only pointers to the mesh and material, and a null one drops the
// item without a word. Nothing is drawn here: each later DrawCamera walks the whole queue, so one
// submission can appear in several cameras.
void Renderer::Submit(const GpuMesh* mesh, const Material* material, const Matrix4x4& model, int layer) {
    if (mesh == nullptr || material == nullptr) return;
    Item item;
    item.mesh = mesh;
    item.material = material;
    item.model = model;
    item.layer = layer;
    // Opaque items sort by picture, then mesh, so state changes are few.
    const Texture* tex = material->GetTexture();
    // The picture's id fills the upper 32 bits and the mesh's vertex array the lower ones: picture
    // 3 with vertex array 7 gives (3 << 32) | 7. Items without a picture use 0 and sort first.
    // DrawCamera looks at the key only between opaque items of equal depth.
    item.sortKey = (static_cast<std::uint64_t>(tex != nullptr ? tex->Id() : 0) << 32) | mesh->Vao();
    m_items.push_back(item);
}

// Prepares the camera's rectangle before its meshes. A clear ignores the viewport, so the scissor
// box is what keeps one camera from wiping the area of another.
void Renderer::DrawSky(const CameraView& camera, int vx, int vy, int vw, int vh) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
    case CameraClear::Skybox:
        if (m_skyMaterial != nullptr && m_skyMaterial->HasSky()) {
            // Only depth is cleared, as the triangle overwrites every colour in the rectangle.
            // With the depth test off, GL writes no depth either, so the meshes start from an
            // empty depth buffer.
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            m_skyShader->Use();
            const Color t = m_skyMaterial->SkyTop();
            const Color b = m_skyMaterial->SkyBottom();
            glUniform4f(m_uSkyTop, t.r, t.g, t.b, t.a);
            glUniform4f(m_uSkyBottom, b.r, b.g, b.b, b.a);
            glBindVertexArray(m_emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++m_stats.drawCalls;
            break;
        }
        // A sky box camera without a usable sky material is treated as one with a solid
        // background.
        [[fallthrough]];
    case CameraClear::SolidColor:
        glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Depth:
        // Keeps the colours already there, so this camera's meshes land on top of what earlier
        // cameras drew, whatever their distance.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Draws the items named by the indices in the order given, without re-sorting, so the back to
// front order of transparent items survives. The caller has already chosen the shader, blending
// and depth state.
void Renderer::DrawList(const std::vector<std::uint32_t>& order) {
    if (order.empty()) return;
    // One instance record per item, in drawing order, uploaded at once.
    m_instances.clear();
    for (std::uint32_t i : order) {
        const Item& it = m_items[i];
        const Material& m = *it.material;
        Instance inst;
        std::copy(std::begin(it.model.m), std::end(it.model.m), inst.model);
        NormalMatrix(it.model, inst.normal);
        const Color c = m.GetColor();
        inst.color[0] = c.r;
        inst.color[1] = c.g;
        inst.color[2] = c.b;
        inst.color[3] = c.a;
        // The four values match vParams in the lit shader: lit, dissolves, progress, and one that
        // pads the vector. Being per instance, they may differ between objects that share a draw.
        inst.params[0] = m.Lit() ? 1.0f : 0.0f;
        inst.params[1] = m.Dissolves() ? 1.0f : 0.0f;
        inst.params[2] = m.Progress();
        inst.params[3] = 0.0f;
        m_instances.push_back(inst);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
    // Replaces the buffer's whole storage, so the upload for the transparent list cannot disturb
    // the opaque draws issued just before it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance)),
                 m_instances.data(), GL_STREAM_DRAW);
    // Runs of the same mesh and picture become one instanced draw.
    std::size_t first = 0;
    // Only neighbours are merged, as merging across a gap would change the order. Meshes A, A, B,
    // A with one picture give three draws, of 2, 1 and 1 instances.
    while (first < order.size()) {
        const Item& head = m_items[order[first]];
        const Texture* tex = head.material->GetTexture();
        std::size_t last = first + 1;
        while (last < order.size() && m_items[order[last]].mesh == head.mesh &&
               m_items[order[last]].material->GetTexture() == tex)
            ++last;
        // The attribute calls below are recorded in the bound vertex array and refer to the buffer
        // bound to GL_ARRAY_BUFFER, which is still the instance buffer. The mesh's array must
        // therefore be bound first.
        glBindVertexArray(head.mesh->Vao());
        const GLsizei stride = sizeof(Instance);
        // The draw call has no argument for a first instance, so the start of the run goes into
        // the attribute pointers. An Instance is 33 floats, or 132 bytes, so a run that begins at
        // item 3 starts at byte 396.
        const std::size_t base = first * sizeof(Instance);
        const auto attrib = [&](GLuint loc, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offset));
            // A divisor of 1 moves the attribute on once per instance; without it these values
            // would advance with each vertex.
            glVertexAttribDivisor(loc, 1);
        };
        // A mat4 occupies four locations, one per column. Column 2 goes to location 5 at byte 32
        // of the record.
        for (GLuint k = 0; k < 4; ++k)
            attrib(3 + k, 4, offsetof(Instance, model) + k * 4 * sizeof(float));
        for (GLuint k = 0; k < 3; ++k)
            attrib(7 + k, 3, offsetof(Instance, normal) + k * 3 * sizeof(float));
        attrib(10, 4, offsetof(Instance, color));
        attrib(11, 4, offsetof(Instance, params));
        glUniform1i(m_u.useTex, tex != nullptr ? 1 : 0);
        if (tex != nullptr) glBindTexture(GL_TEXTURE_2D, tex->Id());
        const GLsizei count = static_cast<GLsizei>(last - first);
        glDrawElementsInstanced(GL_TRIANGLES, head.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr, count);
        ++m_stats.drawCalls;
        // A mesh of 36 indices drawn 10 times counts as 120 triangles.
        m_stats.triangles +=
            static_cast<std::uint32_t>(head.mesh->IndexCount() / 3) * static_cast<std::uint32_t>(count);
        first = last;
    }
}

// The first call compiles and the outcome is remembered either way, so a failure is neither
// retried nor logged again on later frames.
bool Renderer::WorldShadersReady() {
    if (m_worldShaders != WorldShaders::NotYet) return m_worldShaders == WorldShaders::Ready;
    std::string error;
    m_lit = Shader::Compile(m_flavour, kLitVertex, kLitFragment, error);
    // Skipped when the lit shader failed, so the error logged below is the one from the shader
    // that broke first.
    if (m_lit) m_skyShader = Shader::Compile(m_flavour, kSkyVertex, kSkyFragment, error);
    if (!m_lit || !m_skyShader) {
        // Said once; the interface goes on drawing over a world that cannot be shown.
        Log::ErrorF("Renderer: {}", error);
        m_worldShaders = WorldShaders::Failed;
        return false;
    }
    const Shader& s = *m_lit;
    // Filled by position: the order must follow the members of Uniforms, as a swap would compile
    // and send values to the wrong uniform.
    m_u = {s.Uniform("uVP"),       s.Uniform("uUseTex"),     s.Uniform("uTex"),
           s.Uniform("uLightDir"), s.Uniform("uLightColor"), s.Uniform("uAmbient")};
    m_uSkyTop = m_skyShader->Uniform("uTop");
    m_uSkyBottom = m_skyShader->Uniform("uBottom");
    m_worldShaders = WorldShaders::Ready;
    return true;
}

// Call it after BeginFrame and the frame's Submit calls. It prepares the rectangle, sorts the
// visible items into two lists, then draws the opaque ones before the transparent ones. If the
// shaders failed it returns before touching any GL state.
void Renderer::DrawCamera(const CameraView& camera) {
    if (!WorldShadersReady()) return;
    // Scales the normalised viewport to whole pixels: the right half of a 1280 by 720 target
    // becomes x 640, y 0, width 640, height 720.
    const int vx = static_cast<int>(std::lround(camera.viewport.x * static_cast<float>(m_width)));
    const int vy = static_cast<int>(std::lround(camera.viewport.y * static_cast<float>(m_height)));
    const int vw = static_cast<int>(std::lround(camera.viewport.z * static_cast<float>(m_width)));
    const int vh = static_cast<int>(std::lround(camera.viewport.w * static_cast<float>(m_height)));
    glViewport(vx, vy, vw, vh);
    DrawSky(camera, vx, vy, vw, vh);

    const Matrix4x4 vp = camera.ViewProjection();
    // The six planes of the view volume (left, right, bottom, top, near, far), inside positive.
    Vector4 planes[6];
    for (int k = 0; k < 3; ++k) {
        // A point is inside when its clip x, y and z each lie between -w and w. Thus row 3 plus
        // row k, and row 3 minus row k, give two planes that are positive inside, already in world
        // space because the matrix includes the view.
        const Vector4 w = vp.GetRow(3);
        const Vector4 r = vp.GetRow(k);
        planes[k * 2] = w + r;
        planes[k * 2 + 1] = w - r;
    }
    for (Vector4& p : planes) {
        // With a normal of length 1, the plane equation gives a distance in world units, which the
        // sphere test compares with a radius.
        const float len = p.XYZ().Magnitude();
        if (len > 1e-12f) p = p * (1.0f / len);
    }
    m_opaque.clear();
    m_transparent.clear();
    for (std::uint32_t i = 0; i < m_items.size(); ++i) {
        Item& it = m_items[i];
        // Keeps the shift below within 32 bits: layer 40 is treated as 31 and a negative one as 0.
        const int layer = std::clamp(it.layer, 0, 31);
        if ((camera.cullingMask & (1u << layer)) == 0) continue;
        // A sphere around the mesh, outside any plane: nothing of it can show.
        const Vector3 centre = it.model.MultiplyPoint3x4(it.mesh->Centre());
        // The longest axis is used so the sphere still encloses an unevenly scaled mesh: scale (1,
        // 3, 1) turns a radius of 0.5 into 1.5.
        const float scale =
            std::max({it.model.GetColumn(0).XYZ().Magnitude(), it.model.GetColumn(1).XYZ().Magnitude(),
                      it.model.GetColumn(2).XYZ().Magnitude()});
        const float radius = it.mesh->Radius() * scale;
        bool outside = false;
        for (const Vector4& p : planes) {
            // Compared with -radius, not 0, so a mesh whose centre is just outside but whose edge
            // reaches in is kept.
            if (Dot(p.XYZ(), centre) + p.w < -radius) {
                outside = true;
                break;
            }
        }
        if (outside) {
            // Counted per camera, so a mesh outside two cameras' volumes adds two.
            ++m_stats.culled;
            continue;
        }
        // Distance along the view axis, not in a straight line: a centre 10 ahead and 5 to the
        // side has depth 10. It is overwritten for each camera, so it holds only for the sorts
        // below.
        it.depth = Dot(centre - camera.position, camera.forward);
        // A colour with alpha below 1 sends an item to the blended list even if its material's
        // queue is opaque.
        if (it.material->Queue() == RenderQueue::Transparent || it.material->GetColor().a < 1.0f) {
            m_transparent.push_back(i);
        } else {
            m_opaque.push_back(i);
        }
    }
    // Nearest first: what the depth test hides behind it then costs no shading, which on a software
    // renderer is most of a frame. Equal depths fall back to texture and mesh to save state changes.
    std::sort(m_opaque.begin(), m_opaque.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item& x = m_items[a];
        const Item& y = m_items[b];
        if (x.depth != y.depth) return x.depth < y.depth;
        // The index settles the last tie, so identical items keep their submission order from
        // frame to frame.
        return x.sortKey != y.sortKey ? x.sortKey < y.sortKey : a < b;
    });
    // Farthest first; equal depths keep the order given. (std::stable_sort would allocate every frame.)
    std::sort(m_transparent.begin(), m_transparent.end(), [this](std::uint32_t a, std::uint32_t b) {
        return m_items[a].depth != m_items[b].depth ? m_items[a].depth > m_items[b].depth : a < b;
    });

    // glUniform calls act on the program in use, and the sky may have left its own active.
    m_lit->Use();
    glUniformMatrix4fv(m_u.vp, 1, GL_FALSE, vp.m);
    // The fragment shader takes a plain dot product with this vector, so any other length would
    // scale the brightness.
    const Vector3 l = m_light.direction.Normalized();
    glUniform3f(m_u.lightDir, l.x, l.y, l.z);
    glUniform3f(m_u.lightColor, m_light.color.r * m_light.intensity, m_light.color.g * m_light.intensity,
                m_light.color.b * m_light.intensity);
    glUniform3f(m_u.ambient, m_ambient.r, m_ambient.g, m_ambient.b);
    glUniform1i(m_u.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors z, which turns the meshes' outward winding clockwise on screen.
    glFrontFace(GL_CW);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawList(m_opaque);

    if (!m_transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent meshes are still tested against the opaque depth but write none, so a near
        // one cannot hide another behind it.
        glDepthMask(GL_FALSE);
        DrawList(m_transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // The sky triangle winds counter-clockwise, which counts as a back face under the setting
    // above. Left on, culling would remove the sky of the next camera.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    // Gives the whole target back to whatever draws next, as a camera may have covered only part
    // of it.
    glViewport(0, 0, m_width, m_height);
}

// Must run before the window presents, as the picture is read from the frame just drawn. The
// request is dropped after one attempt, whether or not the file was written.
void Renderer::EndFrame() {
    if (!m_pendingShot.empty()) {
        Screenshot(m_pendingShot);
        m_pendingShot.clear();
    }
}

bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    width = m_window->DrawableWidth();
    height = m_window->DrawableHeight();
    if (width <= 0 || height <= 0) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    // Rows are packed without padding, as the size above assumes. Three pixels take 12 bytes; an
    // alignment of 8 would stretch that to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; pictures are stored top row first.
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 trade places, then 1 and 3,
    // and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + row * static_cast<std::size_t>(y);
        std::uint8_t* b = rgba.data() + row * static_cast<std::size_t>(height - 1 - y);
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // The window has no use for alpha; keep screenshots opaque whatever blending left there.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

bool Renderer::WritePng(const std::filesystem::path& path, const std::uint8_t* rgba, int width, int height) {
    std::error_code ec;
    // The error code only stops an exception; if the folder could not be made, the save below
    // fails and reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::string why;
    const bool ok = PngFile::Save(path, rgba, width, height, why);
    if (!ok) Log::ErrorF("Screenshot: cannot write \"{}\" ({})", path.string(), why);
    return ok;
}

bool Renderer::Screenshot(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    if (!ReadPixels(rgba, w, h)) return false;
    return WritePng(path, rgba.data(), w, h);
}
