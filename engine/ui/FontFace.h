#pragma once
// One font at one pixel size and style, with its glyphs rasterised on first use into the font's
// atlas (shared by all its sizes, so a new size costs glyphs, not a page).
// Units are pixels of the atlas, y down from the top of the line.
#ifdef __EMSCRIPTEN__
// The browser build draws glyphs with the page's fonts; its TTF_Font is the face's canvas font
// (engine/web/WebFont.cpp).
struct TTF_Font;
#else
#include <SDL_ttf.h>
#endif

#include <unordered_map>

#include "engine/ui/GlyphAtlas.h"

namespace eng {

struct Glyph {
    GlyphAtlas::Slot slot;  // page -1 for a glyph with no pixels (space)
    int offsetX = 0;        // left of the bitmap relative to the pen
    int offsetY = 0;        // top of the bitmap relative to the line top
    int advance = 0;
};

class FontFace {
public:
    // Takes ownership of `font`; glyphs go into `atlas`, which outlives the face.
    FontFace(TTF_Font* font, int pixelSize, GlyphAtlas& atlas);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int pixelSize() const { return pixelSize_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative: below the baseline
    int lineHeight() const { return lineHeight_; }

    // Characters the font does not have are drawn as '?' (or nothing when that is missing too).
    const Glyph& GetGlyph(char32_t ch);
    // Pen advance in pixels, without rasterising.
    int Advance(char32_t ch);
    int Kerning(char32_t previous, char32_t ch) const;
    bool Has(char32_t ch) const;
    GlyphAtlas& atlas() { return atlas_; }

private:
    Glyph Rasterise(char32_t ch);

    TTF_Font* font_;
    int pixelSize_;
    int ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    GlyphAtlas& atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, int> advances_;
};

}  // namespace eng
