/*
 * Writes a session as text lines and plays it back. While recording, OnInput queues events and
 * OnStep, called once a frame, writes the frame's line with the queued events under it; Flush
 * appends the gathered text to the file in batches. Load parses such a file into a SessionRecord,
 * whose frames SessionPlayer then serves by frame number: BeforeFrame injects the events and
 * StepFor gives the step. The writer in OnStep and the reader in Load must agree on letters,
 * argument counts and order, so change them together.
 */
#include "app/SessionRecord.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Screen.h"

namespace {
using Kind = eng::Input::Injected::Kind;

// OnStep asks this only for the three pointer kinds and spells the other letters in its formats;
// both must match the table in KindOf.
const char* Letter(Kind k) {
    switch (k) {
        case Kind::Down: return "d";
        case Kind::Move: return "m";
        case Kind::Up: return "u";
        case Kind::MouseButton: return "b";
        case Kind::Scroll: return "w";
        case Kind::Key: return "k";
    }
    return "?";
}

std::optional<Kind> KindOf(const std::string& word) {
    static const std::pair<const char*, Kind> kKinds[] = {{"d", Kind::Down},        {"m", Kind::Move},
                                                          {"u", Kind::Up},          {"b", Kind::MouseButton},
                                                          {"w", Kind::Scroll},      {"k", Kind::Key}};
    for (auto& [w, k] : kKinds)
        if (word == w) return k;
    // No match is a normal answer: Load then reports the line as unknown.
    return std::nullopt;
}

// Floats as hexadecimal text: they come back bit for bit.
std::string Exact(double v) {
    char buffer[64];
    // For example 0.5 becomes 0x1p-1, which strtod in ParseNumber reads back without rounding.
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

bool ParseNumber(const std::string& text, double& out) {
    // On an empty text strtod would stop at the terminator and pass for a good 0, so it is refused
    // first.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole word must be a number: "12x" stops at the x and fails.
    return *end == '\0';
}
}  // namespace

std::vector<std::pair<std::string, std::string>> SessionRecord::FilesOf(const std::string& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    DIR* d = ::opendir(dir.c_str());
    // A folder that cannot be opened gives the same empty list as one without files.
    if (!d) return files;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == ".." || eng::Files::IsTemporaryName(name)) continue;
        auto read = eng::Files::Read(dir + "/" + name, kMaxFileBytes);
        // Entries that do not read as Ok, such as ones over the size limit, are left out without
        // an error.
        if (read.status == eng::Files::ReadResult::Status::Ok) files.emplace_back(name, std::move(read.text));
    }
    ::closedir(d);
    // readdir gives no fixed order; sorting by name makes the same folder give the same header.
    std::sort(files.begin(), files.end());
    return files;
}

bool SessionRecord::Load(const std::string& path, SessionRecord& out, std::string& error) {
    auto read = eng::Files::Read(path, 256u << 20);
    if (read.status != eng::Files::ReadResult::Status::Ok) {
        error = "cannot read the record " + path + (read.why.empty() ? "" : ": " + read.why);
        return false;
    }
    std::istringstream in(read.text);
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = path + " is not a session record";
        return false;
    }
    // Cleared only once the first line matches, so a file of another kind leaves `out` as it was.
    // A bad line further down leaves it partly filled.
    out = SessionRecord{};
    std::optional<std::pair<int, int>> size;
    int number = 1;
    auto bad = [&](const std::string& why) {
        error = path + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word.empty()) continue;
        std::vector<std::string> args;
        for (std::string a; words >> a;) args.push_back(a);
        std::vector<double> n(args.size());
        // Demands exactly `count` arguments and fills `n` on the way, so the branches below may
        // read n[0] to n[count - 1] once it has returned true.
        auto numbers = [&](size_t count) {
            if (args.size() != count) return false;
            for (size_t i = 0; i < count; ++i)
                if (!ParseNumber(args[i], n[i])) return false;
            return true;
        };
        if (word == "seed" && args.size() == 1) {
            char* end = nullptr;
            out.seed = std::strtoull(args[0].c_str(), &end, 10);
            if (*end) return bad("bad seed");
        } else if (word == "clock" && numbers(1)) {
            out.clockUnix = n[0];
        } else if (word == "lang" && args.size() == 1) {
            out.lang = args[0];
        } else if (word == "scene" && args.size() == 1) {
            out.scene = args[0];
        } else if (word == "ads" && args.size() == 1) {
            out.ads = args[0];
        } else if (word == "file" && args.size() == 2) {
            auto bytes = eng::Base64::Decode(args[1]);
            // The name is later joined to the data folder's path, so one that could point outside
            // that folder is refused.
            if (!bytes || args[0].find('/') != std::string::npos || args[0] == "." || args[0] == "..")
                return bad("bad file line");
            out.files.emplace_back(args[0], std::move(*bytes));
        } else if (word == "s" && numbers(2)) {
            // Held back until the next frame line takes it: "s 720 1280" followed by two f lines
            // gives the size to the first frame and none to the second.
            size = std::pair{static_cast<int>(n[0]), static_cast<int>(n[1])};
        } else if (word == "f" && numbers(1)) {
            SessionRecord::Frame f;
            f.step = static_cast<float>(n[0]);
            f.size = std::exchange(size, std::nullopt);
            out.frames.push_back(std::move(f));
        } else if (auto kind = KindOf(word)) {
            // Scroll is DX DY, a key is code and state, a mouse button is X Y button state, and
            // the pointer kinds are X Y pointer.
            size_t count = *kind == Kind::Scroll ? 2 : *kind == Kind::Key ? 2 : *kind == Kind::MouseButton ? 4 : 3;
            // An event belongs to the latest f line, so one that comes before any frame has no
            // owner and is an error.
            if (!numbers(count) || out.frames.empty()) return bad("bad event line");
            eng::Input::Injected e;
            e.kind = *kind;
            if (*kind == Kind::Key) {
                e.id = static_cast<int>(n[0]);
                e.down = n[1] != 0;
            } else {
                e.position = {static_cast<float>(n[0]), static_cast<float>(n[1])};
                // Three or more arguments carry a pointer or button number; only a mouse button
                // has the fourth, its state. A scroll has neither, and its position holds the
                // wheel's movement.
                if (count >= 3) e.id = static_cast<int>(n[2]);
                if (count == 4) e.down = n[3] != 0;
            }
            out.frames.back().events.push_back(e);
        } else {
            return bad("unknown line '" + line.substr(0, 40) + "'");
        }
    }
    return true;
}

