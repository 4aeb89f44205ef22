// Input: the mouse as touch 0 and primary pointer, touches in landing order with phases, the desktop pinch.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"

// Feeds touches, mouse, wheel, key and SDL events into Input and reads back what the game would
// see. NewFrame starts each frame: it ends the one-frame flags and drops lifted touches, and
// events fed after it belong to that frame. Mouse and fingers share one touch list, so a held
// button and a finger count as two touches. Input keeps static state, and the fixture resets it
// before and after each test.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, TouchesKeepLandingOrderAndPhasesAcrossFrames) {
    Input::NewFrame();
    // The system's ids 77 and 12 do not reach the reader; fingers are numbered from 0 in the order
    // they land.
    Input::FeedTouch(77, TouchPhase::Began, {10, 10});
    Input::FeedTouch(12, TouchPhase::Began, {50, 50});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 10));

    Input::NewFrame();
    Input::FeedTouch(12, TouchPhase::Moved, {60, 50});
    // Finger 77 sent nothing this frame, so it reads Stationary and not its old phase Began.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, 0));
    EXPECT_FALSE(Input::PointerPressedThisFrame());

    // The first finger lifts: it reads Ended for this frame and is gone the next; the second
    // finger takes the first place.
    Input::NewFrame();
    Input::FeedTouch(77, TouchPhase::Ended, {10, 10});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    Input::NewFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(60, 50));
    // A new finger takes the lowest free id.
    Input::FeedTouch(5, TouchPhase::Began, {0, 0});
    // Place and id now differ: the older finger is at place 0 with id 1, the new one at place 1
    // with id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(InputTest, TheLeftButtonIsThePrimaryPointerAndTouchZero) {
    Input::NewFrame();
    Input::PressPointer({100, 200});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    ASSERT_EQ(Input::TouchCount(), 1);
    Input::NewFrame();
    Input::FeedMouseMove({120, 200});
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::NewFrame();
    Input::ReleasePointer({120, 200});
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    EXPECT_FALSE(Input::PointerHeld());
    Input::NewFrame();
    // The touch made by the button goes away one frame after the release, like a lifted finger.
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, WheelAndCtrlDragMakeATwoFingerPinch) {
    Input::NewFrame();
    Input::FeedMouseMove({300, 300});
    // One wheel notch is enough to put down both fingers; they spread in the frames that follow.
    Input::FeedScroll({0, 1});
    ASSERT_EQ(Input::TouchCount(), 2);
    float d0 = Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    float d1 = Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    EXPECT_GT(d1, d0) << "wheel up spreads the fingers (zoom in)";
    EXPECT_FALSE(Input::PointerPressedThisFrame()) << "the pinch fingers are not taps";
    // The wheel sends no release, so the pinch has to end by itself; ten frames are more than
    // enough.
    for (int i = 0; i < 10; ++i)
        Input::NewFrame();
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::FeedKey(KeyCode::LeftControl, true);
    Input::PressPointer({300, 300});
    ASSERT_EQ(Input::TouchCount(), 2);
    Input::NewFrame();
    Input::FeedMouseMove({350, 300});
    // The second finger mirrors the mouse through the pressed point: the mouse is 50 to the right
    // of 300, so the finger is 50 to the left, at 250.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(250, 300));
}

TEST_F(InputTest, SdlEventsArriveInPixelsFromTheBottomLeft) {
    // A 450x800 window whose drawable area has twice the pixels (a high-density display).
    const int w = Screen::Width();
    const int h = Screen::Height();
    Screen::SetSize(900, 1600);
    Input::NewFrame();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    Input::HandleSdlEvent(e, 450, 800);
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    // Window points are doubled to pixels and y is turned over: x = 100 * 2 = 200, y = 1600 - 50 *
    // 2 = 1500.
    EXPECT_EQ(Input::PointerPosition(), Vector2(200, 1500));
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    Input::HandleSdlEvent(e, 450, 800);
    ASSERT_EQ(Input::TouchCount(), 2);
    // SDL gives fingers as fractions of the window, so x = 0.25 * 900 = 225 and y = (1 - 0.75) *
    // 1600 = 400. The mouse is still down and keeps place 0.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(225, 400));
    Screen::SetSize(w, h);
}
