/*
 * Holds RGBA8 pixels that can be dropped from memory and made again from a stored source. The
 * loaders mostly record a size and a PixelSource; pixels() runs that source on first use, and
 * ReleasePixels lets the result go. Writers call OwnPixels first, which loads the picture and cuts
 * it off from its source, then raise version_. Allocate, Free and pixels() are where the pixel
 * buffer changes length, and they keep the global byte count in step.
 */
#include "engine/render/Texture.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/ImageDecode.h"
#else
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Pending.h"

namespace eng {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
// Sum of the pixel buffers of all live textures; code that fills or empties pixels_ must adjust
// it.
std::atomic<size_t> g_residentBytes{0};
std::atomic<uint64_t> g_decodedBytes{0};
// Pictures waiting for their files (main thread only, as textures are).
std::vector<std::weak_ptr<Texture>> g_pending;

#ifdef __EMSCRIPTEN__
using web::DecodeFile;
using web::DecodeMemory;
#else
// Tightly packed RGBA8 rows of any SDL surface (freed here).
bool Pack(SDL_Surface* loaded, const std::string& name, int& w, int& h, std::vector<uint8_t>& out) {
    // An RGBA PNG usually decodes to these bytes already: no converted copy then.
    SDL_Surface* rgba = loaded;
    // On little-endian machines this format lies in memory as the bytes R, G, B, A, the order the
    // class indexes by.
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        // Freed before the null check, so the failure path has nothing left to release.
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        Log::Errorf("texture {}: cannot convert pixels: {}", name, SDL_GetError());
        return false;
    }
    w = rgba->w;
    h = rgba->h;
    out.resize(static_cast<size_t>(w) * h * 4);
    g_decodedBytes += out.size();
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad rows: pitch can be larger than w * 4, while the output
    // has no gaps.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool DecodeFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& out) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Errorf("texture {}: cannot load: {}", path, IMG_GetError());
        return false;
    }
    return Pack(s, path, w, h, out);
}

bool DecodeMemory(const std::vector<uint8_t>& bytes, const std::string& name, int& w, int& h,
                  std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw, also on failure. The stream reads the caller's bytes in
    // place, so they must stay put until the load ends.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Errorf("texture {}: cannot decode: {}", name, IMG_GetError());
        return false;
    }
    return Pack(s, name, w, h, out);
}

#endif

// Width and height from a PNG's signature and IHDR chunk (the first 24 bytes).
bool PngSize(const uint8_t* head, size_t n, int& w, int& h) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first so that no later read passes the bytes actually received.
    if (n < 24 || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // Big-endian: the bytes 0, 0, 1, 0 give 256.
    auto be = [&](int at) {
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
               head[at + 3];
    };
    uint32_t bw = be(16), bh = be(20);
    // Zero or oversized values make LoadFile decode the whole file instead of going by its header.
    // The limit also keeps both casts to int in range.
    if (bw == 0 || bh == 0 || bw > 16384 || bh > 16384) return false;
    w = static_cast<int>(bw);
    h = static_cast<int>(bh);
    return true;
}

// Decoding again must give the size measured at load; a file changed since is refused.
bool SameSize(const std::string& name, int w, int h, int expectW, int expectH) {
    if (w == expectW && h == expectH) return true;
    Log::Errorf("texture {}: now {}x{}, was {}x{} when loaded; left transparent", name, w, h, expectW,
                expectH);
    return false;
}

// The path and size are captured by value, so the source can run long after this call, and more
// than once.
Texture::PixelSource FileSource(const std::string& path, int expectW, int expectH) {
    return [path, expectW, expectH](std::vector<uint8_t>& rgba) {
        int w = 0, h = 0;
        return DecodeFile(path, w, h, rgba) && SameSize(path, w, h, expectW, expectH);
    };
}
}  // namespace

// Sizes are raised to at least 1, so a filled buffer is never empty and resident() can rely on
// pixels_.empty().
Texture::Texture(int width, int height, std::string name)
    : id_(g_nextTextureId++),
      name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)) {}

