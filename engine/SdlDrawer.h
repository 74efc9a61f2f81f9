#pragma once
// Draws a DrawList with an SDL_Renderer (window or software), uploading textures lazily and
// re-uploading those whose pixels changed. Shared by the window and off-screen backends.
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

    void Draw(const DrawList& list);
    size_t uploadedTextures() const { return cache_.size(); }

private:
    struct Uploaded {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        int width = 0, height = 0;
    };
    SDL_Texture* Upload(const std::shared_ptr<Texture>& tex);
    void DropDeadTextures();

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Uploaded> cache_;
    int framesSinceSweep_ = 0;
};

}  // namespace eng
