// Camera: what the scene is seen through: projection, clipping, clear mode, layers, and screen/world
// conversions.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

// Template fields: {"type": "Camera", "orthographic": true, "fieldOfView": 60, "orthographicSize": 3,
// "nearClipPlane": -10, "farClipPlane": 1000, "depth": 0, "cullingMask": ["Default", "Scene"] or a
// number, "clearFlags": "Skybox" | "SolidColor" | "Depth" | "Nothing", "backgroundColor": "#304D78",
// "rect": [x, y, w, h], "enabled": true}.
class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    Camera();
    Camera(const Camera& o);
    ~Camera() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool on) { m_orthographic = on; }
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float NearClipPlane() const { return m_near; }
    void SetNearClipPlane(float d) { m_near = d; }
    float FarClipPlane() const { return m_far; }
    void SetFarClipPlane(float d) { m_far = d; }
    // Cameras draw from the lowest depth up.
    float Depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }
    std::uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }
    ClearFlags GetClearFlags() const { return m_clearFlags; }
    void SetClearFlags(ClearFlags f) { m_clearFlags = f; }
    Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }
    // Normalised viewport: x, y, width, height in 0..1 of the screen.
    Vector4 Rect() const { return m_rect; }
    void SetRect(Vector4 r) { m_rect = r; }

    // What the renderer needs for a target of this many pixels.
    CameraView View(int targetWidth, int targetHeight) const;
    // Screen pixels (origin bottom-left, the size from Screen); z of a screen point is the distance
    // ahead of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The ray from the near plane through a screen pixel. False when the camera has no object.
    bool ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;

    void ReadFields(FieldReader& reader) override;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();
    static const std::vector<Camera*>& All() { return s_all; }

private:
    void Track();
    Matrix4x4 ViewProjection(int w, int h) const;
    bool m_enabled = true;
    bool m_orthographic = false;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_depth = 0.0f;
    std::uint32_t m_cullingMask = 0xFFFFFFFFu;
    ClearFlags m_clearFlags = ClearFlags::Skybox;
    Color m_background = Color{0.19f, 0.30f, 0.47f, 1.0f};
    Vector4 m_rect = {0.0f, 0.0f, 1.0f, 1.0f};
    std::size_t m_index = 0;
    static inline std::vector<Camera*> s_all;
};
