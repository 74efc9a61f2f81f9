/*
 * Runs an SDL window as a render backend. The constructor settles on a renderer before SDL video
 * starts, then opens the window, creates the renderer and last the drawer, whose presence is what
 * counts as a working backend. PollEvents drains SDL's queue through HandleEvent, which turns
 * positions into drawable pixels and codes into the engine's own before handing them to Input.
 * Draw renders a list, copies the pixels if frames are kept, and presents; ReadPixels and
 * SaveScreenshot work only from that copy.
 */
#include "engine/render/internal/WindowBackend.h"

#include <SDL2/SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/internal/SdlDrawer.h"

namespace eng {
namespace {

// Letters, digits and function keys are mapped by their distance from the first of the run, so
// KeyCode must keep each run unbroken and in order: SDLK_c is SDLK_a + 2 and becomes KeyCode::A +
// 2. Keys without a mapping become None.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    // SDL's codes for F13 and up do not follow on from F12, so this run has to stop here.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back button
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3 while Input gets left, right, middle as 0, 1, 2, so
// subtracting one would swap two buttons. Other buttons give -1, which HandleEvent drops.
int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)"), asked in a short-lived child
// process: once a GL driver is loaded it stays mapped for good, so the window's own process must
// not load one just to look. Empty when it cannot be told (no GL, no answer within 3 s).
std::string GlRendererName() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    // The child reports through the pipe and must never return from here, or a second copy of the
    // program would run on.
    if (pid == 0) {
        close(fds[0]);
        const char* name = "";
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
            using GetString = const unsigned char* (*)(unsigned);
            // Asking SDL for the function's address spares the program from linking a GL library.
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* r = ctx && getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
            if (r) name = reinterpret_cast<const char*>(r);
        }
        ssize_t unused = write(fds[1], name, std::strlen(name));
        (void)unused;
        // _exit skips the exit handlers and stdio flushing inherited from the parent, which would
        // otherwise run in both processes.
        _exit(0);
    }
    // While the parent holds a write end itself, the pipe never reports its end, and the loop
    // below would wait out its timeout even after a full answer.
    close(fds[1]);
    std::string name;
    pollfd p{fds[0], POLLIN, 0};
    char buf[256];
    // The name may come in pieces. When the child exits, poll wakes for the hang-up and read
    // returns 0, which ends the loop; the 3 s limit applies to each wait.
    while (poll(&p, 1, 3000) > 0) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        name.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    kill(pid, SIGKILL);  // harmless when it has already exited
    // Reaps the child so that no zombie is left; until then its pid cannot be reused, so the kill
    // above cannot hit another process.
    waitpid(pid, nullptr, 0);
    return name;
}

// Looks for a known name anywhere in the text, since drivers add version details. An empty name
// matches nothing, so an unknown renderer leaves the choice on Auto.
bool IsSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glRenderer.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

WindowBackend::WindowBackend(const WindowDef& def) {
    // Touches are handled as touches; SDL must not also turn them into mouse events (or back).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    WindowRenderer choice = def.renderer;
    // A renderer named in the environment is SDL's to pick. The child that asks must open its
    // own display connection, so it goes before video starts here.
    if (choice == WindowRenderer::Auto && !SDL_getenv("SDL_RENDER_DRIVER") && !SDL_WasInit(SDL_INIT_VIDEO)) {
        std::string gl = GlRendererName();
        if (IsSoftwareRasteriser(gl)) {
            Log::Infof(
                "window: the GPU renderer is '{}', itself software; drawing with SDL's software renderer",
                gl);
            choice = WindowRenderer::Software;
        }
    }
    if (choice == WindowRenderer::Software) {
        // Without this SDL shows a software window through a GL texture, loading GL after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Each early return from here on leaves drawer_ null, so ok() is false, and the destructor
    // undoes just the steps that succeeded.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Errorf("window: cannot start SDL video: {}", SDL_GetError());
        return;
    }
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_SHOWN | (def.resizable ? SDL_WINDOW_RESIZABLE : 0);
    // The size asked for is in window units; UpdateSize reads the real pixel size once a renderer
    // exists.
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                               def.height, flags);
    if (!window_) {
        Log::Errorf("window: cannot open a {}x{} window: {}", def.width, def.height, SDL_GetError());
        return;
    }
    if (!CreateRenderer(choice, def.vsync)) return;
    drawer_ = std::make_unique<SdlDrawer>(renderer_);
    UpdateSize();
}

