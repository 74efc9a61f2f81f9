/*
 * Submits a DrawList to an SDL renderer and writes surfaces out as PNG files. Draw clears the
 * frame, then sends each command's index run to SDL_RenderGeometry with the texture Upload
 * returns. Upload keeps SDL textures in cache_ by texture id and refreshes one when its Texture's
 * version changes. Destroy keeps uploadedBytes_ in step, and Sweep, run once every 120 draws,
 * removes entries that are ownerless or long undrawn. SavePng stands apart and encodes in memory
 * before it replaces the file.
 */
#include "engine/render/internal/SdlDrawer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {
// Draw reads the DrawVertex array as SDL_Vertex without converting it, which works only while size
// and offsets agree.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, pos) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 Channel(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}

// Half the size (rounded up); each pixel is the alpha-weighted mean of its 2×2 block, so the
// colour of transparent neighbours does not bleed into edges.
std::vector<uint8_t> Halve(const uint8_t* src, int w, int h, int& outW, int& outH) {
    outW = (w + 1) / 2;
    outH = (h + 1) / 2;
    std::vector<uint8_t> out(static_cast<size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            uint32_t r = 0, g = 0, b = 0, a = 0;
            // At an odd size the last row or column is read twice instead of going past the edge:
            // 5 columns give 3, the last from column 4 alone.
            for (int sy : {2 * y, std::min(2 * y + 1, h - 1)})
                for (int sx : {2 * x, std::min(2 * x + 1, w - 1)}) {
                    const uint8_t* p = src + (static_cast<size_t>(sy) * w + sx) * 4;
                    r += p[0] * p[3], g += p[1] * p[3], b += p[2] * p[3], a += p[3];
                }
            uint8_t* o = &out[(static_cast<size_t>(y) * outW + x) * 4];
            // One opaque pixel with red 200 among three clear ones gives r = 51000 and a = 255, so
            // red stays 200 while alpha falls to 64. A fully clear block becomes zero without
            // dividing.
            o[0] = static_cast<uint8_t>(a ? (r + a / 2) / a : 0);
            o[1] = static_cast<uint8_t>(a ? (g + a / 2) / a : 0);
            o[2] = static_cast<uint8_t>(a ? (b + a / 2) / a : 0);
            o[3] = static_cast<uint8_t>((a + 2) / 4);
        }
    return out;
}
}  // namespace

// SDL frees a renderer's textures together with the renderer, so the drawer has to go first.
SdlDrawer::~SdlDrawer() {
    for (auto& [id, u] : cache_) Destroy(u);
}

// Frees the SDL texture but leaves the cache entry, which Upload can fill again. The null pointer
// makes a second call harmless to the byte count.
void SdlDrawer::Destroy(Uploaded& u) {
    if (!u.texture) return;
    SDL_DestroyTexture(u.texture);
    u.texture = nullptr;
    uploadedBytes_ -= u.bytes;
    u.bytes = 0;
}

// Returns null when SDL cannot create the texture. The version test comes before pixels() is
// called, because the pixels are released after each upload and a cache hit needs none.
SDL_Texture* SdlDrawer::Upload(const std::shared_ptr<Texture>& tex) {
    Uploaded& u = cache_[tex->id()];
    u.lastDraw = draws_;
    if (u.texture && u.version == tex->version()) return u.texture;
    if (u.texture && (u.width != tex->width() || u.height != tex->height())) Destroy(u);
    const std::vector<uint8_t>* pixels = &tex->pixels();
    int w = tex->width(), h = tex->height();
    std::vector<uint8_t> reduced;
    // With uploadScale_ 0.5 the picture is halved once, since 0.5 is not above 0.505; the one
    // percent of slack keeps a scale just under 0.5 from costing a second halving. Textures that
    // are not reloadable keep their full size.
    for (float s = 1; tex->reloadable() && s > uploadScale_ * 1.01f && std::min(w, h) >= kMinScaledSide;
         s /= 2) {
        // From the second round on the source is reduced itself. Halve fills a separate vector, so
        // the old pixels are replaced only after they have been read.
        reduced = Halve(pixels->data(), w, h, w, h);
        pixels = &reduced;
    }
    if (u.texture) {
        int uw = 0, uh = 0;
        SDL_QueryTexture(u.texture, nullptr, nullptr, &uw, &uh);
        // u.width and u.height hold the unreduced size, so a different reduction shows only in the
        // SDL texture's own size.
        if (uw != w || uh != h) Destroy(u);
    }
    if (!u.texture) {
        // ABGR8888 is R, G, B, A in memory on little-endian machines: the bytes of Texture.
        u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!u.texture) {
            Log::Errorf("render: cannot create a {}x{} texture for '{}': {}", w, h, tex->name(),
                        SDL_GetError());
            // This ends the entry u refers to, so u must not be used afterwards. The next draw
            // with this texture tries again.
            cache_.erase(tex->id());
            return nullptr;
        }
        u.width = tex->width();
        u.height = tex->height();
        u.source = tex;
        u.bytes = static_cast<size_t>(w) * h * 4;
        uploadedBytes_ += u.bytes;
    }
    SDL_UpdateTexture(u.texture, nullptr, pixels->data(), w * 4);
    SDL_SetTextureScaleMode(
        u.texture, tex->filter() == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    u.version = tex->version();
    // The renderer has its own copy now.
    tex->ReleasePixels();
    return u.texture;
}

