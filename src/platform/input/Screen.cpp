// The drawable size the interface scales to.
#include "platform/input/Screen.h"

#include <algorithm>

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0: keep the last usable size so no canvas divides by zero.
    if (width > 0) s_width = width;
    if (height > 0) s_height = height;
}

float Screen::ExpandScale(float referenceWidth, float referenceHeight) {
    if (referenceWidth <= 0.0f || referenceHeight <= 0.0f) return 1.0f;
    const float byWidth = static_cast<float>(s_width) / referenceWidth;
    // 1334 is 9:16 rounded up: a 9:16 window (450x800) is 1333.3 units tall at its width's scale, which
    // is still all of the layout, so within a unit the width decides.
    if (static_cast<float>(s_height) / byWidth >= referenceHeight - 1.0f) return byWidth;
    return static_cast<float>(s_height) / referenceHeight;
}
