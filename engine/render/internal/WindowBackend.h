#pragma once
// The desktop window: SDL2 with an accelerated, vsynced SDL_Renderer (a software renderer when no
// accelerated one is available). Resizable; the screen size follows the window, so the game
// adapts to its aspect. Mouse and real touch events both become pointers (see Input.h); keys
// become KeyCodes.
#include <map>
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class SdlDrawer;

// Which SDL renderer draws the window. `Auto` takes the GPU one unless the GL behind it is itself a
// software rasteriser (Mesa's llvmpipe under Xvfb or in a virtual machine): that one draws no
// faster than SDL's own software renderer and keeps some 80 MB of compiler and driver resident.
enum class WindowRenderer { Auto, Gpu, Software };

struct WindowDef {
    std::string title = "Tarnwick";
    int width = 540;  // portrait, like a phone held upright
    int height = 960;
    bool vsync = true;
    bool resizable = true;
    WindowRenderer renderer = WindowRenderer::Auto;
};

class WindowBackend final : public RenderBackend {
public:
    explicit WindowBackend(const WindowDef& def = {});
    ~WindowBackend() override;

    bool ok() const override { return drawer_ != nullptr; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Draw(const DrawList& list) override;
    bool PollEvents() override;
    bool ReadPixels(std::vector<uint8_t>& rgba) const override;
    bool SaveScreenshot(const std::string& path) const override;
    size_t uploadedTextureBytes() const override;
    void SetUploadScale(float scale) override;
    // Keep a copy of every drawn frame so it can be read back (screenshots from the window).
    void KeepFrames(bool keep) { keepFrames_ = keep; }

private:
    bool CreateRenderer(WindowRenderer choice, bool vsync);
    void HandleEvent(const SDL_Event& e);
    void UpdateSize();
    Vec2 MousePoint(int x, int y) const;
    int PointerFor(int64_t fingerId, bool allocate);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
    int width_ = 0, height_ = 0;
    bool closed_ = false;
    bool keepFrames_ = false;
    bool videoStarted_ = false;
    std::vector<uint8_t> lastFrame_;
    std::map<int64_t, int> fingers_;  // SDL finger id → pointer id
};

}  // namespace eng
