// The frame's input state: touches in landing order, the mouse as the primary pointer, desktop pinch.
#include "platform/input/Input.h"

#include <SDL2/SDL.h>

#include "platform/input/Screen.h"

namespace {
// Turns SDL events into one per-frame picture of touches, mouse buttons, keys, scroll and a
// primary pointer. HandleSdlEvent converts coordinates and calls the Feed functions, which change
// the static state below; the getters only read it. NewFrame must run before a frame's events are
// fed, because it clears the one-frame flags and frees touches that ended in the frame before. The
// mouse's left button also acts as a touch, and Ctrl+drag or the wheel adds synthetic fingers, so
// pinch code can work from touches alone.
constexpr int kWheelFrames = 6;
// Pixels between the two wheel fingers when the gesture starts. One notch up widens them by 12 in
// each of five frames, from 200 to 260, and the sixth frame ends the touches.
constexpr float kWheelStartSpread = 200.0f;
// Pixels the two fingers move apart (or together) per frame for one wheel notch.
constexpr float kWheelStepPerNotch = 12.0f;
// Platform ids of the fingers the desktop pinch invents; never collide with SDL's.
constexpr std::int64_t kMouseFingerId = -1;
constexpr std::int64_t kMirrorFingerId = -2;
constexpr std::int64_t kWheelFingerA = -3;
constexpr std::int64_t kWheelFingerB = -4;

bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

// One finger, real or invented. The platform id together with fromMouse and synthetic identifies
// it, so an SDL finger id can't be mistaken for a mouse or wheel finger. Synthetic slots show up
// as touches but never drive the primary pointer.
struct Slot {
    bool used = false;
    bool fromMouse = false;
    bool synthetic = false;
    std::int64_t platformId = 0;
    Touch touch;
};

std::array<Slot, Input::MaxTouches> s_slots{};
// Indices of used slots in landing order; touches are reported in this order.
std::array<int, Input::MaxTouches> s_order{};
// Number of valid entries at the front of s_order. It includes touches that ended this frame,
// which stay listed until the next NewFrame.
int s_touchCount = 0;

Vector2 s_mousePosition;
std::array<bool, 3> s_mouseHeld{};
// Down and up flags last until the next NewFrame, while held flags last until the release.
std::array<bool, 3> s_mouseDown{};
std::array<bool, 3> s_mouseUp{};
Vector2 s_scroll;

bool s_pointerDown = false;
bool s_pointerHeld = false;
bool s_pointerUp = false;
Vector2 s_pointerPosition;

std::array<bool, static_cast<int>(KeyCode::Count)> s_keyHeld{};
std::array<bool, static_cast<int>(KeyCode::Count)> s_keyDown{};

// Desktop pinch: Ctrl+drag mirrors a second finger about the press point; a wheel notch plays a
// short two-finger gesture over a few frames.
bool s_ctrlPinch = false;
Vector2 s_ctrlPinchCentre;
int s_wheelFrames = 0;
float s_wheelSpread = 0.0f;
float s_wheelStep = 0.0f;
Vector2 s_wheelCentre;

// Ended and canceled slots are passed over, so a finger that lands again in the same frame gets a
// fresh slot and the ended touch can still be reported.
int FindSlot(std::int64_t platformId, bool fromMouse, bool synthetic) {
    for (std::size_t i = 0; i < s_slots.size(); ++i) {
        const Slot& s = s_slots[i];
        if (s.used && s.platformId == platformId && s.fromMouse == fromMouse && s.synthetic == synthetic &&
            s.touch.phase != TouchPhase::Ended && s.touch.phase != TouchPhase::Canceled)
            return static_cast<int>(i);
    }
    return -1;
}

int AddSlot(std::int64_t platformId, bool fromMouse, bool synthetic, Vector2 position) {
    for (std::size_t i = 0; i < s_slots.size(); ++i) {
        Slot& s = s_slots[i];
        if (s.used) continue;
        s = Slot{};
        s.used = true;
        s.fromMouse = fromMouse;
        s.synthetic = synthetic;
        s.platformId = platformId;
        // Fingers are numbered from 0 upwards, reusing the lowest free number.
        int id = 0;
        // Tries 0, 1, 2 and so on until no other used slot has the number: with 0 and 2 taken, the
        // new finger gets 1. A touch that has ended keeps its number until NewFrame frees the
        // slot.
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const Slot& o : s_slots)
                if (&o != &s && o.used && o.touch.fingerId == id) taken = true;
            if (!taken) break;
        }
        s.touch.fingerId = id;
        s.touch.position = position;
        s.touch.phase = TouchPhase::Began;
        // A slot added this frame comes after every slot already in the list.
        s_order[static_cast<std::size_t>(s_touchCount)] = static_cast<int>(i);
        ++s_touchCount;
        return static_cast<int>(i);
    }
    return -1; // more fingers than anyone can use: ignored
}

