#include "engine/platform/App.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/WebFrameLoop.h"
#include "engine/web/WebGlBackend.h"
#else
#include <SDL2/SDL.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/platform/Input.h"
#include "engine/platform/internal/InputScript.h"
#include "engine/core/Log.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/core/World.h"
#ifndef __EMSCRIPTEN__
#include "engine/render/OffscreenBackend.h"
#include "engine/render/internal/WindowBackend.h"
#endif

namespace eng {
namespace {

bool g_quit = false;
bool g_running = false;
int g_frame = -1;
const RenderBackend* g_backend = nullptr;

std::string ShotPath(const AppOptions& o, int frame) {
    const std::string& p = o.screenshotPath;
    if (o.screenshotFrames.size() <= 1) return p;
    std::string n = std::to_string(frame);
    if (size_t at = p.find("{frame}"); at != std::string::npos) return p.substr(0, at) + n + p.substr(at + 7);
    size_t dot = p.find_last_of('.');
    size_t slash = p.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return p + "_" + n;
    return p.substr(0, dot) + "_" + n + p.substr(dot);
}

bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

#ifdef __EMSCRIPTEN__
// A page has its canvas and the browser's clock, and one frame per requestAnimationFrame.
std::unique_ptr<RenderBackend> MakeBackend(const AppOptions&) {
    return std::make_unique<web::WebGlBackend>("#game");
}
uint64_t Ticks() { return static_cast<uint64_t>(web::NowMicroseconds()); }
uint64_t TicksPerSecond() { return 1000000; }
void LimitFrame(uint64_t, int) {}  // the browser paces the frames
#else
std::unique_ptr<RenderBackend> MakeBackend(const AppOptions& o) {
    if (o.headless) {
        // Harmless for our off-screen drawing; needed by SDL's audio and video on a machine
        // without a sound card or a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return std::make_unique<OffscreenBackend>(o.width, o.height);
    }
    WindowDef def;
    def.title = o.title;
    def.width = o.width;
    def.height = o.height;
    def.vsync = o.vsync;
    def.renderer = o.renderer;
    auto w = std::make_unique<WindowBackend>(def);
    w->KeepFrames(!o.screenshotPath.empty());
    return w;
}

// Sleeps out the rest of the frame when the target rate is lower than the display's.
void LimitFrame(uint64_t frameStart, int targetFps) {
    if (targetFps <= 0) return;
    double period = 1.0 / targetFps;
    double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / SDL_GetPerformanceFrequency();
    if (elapsed + 0.001 < period) SDL_Delay(static_cast<Uint32>((period - elapsed) * 1000));
}
uint64_t Ticks() { return SDL_GetPerformanceCounter(); }
uint64_t TicksPerSecond() { return SDL_GetPerformanceFrequency(); }
#endif

}  // namespace

bool AppOptions::FromArgs(int argc, const char* const* argv, AppOptions& out,
                          std::vector<std::string>& rest) {
    bool ok = true;
    auto value = [&](int& i, const char* name) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            Log::Errorf("{} needs a value", name);
            ok = false;
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--no-vsync") {
            out.vsync = false;
        } else if (a == "--draw-every-frame") {
            out.drawEveryFrame = true;
        } else if (a == "--renderer") {
            if (auto v = value(i, "--renderer")) {
                if (*v == "auto") {
                    out.renderer = WindowRenderer::Auto;
                } else if (*v == "gpu") {
                    out.renderer = WindowRenderer::Gpu;
                } else if (*v == "software") {
                    out.renderer = WindowRenderer::Software;
                } else {
                    Log::Errorf("--renderer: '{}' is not auto, gpu or software", *v);
                    ok = false;
                }
            }
        } else if (a == "--picture-scale") {
            if (auto v = value(i, "--picture-scale")) {
                if (*v == "1" || *v == "0.5" || *v == "0.25") {
                    out.pictureScale = std::strtof(v->c_str(), nullptr);
                } else {
                    Log::Errorf("--picture-scale: '{}' is not 1, 0.5 or 0.25", *v);
                    ok = false;
                }
            }
        } else if (a == "--frames") {
            if (auto v = value(i, "--frames"); v && (!ParseInt(*v, out.frames) || out.frames < 0)) {
                Log::Errorf("--frames: '{}' is not a frame count", *v);
                ok = false;
            }
        } else if (a == "--screenshot") {
            if (auto v = value(i, "--screenshot")) out.screenshotPath = *v;
        } else if (a == "--screenshot-frames") {
            if (auto v = value(i, "--screenshot-frames")) {
                size_t start = 0;
                while (start <= v->size()) {
                    size_t end = std::min(v->find(',', start), v->size());
                    int f = 0;
                    if (ParseInt(v->substr(start, end - start), f) && f >= 0) {
                        out.screenshotFrames.push_back(f);
                    } else {
                        Log::Errorf("--screenshot-frames: '{}' is not a frame number",
                                    v->substr(start, end - start));
                        ok = false;
                    }
                    start = end + 1;
                }
            }
        } else if (a == "--input") {
            if (auto v = value(i, "--input")) out.inputScript = *v;
        } else if (a == "--step") {
            if (auto v = value(i, "--step")) {
                char* end = nullptr;
                float s = std::strtof(v->c_str(), &end);
                if (end == v->c_str() || *end || !(s > 0 && s <= 1)) {
                    Log::Errorf("--step: '{}' is not a step in seconds (0..1]", *v);
                    ok = false;
                } else {
                    out.fixedStep = s;
                }
            }
        } else if (a == "--size") {
            if (auto v = value(i, "--size")) {
                size_t x = v->find('x');
                int w = 0, h = 0;
                if (x == std::string::npos || !ParseInt(v->substr(0, x), w) ||
                    !ParseInt(v->substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                    Log::Errorf("--size: '{}' is not WIDTHxHEIGHT", *v);
                    ok = false;
                } else {
                    out.width = w;
                    out.height = h;
                }
            }
        } else {
            rest.push_back(a);
        }
    }
    return ok;
}

