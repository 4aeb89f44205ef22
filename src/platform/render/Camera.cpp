// Camera: projections, conversions between screen and world, template fields.
#include "platform/render/Camera.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"

// Turns a camera's settings and its object's transform into the view data for a target size, and
// converts points between screen and world. Both conversions go through ViewProjection, and so
// through View, with the current Screen size and the normalised rect, which keeps them consistent
// with each other. Every constructor registers the camera in the shared list s_all and the
// destructor takes it out, so Main can search the live ones.
Camera::Camera() {
    Track();
}

// Copies the settings but not m_index: the copy needs its own slot in s_all, or its destructor
// would remove the original's entry.
Camera::Camera(const Camera& o)
    : Component(o), m_enabled(o.m_enabled), m_orthographic(o.m_orthographic), m_fieldOfView(o.m_fieldOfView),
      m_orthographicSize(o.m_orthographicSize), m_near(o.m_near), m_far(o.m_far), m_depth(o.m_depth),
      m_cullingMask(o.m_cullingMask), m_clearFlags(o.m_clearFlags), m_background(o.m_background),
      m_rect(o.m_rect) {
    Track();
}

void Camera::Track() {
    m_index = s_all.size();
    s_all.push_back(this);
}

Camera::~Camera() {
    // Removes in constant time by moving the last camera into the freed slot: with four cameras,
    // destroying the one at index 1 puts the one from index 3 there. Its m_index must follow, or
    // its own removal would hit the wrong slot. When this camera is the last, the assignments
    // change nothing. The list therefore does not stay in creation order.
    Camera* last = s_all.back();
    s_all[m_index] = last;
    last->m_index = m_index;
    s_all.pop_back();
}

