/*
 * Turns a text script of input events into a list ordered by frame and feeds it to Input as the
 * frames go by. Load reads a file and passes its text to Parse, which cuts it into lines, drops
 * comments, splits the words and has ParseLine fill one InputEvent or say why it cannot.
 * InjectUpTo then walks the list with a cursor that only moves forward, so frames have to be asked
 * for in rising order and an event goes out once.
 */
#include "engine/platform/internal/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

// The returned views point into `line`, so the script text must outlive them. '\r' counts as a
// blank, which lets files with CRLF line ends parse like the others.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Trailing blanks leave i and j both at the end of the line; without this test they would
        // add an empty word.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word has to be used up: from_chars reads 12 from "12px" and reports no error, and only
// the pointer check turns it down.
bool ToInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ToFloat(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", which must not reach Input as positions.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Empty on success, else why the line is bad.
std::string ParseLine(const std::vector<std::string_view>& t, InputEvent& ev) {
    if (t.size() < 2) return "expected FRAME and an event";
    if (!ToInt(t[0], ev.frame) || ev.frame < 0) return "frame must be a whole number >= 0";
    std::string_view kind = t[1];
    if (kind == "keydown" || kind == "keyup") {
        if (t.size() != 3) return "expected FRAME " + std::string(kind) + " NAME";
        ev.kind = kind == "keydown" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        ev.key = KeyCodeFromName(t[2]);
        if (ev.key == KeyCode::None) return "unknown key '" + std::string(t[2]) + "'";
        return {};
    }
    if (kind == "down")
        ev.kind = InputEvent::Kind::Down;
    else if (kind == "move")
        ev.kind = InputEvent::Kind::Move;
    else if (kind == "up")
        ev.kind = InputEvent::Kind::Up;
    else
        return "unknown event '" + std::string(kind) + "'";
    if (t.size() != 4 && t.size() != 5) return "expected FRAME " + std::string(kind) + " X Y [POINTER]";
    if (!ToFloat(t[2], ev.position.x) || !ToFloat(t[3], ev.position.y)) return "X and Y must be numbers";
    // With four words the pointer keeps its default of 0.
    if (t.size() == 5 && (!ToInt(t[4], ev.pointer) || ev.pointer < 0 || ev.pointer > 9))
        return "POINTER must be 0..9";
    return {};
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view source) {
    InputScript s;
    int lineNo = 0;
    for (size_t pos = 0; pos < text.size();) {
        // A last line without '\n' makes find return npos; min turns that into the text's end, and
        // `end + 1` then stops the loop.
        size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the logged number matches the
        // file.
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto tokens = Split(line);
        if (tokens.empty()) continue;
        InputEvent ev;
        ev.line = lineNo;
        std::string why = ParseLine(tokens, ev);
        if (why.empty()) {
            s.events_.push_back(ev);
        } else {
            Log::Warningf("input script {}:{}: {}; line skipped", source, lineNo, why);
            ++s.badLines_;
        }
    }
    // The sort must be stable: a down and an up of the same frame would otherwise be free to swap.
    // InjectUpTo and lastFrame both rely on this order.
    std::stable_sort(s.events_.begin(), s.events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return s;
}

std::optional<InputScript> InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Errorf("input script {}: cannot read the file", path);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // The temporary string lives until Parse returns, which is enough because events hold values
    // and no views into the text.
    return Parse(ss.str(), path);
}

void InputScript::InjectUpTo(int frame) {
    for (; cursor_ < events_.size() && events_[cursor_].frame <= frame; ++cursor_) {
        const InputEvent& e = events_[cursor_];
        switch (e.kind) {
            case InputEvent::Kind::Down:
                Input::InjectPointerDown(e.position, e.pointer);
                break;
            case InputEvent::Kind::Move:
                Input::InjectPointerMove(e.position, e.pointer);
                break;
            case InputEvent::Kind::Up:
                Input::InjectPointerUp(e.position, e.pointer);
                break;
            case InputEvent::Kind::KeyDown:
                Input::InjectKey(e.key, true);
                break;
            case InputEvent::Kind::KeyUp:
                Input::InjectKey(e.key, false);
                break;
        }
    }
}

}  // namespace eng