void App::Quit() {
    g_quit = true;
}
bool App::running() {
    return g_running;
}
int App::frame() {
    return g_frame;
}
const RenderBackend* App::backend() {
    return g_backend;
}

namespace {
// Pictures are decoded into buffers of several MB that live for a moment; once glibc has raised its
// mmap threshold past them they come from the heap, where their pages would stay resident long
// after. So after a frame that decoded or let go of pictures, and every few seconds for what the
// renderers left, the heap's free pages go back to the system. (A fixed low threshold would do it
// too, but then the software renderer's temporary surfaces of every frame are mapped and unmapped:
// page faults cost more than the drawing.)
class PictureMemory {
public:
    void AfterFrame() {
        const uint64_t decoded = Texture::DecodedBytes();
        const size_t resident = Texture::ResidentBytes();
        if (decoded != decoded_ || resident < resident_ || ++frames_ % kTrimEvery == 0) {
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
        }
        decoded_ = decoded;
        resident_ = resident;
    }

private:
    static constexpr int kTrimEvery = 240;  // frames
    int frames_ = 0;
    uint64_t decoded_ = Texture::DecodedBytes();
    size_t resident_ = Texture::ResidentBytes();
};
}  // namespace

namespace {
// What one run keeps from frame to frame.
struct RunState {
    RunState(const AppOptions& options, const std::function<bool(int frame)>& frameHook)
        : o(options), onFrame(frameHook) {}

    AppOptions o;
    std::function<bool(int frame)> onFrame;
    PictureMemory pictures;
    std::optional<InputScript> script;
    std::unique_ptr<RenderBackend> backend;
    uint64_t last = 0;
    int frame = 0;
    int exitCode = 0;

    bool ShotDue(int f, bool lastFrame) const {
        if (o.screenshotPath.empty()) return false;
        if (o.screenshotFrames.empty()) return lastFrame;
        return std::find(o.screenshotFrames.begin(), o.screenshotFrames.end(), f) != o.screenshotFrames.end();
    }
};

// One frame of the run; false once the run is over.
bool StepFrame(RunState& r) {
    const AppOptions& o = r.o;
    if (!(o.frames == 0 || r.frame < o.frames)) return false;
    const int frame = r.frame;
    g_frame = frame;
    uint64_t start = Ticks();
    if (!r.backend->PollEvents()) return false;
    if (r.script) r.script->InjectUpTo(frame);
    if (r.onFrame && !r.onFrame(frame)) return false;
    if (!World::HasCurrent()) {
        Log::Error("App: no world to step");
        r.exitCode = 1;
        return false;
    }
    World& world = World::Current();
    float dt = o.fixedStep;
    if (!o.headless) {
        dt = World::ClampFrame(static_cast<float>(start - r.last) / TicksPerSecond());
        if (frame == 0) dt = o.fixedStep;
    }
    r.last = start;
    if (o.stepFilter) dt = o.stepFilter(frame, dt);
    world.Step(dt);
    bool lastFrame = o.frames > 0 && frame == o.frames - 1;
    bool shot = r.ShotDue(frame, lastFrame);
    if (!o.headless || o.drawEveryFrame || shot) r.backend->Draw(world.renderPipeline().drawList());
    if (shot && !r.backend->SaveScreenshot(ShotPath(o, frame))) r.exitCode = 3;
    r.pictures.AfterFrame();
    if (o.escapeQuits && Input::GetKeyDown(KeyCode::Escape)) return false;
    if (g_quit) return false;
    if (!o.headless) LimitFrame(start, world.time().targetFrameRate);
    ++r.frame;
    return true;
}

void EndRun(RunState& r) {
    const AppOptions& o = r.o;
    // A window run without a frame limit leaves its last picture when asked for one.
    if (!o.headless && o.frames == 0 && !o.screenshotPath.empty() && o.screenshotFrames.empty() &&
        !r.backend->SaveScreenshot(o.screenshotPath))
        r.exitCode = 3;
    g_running = false;
    g_frame = -1;
    g_backend = nullptr;
}
}  // namespace

int App::Run(const AppOptions& o, const std::function<bool(int frame)>& onFrame) {
    // A page's run outlives this call (the browser calls each frame), so its state is not local.
    auto* r = new RunState(o, onFrame);
    std::unique_ptr<RunState> owned(r);
    if (!o.inputScript.empty()) {
        r->script = InputScript::Load(o.inputScript);
        if (!r->script) return 2;
    }
    r->backend = MakeBackend(o);
    if (!r->backend->ok()) return 1;
    r->backend->SetUploadScale(o.pictureScale);
    Screen::SetSize(r->backend->width(), r->backend->height());
    Input::Reset();
    g_backend = r->backend.get();
    g_quit = false;
    g_running = true;
    r->last = Ticks();
#ifdef __EMSCRIPTEN__
    // Frames from the browser's requestAnimationFrame from here on; this call does not return
    // (the caller's frame stays as it is, as under a blocking loop).
    owned.release();
    web::RunFrames([](void* p) {
        auto* state = static_cast<RunState*>(p);
        if (StepFrame(*state)) return true;
        EndRun(*state);
        return false;
    }, r);
    return 0;
#else
    while (StepFrame(*r)) {
    }
    EndRun(*r);
    return r->exitCode;
#endif
}

}  // namespace eng
