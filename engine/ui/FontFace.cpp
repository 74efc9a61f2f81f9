/*
 * Measures and draws the characters of one opened font, each once, and remembers the results.
 * Advance only asks for metrics, so text can be measured without filling the atlas; GetGlyph also
 * rasterises, crops the bitmap to its visible pixels and stores it in the shared atlas. Both keep
 * their results under the requested character, even when '?' stands in for it.
 */
#include "engine/ui/FontFace.h"

#include <algorithm>
#include <vector>

namespace eng {

FontFace::FontFace(TTF_Font* font, int pixelSize, GlyphAtlas& atlas)
    : font_(font), pixelSize_(pixelSize), atlas_(atlas) {
    ascent_ = TTF_FontAscent(font_);
    descent_ = TTF_FontDescent(font_);
    // The descent is negative, so subtracting it adds: ascent 15 and descent -4 need 19 pixels,
    // even if the font's line skip says 18.
    lineHeight_ = std::max(TTF_FontLineSkip(font_), ascent_ - descent_);
}

FontFace::~FontFace() {
    TTF_CloseFont(font_);
}

bool FontFace::Has(char32_t ch) const {
    return TTF_GlyphIsProvided32(font_, ch) != 0;
}

int FontFace::Kerning(char32_t previous, char32_t ch) const {
    // Zero stands for no previous character, so there is no pair to kern.
    if (!previous) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, ch);
}

int FontFace::Advance(char32_t ch) {
    auto it = advances_.find(ch);
    if (it != advances_.end()) return it->second;
    char32_t measured = Has(ch) || ch == ' ' ? ch : U'?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, measured, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    advances_.emplace(ch, advance);
    return advance;
}

const Glyph& FontFace::GetGlyph(char32_t ch) {
    auto it = glyphs_.find(ch);
    if (it != glyphs_.end()) return it->second;
    char32_t drawn = ch;
    if (!Has(ch) && ch != ' ' && ch != 0x3000) drawn = Has('?') ? U'?' : 0;
    Glyph g = drawn ? Rasterise(drawn) : Glyph{};
    // References into an unordered_map survive later insertions, so the returned glyph stays valid
    // while others are added.
    return glyphs_.emplace(ch, g).first->second;
}

Glyph FontFace::Rasterise(char32_t ch) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = advance;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return g;
    SDL_LockSurface(argb);
    const auto* base = static_cast<const uint8_t*>(argb->pixels);
    auto alphaAt = [&](int x, int y) {
        uint32_t px = *reinterpret_cast<const uint32_t*>(base + y * argb->pitch + x * 4);
        return static_cast<uint8_t>(px >> 24);
    };
    // Starts as an inside-out box; if no pixel has alpha, x1 stays -1 and the glyph keeps its
    // advance but gets no slot.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        // Both edges are inclusive: columns 2 to 9 make a width of 8.
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<uint8_t> cov(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) cov[static_cast<size_t>(y) * w + x] = alphaAt(x0 + x, y0 + y);
        g.slot = atlas_.Add(cov.data(), w, h, w);
        // The renderer shifts the pen right when the glyph reaches left of its origin.
        g.offsetX = x0 - std::max(0, -minx);
        // Puts back the empty rows cropped off the top.
        g.offsetY = y0;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return g;
}

}  // namespace eng
