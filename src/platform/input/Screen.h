// The size of the game's drawable area in pixels and the display's refresh rate, as the interface sees them.
#pragma once

// The window owner (the launcher or the renderer) sets the size whenever the window changes; the
// canvases read it each frame to fit the 750x1334 interface onto the screen.
class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static void SetSize(int width, int height);
    // Pixels per interface unit that keep all of a reference rectangle on screen: the shorter side
    // (relative to the reference's shape) decides, the other gains room.
    static float ExpandScale(float referenceWidth, float referenceHeight);
    // Hz of the display the window is on; 60 when the platform cannot tell.
    static int RefreshRate() { return s_refreshRate; }
    static void SetRefreshRate(int hz) { s_refreshRate = hz > 0 ? hz : 60; }

private:
    // The portrait window the launcher opens by default.
    static inline int s_width = 450;
    static inline int s_height = 800;
    static inline int s_refreshRate = 60;
};
