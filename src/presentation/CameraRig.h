// CameraRig: the main camera with its blending brain and its two virtual cameras, "MainCam" and "AimCam".
#pragma once

#include "platform/anim/CameraBrain.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class Camera;
class GameObject;

// The virtual cameras are plain objects: the live one (active, "AimCam" over "MainCam" when both are,
// as the later one made live) is where the brain puts the real camera, cutting or blending by the
// default blend the camera manager sets before each switch.
class CameraRig {
public:
    enum class Blend { Cut, EaseIn };
    enum class Live { None, Main, Aim };

    // Takes the scene's main camera (tagged "MainCamera") and its children "MainCam" and "AimCam";
    // builds what is missing ("Main Camera" with a sun, the brain, the virtual cameras) and keeps it
    // across scene loads.
    void Attach();

    Camera* Cam() const { return m_cam.Get(); }
    CameraBrain* Brain() const { return m_brain.Get(); }
    GameObject* MainCam() const;
    GameObject* AimCam() const;
    LensSettings& MainLens() { return m_main->Lens(); }
    LensSettings& AimLens() { return m_aim->Lens(); }
    const LensSettings& MainLensConst() const { return m_main->Lens(); }
    const LensSettings& AimLensConst() const { return m_aim->Lens(); }

    void SetDefaultBlend(Blend blend, float time);
    Blend DefaultBlend() const;
    bool IsBlending() const;
    Live LiveView() const;

    // One evaluation of the brain over dt seconds (it also runs by itself once a frame before drawing).
    void Step(float dt);

private:
    ObjPtr<Camera> m_cam;
    ObjPtr<CameraBrain> m_brain;
    ObjPtr<VirtualCamera> m_main;
    ObjPtr<VirtualCamera> m_aim;
};
