// Window: telling a display a player can see from one that draws nowhere, and a default size that fits.
#include <gtest/gtest.h>

#include "platform/render/Window.h"

// An empty reason means a player can see the window. The driver's name alone doesn't settle it:
// "offscreen" counts as visible when the user asked for it, but not when SDL fell back to it with
// a display set.
TEST(Window, NoDisplayIsToldFromTheEnvironmentAndTheDriverSdlChose) {
    struct Case {
        const char* what;
        // Filled in the order of driver asked for, X11 display, Wayland display.
        DisplayEnvironment env;
        const char* chosen;
        bool visible;
    };
    const Case cases[] = {
        {"an X11 session", {"", ":0", ""}, "x11", true},
        {"a Wayland session", {"", "", "wayland-0"}, "wayland", true},
        {"nothing set, before any window", {"", "", ""}, "", false},
        {"a display set but SDL fell back offscreen", {"", ":0", ""}, "offscreen", false},
        {"a display set but SDL fell back to dummy", {"", ":0", ""}, "dummy", false},
        {"offscreen asked for by the user", {"offscreen", "", ""}, "offscreen", true},
        {"a driver asked for without DISPLAY (a console)", {"kmsdrm", "", ""}, "kmsdrm", true},
    };
    for (const Case& c : cases) {
        const std::string reason = Window::NoDisplayReason(c.env, c.chosen);
        EXPECT_EQ(reason.empty(), c.visible) << c.what << ": " << reason;
    }
    EXPECT_NE(Window::NoDisplayReason({"", "", ""}, "").find("DISPLAY"), std::string::npos);
    EXPECT_NE(Window::NoDisplayReason({"", ":0", ""}, "offscreen").find("\"offscreen\""), std::string::npos);
}

// FitInto changes the size in place. With 706 usable rows, 450x800 scales to 450 * 706 / 800 = 397
// wide. With 400 rows it would be 225x400, so the 320x480 minimum wins, even though it is taller
// than the area. A usable area of 0x0 leaves the size alone.
TEST(Window, DefaultSizeShrinksToTheUsableAreaKeepingItsShape) {
    struct Case {
        const char* what;
        int usableW, usableH;
        int w, h;
    };
    const Case cases[] = {
        {"a 1080p desktop has room", 1920, 1040, 450, 800},
        {"a 768-pixel laptop less its panel", 1366, 706, 397, 706},
        {"a tiny screen stops at the minimum", 800, 400, 320, 480},
        {"an unknown display keeps the size", 0, 0, 450, 800},
    };
    for (const Case& c : cases) {
        int w = 450;
        int h = 800;
        Window::FitInto(w, h, c.usableW, c.usableH, 320, 480);
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
    }
}
