#pragma once
// Pages of rasterised glyphs for one font face: textures of white pixels whose alpha is the
// coverage, so a vertex colour tints them. Glyphs are packed on shelves; a full page opens a new
// one. Adding a glyph bumps its page's texture version, so backends re-upload it lazily.
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Texture;

class GlyphAtlas {
public:
    // 1 MB a page: the game's few sizes of a few hundred glyphs fill one or two, and a
    // glyph of the largest size (256 px) still fits.
    static constexpr int kPageSize = 512;

    struct Slot {
        int page = -1;
        int x = 0, y = 0, w = 0, h = 0;  // pixels inside the page, y down
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Copies an 8-bit coverage bitmap (row-major, `pitch` bytes a row) into a free place.
    // A bitmap larger than a page gets an empty slot (page -1).
    Slot Add(const uint8_t* coverage, int w, int h, int pitch);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::shared_ptr<Texture>& PageTexture(int page) const {
        return pages_[static_cast<size_t>(page)].texture;
    }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };
    static bool Place(Page& p, int w, int h, int& x, int& y);

    std::vector<Page> pages_;
};

}  // namespace eng