Texture::~Texture() {
    Free();
}

// Does nothing when pixels are present, so a caller that wants a blank picture must call Free
// first, as Resize does.
void Texture::Allocate() const {
    if (resident()) return;
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    g_residentBytes += pixels_.size();
}

// Without pixels in memory this subtracts 0. The swap returns the memory, where clear() would keep
// the capacity.
void Texture::Free() const {
    g_residentBytes -= pixels_.size();
    std::vector<uint8_t>().swap(pixels_);
}

size_t Texture::ResidentBytes() {
    return g_residentBytes.load();
}

uint64_t Texture::DecodedBytes() {
    return g_decodedBytes.load();
}

// Sets no source, so ReleasePixels refuses unless the caller adds one afterwards, as LoadFile and
// LoadMemory do.
std::shared_ptr<Texture> Texture::Create(int width, int height, const uint8_t* rgba, std::string name) {
    std::shared_ptr<Texture> t(new Texture(width, height, std::move(name)));
    t->Allocate();
    // With a size below 1 the buffer was raised to a larger size than the caller's data, so
    // nothing is copied and it stays transparent.
    if (rgba && width > 0 && height > 0) std::memcpy(t->pixels_.data(), rgba, t->pixels_.size());
    return t;
}

std::shared_ptr<Texture> Texture::FromSource(int width, int height, PixelSource source, std::string name) {
    std::shared_ptr<Texture> t(new Texture(width, height, std::move(name)));
    t->source_ = std::move(source);
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    uint8_t head[24] = {};
    size_t got = 0;
    // A missing or short file leaves got below 24; PngSize then fails and DecodeFile settles the
    // result.
    if (std::ifstream in(path, std::ios::binary); in) {
        in.read(reinterpret_cast<char*>(head), sizeof head);
        got = static_cast<size_t>(in.gcount());
    }
    int w = 0, h = 0;
    // A readable header is enough for a non-null result. Damage further on shows up when pixels()
    // decodes the file, and the texture then turns transparent.
    if (PngSize(head, got, w, h)) return FromSource(w, h, FileSource(path, w, h), path);
    // Not a PNG we can measure: decode now to learn the size.
    std::vector<uint8_t> px;
    if (!DecodeFile(path, w, h, px)) return nullptr;
    auto t = Create(w, h, px.data(), path);
    t->source_ = FileSource(path, w, h);
    return t;
}

std::shared_ptr<Texture> Texture::LoadPending(const std::string& path, int width, int height) {
    // The size is raised here just as the constructor does, so SameSize compares with the
    // texture's real size.
    auto t = FromSource(width, height, FileSource(path, std::max(1, width), std::max(1, height)), path);
    t->pending_ = true;
    // The list holds weak pointers, so waiting for a file doesn't keep an otherwise unused texture
    // alive.
    g_pending.push_back(t);
    return t;
}

int Texture::FilesArrived() {
    return TakeArrived(g_pending, [](const Texture& t) { return t.name_; }, [](Texture& t) {
        // The transparent stand-in goes; the next use decodes the file.
        t.pending_ = false;
        // pixels() checks resident() before the source, so without this it would go on returning
        // the blank picture.
        t.Free();
        ++t.version_;
        return true;
    });
}

std::shared_ptr<Texture> Texture::LoadMemory(const void* data, size_t size, std::string name) {
    // Copies the compressed bytes once and shares them with the source below, so the caller may
    // free its buffer on return.
    auto bytes = std::make_shared<const std::vector<uint8_t>>(static_cast<const uint8_t*>(data),
                                                              static_cast<const uint8_t*>(data) + size);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!DecodeMemory(*bytes, name, w, h, px)) return nullptr;
    auto t = Create(w, h, px.data(), name);
    t->source_ = [bytes, name, w, h](std::vector<uint8_t>& rgba) {
        int dw = 0, dh = 0;
        return DecodeMemory(*bytes, name, dw, dh, rgba) && SameSize(name, dw, dh, w, h);
    };
    return t;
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