// Auto and Gpu both try the accelerated renderer first and fall back to software; Software skips
// the first attempt. Vsync is only asked of the accelerated one.
bool WindowBackend::CreateRenderer(WindowRenderer choice, bool vsync) {
    if (choice != WindowRenderer::Software) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        if (!renderer_)
            Log::Warningf("window: no accelerated renderer ({}); using the software one", SDL_GetError());
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Errorf("window: cannot create a renderer: {}", SDL_GetError());
        return false;
    }
    return true;
}

// The order matters: the drawer's textures belong to the renderer, the renderer draws into the
// window, and both need SDL video still running.
WindowBackend::~WindowBackend() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Keeps the cached size and Screen in step; Draw, MousePoint and the finger positions all rely on
// it.
void WindowBackend::UpdateSize() {
    if (!renderer_) return;
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    Screen::SetSize(width_, height_);
}

Vec2 WindowBackend::MousePoint(int x, int y) const {
    // Window coordinates → drawable pixels (they differ on high-density displays); Input takes
    // them from there to the frame.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // In a 540-wide window with 1080 pixels of output, x = 100 becomes 200. The max avoids
    // dividing by zero.
    return {static_cast<float>(x) * width_ / std::max(1, ww),
            static_cast<float>(y) * height_ / std::max(1, wh)};
}

// Gives a new finger the lowest id not in use. With fingers on 0 and 1, lifting the first frees 0
// for the next touch while the other keeps 1. Without `allocate`, an unknown finger gives -1.
int WindowBackend::PointerFor(int64_t fingerId, bool allocate) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    std::set<int> used;
    for (auto& [f, p] : fingers_) used.insert(p);
    int id = 0;
    while (used.count(id)) ++id;
    fingers_[fingerId] = id;
    return id;
}

void WindowBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED comes for resizes by the user and by code alike, whereas RESIZED would
            // miss the latter.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes out of touches carry this id; taking them too would
            // count one touch twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::InjectPointerMove(MousePoint(e.motion.x, e.motion.y), 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                if (int b = MouseButton(e.button.button); b >= 0)
                    Input::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                             MousePoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            Input::InjectScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so 0.5 across 1080 pixels is
            // 540.
            Vec2 p{e.tfinger.x * width_, e.tfinger.y * height_};
            int id = PointerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A move or lift of a finger whose press was not seen has no pointer to act on.
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN)
                Input::InjectPointerDown(p, id);
            else if (e.type == SDL_FINGERMOTION)
                Input::InjectPointerMove(p, id);
            else {
                // The id is released only after the lift has been reported under it.
                Input::InjectPointerUp(p, id);
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated presses; only the first goes through.
            if (!e.key.repeat) Input::InjectKey(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

// Handles everything queued, even after a quit event. Once closed_ is set, each later call returns
// false too.
bool WindowBackend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    return !closed_;
}

void WindowBackend::Draw(const DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list, Screen::FrameIn(width_, height_));
    if (keepFrames_) {
        lastFrame_.resize(static_cast<size_t>(width_) * height_ * 4);
        // Must come before the present, after which the back buffer's contents are undefined. A
        // failed read empties the copy, so that a half-filled frame is not handed out.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, lastFrame_.data(),
                                 width_ * 4) != 0)
            lastFrame_.clear();
    }
    SDL_RenderPresent(renderer_);
}

bool WindowBackend::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (lastFrame_.empty()) return false;
    rgba = lastFrame_;
    return true;
}

bool WindowBackend::SaveScreenshot(const std::string& path) const {
    if (lastFrame_.empty()) {
        Log::Errorf("screenshot: no frame kept to write {}", path);
        return false;
    }
    // The surface borrows lastFrame_'s memory, so the buffer must outlive it, and freeing the
    // surface leaves the pixels alone. SDL wants a non-const pointer, hence the cast.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(lastFrame_.data()), width_,
                                                        height_, 32, width_ * 4, SDL_PIXELFORMAT_ABGR8888);
    bool ok = SavePng(s, path);
    if (s) SDL_FreeSurface(s);
    return ok;
}

// Without a drawer the scale is dropped, not remembered for later.
void WindowBackend::SetUploadScale(float scale) {
    if (drawer_) drawer_->SetUploadScale(scale);
}

size_t WindowBackend::uploadedTextureBytes() const {
    return drawer_ ? drawer_->uploadedBytes() : 0;
}

}  // namespace eng