void MoveSlot(int slot, Vector2 position) {
    // Callers pass FindSlot's result straight in, so -1 for an unknown finger has to be harmless.
    if (slot < 0) return;
    Slot& s = s_slots[static_cast<std::size_t>(slot)];
    // The delta adds up over the frame's events: moves from x = 10 to 13 and then to 18 report 8,
    // not 5.
    s.touch.deltaPosition += position - s.touch.position;
    s.touch.position = position;
    // A touch that landed this frame stays Began even if it has already moved, so readers don't
    // miss the landing.
    if (s.touch.phase != TouchPhase::Began) s.touch.phase = TouchPhase::Moved;
}

// The slot stays in use with its final phase, so the end can be read for the rest of the frame;
// NewFrame frees it.
void EndSlot(int slot, TouchPhase phase) {
    if (slot < 0) return;
    s_slots[static_cast<std::size_t>(slot)].touch.phase = phase;
}

// Packs the order list in place once NewFrame has freed slots: 2, 0, 1 with slot 0 free becomes 2,
// 1. AddSlot appends at s_touchCount, so freed entries must be gone before new fingers arrive.
void RebuildTouchList() {
    // Keep the landing order of the survivors.
    int n = 0;
    for (int i = 0; i < s_touchCount; ++i) {
        int slot = s_order[static_cast<std::size_t>(i)];
        if (s_slots[static_cast<std::size_t>(slot)].used) s_order[static_cast<std::size_t>(n++)] = slot;
    }
    s_touchCount = n;
}

} // namespace

int Input::TouchCount() {
    return s_touchCount;
}
Vector2 Input::MousePosition() {
    return s_mousePosition;
}
Vector2 Input::MouseScrollDelta() {
    return s_scroll;
}
bool Input::PointerPressedThisFrame() {
    return s_pointerDown;
}
bool Input::PointerHeld() {
    return s_pointerHeld;
}
bool Input::PointerReleasedThisFrame() {
    return s_pointerUp;
}
Vector2 Input::PointerPosition() {
    return s_pointerPosition;
}

Touch Input::GetTouch(int index) {
    // Indexes count in landing order and can shift between frames; follow a finger by its fingerId
    // instead. Out of range gives a default Touch.
    if (index < 0 || index >= s_touchCount) return Touch{};
    return s_slots[static_cast<std::size_t>(s_order[static_cast<std::size_t>(index)])].touch;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && s_mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && s_mouseDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && s_mouseUp[static_cast<std::size_t>(button)];
}

