#pragma once
// A session written down so that it can be played again: the starting data folder, the seed, the
// clock, the options that change play, and per frame the step taken and the input that arrived.
// `--record FILE` writes one while a run (windowed or headless) plays; `--replay FILE` plays it
// back headless, frame for frame, and ends with the same state.
//
// File: UTF-8 text, one item per line.
//   tarnwick-record 1
//   seed N | clock UNIX_SECONDS | lang L | scene S | ads OUTCOME
//   file NAME BASE64            a file of the data folder as the run started
//   s W H                       the screen size from this frame on (the first comes before frame 0)
//   f STEP                      a frame and its step in seconds (hexadecimal float, exact)
//   d|m|u X Y POINTER           pointer down, move, up, in screen pixels, before that frame's step
//   b X Y BUTTON 0|1            right or middle mouse button
//   w DX DY                     wheel
//   k KEYCODE 0|1               key
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Input.h"

struct SessionRecord {
    static constexpr const char* kMagic = "tarnwick-record 1";
    // Record files of the data folder larger than this are not copied into it.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    uint64_t seed = 12345;
    double clockUnix = 0;
    std::string lang, scene, ads;
    std::vector<std::pair<std::string, std::string>> files;  // name, content
    struct Frame {
        float step = 0;
        std::optional<std::pair<int, int>> size;  // a new screen size from this frame
        std::vector<eng::Input::Injected> events;
    };
    std::vector<Frame> frames;

    // False with the reason when the file is missing, damaged or of another kind.
    static bool Load(const std::string& path, SessionRecord& out, std::string& error);
    // The regular files directly in `dir`, except temporary ones.
    static std::vector<std::pair<std::string, std::string>> FilesOf(const std::string& dir);
};

// Writes a record while the run plays: the header at once, then each second's lines, so a run
// that ends abruptly still leaves the frames before. A write that fails is logged and ends the
// record (the run goes on).
class SessionRecorder {
public:
    ~SessionRecorder();
    // Writes the header; false with the reason when the file cannot be created.
    bool Open(const std::string& path, const SessionRecord& header, std::string& error);
    // The observer and step filter of the run.
    void OnInput(const eng::Input::Injected& e);
    float OnStep(int frame, float step);
    void Close();

    static constexpr int kFramesPerWrite = 60;

private:
    void Flush();

    std::string path_;
    bool open_ = false;
    std::string lines_;  // not written yet
    int unwritten_ = 0;  // frames in lines_
    std::vector<eng::Input::Injected> pending_;
    int width_ = 0, height_ = 0;
};

// Plays a record back: its events before each frame, its step for each frame, its size changes.
class SessionPlayer {
public:
    explicit SessionPlayer(const SessionRecord& record) : record_(record) {}
    void BeforeFrame(int frame);
    float StepFor(int frame, float step) const;

private:
    const SessionRecord& record_;
};
