#pragma once
// RGBA8 pixel textures. The pixels stay in memory (they are the source of truth: hit tests, the
// grey copy and every backend read them); a backend uploads a texture lazily the first time it is
// drawn and again whenever `version()` changes.
//
// Always owned by std::shared_ptr (made by the Create/Load functions). The draw list keeps the
// textures of a frame alive until the frame has been drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class TextureFilter { Linear, Point };
// Sampling outside 0..1. Backends only clamp; `Repeat` is honoured by the draw procedures that
// split geometry at texture edges (scrolling materials).
enum class TextureWrap { Clamp, Repeat };

class Texture : public std::enable_shared_from_this<Texture> {
public:
    // `rgba` is width*height*4 bytes, rows top to bottom, straight (not premultiplied) alpha.
    // Null `rgba` gives a transparent texture. Sizes below 1 are raised to 1.
    static std::shared_ptr<Texture> Create(int width, int height, const uint8_t* rgba = nullptr,
                                           std::string name = {});
    // PNG (or any format SDL2_image reads). Null when the file is missing or unreadable (logged).
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    // PNG bytes in memory. Null when they cannot be decoded (logged).
    static std::shared_ptr<Texture> LoadMemory(const void* data, size_t size, std::string name = {});
    // The shared 1x1 opaque white texture: untextured geometry uses it.
    static const std::shared_ptr<Texture>& White();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint64_t id() const { return id_; }  // unique for the process, never reused
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Bumped by every change of the pixels; backends re-upload when it differs from theirs.
    uint32_t version() const { return version_; }

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // RGBA8 of one pixel (x right, y down); transparent black outside.
    uint32_t GetPixel(int x, int y) const;
    float GetAlpha(int x, int y) const;
    // Replaces all pixels (`rgba` is width*height*4 bytes). Same size only.
    void SetPixels(const uint8_t* rgba);
    // Writes a sub-rectangle (`rgba` is w*h*4 bytes); clipped to the texture.
    void SetRegion(int x, int y, int w, int h, const uint8_t* rgba);
    // Resizes and clears to transparent.
    void Resize(int width, int height);

    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter f) {
        filter_ = f;
        ++version_;
    }
    TextureWrap wrap() const { return wrap_; }
    void SetWrap(TextureWrap w) { wrap_ = w; }

    // Desaturated copy (luma, alpha kept), made once on first request and kept with the texture.
    const std::shared_ptr<Texture>& Grayscale() const;

private:
    Texture(int width, int height, std::string name);

    uint64_t id_;
    std::string name_;
    int width_, height_;
    uint32_t version_ = 1;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    std::vector<uint8_t> pixels_;
    mutable std::shared_ptr<Texture> gray_;
    mutable uint32_t grayVersion_ = 0;
};

}  // namespace eng
