#pragma once
// Draws a DrawList with an SDL_Renderer (window or software), uploading textures lazily and
// re-uploading those whose pixels changed. Shared by the window and off-screen backends.
//
// Memory: once a picture is uploaded its own pixels are let go when they can be made again
// (Texture::ReleasePixels), so a picture is held once, here. An upload not drawn for
// kEvictAfterDraws draws is freed too; drawing it again uploads it again.
//
// An upload scale below 1 uploads pictures from files halved (once or more) for small screens:
// texture coordinates are relative, so only the renderer's copy shrinks; the game, its sprites
// and its hit tests still see the whole picture. Glyph pages and generated shapes stay whole.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/internal/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class SdlDrawer {
public:
    explicit SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    static constexpr int kEvictAfterDraws = 600;
    // Pictures with a side shorter than this are uploaded whole whatever the scale.
    static constexpr int kMinScaledSide = 32;

    // 1 uploads whole pictures; 0.5 halves pictures from files, 0.25 halves them twice. Applies
    // to uploads from now on.
    void SetUploadScale(float scale) { uploadScale_ = scale < 0.25f ? 0.25f : scale > 1 ? 1 : scale; }
    float uploadScale() const { return uploadScale_; }

    // Draws into `frame` of the target (pixels); the rest of the target is the bars' black.
    void Draw(const DrawList& list, const PixelRect& frame);
    size_t uploadedTextures() const { return cache_.size(); }
    // Pixel bytes of the uploaded textures (4 a pixel), as the renderer holds them.
    size_t uploadedBytes() const { return uploadedBytes_; }

private:
    struct Uploaded {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        int width = 0, height = 0;  // of the Texture
        size_t bytes = 0;           // of the upload
        uint64_t lastDraw = 0;
    };
    SDL_Texture* Upload(const std::shared_ptr<Texture>& tex);
    void Sweep();
    void Destroy(Uploaded& u);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Uploaded> cache_;
    size_t uploadedBytes_ = 0;
    float uploadScale_ = 1;
    uint64_t draws_ = 0;
    int framesSinceSweep_ = 0;
};

// Encodes `surface` as PNG and writes it with Files::ReplaceAtomically; a failure is logged as
// "screenshot: cannot write <path>: <why>".
bool SavePng(SDL_Surface* surface, const std::string& path);

}  // namespace eng
