// UIRootTwoD: the interface root with its four window layers, kept across scene loads.
#pragma once

#include <functional>
#include <span>

#include "frame/HookSlot.h"
#include "frame/SingletonBehaviour.h"
#include "platform/engine/ObjPtr.h"
#include "ui/WindowInfo.h"

class MsgArg;
class Transform;

// The root is a screen-space canvas with the event system; each layer ("NormalPanel",
// "ModalPanel", "TipsPanel", "SystemPanel", drawn in that order) is a full-screen child canvas that
// sorts itself above the one before. A root made from nothing (Instance() with no root in the scene)
// builds its layers itself, so tests and the headless game need no scene file.
class UIRootTwoD : public SingletonBehaviour<UIRootTwoD> {
public:
    int MaxRate = 60;
    ObjPtr<Transform> normalCanvas;
    ObjPtr<Transform> modalCanvas;
    ObjPtr<Transform> tipCanvas;
    ObjPtr<Transform> systemCanvas;

    // The frame-rate cap is the window's business; the launcher connects it here.
    static inline HookSlot<void(int fps)> setTargetFrameRate{"UIRootTwoD.setTargetFrameRate"};

    // Caps the frame rate, keeps the root across scene loads and finds (or builds) the layers.
    void SetUp();
    // The layer of a window type, after SetUp.
    Transform* GetLayer(WindowType type);

    void ReadFields(FieldReader& reader) override;

    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    // Texts pick their CJK face by the game's language.
    void OnLangChange(std::span<const MsgArg> objs);
    bool m_subscribed = false;
};