SessionRecorder::~SessionRecorder() { Close(); }

bool SessionRecorder::Open(const std::string& path, const SessionRecord& h, std::string& error) {
    std::string header = fmt::format("{}\nseed {}\nclock {}\n", SessionRecord::kMagic, h.seed, Exact(h.clockUnix));
    if (!h.lang.empty()) header += "lang " + h.lang + "\n";
    if (!h.scene.empty()) header += "scene " + h.scene + "\n";
    if (!h.ads.empty()) header += "ads " + h.ads + "\n";
    // Base64 keeps any content, line breaks included, on one line, as Load reads line by line.
    for (const auto& [name, content] : h.files) header += "file " + name + " " + eng::Base64::Encode(content) + "\n";
    eng::Files::ReplaceOptions options;
    std::string why;
    options.error = &why;
    if (!eng::Files::ReplaceAtomically(path, header, options)) {
        error = "--record '" + path + "' cannot be created: " + why;
        return false;
    }
    // Set only after the header is on disk; until then OnInput and OnStep record nothing.
    path_ = path;
    open_ = true;
    return true;
}

void SessionRecorder::OnInput(const eng::Input::Injected& e) {
    if (open_) pending_.push_back(e);
}

// Sits in the step filter's place only to observe: the step is returned unchanged, whether or not
// recording is on.
float SessionRecorder::OnStep(int, float step) {
    if (!open_) return step;
    // The remembered size starts at 0 by 0, so the first frame writes an s line, ahead of its own
    // f line as Load expects.
    if (eng::Screen::width() != width_ || eng::Screen::height() != height_) {
        width_ = eng::Screen::width();
        height_ = eng::Screen::height();
        lines_ += fmt::format("s {} {}\n", width_, height_);
    }
    lines_ += "f " + Exact(step) + "\n";
    for (const auto& e : pending_) {
        if (e.kind == Kind::Key)
            lines_ += fmt::format("k {} {}\n", e.id, e.down ? 1 : 0);
        else if (e.kind == Kind::Scroll)
            lines_ += fmt::format("w {} {}\n", Exact(e.position.x), Exact(e.position.y));
        else if (e.kind == Kind::MouseButton)
            lines_ += fmt::format("b {} {} {} {}\n", Exact(e.position.x), Exact(e.position.y), e.id, e.down ? 1 : 0);
        else
            lines_ += fmt::format("{} {} {} {}\n", Letter(e.kind), Exact(e.position.x), Exact(e.position.y), e.id);
    }
    // Emptied each frame, so an event is written under one frame only.
    pending_.clear();
    if (++unwritten_ >= kFramesPerWrite) Flush();
    return step;
}

void SessionRecorder::Flush() {
    // Reset even when nothing is written, so the next batch again counts a full kFramesPerWrite
    // frames.
    unwritten_ = 0;
    if (!open_ || lines_.empty()) return;
    std::string why;
    if (!eng::Files::Append(path_, lines_, &why)) {
        // The record stops here; the run goes on.
        eng::Log::Errorf("--record '{}': {}; recording stopped", path_, why);
        open_ = false;
    }
    // Also dropped after a failed write, when open_ is already false and no more lines are
    // gathered.
    lines_.clear();
}

void SessionRecorder::Close() {
    // Writes the last partial batch. Flush does nothing once closed, so the destructor may call
    // this again after an explicit Close.
    Flush();
    open_ = false;
}

void SessionPlayer::BeforeFrame(int frame) {
    if (frame < 0 || static_cast<size_t>(frame) >= record_.frames.size()) return;
    const auto& f = record_.frames[static_cast<size_t>(frame)];
    // Frame 0's size is not set here, because SetUpReplay has already made it the starting size.
    if (f.size && frame > 0) eng::Screen::SetSize(f.size->first, f.size->second);
    for (const auto& e : f.events) {
        switch (e.kind) {
            case Kind::Down: eng::Input::InjectPointerDown(e.position, e.id); break;
            case Kind::Move: eng::Input::InjectPointerMove(e.position, e.id); break;
            case Kind::Up: eng::Input::InjectPointerUp(e.position, e.id); break;
            case Kind::MouseButton: eng::Input::InjectMouseButton(e.id, e.down, e.position); break;
            case Kind::Scroll: eng::Input::InjectScroll(e.position); break;
            case Kind::Key: eng::Input::InjectKey(static_cast<eng::KeyCode>(e.id), e.down); break;
        }
    }
}

float SessionPlayer::StepFor(int frame, float step) const {
    // Outside the recorded frames the caller's own step stands.
    if (frame < 0 || static_cast<size_t>(frame) >= record_.frames.size()) return step;
    return record_.frames[static_cast<size_t>(frame)].step;
}
