#pragma once
// Headless drawing: SDL2's software renderer on an SDL_Surface. Software, so a screenshot looks
// the same on every machine; no window, display or GPU is needed.
#include <memory>

#include "engine/render/RenderBackend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

class SdlDrawer;

class OffscreenBackend final : public RenderBackend {
public:
    OffscreenBackend(int width, int height);
    ~OffscreenBackend() override;

    bool ok() const override { return drawer_ != nullptr; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Draw(const DrawList& list) override;
    bool ReadPixels(std::vector<uint8_t>& rgba) const override;
    bool SaveScreenshot(const std::string& path) const override;
    size_t uploadedTextureBytes() const override;
    void SetUploadScale(float scale) override;
    // RGBA8 of one pixel of the last frame (x right, y down); 0 outside.
    uint32_t GetPixel(int x, int y) const;
    Color GetColor(int x, int y) const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace eng
