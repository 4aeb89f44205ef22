// RectMask2D: clips the drawing and the taps of everything below it to its own rectangle (scroll views).
#pragma once

#include "platform/engine/Behaviour.h"

class RectMask2D : public Behaviour {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
};
