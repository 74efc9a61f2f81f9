#pragma once
// The application runner: owns the backend (window, or off-screen when headless), steps
// World::Current() once per frame, draws the frame's draw list and writes screenshots.
//
//   eng::World world;
//   RegisterScenes(world);
//   world.LoadScene(0);
//   return eng::App::Run(options, [](int frame) { return true; });
//
// Per frame: window events (or the input script's events for that frame) → onFrame(frame) →
// World::Step → draw → screenshot when due. The window build steps by the real frame time,
// clamped (World::ClampFrame); headless steps by the fixed step. Closing the window, Escape
// (when `escapeQuits`), onFrame returning false or App::Quit() end the run.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/internal/WindowBackend.h"

namespace eng {

class RenderBackend;

struct AppOptions {
    bool headless = false;
    // Frames to run; 0 runs until quit (headless too, so give a limit there).
    int frames = 0;
    // PNG written after each frame in `screenshotFrames`, or after the last frame when the list
    // is empty. With several frames "{frame}" in the path is replaced by the frame number, or
    // "_<frame>" is put before the extension.
    std::string screenshotPath;
    std::vector<int> screenshotFrames;
    std::string inputScript;         // see InputScript.h
    float fixedStep = 1.0f / 60.0f;  // headless step, seconds
    int width = 540, height = 960;   // portrait
    std::string title = "Tarnwick";
    bool vsync = true;
    WindowRenderer renderer = WindowRenderer::Auto;  // window only
    // Pictures from files go to the renderer at this scale: 1, 0.5 or 0.25 (see SdlDrawer).
    float pictureScale = 1;
    bool escapeQuits = true;
    // Headless: draw every frame, not only those with a screenshot (measures drawing).
    bool drawEveryFrame = false;
    // When set, sees each frame's step (seconds) before the world takes it and returns the step to
    // take: a recorder notes it, a replay hands back the recorded one.
    std::function<float(int frame, float dt)> stepFilter;

    // Reads --headless, --frames N, --screenshot PATH, --screenshot-frames A,B,…, --input FILE,
    // --step SECONDS, --size WxH, --no-vsync, --renderer auto|gpu|software,
    // --picture-scale 1|0.5|0.25, --draw-every-frame. Other arguments are returned in `rest` for
    // the caller. False (logged) when a known option has a bad value.
    static bool FromArgs(int argc, const char* const* argv, AppOptions& out, std::vector<std::string>& rest);
};

class App {
public:
    // `onFrame` (may be empty) runs before each step with the runner's frame index (0 first);
    // returning false ends the run. Exit code: 0 after a normal run, 1 when the backend or the
    // world is missing, 2 when the input script cannot be read, 3 when a screenshot failed.
    static int Run(const AppOptions& options, const std::function<bool(int frame)>& onFrame = {});
    // Ends the run after the current frame.
    static void Quit();
    static bool running();
    // Frame index of the running App (-1 outside Run).
    static int frame();
    // The backend of the running App (null outside Run).
    static const RenderBackend* backend();
};

}  // namespace eng
