#pragma once
// RGBA8 pixel textures. A picture loaded from a file keeps only its size until someone needs its
// pixels: a backend uploads it lazily the first time it is drawn (and again whenever `version()`
// changes), decoding the file then, and lets the pixels go again once they are on the renderer's
// side. Readers that come back often (alpha hit tests) ask to keep them with KeepPixels().
// Textures made from pixels in memory (generated shapes, glyph pages) always keep theirs.
//
// Always owned by std::shared_ptr (made by the Create/Load functions). The draw list keeps the
// textures of a frame alive until the frame has been drawn. Main thread only.
#include <cstdint>
#include <functional>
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
    // Fills `rgba` with width*height*4 bytes of the texture's size; false when it cannot.
    using PixelSource = std::function<bool(std::vector<uint8_t>& rgba)>;

    // `rgba` is width*height*4 bytes, rows top to bottom, straight (not premultiplied) alpha.
    // Null `rgba` gives a transparent texture. Sizes below 1 are raised to 1.
    static std::shared_ptr<Texture> Create(int width, int height, const uint8_t* rgba = nullptr,
                                           std::string name = {});
    // PNG (or any format SDL2_image reads). Null when the file is missing or unreadable (logged).
    // A PNG is only measured here; its pixels are decoded when first needed.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    // PNG bytes in memory (kept, compressed, to decode again). Null when they cannot be decoded.
    static std::shared_ptr<Texture> LoadMemory(const void* data, size_t size, std::string name = {});
    // A picture whose file has not arrived yet (the browser build's later package), of the size
    // its manifest gives: transparent until FilesArrived() finds the file, then decoded as usual.
    static std::shared_ptr<Texture> LoadPending(const std::string& path, int width, int height);
    // Pending pictures whose files are there now decode on their next use (a backend re-uploads
    // them: their version changes). Returns how many arrived.
    static int FilesArrived();
    // A texture whose pixels `source` makes on demand, as often as they are needed.
    static std::shared_ptr<Texture> FromSource(int width, int height, PixelSource source,
                                               std::string name = {});
    // The shared 1x1 opaque white texture: untextured geometry uses it.
    static const std::shared_ptr<Texture>& White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint64_t id() const { return id_; }  // unique for the process, never reused
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Bumped by every change of the pixels; backends re-upload when it differs from theirs.
    uint32_t version() const { return version_; }

    // The pixels, made (decoded) first when they are not in memory.
    const std::vector<uint8_t>& pixels() const;
    // RGBA8 of one pixel (x right, y down); transparent black outside.
    uint32_t GetPixel(int x, int y) const;
    float GetAlpha(int x, int y) const;
    // Replaces all pixels (`rgba` is width*height*4 bytes). Same size only. From then on the
    // texture keeps its pixels: they no longer match its file.
    void SetPixels(const uint8_t* rgba);
    // Writes a sub-rectangle (`rgba` is w*h*4 bytes); clipped to the texture. Keeps the pixels.
    void SetRegion(int x, int y, int w, int h, const uint8_t* rgba);
    // Resizes and clears to transparent. Keeps the pixels.
    void Resize(int width, int height);

    // Waiting for its file (LoadPending): drawn transparent meanwhile.
    bool pending() const { return pending_; }
    // Are the pixels in memory now?
    bool resident() const { return !pixels_.empty(); }
    // Can the pixels be let go and made again (a file or a source behind them)?
    bool reloadable() const { return static_cast<bool>(source_); }
    // Keep the pixels in memory from now on (readers that come back often: hit tests).
    void KeepPixels() const { keep_ = true; }
    // Lets the pixels go when they can be made again and nobody asked to keep them. Backends call
    // this once they hold their own copy. True when memory was freed.
    bool ReleasePixels() const;
    // Bytes of pixels all textures hold in memory now (not the renderers' copies).
    static size_t ResidentBytes();
    // Bytes of pictures decoded since the process started (the frame loop hands the decoders'
    // freed buffers back to the system after a frame that decoded some).
    static uint64_t DecodedBytes();

    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter f) {
        filter_ = f;
        ++version_;
    }
    TextureWrap wrap() const { return wrap_; }
    void SetWrap(TextureWrap w) { wrap_ = w; }

    // Desaturated copy (luma, alpha kept), made once on first request and kept with the texture.
    // Its pixels are made from this texture's when a backend first needs them.
    const std::shared_ptr<Texture>& Grayscale() const;

private:
    Texture(int width, int height, std::string name);
    void Allocate() const;
    void Free() const;
    void OwnPixels();

    uint64_t id_;
    std::string name_;
    int width_, height_;
    uint32_t version_ = 1;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    mutable std::vector<uint8_t> pixels_;
    PixelSource source_;
    mutable bool keep_ = false;
    bool pending_ = false;
    mutable std::shared_ptr<Texture> gray_;
    mutable uint32_t grayVersion_ = 0;
};

}  // namespace eng