// Goes by position in s_all, not by depth, so with several matching cameras the choice can change
// after another camera is destroyed.
Camera* Camera::Main() {
    for (Camera* c : s_all) {
        const GameObject* go = c->GetGameObject();
        if (c->m_enabled && go != nullptr && go->ActiveInHierarchy() && go->CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

CameraView Camera::View(int targetWidth, int targetHeight) const {
    const Transform* t = GetTransform();
    const Vector3 pos = t != nullptr ? t->Position() : Vector3::Zero();
    const Quaternion rot = t != nullptr ? t->Rotation() : Quaternion::Identity();
    // The aspect comes from the viewport's share of the target, not the whole target: 1920x1080
    // with rect (0, 0, 0.5, 1) gives 960 / 1080, about 0.89. Sizes below 1 count as 1, and a rect
    // without height falls back to an aspect of 1.
    const float w = static_cast<float>(std::max(targetWidth, 1)) * m_rect.z;
    const float h = static_cast<float>(std::max(targetHeight, 1)) * m_rect.w;
    const float aspect = h > 0.0f ? w / h : 1.0f;
    CameraView v = m_orthographic
                       ? CameraView::Orthographic(pos, rot, m_orthographicSize, aspect, m_near, m_far)
                       : CameraView::Perspective(pos, rot, m_fieldOfView, aspect, m_near, m_far);
    v.viewport = m_rect;
    v.cullingMask = m_cullingMask;
    v.background = m_background;
    switch (m_clearFlags) {
    case ClearFlags::Skybox:
        v.clear = CameraClear::Skybox;
        break;
    case ClearFlags::SolidColor:
        v.clear = CameraClear::SolidColor;
        break;
    case ClearFlags::Depth:
        v.clear = CameraClear::Depth;
        break;
    case ClearFlags::Nothing:
        v.clear = CameraClear::Nothing;
        break;
    }
    return v;
}

Matrix4x4 Camera::ViewProjection(int w, int h) const {
    return View(w, h).ViewProjection();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const int sw = Screen::Width();
    const int sh = Screen::Height();
    const Vector4 clip = ViewProjection(sw, sh) * Vector4{world, 1.0f};
    // A w close to zero has no usable projection; an inverse of 0 then places the point at the
    // viewport's centre instead of producing infinities.
    const float inv = std::fabs(clip.w) > 1e-12f ? 1.0f / clip.w : 0.0f;
    const float vx = m_rect.x * static_cast<float>(sw);
    const float vy = m_rect.y * static_cast<float>(sh);
    const float vw = m_rect.z * static_cast<float>(sw);
    const float vh = m_rect.w * static_cast<float>(sh);
    const Transform* t = GetTransform();
    // Signed distance along the forward axis, negative for a point behind the camera, so a caller
    // can reject it even if x and y land on the screen.
    const float z = t != nullptr ? Dot(world - t->Position(), t->Forward()) : 0.0f;
    // Maps -1..1 to viewport pixels: 0.5 across a full 1920 pixel width gives 0.75 * 1920 = 1440.
    return {vx + (clip.x * inv * 0.5f + 0.5f) * vw, vy + (clip.y * inv * 0.5f + 0.5f) * vh, z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 origin;
    Vector3 dir;
    // Success also guarantees the transform that is used below without a null check.
    if (!ScreenPointToRay({screen.x, screen.y}, origin, dir)) return Vector3::Zero();
    const Transform* t = GetTransform();
    // The point on the ray whose distance ahead of the camera is screen.z.
    const Vector3 fwd = t->Forward();
    // The ray usually leans away from forward, so a depth must be divided by this cosine to become
    // a length along the ray. With screen.z 10, ahead 0.3 and along 0.8, s is 9.7 / 0.8 = 12.125.
    // A ray almost perpendicular to forward yields its origin.
    const float along = Dot(dir, fwd);
    const float ahead = Dot(origin - t->Position(), fwd);
    const float s = std::fabs(along) > 1e-6f ? (screen.z - ahead) / along : 0.0f;
    return origin + dir * s;
}

bool Camera::ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
    if (GetTransform() == nullptr) return false;
    const int sw = Screen::Width();
    const int sh = Screen::Height();
    const Matrix4x4 inv = ViewProjection(sw, sh).Inverse();
    // Inverse of the mapping in WorldToScreenPoint: pixel 1440 of a full 1920 pixel width becomes
    // 0.5.
    const float nx =
        (screen.x - m_rect.x * static_cast<float>(sw)) / (m_rect.z * static_cast<float>(sw)) * 2.0f - 1.0f;
    const float ny =
        (screen.y - m_rect.y * static_cast<float>(sh)) / (m_rect.w * static_cast<float>(sh)) * 2.0f - 1.0f;
    // Unprojects the same pixel at both ends of the depth range, -1 and 1; the line between them
    // is the ray, for orthographic and perspective cameras alike.
    const Vector3 nearP = inv.MultiplyPoint({nx, ny, -1.0f});
    const Vector3 farP = inv.MultiplyPoint({nx, ny, 1.0f});
    origin = nearP;
    direction = (farP - nearP).Normalized();
    return true;
}

void Camera::ReadFields(FieldReader& reader) {
    Component::ReadFields(reader);
    reader.Read("enabled", m_enabled);
    reader.Read("orthographic", m_orthographic);
    reader.Read("fieldOfView", m_fieldOfView);
    reader.Read("orthographicSize", m_orthographicSize);
    reader.Read("nearClipPlane", m_near);
    reader.Read("farClipPlane", m_far);
    reader.Read("depth", m_depth);
    reader.Read("backgroundColor", m_background);
    reader.Read("rect", m_rect);
    reader.ReadEnum("clearFlags", m_clearFlags,
                    {{"Skybox", ClearFlags::Skybox},
                     {"SolidColor", ClearFlags::SolidColor},
                     {"Depth", ClearFlags::Depth},
                     {"Nothing", ClearFlags::Nothing}});
    // Layer names, or the mask as a number.
    if (reader.HasNumber("cullingMask")) {
        // Read as 64 bits because a mask with the top bit set, such as 4294967295, does not fit a
        // signed 32-bit integer. The cast keeps the low 32 bits, so -1 also selects every layer.
        std::int64_t mask = 0;
        if (reader.Read("cullingMask", mask)) m_cullingMask = static_cast<std::uint32_t>(mask);
    } else if (std::vector<std::string> names; reader.Read("cullingMask", names)) {
        // Listed names replace the previous mask rather than add to it; layers 0 and 3 give 1 | 8
        // = 9. An unknown name is reported and skipped, and the remaining names still count.
        m_cullingMask = 0;
        for (const std::string& name : names) {
            const int layer = LayerMask::NameToLayer(name);
            if (layer < 0) {
                reader.Fail("cullingMask", "unknown layer \"" + name + "\"");
                continue;
            }
            m_cullingMask |= 1u << layer;
        }
    }
}
