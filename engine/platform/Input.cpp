/*
 * Turns injected pointer, mouse, scroll and key events into state that game code polls each frame.
 * An Inject call tells the observer, converts window positions to frame positions, and records the
 * change in one shared State together with a frame stamp. Queries compare those stamps with the
 * current frame, so presses, releases and scrolling expire by themselves when the frame count
 * moves on, and nothing has to be cleared between frames. Pointer 0 also drives the mouse position
 * and mouse button 0, so code that reads only the mouse works with touch.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "engine/render/Screen.h"
#include "engine/core/World.h"

namespace eng {
namespace {

std::function<void(const Input::Injected&)>& Observer() {
    static std::function<void(const Input::Injected&)> observer;
    return observer;
}

// Scroll events carry their delta in `position`, and key events carry the key code in `id`.
void Observe(Input::Injected::Kind kind, Vec2 position, int id, bool down = false) {
    if (auto& o = Observer()) o({kind, position, id, down});
}

// A frame of -1 means it has not happened yet; it cannot match Now(), which is 0 without a world.
struct Button {
    bool down = false;
    int64_t downFrame = -1, upFrame = -1;
};

struct Pointer {
    Button button;
    Vec2 pos, posAtFrameStart;
    int64_t frameOfStart = -1, moveFrame = -1;
    // Pressed on the bars beside the frame: the press and its moves are not the game's.
    bool onBar = false;
};

struct State {
    std::map<int, Pointer> pointers;
    Vec2 mouse;
    std::array<Button, 3> mouseButtons;  // [0] mirrors pointer 0
    std::array<Button, static_cast<size_t>(KeyCode::Count)> keys;
    Vec2 scroll;
    int64_t scrollFrame = -1;
    int64_t lastKeyDownFrame = -1;
};

State& S() {
    static State s;
    return s;
}

// Queries compare against this number, while events are written with Stamp(); the two differ
// between frames.
int64_t Now() {
    return World::HasCurrent() ? World::Current().time().frameCount : 0;
}
// Events between frames belong to the next frame.
int64_t Stamp() {
    if (!World::HasCurrent()) return 1;
    // With frameCount at 41 between frames, an event is stamped 42: Down is true throughout frame
    // 42 and false again in 43. Stamping it 41 would lose the press, because no query would run in
    // that frame any more.
    World& w = World::Current();
    return w.inFrame() ? w.time().frameCount : w.time().frameCount + 1;
}

// A repeated event with the same state is dropped, so key auto-repeat does not renew the press. A
// press and release within one frame leave both stamps equal to it: Down and Up are both true
// while `down` is already false.
void Press(Button& b, bool down, int64_t stamp) {
    if (down == b.down) return;
    b.down = down;
    (down ? b.downFrame : b.upFrame) = stamp;
}

bool Down(const Button& b) {
    return b.downFrame == Now();
}
bool Up(const Button& b) {
    return b.upFrame == Now();
}

// The first event of a frame saves the old position, and later ones only move `pos`. From x = 10,
// moves to 14 and 20 in one frame keep the start at 10, so GetTouch reports a delta of 10. A move
// to the same place does not count as movement.
void MovePointer(Pointer& p, Vec2 pos, int64_t stamp) {
    if (p.frameOfStart != stamp) {
        p.posAtFrameStart = p.pos;
        p.frameOfStart = stamp;
    }
    if (!(pos == p.pos)) p.moveFrame = stamp;
    p.pos = pos;
}

// Returns null for a value outside the key table; a negative one becomes a huge index and is
// caught by the same test.
const Button* KeyState(KeyCode k) {
    auto i = static_cast<size_t>(k);
    return i < S().keys.size() ? &S().keys[i] : nullptr;
}

// Pointers that count as touches this frame: down, or lifted during it.
std::vector<std::pair<int, const Pointer*>> ActiveTouches() {
    std::vector<std::pair<int, const Pointer*>> out;
    int64_t now = Now();
    // The map sorts by pointer id, so the order is stable within a frame. Its nodes do not move on
    // insertion, so the stored addresses stay valid until Reset replaces the state.
    for (auto& [id, p] : S().pointers)
        if (p.button.down || p.button.upFrame == now) out.emplace_back(id, &p);
    return out;
}

// Indexed by KeyCode, so the order must follow the enum. The assertion below compares only the
// counts and will not notice two swapped names.
constexpr const char* kNames[] = {"None",       "A",           "B",
                                  "C",          "D",           "E",
                                  "F",          "G",           "H",
                                  "I",          "J",           "K",
                                  "L",          "M",           "N",
                                  "O",          "P",           "Q",
                                  "R",          "S",           "T",
                                  "U",          "V",           "W",
                                  "X",          "Y",           "Z",
                                  "Alpha0",     "Alpha1",      "Alpha2",
                                  "Alpha3",     "Alpha4",      "Alpha5",
                                  "Alpha6",     "Alpha7",      "Alpha8",
                                  "Alpha9",     "Space",       "Return",
                                  "Escape",     "Backspace",   "Tab",
                                  "Delete",     "LeftArrow",   "RightArrow",
                                  "UpArrow",    "DownArrow",   "LeftShift",
                                  "RightShift", "LeftControl", "RightControl",
                                  "LeftAlt",    "RightAlt",    "F1",
                                  "F2",         "F3",          "F4",
                                  "F5",         "F6",          "F7",
                                  "F8",         "F9",          "F10",
                                  "F11",        "F12"};
static_assert(std::size(kNames) == static_cast<size_t>(KeyCode::Count));

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char may hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Tries the full names first, then the short aliases, then single digits: "7" becomes Alpha0 + 7,
// which relies on the ten digit keys being consecutive. Case is ignored, and an unknown name gives
// None.
KeyCode KeyCodeFromName(std::string_view name) {
    for (size_t i = 1; i < std::size(kNames); ++i)
        if (SameName(name, kNames[i])) return static_cast<KeyCode>(i);
    struct Alias {
        const char* name;
        KeyCode key;
    };
    static constexpr Alias aliases[] = {
        {"left", KeyCode::LeftArrow},  {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},  {"esc", KeyCode::Escape},       {"enter", KeyCode::Return},
        {"shift", KeyCode::LeftShift}, {"ctrl", KeyCode::LeftControl}, {"alt", KeyCode::LeftAlt}};
    for (auto& a : aliases)
        if (SameName(name, a.name)) return a.key;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < std::size(kNames) ? kNames[i] : "None";
}

namespace Input {

bool GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && Down(S().mouseButtons[button]);
}
bool GetMouseButton(int button) {
    return button >= 0 && button < 3 && S().mouseButtons[button].down;
}
bool GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && Up(S().mouseButtons[button]);
}
Vec2 mousePosition() {
    return S().mouse;
}
// The last sum stays stored, but the stamp hides it from other frames.
Vec2 mouseScrollDelta() {
    return S().scrollFrame == Now() ? S().scroll : Vec2{};
}

int touchCount() {
    return static_cast<int>(ActiveTouches().size());
}

// The index is a place in this frame's list and not a finger: with fingers 0 and 2 down, index 1
// is finger 2, which becomes index 0 once finger 0 is gone. Follow a finger by `fingerId`. An
// index out of range gives a default Touch.
Touch GetTouch(int index) {
    auto list = ActiveTouches();
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    auto [id, p] = list[index];
    int64_t now = Now();
    Touch t;
    t.fingerId = id;
    t.position = p->pos;
    // Without an event in this frame the saved start position is from an earlier one, so the delta
    // has to be zero.
    t.deltaPosition = p->frameOfStart == now ? p->pos - p->posAtFrameStart : Vec2{};
    // Ended is tested first, so a tap that starts and ends within one frame reports Ended and not
    // Began.
    if (!p->button.down && p->button.upFrame == now)
        t.phase = TouchPhase::Ended;
    else if (p->button.downFrame == now)
        t.phase = TouchPhase::Began;
    else if (p->moveFrame == now)
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

bool touchSupported() {
    return true;
}

bool GetKey(KeyCode key) {
    auto* k = KeyState(key);
    return k && k->down;
}
bool GetKeyDown(KeyCode key) {
    auto* k = KeyState(key);
    return k && Down(*k);
}
bool GetKeyUp(KeyCode key) {
    auto* k = KeyState(key);
    return k && Up(*k);
}
// Touches count only through the mirrored mouse button, so pointer 1 alone does not make this
// true.
bool anyKey() {
    for (auto& k : S().keys)
        if (k.down) return true;
    return S().mouseButtons[0].down || S().mouseButtons[1].down || S().mouseButtons[2].down;
}
bool anyKeyDown() {
    // InjectKey records the frame of the latest key press, which saves a scan over the key table
    // here.
    if (S().lastKeyDownFrame == Now()) return true;
    for (auto& b : S().mouseButtons)
        if (Down(b)) return true;
    return false;
}

// On the window but outside the frame. Points off the window (only scripts make them) keep their
// old meaning.
bool OnBar(Vec2 w) {
    // The right and bottom edges are exclusive. With a window 1000 wide and a frame at x = 100
    // that is 800 wide, 99 and 900 are on the bars, while 100 and 899 are in the frame.
    const PixelRect f = Screen::frame();
    const bool inWindow = w.x >= 0 && w.y >= 0 && w.x < static_cast<float>(Screen::windowWidth()) &&
                          w.y < static_cast<float>(Screen::windowHeight());
    const bool inFrame = w.x >= static_cast<float>(f.x) && w.y >= static_cast<float>(f.y) &&
                         w.x < static_cast<float>(f.x + f.w) && w.y < static_cast<float>(f.y + f.h);
    return inWindow && !inFrame;
}

void InjectPointerDown(Vec2 windowPosition, int pointerId) {
    // The observer gets the raw window position before the bar test, so it also sees presses that
    // the game does not.
    Observe(Injected::Kind::Down, windowPosition, pointerId);
    const Vec2 position = Screen::FromWindow(windowPosition);
    int64_t stamp = Stamp();
    Pointer& p = S().pointers[pointerId];
    // Only a new press can start on a bar. The flag then holds until release, so a drag from the
    // bar into the frame stays hidden from the game as well.
    if (!p.button.down && OnBar(windowPosition)) {
        p.onBar = true;
        return;
    }
    p.onBar = false;
    MovePointer(p, position, stamp);
    Press(p.button, true, stamp);
    if (pointerId == 0) {
        S().mouse = position;
        Press(S().mouseButtons[0], true, stamp);
    }
}

// Also runs for a mouse with no button held: the position changes, but the pointer is not a touch
// until it is pressed.
void InjectPointerMove(Vec2 windowPosition, int pointerId) {
    const Vec2 position = Screen::FromWindow(windowPosition);
    Observe(Injected::Kind::Move, windowPosition, pointerId);
    int64_t stamp = Stamp();
    Pointer& p = S().pointers[pointerId];
    if (p.onBar) return;
    MovePointer(p, position, stamp);
    if (pointerId == 0) S().mouse = position;
}

void InjectPointerUp(Vec2 windowPosition, int pointerId) {
    const Vec2 position = Screen::FromWindow(windowPosition);
    Observe(Injected::Kind::Up, windowPosition, pointerId);
    int64_t stamp = Stamp();
    Pointer& p = S().pointers[pointerId];
    if (p.onBar) {
        p.onBar = false;
        return;
    }
    // The position is updated before the release, so the Ended touch reports where the finger was
    // lifted.
    MovePointer(p, position, stamp);
    Press(p.button, false, stamp);
    if (pointerId == 0) {
        S().mouse = position;
        Press(S().mouseButtons[0], false, stamp);
    }
}

void InjectMouseButton(int button, bool down, Vec2 position) {
    if (button == 0) {  // observed as a pointer event
        down ? InjectPointerDown(position, 0) : InjectPointerUp(position, 0);
        return;
    }
    // Keeps the index within the three stored buttons. Buttons 1 and 2 have no pointer, so they do
    // not show up as touches.
    if (button < 0 || button > 2) return;
    Observe(Injected::Kind::MouseButton, position, button, down);
    S().mouse = Screen::FromWindow(position);
    Press(S().mouseButtons[button], down, Stamp());
}

void SetObserver(std::function<void(const Injected&)> observer) { Observer() = std::move(observer); }

void InjectScroll(Vec2 delta) {
    Observe(Injected::Kind::Scroll, delta, 0);
    int64_t stamp = Stamp();
    // The first scroll of a frame drops the old sum and later ones add to it: deltas of 1 and 2 in
    // one frame read as 3.
    if (S().scrollFrame != stamp) {
        S().scroll = {};
        S().scrollFrame = stamp;
    }
    S().scroll += delta;
}

void InjectKey(KeyCode key, bool down) {
    Observe(Injected::Kind::Key, {}, static_cast<int>(key), down);
    auto i = static_cast<size_t>(key);
    if (key == KeyCode::None || i >= S().keys.size()) return;
    int64_t stamp = Stamp();
    // Must come before Press, which overwrites the old state; a repeat of a held key then leaves
    // anyKeyDown alone.
    if (down && !S().keys[i].down) S().lastKeyDownFrame = stamp;
    Press(S().keys[i], down, stamp);
}

// Held keys and buttons are released without an Up in any frame. The observer is stored outside
// State and stays set.
void Reset() {
    S() = State{};
}

}  // namespace Input
}  // namespace eng
