#pragma once
#include <functional>
// Pointer, touch and keyboard state for game code, the way it is read every frame:
//
//   if (eng::Input::GetMouseButtonDown(0)) Aim(eng::Input::mousePosition());
//   if (eng::Input::GetKey(eng::KeyCode::A)) MoveLeft();
//
// Positions are read in frame pixels (Screen) with the origin at the frame's top-left (y down),
// the same space as the draw list; they are injected in window pixels, as a window reports them.
// A press that starts on the bars beside the frame, with its moves, is not seen at all. The mouse is a touch and a touch is the mouse: pointer 0 (the left button, or the
// first finger) drives mouse button 0 and touch 0; further fingers are touches 1, 2, …
//
// Events come from a backend or are injected (tests, input scripts). An event given between two
// frames belongs to the next frame; one given during a frame belongs to that frame. "Down" and
// "Up" are true during the frame of the event only. Frames are those of World::Current().
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "A", "Space", "LeftArrow", "Escape", "Alpha1"… (case-insensitive; also "left", "right", "up",
// "down", "esc", "enter", "0"…"9"). KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // frame pixels
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

namespace Input {
// Buttons: 0 left (pointer 0), 1 right, 2 middle.
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vec2 mousePosition();
// Wheel movement this frame (y > 0: away from the user).
Vec2 mouseScrollDelta();

// Pointers that are down, or went up this frame.
int touchCount();
Touch GetTouch(int index);  // index 0 … touchCount()-1; a default Touch outside
bool touchSupported();

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool anyKey();
bool anyKeyDown();

// ---- injection (backends, tests, input scripts) ----
void InjectPointerDown(Vec2 position, int pointerId = 0);
void InjectPointerMove(Vec2 position, int pointerId = 0);
void InjectPointerUp(Vec2 position, int pointerId = 0);
// Right and middle buttons (button 0 is pointer 0).
void InjectMouseButton(int button, bool down, Vec2 position);
void InjectScroll(Vec2 delta);
void InjectKey(KeyCode key, bool down);
// Everything released and forgotten (a new world, a test).
void Reset();

// One injected event as it arrived, for recording a session (`--record`).
struct Injected {
    enum class Kind { Down, Move, Up, MouseButton, Scroll, Key };
    Kind kind = Kind::Down;
    Vec2 position;  // Scroll: the delta
    int id = 0;     // pointer id, mouse button, or the KeyCode's value
    bool down = false;
};
// Called with every injected event while set; an empty function stops it.
void SetObserver(std::function<void(const Injected&)> observer);
}  // namespace Input

}  // namespace eng
