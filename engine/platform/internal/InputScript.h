#pragma once
// Scripted input for headless runs (`--input FILE`): one event per line,
//
//   # comment (also after an event)
//   FRAME down X Y [POINTER]    press at screen pixel (X, Y); POINTER defaults to 0 (the mouse)
//   FRAME move X Y [POINTER]    move (pressed or not)
//   FRAME up X Y [POINTER]      release
//   FRAME keydown NAME          key pressed, NAME as in KeyCodeFromName ("A", "Space", "Escape"…)
//   FRAME keyup NAME            key released
//
// FRAME is the runner's frame index, 0 for the first frame it steps; X and Y are pixels from the
// top-left of the screen. Events of a frame are injected in file order just before that frame.
// Bad lines are logged with their line number and skipped; the rest of the script still runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Input.h"

namespace eng {

struct InputEvent {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp };
    int frame = 0;
    Kind kind = Kind::Down;
    Vec2 position;
    int pointer = 0;
    KeyCode key = KeyCode::None;
    int line = 0;  // 1-based line in the script
};

class InputScript {
public:
    // `source` names the script in log lines.
    static InputScript Parse(std::string_view text, std::string_view source = "input");
    // Null when the file cannot be read (logged).
    static std::optional<InputScript> Load(const std::string& path);

    const std::vector<InputEvent>& events() const { return events_; }
    int badLines() const { return badLines_; }
    // Last frame with an event, -1 when there are none.
    int lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

    // Injects the events of `frame` (and of earlier frames not yet injected), in file order.
    void InjectUpTo(int frame);

private:
    std::vector<InputEvent> events_;  // by frame, then file order
    size_t cursor_ = 0;
    int badLines_ = 0;
};

}  // namespace eng
