#pragma once
// The browser's place to draw: the draw list on a WebGL 2 canvas, one draw call per command
// (texture, clip and blend as the command says), and the canvas's mouse and touch events as the
// engine's pointers. Only in the browser build.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace eng::web {

class WebGlBackend final : public RenderBackend {
public:
    // `canvas` is a CSS selector of the page's canvas ("#game"). The drawing buffer keeps its
    // picture after a frame so ReadPixels and screenshots see the last frame.
    explicit WebGlBackend(const std::string& canvas);
    ~WebGlBackend() override;

    bool ok() const override { return context_ > 0 && program_ != 0; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Draw(const DrawList& list) override;
    bool PollEvents() override;
    bool ReadPixels(std::vector<uint8_t>& rgba) const override;
    bool SaveScreenshot(const std::string& path) const override;
    size_t uploadedTextureBytes() const override { return uploadedBytes_; }

    const std::string& canvas() const { return canvas_; }
    // Engine pointer ids of the page's touch ids (-1: unknown and not to be made).
    int PointerFor(long touchId, bool allocate);
    void ForgetPointer(long touchId);

private:
    struct Uploaded {
        unsigned name = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
    };
    void Listen(bool on);
    unsigned TextureFor(const Texture& texture);
    void ForgetTexture(uint64_t id);

    std::string canvas_;
    intptr_t context_ = 0;
    int width_ = 0, height_ = 0;
    unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, vertexArray_ = 0;
    int screenUniform_ = -1, samplerUniform_ = -1;
    std::unordered_map<uint64_t, Uploaded> textures_;
    // Textures drawn in the last frame: a texture not drawn for a while is freed (its Texture may
    // be gone; ids are never reused, so a stale entry is only memory).
    std::unordered_map<uint64_t, uint64_t> lastUsed_;
    std::unordered_map<long, int> fingers_;
    uint64_t frame_ = 0;
    size_t uploadedBytes_ = 0;
};

}  // namespace eng::web
