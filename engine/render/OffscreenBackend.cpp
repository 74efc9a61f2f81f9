/*
 * Draws frames into a memory surface through SDL's software renderer and reads the pixels back
 * from there. The constructor makes the surface, the renderer and the drawer in that order, and
 * drawer_ is set only when the first two worked, so ok(), Draw and the upload methods test that
 * one pointer. The reading methods need only surface_.
 */
#include "engine/render/OffscreenBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/internal/SdlDrawer.h"

namespace eng {

OffscreenBackend::OffscreenBackend(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    // RGBA bytes in memory, like Texture, so pixels can be read without conversion.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface_) {
        Log::Errorf("offscreen: cannot create a {}x{} surface: {}", width_, height_, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Errorf("offscreen: cannot create the software renderer: {}", SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<SdlDrawer>(renderer_);
}

OffscreenBackend::~OffscreenBackend() {
    // Taken down in reverse order of creation: drawer_ was given renderer_, and renderer_ draws
    // into surface_.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::Draw(const DrawList& list) {
    if (!drawer_) return;
    // The frame comes from this surface's own size, not from Screen::frame(), which follows the
    // size last given to Screen::SetSize.
    drawer_->Draw(list, Screen::FrameIn(width_, height_));
    // Flushes SDL's queued drawing into surface_, where the reading methods look.
    SDL_RenderPresent(renderer_);
}

bool OffscreenBackend::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (!surface_) return false;
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    SDL_LockSurface(surface_);
    // Copied row by row, since pitch may be larger than width_ * 4; the result has no padding
    // between rows.
    for (int y = 0; y < height_; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * width_ * 4,
                    static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch,
                    static_cast<size_t>(width_) * 4);
    SDL_UnlockSurface(surface_);
    return true;
}

uint32_t OffscreenBackend::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch + x * 4;
    // Red lands in the top byte: bytes 255, 128, 0, 255 give 0xff8000ff.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

Color OffscreenBackend::GetColor(int x, int y) const {
    uint32_t p = GetPixel(x, y);
    return {static_cast<float>(p >> 24) / 255.0f, static_cast<float>((p >> 16) & 0xff) / 255.0f,
            static_cast<float>((p >> 8) & 0xff) / 255.0f, static_cast<float>(p & 0xff) / 255.0f};
}

bool OffscreenBackend::SaveScreenshot(const std::string& path) const {
    return surface_ && SavePng(surface_, path);
}

void OffscreenBackend::SetUploadScale(float scale) {
    if (drawer_) drawer_->SetUploadScale(scale);
}

size_t OffscreenBackend::uploadedTextureBytes() const {
    return drawer_ ? drawer_->uploadedBytes() : 0;
}

}  // namespace eng
