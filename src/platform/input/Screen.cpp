// The drawable size the interface scales to.
#include "platform/input/Screen.h"

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0: keep the last usable size so no canvas divides by zero.
    if (width > 0) s_width = width;
    if (height > 0) s_height = height;
}