bool Input::GetKey(KeyCode key) {
    // The key indexes the array directly, so it must be below KeyCode::Count.
    return s_keyHeld[static_cast<std::size_t>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return s_keyDown[static_cast<std::size_t>(key)];
}

void Input::NewFrame() {
    for (auto& slot : s_slots) {
        if (!slot.used) continue;
        if (slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled) {
            // This touch was already reported as ended for a frame, so its slot and finger number
            // become free.
            slot = Slot{};
            continue;
        }
        // A finger that gets no event this frame thus reads as resting, with no movement.
        slot.touch.phase = TouchPhase::Stationary;
        slot.touch.deltaPosition = Vector2::Zero();
    }
    s_mouseDown = {};
    s_mouseUp = {};
    s_scroll = Vector2::Zero();
    s_keyDown = {};
    s_pointerDown = false;
    s_pointerUp = false;
    // Has to follow the loop above, which would otherwise reset the wheel fingers' new phase and
    // delta to a resting touch.
    UpdatePinchEmulation();
    RebuildTouchList();
}

void Input::UpdatePointer() {
    // The primary pointer is the first real touch, or the mouse when no finger is down.
    for (int i = 0; i < s_touchCount; ++i) {
        const Slot& s = s_slots[static_cast<std::size_t>(s_order[static_cast<std::size_t>(i)])];
        // The mouse's own touch is not synthetic, so it counts here just like a finger.
        if (s.synthetic) continue;
        s_pointerPosition = s.touch.position;
        return;
    }
    s_pointerPosition = s_mousePosition;
}

void Input::FeedMouseMove(Vector2 position) {
    s_mousePosition = position;
    MoveSlot(FindSlot(kMouseFingerId, true, false), position);
    // The second finger is the pointer's reflection through the press point: with the centre at
    // (100, 100) and the mouse at (130, 110), it sits at (70, 90).
    if (s_ctrlPinch) MoveSlot(FindSlot(kMirrorFingerId, true, true), s_ctrlPinchCentre * 2.0f - position);
    UpdatePointer();
}

void Input::FeedMouseButton(int button, bool down, Vector2 position) {
    if (!ValidButton(button)) return;
    auto b = static_cast<std::size_t>(button);
    // Moving first brings the touch up to date, so a release ends at the position where the button
    // went up.
    FeedMouseMove(position);
    // A repeated state is dropped, so a second down without an up adds no second touch and sets no
    // flag.
    if (down == s_mouseHeld[b]) return;
    s_mouseHeld[b] = down;
    (down ? s_mouseDown : s_mouseUp)[b] = true;
    // Only the left button acts as a finger and drives the primary pointer.
    if (button != 0) return;
    if (down) {
        AddSlot(kMouseFingerId, true, false, position);
        // Ctrl counts only at the moment of the press; letting it go during the drag doesn't end
        // the pinch.
        if (GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl)) {
            s_ctrlPinch = true;
            s_ctrlPinchCentre = position;
            // The mirrored finger starts a little apart so the first move already has a distance.
            AddSlot(kMirrorFingerId, true, true, position + Vector2{1.0f, 1.0f});
        }
        s_pointerDown = true;
        s_pointerHeld = true;
    } else {
        EndSlot(FindSlot(kMouseFingerId, true, false), TouchPhase::Ended);
        if (s_ctrlPinch) EndSlot(FindSlot(kMirrorFingerId, true, true), TouchPhase::Ended);
        s_ctrlPinch = false;
        s_pointerUp = true;
        s_pointerHeld = false;
    }
    UpdatePointer();
}

void Input::FeedScroll(Vector2 delta) {
    s_scroll += delta;
    // Sideways scrolling still adds to the scroll delta but starts no pinch.
    if (delta.y == 0.0f) return;
    // Wheel up zooms in: the fingers spread.
    s_wheelStep = kWheelStepPerNotch * delta.y;
    // A notch during a running gesture keeps its fingers, centre and current spread; it only
    // replaces the step and restarts the frame count.
    if (s_wheelFrames == 0) {
        s_wheelCentre = s_mousePosition;
        s_wheelSpread = kWheelStartSpread;
        AddSlot(kWheelFingerA, false, true, s_wheelCentre - Vector2{s_wheelSpread * 0.5f, 0.0f});
        AddSlot(kWheelFingerB, false, true, s_wheelCentre + Vector2{s_wheelSpread * 0.5f, 0.0f});
    }
    s_wheelFrames = kWheelFrames;
}

void Input::UpdatePinchEmulation() {
    if (s_wheelFrames <= 0) return;
    int a = FindSlot(kWheelFingerA, false, true);
    int b = FindSlot(kWheelFingerB, false, true);
    // The last frame only lifts the fingers. They are found by id on each call, as no slot numbers
    // are stored between frames.
    if (--s_wheelFrames == 0) {
        EndSlot(a, TouchPhase::Ended);
        EndSlot(b, TouchPhase::Ended);
        return;
    }
    // The floor keeps the fingers from meeting or crossing when zooming out: a step of -60 takes
    // the spread from 200 to 140, 80, 20 and then holds it at 20.
    s_wheelSpread = std::max(20.0f, s_wheelSpread + s_wheelStep);
    MoveSlot(a, s_wheelCentre - Vector2{s_wheelSpread * 0.5f, 0.0f});
    MoveSlot(b, s_wheelCentre + Vector2{s_wheelSpread * 0.5f, 0.0f});
}

