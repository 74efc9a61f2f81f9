#pragma once
// Draws a DrawList with an SDL_Renderer (window or software), uploading textures lazily and
// re-uploading those whose pixels changed. Shared by the window and off-screen backends.
//
// Memory: once a picture is uploaded its own pixels are let go when they can be made again
// (Texture::ReleasePixels), so a picture is held once, here. An upload not drawn for
// kEvictAfterDraws draws is freed too; drawing it again uploads it again.
#include <memory>
#include <unordered_map>

#include "engine/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlDrawer {
public:
    explicit SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    static constexpr int kEvictAfterDraws = 600;

    void Draw(const DrawList& list);
    size_t uploadedTextures() const { return cache_.size(); }
    // Pixel bytes of the uploaded textures (4 a pixel), as the renderer holds them.
    size_t uploadedBytes() const { return uploadedBytes_; }

private:
    struct Uploaded {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        int width = 0, height = 0;
        uint64_t lastDraw = 0;
    };
    SDL_Texture* Upload(const std::shared_ptr<Texture>& tex);
    void Sweep();
    void Destroy(Uploaded& u);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Uploaded> cache_;
    size_t uploadedBytes_ = 0;
    uint64_t draws_ = 0;
    int framesSinceSweep_ = 0;
};

}  // namespace eng
