// Pointer, touch, wheel and key state for one frame: what the event system and the camera read.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Math.h"

union SDL_Event;

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// Positions are pixels with the origin at the bottom-left corner of the window, y growing upwards,
// so that interface maths (ScreenToUI) reads the same on every platform.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game listens to.
enum class KeyCode : std::uint8_t { None, Escape, F12, LeftControl, RightControl, Count };

// Feed it between frames (NewFrame, then the platform's events), read it during the frame.
// The left mouse button is the primary pointer and also touch 0 while it is held; real touches
// take the slots in the order they land. On desktop the wheel and Ctrl+drag make a two-finger pinch
// so that the camera's zoom works without a touch screen.
class Input {
public:
    static constexpr int MaxTouches = 10;

    // Touches.
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool TouchSupported() { return true; }

    // The mouse (button 0 left, 1 right, 2 middle).
    static Vector2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MouseScrollDelta();

    // The primary pointer: the left button or the first touch.
    static bool PointerPressedThisFrame();
    static bool PointerHeld();
    static bool PointerReleasedThisFrame();
    static Vector2 PointerPosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);

    // Feeding. NewFrame ends the edges of the last frame (down/up, deltas, ended touches).
    static void NewFrame();
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down, Vector2 position);
    static void FeedScroll(Vector2 delta);
    // fingerId is the platform's id; Began adds a touch, Ended/Canceled end it this frame.
    static void FeedTouch(std::int64_t fingerId, TouchPhase phase, Vector2 position);
    static void FeedKey(KeyCode key, bool down);
    // Maps one SDL event onto the calls above; the window's size in pixels turns SDL's top-left
    // origin (and normalised touch coordinates) into ours.
    static void HandleSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);

    // A quick tap at a point, as tests and the autoplay bot use it: call Tap, step a frame, release.
    static void PressPointer(Vector2 position) { FeedMouseButton(0, true, position); }
    static void ReleasePointer(Vector2 position) { FeedMouseButton(0, false, position); }

    // Forgets everything (tests).
    static void Reset();

private:
    // The state lives in Input.cpp; these are its helpers.
    static void UpdatePointer();
    static void UpdatePinchEmulation();
};
