// PointerEvents: callbacks for a pointer entering, leaving, pressing or releasing an element.
#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// For elements that react to the finger without being buttons (a flying coin collected by sweeping
// over it). The element needs a raycast-target graphic on itself or a child to be found.
class PointerEvents : public Behaviour {
public:
    using Handler = std::function<void(Vector2 screen)>;

    PointerEvents() = default;
    // A copy has no handlers: they belong to the code that set them.
    PointerEvents(const PointerEvents& o) : Behaviour(o) {}

    Handler onPointerEnter;
    Handler onPointerExit;
    Handler onPointerDown;
    Handler onPointerUp;
};
