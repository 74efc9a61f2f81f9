/*
 * Builds RGBA8 textures from raw bytes, image files or encoded memory, and edits their pixels on
 * the CPU. Both loaders decode to an SDL surface, which FromSurface repacks and passes to Create.
 * Pixel edits and resizing bump the version, which also tells Grayscale when its cached copy is
 * stale.
 */
#include "engine/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/Log.h"

namespace eng {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};

// Converts any SDL surface to tightly packed RGBA8 rows.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, std::string name) {
    // The format name lists channels from the high end of a 32-bit value, so on a little-endian
    // machine the bytes lie in memory as R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // This function owns the surface it is given; freeing it before the check covers the failure
    // path too.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Errorf("texture {}: cannot convert pixels: {}", name, SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> packed(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Goes row by row because SDL may pad rows: a 3-pixel row holds 12 bytes of pixels, but pitch
    // can be larger.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(packed.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto tex = Texture::Create(rgba->w, rgba->h, packed.data(), std::move(name));
    SDL_FreeSurface(rgba);
    return tex;
}
}  // namespace

Texture::Texture(int width, int height, std::string name)
    : id_(g_nextTextureId++),
      name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)) {
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, const uint8_t* rgba, std::string name) {
    std::shared_ptr<Texture> t(new Texture(width, height, std::move(name)));
    // Tests the requested size, not the raised one. Create(0, 5, data) makes a 1x5 texture, and
    // copying 20 bytes could run past a buffer meant for no pixels, so it stays transparent.
    if (rgba && width > 0 && height > 0) std::memcpy(t->pixels_.data(), rgba, t->pixels_.size());
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Errorf("texture {}: cannot load: {}", path, IMG_GetError());
        return nullptr;
    }
    return FromSurface(s, path);
}

std::shared_ptr<Texture> Texture::LoadMemory(const void* data, size_t size, std::string name) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close rw, on failure as well, so no path here has to.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Errorf("texture {}: cannot decode: {}", name, IMG_GetError());
        return nullptr;
    }
    return FromSurface(s, std::move(name));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        const uint8_t px[4] = {255, 255, 255, 255};
        auto t = Create(1, 1, px, "white");
        t->SetFilter(TextureFilter::Point);
        return t;
    }();
    return white;
}

uint32_t Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Red is in the high byte and alpha in the low one: opaque red is 0xFF0000FF. GetAlpha relies
    // on this by masking the low byte.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

float Texture::GetAlpha(int x, int y) const {
    return static_cast<float>(GetPixel(x, y) & 0xff) / 255.0f;
}

void Texture::SetPixels(const uint8_t* rgba) {
    if (!rgba) return;
    std::memcpy(pixels_.data(), rgba, pixels_.size());
    ++version_;
}

void Texture::SetRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!rgba) return;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    // Nothing left after clipping: return without a version bump, so backends are not made to
    // upload unchanged pixels.
    if (x1 <= x0 || y1 <= y0) return;
    // Source rows keep their full stride w even when clipped. With x = -2 and w = 5, x0 is 0 and
    // x1 is 3, so each row copies 3 pixels starting at source column 2.
    for (int row = y0; row < y1; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + x0) * 4],
                    rgba + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4,
                    static_cast<size_t>(x1 - x0) * 4);
    ++version_;
}

void Texture::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    ++version_;
}

const std::shared_ptr<Texture>& Texture::Grayscale() const {
    if (gray_ && grayVersion_ == version_) return gray_;
    std::vector<uint8_t> px(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        // Rec. 601 luma: what a player reads as "the same picture, without colour".
        int l = (pixels_[i] * 299 + pixels_[i + 1] * 587 + pixels_[i + 2] * 114 + 500) / 1000;
        // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) /
        // 1000 = 76, and white stays 255.
        px[i] = px[i + 1] = px[i + 2] = static_cast<uint8_t>(l);
        px[i + 3] = pixels_[i + 3];
    }
    // A stale copy is replaced by a new texture with its own id, not rewritten; anyone still
    // holding the old pointer keeps the old picture.
    gray_ = Create(width_, height_, px.data(), name_ + "#gray");
    gray_->filter_ = filter_;
    gray_->wrap_ = wrap_;
    grayVersion_ = version_;
    return gray_;
}

}  // namespace eng
