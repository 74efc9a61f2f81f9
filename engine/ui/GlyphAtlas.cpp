/*
 * Packs coverage bitmaps into fixed-size textures, left to right on shelves stacked downwards. Add
 * pads the bitmap, asks Place for room on the newest page, opens a new page if there is none, and
 * uploads the pixels as white with coverage as alpha.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace eng {

namespace {
constexpr int kPad = 1;  // empty pixels around each glyph so filtering never bleeds in a neighbour
}

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

// With the cursor at 500, a width of 18 passes 512, so a shelf at 40 that is 20 high is closed and
// the next begins at 60.
bool GlyphAtlas::Place(Page& p, int w, int h, int& x, int& y) {
    if (p.cursorX + w > kPageSize) {  // next shelf
        p.shelfY += p.shelfH;
        p.shelfH = 0;
        p.cursorX = 0;
    }
    if (p.shelfY + h > kPageSize) return false;
    x = p.cursorX;
    y = p.shelfY;
    p.cursorX += w;
    p.shelfH = std::max(p.shelfH, h);
    return true;
}

GlyphAtlas::Slot GlyphAtlas::Add(const uint8_t* coverage, int w, int h, int pitch) {
    Slot slot;
    int pw = w + 2 * kPad, ph = h + 2 * kPad;
    // With padding on both sides, 510 by 510 is the largest bitmap that fits.
    if (w <= 0 || h <= 0 || pw > kPageSize || ph > kPageSize) return slot;
    int x = 0, y = 0;
    if (pages_.empty() || !Place(pages_.back(), pw, ph, x, y)) {
        // White with no coverage, so filtered edges fade to white rather than to black.
        std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 255);
        for (size_t i = 3; i < clear.size(); i += 4) clear[i] = 0;
        Page page;
        page.texture = Texture::Create(kPageSize, kPageSize, clear.data(), "glyphs");
        pages_.push_back(std::move(page));
        // Cannot fail: the size was checked above and the page is empty.
        Place(pages_.back(), pw, ph, x, y);
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            rgba[(static_cast<size_t>(row) * w + col) * 4 + 3] = coverage[row * pitch + col];
    pages_.back().texture->SetRegion(x + kPad, y + kPad, w, h, rgba.data());
    slot.page = static_cast<int>(pages_.size()) - 1;
    slot.x = x + kPad;
    slot.y = y + kPad;
    slot.w = w;
    slot.h = h;
    return slot;
}

}  // namespace eng
