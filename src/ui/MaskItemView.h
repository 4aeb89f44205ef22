// MaskItemView: one pooled dimming mask and whether a window is using it.
#pragma once

#include <cstdint>

#include "platform/engine/ObjPtr.h"

class GameObject;

enum class UIMaskState : std::int32_t { None = 0, Use = 1 };

struct MaskItemView {
    ObjPtr<GameObject> ItemGO;
    UIMaskState State = UIMaskState::None;
};
