#pragma once
// Boots the real game in-process, headless, the way a player starts it: a temporary data folder,
// a fixed seed, a fixed 1/60 s step and a set clock. Tests step frames, tap and drag in screen
// pixels, press keys, and read the player data, the log, the sounds played and the screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class World;
class OffscreenBackend;
}  // namespace eng
class TempDir;

class GameHarness {
public:
    struct Options {
        uint64_t seed = 1;
        std::string clock = "2026-12-23T10:00:00";  // a Wednesday
        std::string lang = "zh";
        float step = 1.0f / 60.0f;
        int width = 540, height = 960;
        // The frame's shape instead of the game's 9:16 (0 fills the window), for code that must
        // cope with any screen shape.
        std::optional<float> frameAspect;
        // Reuse a data folder of an earlier harness (a restart); empty makes a fresh one.
        std::string dataDir;
        // Settings-file keys for this run (BuildSettings overrides), e.g. {"useHotFix": true}.
        nlohmann::json settings = nlohmann::json::object();
        // The start-up variant ("local", "tessar", …), the stand-in host's player and, for the
        // channel, the folder of its archive (kept across a restart with a fresh data folder).
        std::string variant = "local";
        std::string openId;
        std::string channelStore;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The game is killed and started again on the same data folder: the world, every
    // process-wide state and the captured log go (nothing is saved on the way out), and the next
    // Boot() starts as a fresh process would. `next` sets the new run's options; its dataDir is
    // ignored.
    void Restart();
    void Restart(Options next);

    // Registers the scenes and opens the entry scene (or `scene`).
    bool Boot(const std::string& scene = "");
    void Step(int frames = 1);
    // Steps until `done` holds; false when `maxFrames` passed first.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Steps until `done` holds, waiting up to 5 ms for web traffic between frames, so transfers
    // that take real time can end; false when `maxFrames` passed first.
    bool StepUntilNet(const std::function<bool()>& done, int maxFrames = 3000);
    // Steps until the named scene is active and has run a frame.
    bool WaitForScene(const std::string& name, int maxFrames = 600);

    std::string ActiveScene() const;
    const std::string& dataDir() const { return dataDir_; }
    eng::World& world() { return *world_; }
    eng::LogCapture& log() { return log_; }
    int64_t frame() const;

    // Input, window pixels (top-left origin), applied before the next step. The game's 9:16 frame
    // fills a 540×960 window; in a window of another shape it sits between bars
    // (eng::Screen::ToWindow turns a point of the frame into the window's).
    void Tap(eng::Vec2 screen);
    void Down(eng::Vec2 screen);
    void Move(eng::Vec2 screen);
    void Up(eng::Vec2 screen);
    void Key(const std::string& name, bool down);
    // Taps the centre of a UI object, as a finger would.
    void TapOn(eng::GameObject* object);

    // Draws the last frame off-screen; PNG to `path` when given.
    bool Screenshot(const std::string& path = "");
    // RGBA of one pixel of the last drawn frame.
    eng::Color Pixel(int x, int y);

private:
    void Open();
    void Close();
    void ResetProcessState();

    Options options_;
    std::unique_ptr<TempDir> ownDir_;
    std::string dataDir_;
    eng::LogCapture log_;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<eng::OffscreenBackend> backend_;
};
