// RenderSettings: the scene-wide look: the sky box material, the ambient light and the sun.
#pragma once

#include "platform/engine/Math.h"

class Material;

class RenderSettings {
public:
    // The sky drawn by cameras that clear to the sky box; null draws the camera's background colour.
    static const Material* Skybox() { return s_skybox; }
    static void SetSkybox(const Material* material) { s_skybox = material; }
    static Color AmbientLight() { return s_ambient; }
    static void SetAmbientLight(Color color) { s_ambient = color; }

private:
    static inline const Material* s_skybox = nullptr;
    static inline Color s_ambient = {0.45f, 0.45f, 0.5f, 1.0f};
};