// The result refers to the texture's own buffer: ReleasePixels, Resize or destruction takes the
// contents away, so don't hold it across them.
const std::vector<uint8_t>& Texture::pixels() const {
    if (resident()) return pixels_;
    if (pending_) {
        Allocate();  // transparent until the file arrives; let go and made again then
        return pixels_;
    }
    std::vector<uint8_t> made;
    // The length must match because GetPixel and SetPixels index by width_ and height_; a wrong
    // length counts as a failed source.
    if (source_ && source_(made) && made.size() == static_cast<size_t>(width_) * height_ * 4) {
        g_residentBytes += made.size();
        pixels_.swap(made);
    } else {
        // Transparent from now on; the source is not asked again.
        Allocate();
        // Otherwise ReleasePixels could free the blank picture and the failing source would run
        // again.
        keep_ = true;
    }
    return pixels_;
}

// A pending picture has a source too, so its blank pixels may be freed; pixels() allocates them
// anew.
bool Texture::ReleasePixels() const {
    if (keep_ || !source_ || !resident()) return false;
    Free();
    return true;
}

// Loading comes first: with the source already gone, a picture not in memory would come out blank.
void Texture::OwnPixels() {
    pixels();
    source_ = nullptr;
}

uint32_t Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
    // Packed as 0xRRGGBBAA, so opaque red is 0xff0000ff and GetAlpha takes the low byte.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

float Texture::GetAlpha(int x, int y) const {
    return static_cast<float>(GetPixel(x, y) & 0xff) / 255.0f;
}

void Texture::SetPixels(const uint8_t* rgba) {
    if (!rgba) return;
    OwnPixels();
    std::memcpy(pixels_.data(), rgba, pixels_.size());
    ++version_;
}

void Texture::SetRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!rgba) return;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    // With x = -2 and w = 5, x0 is 0 and x1 is 3: three pixels are copied, starting at source
    // column x0 - x = 2.
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x1 <= x0 || y1 <= y0) return;
    // Comes after the clip test, so an empty region neither decodes the picture nor changes its
    // version. The pixels outside the region must be loaded before writing.
    OwnPixels();
    for (int row = y0; row < y1; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + x0) * 4],
                    rgba + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4,
                    static_cast<size_t>(x1 - x0) * 4);
    ++version_;
}

void Texture::Resize(int width, int height) {
    // Must precede Allocate, which would otherwise return early and leave a buffer of the old
    // size.
    Free();
    source_ = nullptr;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Allocate();
    ++version_;
}

const std::shared_ptr<Texture>& Texture::Grayscale() const {
    // SetFilter raises version_ as pixel edits do, so either leads to a new grey texture with its
    // own id.
    if (gray_ && grayVersion_ == version_) return gray_;
    // The copy points back weakly: the picture owns its grey copy, not the other way round.
    std::weak_ptr<const Texture> weak = weak_from_this();
    gray_ = FromSource(
        width_, height_,
        [weak](std::vector<uint8_t>& out) {
            // If the grey copy outlives its picture, the source fails and pixels() makes the copy
            // transparent.
            auto src = weak.lock();
            if (!src) return false;
            // Remembered so that pixels loaded just for this conversion can be let go afterwards.
            const bool wasResident = src->resident();
            const std::vector<uint8_t>& px = src->pixels();
            out.resize(px.size());
            // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 +
            // 500) / 1000 = 76.
            for (size_t i = 0; i < px.size(); i += 4) {
                // Rec. 601 luma: what a player reads as "the same picture, without colour".
                int l = (px[i] * 299 + px[i + 1] * 587 + px[i + 2] * 114 + 500) / 1000;
                out[i] = out[i + 1] = out[i + 2] = static_cast<uint8_t>(l);
                out[i + 3] = px[i + 3];
            }
            if (!wasResident) src->ReleasePixels();
            return true;
        },
        name_ + "#gray");
    gray_->filter_ = filter_;
    gray_->wrap_ = wrap_;
    grayVersion_ = version_;
    return gray_;
}

}  // namespace eng
