// WindowInfo: the settings a window template carries: layer, open/close animations, mask, close area, group.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// The layer a window lives in.
enum class WindowType : std::int32_t { Normal = 0, Modal = 1, Tips = 2, System = 3 };
// How a window appears and leaves.
enum class OpenAnimType : std::int32_t {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5
};

class WindowInfo : public Component {
public:
    WindowInfo() = default;
    WindowInfo(const WindowInfo&) = default;

    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    // Seconds of either animation.
    float animTime = 0.3f;
    // A full-window area behind the content whose tap closes the window.
    bool closeOnEmpty = false;
    // A dimming mask directly behind the window while it is open.
    bool mask = false;
    // The off-screen local position the Position animation starts from (and closes to).
    Vector3 defaultPos;
    // The local position of the open window.
    Vector3 openPos;
    // Opening a window closes the open windows of its group; 0 is no group.
    int group = 0;

    void ReadFields(FieldReader& reader) override;
};