void SdlDrawer::Sweep() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The cache does not keep a Texture alive; an entry dropped only for lack of use is
        // uploaded again when next drawn.
        auto source = it->second.source.lock();
        if (!source || draws_ - it->second.lastDraw > kEvictAfterDraws) {
            Destroy(it->second);
            it = cache_.erase(it);
        } else {
            // Pixels made again since the upload for a one-off read go again.
            source->ReleasePixels();
            ++it;
        }
    }
}

void SdlDrawer::Draw(const DrawList& list, const PixelRect& frame) {
    Color c = list.clearColor();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending, a clear colour with partial alpha replaces the black beneath it instead of
    // mixing with it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    int targetW = 0, targetH = 0;
    SDL_GetRendererOutputSize(renderer_, &targetW, &targetH);
    const bool bars = !(frame == PixelRect{0, 0, targetW, targetH});
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Geometry and clip rectangles are relative to the viewport from here on.
        SDL_Rect viewport{frame.x, frame.y, frame.w, frame.h};
        SDL_RenderSetViewport(renderer_, &viewport);
    }
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    if (bars) {
        // SDL_RenderClear ignores the viewport and would paint over the bars, so the frame is
        // filled as a rectangle.
        SDL_Rect all{0, 0, frame.w, frame.h};
        SDL_RenderFillRect(renderer_, &all);
    } else {
        SDL_RenderClear(renderer_);
    }

    ++draws_;
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    int vertexCount = static_cast<int>(list.vertices().size());
    // SDL's software renderer draws a two-triangle rectangle as a blit, truncating its position
    // and its size each on their own, which leaves one-pixel seams between neighbouring quads
    // (9-sliced panels, tile maps). Corners rounded to whole pixels first make neighbours share
    // their edges.
    std::vector<SDL_Vertex> snapped;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        // The list is const, so the rounding works on a copy, made for the software renderer
        // alone.
        snapped.assign(vertices, vertices + vertexCount);
        for (SDL_Vertex& v : snapped) {
            v.position.x = std::round(v.position.x);
            v.position.y = std::round(v.position.y);
        }
        vertices = snapped.data();
    }
    bool clipped = false;
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.indexCount == 0) continue;
        SDL_Texture* tex = Upload(cmd.texture);
        if (!tex) continue;
        if (cmd.clipped) {
            if (cmd.clip.Empty()) continue;
            SDL_Rect r{cmd.clip.x, cmd.clip.y, cmd.clip.w, cmd.clip.h};
            SDL_RenderSetClipRect(renderer_, &r);
            clipped = true;
        } else if (clipped) {
            // The clip stays set in SDL between commands, so the first unclipped one has to lift
            // it.
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipped = false;
        }
        SDL_SetTextureBlendMode(tex, ToSdl(cmd.blend));
        if (SDL_RenderGeometry(renderer_, tex, vertices, vertexCount, list.indices().data() + cmd.firstIndex,
                               static_cast<int>(cmd.indexCount)) != 0) {
            static bool warned = false;
            if (!warned) Log::Errorf("render: SDL_RenderGeometry failed: {}", SDL_GetError());
            warned = true;
        }
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    // Textures nobody holds or draws any more are freed now and then, not every frame.
    if (++framesSinceSweep_ >= 120) {
        framesSinceSweep_ = 0;
        Sweep();
    }
}

namespace {
// An SDL stream that only appends to a string, for encoding in memory.
SDL_RWops* StringWriter(std::string& out) {
    // The stream keeps only the address of out, which must outlive it. Size and seek report -1, so
    // it suits encoders that write strictly forward.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}
}  // namespace

bool SavePng(SDL_Surface* surface, const std::string& path) {
    std::string png;
    SDL_RWops* rw = surface ? StringWriter(png) : nullptr;
    // The final 1 leaves closing the stream to SDL_image, and the close callback frees it.
    if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0) {
        Log::Errorf("screenshot: cannot write {}: {}", path, surface ? IMG_GetError() : "no picture");
        return false;
    }
    Files::ReplaceOptions options;
    std::string why;
    options.error = &why;
    // The file is touched only once the whole picture is encoded, so a failed encoding leaves an
    // earlier one as it was.
    if (Files::ReplaceAtomically(path, png, options)) return true;
    Log::Errorf("screenshot: cannot write {}: {}", path, why);
    return false;
}

}  // namespace eng