void Input::FeedTouch(std::int64_t fingerId, TouchPhase phase, Vector2 position) {
    int slot = FindSlot(fingerId, false, false);
    bool wasPrimary = false;
    if (phase == TouchPhase::Began) {
        if (slot >= 0) {
            MoveSlot(slot, position);
        } else {
            bool anyReal = false;
            for (int i = 0; i < s_touchCount; ++i)
                if (!s_slots[static_cast<std::size_t>(s_order[static_cast<std::size_t>(i)])].synthetic)
                    anyReal = true;
            slot = AddSlot(fingerId, false, false, position);
            // Only a finger that lands while no other real touch is listed presses the primary
            // pointer; later ones are plain touches. If no slot was free, nothing is pressed.
            if (!anyReal && slot >= 0) {
                s_pointerDown = true;
                s_pointerHeld = true;
            }
        }
    } else if (slot >= 0) {
        for (int i = 0; i < s_touchCount; ++i) {
            const Slot& s = s_slots[static_cast<std::size_t>(s_order[static_cast<std::size_t>(i)])];
            if (s.synthetic) continue;
            // The first touch in landing order that isn't synthetic is the primary one, the same
            // rule as in UpdatePointer. It is checked before the slot is ended.
            wasPrimary = (s_order[static_cast<std::size_t>(i)] == slot);
            break;
        }
        MoveSlot(slot, position);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            EndSlot(slot, phase);
            if (wasPrimary) {
                s_pointerUp = true;
                s_pointerHeld = false;
                s_pointerPosition = position;
                return;
            }
        }
    }
    UpdatePointer();
}

void Input::FeedKey(KeyCode key, bool down) {
    auto k = static_cast<std::size_t>(key);
    // Only the change from up to down sets the flag, and a release leaves it set, so a quick tap
    // within one frame is still seen.
    if (down && !s_keyHeld[k]) s_keyDown[k] = true;
    s_keyHeld[k] = down;
}

void Input::HandleSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight) {
    // The window size divides below, so an empty window drops the event.
    if (windowWidth <= 0 || windowHeight <= 0) return;
    // SDL reports window coordinates from the top-left; ours are drawable pixels from the bottom-left.
    float sx = static_cast<float>(Screen::Width()) / static_cast<float>(windowWidth);
    float sy = static_cast<float>(Screen::Height()) / static_cast<float>(windowHeight);
    // With an 800x600 window and a 1600x1200 drawable, both scales are 2, so window point (100,
    // 50) becomes (200, 1100).
    auto fromWindow = [&](float x, float y) {
        return Vector2{x * sx, static_cast<float>(Screen::Height()) - y * sy};
    };
    // SDL gives finger positions as fractions of the window, so the drawable size alone is enough:
    // (0.25, 0.25) on 1600x1200 becomes (400, 900).
    auto fromNormalised = [&](float x, float y) {
        return Vector2{x * static_cast<float>(Screen::Width()),
                       (1.0f - y) * static_cast<float>(Screen::Height())};
    };
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // the finger events already said it
        FeedMouseMove(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // Other mouse buttons map to -1, which FeedMouseButton ignores.
        int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                     : e.button.button == SDL_BUTTON_RIGHT  ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
        FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                        fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        FeedScroll({e.wheel.preciseX, e.wheel.preciseY});
        break;
    case SDL_FINGERDOWN:
        FeedTouch(e.tfinger.fingerId, TouchPhase::Began, fromNormalised(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        FeedTouch(e.tfinger.fingerId, TouchPhase::Moved, fromNormalised(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        FeedTouch(e.tfinger.fingerId, TouchPhase::Ended, fromNormalised(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = KeyCode::None;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
            key = KeyCode::Escape;
            break;
        case SDLK_F12:
            key = KeyCode::F12;
            break;
        case SDLK_LCTRL:
            key = KeyCode::LeftControl;
            break;
        case SDLK_RCTRL:
            key = KeyCode::RightControl;
            break;
        default:
            break;
        }
        // Key repeats from the system are left out, as are keys without a mapping.
        if (key != KeyCode::None && e.key.repeat == 0) FeedKey(key, e.type == SDL_KEYDOWN);
        break;
    }
    default:
        break;
    }
}

// Drops touches without reporting them as ended. The pinch centres, spread and step can keep old
// values because they are set again when a gesture starts.
void Input::Reset() {
    s_slots = {};
    s_order = {};
    s_touchCount = 0;
    s_mousePosition = Vector2::Zero();
    s_mouseHeld = {};
    s_mouseDown = {};
    s_mouseUp = {};
    s_scroll = Vector2::Zero();
    s_pointerDown = s_pointerHeld = s_pointerUp = false;
    s_pointerPosition = Vector2::Zero();
    s_keyHeld = {};
    s_keyDown = {};
    s_ctrlPinch = false;
    s_wheelFrames = 0;
}
