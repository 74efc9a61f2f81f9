// Fonts in the browser build: glyphs are drawn by the browser's own fonts on a 2D canvas and
// copied into the font's glyph atlas, so the page ships no font file. The family is the game's
// default (WenQuanYi Micro Hei, when the system has it) with the browser's CJK and sans-serif
// fallbacks behind it, so English and Chinese texts both find their glyphs.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RichText.h"

// The canvas font of one face: what `ctx.font` is set to.
struct TTF_Font {
    std::string css;
};

// Line metrics of a canvas font: ascent and descent (positive) in pixels.
EM_JS(void, tw_font_metrics, (const char* css, int* ascent, int* descent), {
    const c = globalThis.tarnwickGlyphCanvas ||
              (globalThis.tarnwickGlyphCanvas = new OffscreenCanvas(8, 8).getContext("2d", {willReadFrequently: true}));
    c.font = UTF8ToString(css);
    const m = c.measureText("Hg\u6C34");
    HEAP32[ascent >> 2] = Math.ceil(m.fontBoundingBoxAscent);
    HEAP32[descent >> 2] = Math.ceil(m.fontBoundingBoxDescent);
});

// Advance of a string (one or two characters) in pixels.
EM_JS(double, tw_font_advance, (const char* css, const char* text), {
    const c = globalThis.tarnwickGlyphCanvas ||
              (globalThis.tarnwickGlyphCanvas = new OffscreenCanvas(8, 8).getContext("2d", {willReadFrequently: true}));
    c.font = UTF8ToString(css);
    return c.measureText(UTF8ToString(text)).width;
});

// Draws one character white at (pad, pad + ascent) on a w×h canvas and writes its alpha, one
// byte a pixel, to `out`.
EM_JS(void, tw_font_raster, (const char* css, const char* text, int w, int h, int pad, int ascent, uint8_t* out), {
    const c = globalThis.tarnwickGlyphCanvas ||
              (globalThis.tarnwickGlyphCanvas = new OffscreenCanvas(8, 8).getContext("2d", {willReadFrequently: true}));
    if (c.canvas.width < w || c.canvas.height < h) {
        c.canvas.width = Math.max(c.canvas.width, w);
        c.canvas.height = Math.max(c.canvas.height, h);
    }
    c.clearRect(0, 0, c.canvas.width, c.canvas.height);
    c.font = UTF8ToString(css);
    c.fillStyle = "#fff";
    c.textBaseline = "alphabetic";
    c.fillText(UTF8ToString(text), pad, pad + ascent);
    const px = c.getImageData(0, 0, w, h).data;
    for (let i = 0, n = w * h; i < n; ++i) HEAPU8[out + i] = px[i * 4 + 3];
});

namespace eng {
namespace {

std::string Utf8(char32_t ch) {
    std::string s;
    AppendUtf8(s, ch);
    return s;
}

std::string CssFont(int pixelSize, bool bold, bool italic) {
    std::string css;
    if (italic) css += "italic ";
    if (bold) css += "bold ";
    css += std::to_string(pixelSize) + "px \"" + std::string(Font::kDefaultFamily) +
           "\", \"Noto Sans CJK SC\", \"Droid Sans Fallback\", sans-serif";
    return css;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    // The browser draws with its own fonts: a font file only names the face that asked.
    return std::shared_ptr<Font>(new Font(path, faceIndex));
}

bool Font::FindSystemFont(std::string_view /*family*/, std::string& /*path*/, int& /*faceIndex*/) {
    return false;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = Load(kDefaultFamily, 0);
    return font;
}

Font::~Font() = default;

FontFace* Font::Face(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_tuple(pixelSize, bold, italic);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    auto face = std::make_unique<FontFace>(new TTF_Font{CssFont(pixelSize, bold, italic)}, pixelSize, atlas_);
    FontFace* raw = face.get();
    faces_.emplace(key, std::move(face));
    return raw;
}

FontFace::FontFace(TTF_Font* font, int pixelSize, GlyphAtlas& atlas)
    : font_(font), pixelSize_(pixelSize), atlas_(atlas) {
    tw_font_metrics(font_->css.c_str(), &ascent_, &descent_);
    descent_ = -descent_;
    lineHeight_ = ascent_ - descent_;
}

FontFace::~FontFace() {
    delete font_;
}

// The browser falls back through its fonts for any character; only control characters have no
// glyph.
bool FontFace::Has(char32_t ch) const {
    return ch >= 0x20 && ch != 0x7F && ch <= 0x10FFFF;
}

int FontFace::Kerning(char32_t previous, char32_t ch) const {
    if (!previous) return 0;
    const double pair = tw_font_advance(font_->css.c_str(), (Utf8(previous) + Utf8(ch)).c_str());
    const double a = tw_font_advance(font_->css.c_str(), Utf8(previous).c_str());
    const double b = tw_font_advance(font_->css.c_str(), Utf8(ch).c_str());
    return static_cast<int>(std::lround(pair - a - b));
}

int FontFace::Advance(char32_t ch) {
    auto it = advances_.find(ch);
    if (it != advances_.end()) return it->second;
    const char32_t measured = Has(ch) || ch == ' ' ? ch : U'?';
    const int advance = static_cast<int>(std::lround(tw_font_advance(font_->css.c_str(), Utf8(measured).c_str())));
    advances_.emplace(ch, advance);
    return advance;
}

const Glyph& FontFace::GetGlyph(char32_t ch) {
    auto it = glyphs_.find(ch);
    if (it != glyphs_.end()) return it->second;
    char32_t drawn = ch;
    if (!Has(ch) && ch != ' ' && ch != 0x3000) drawn = U'?';
    Glyph g = Rasterise(drawn);
    return glyphs_.emplace(ch, g).first->second;
}

Glyph FontFace::Rasterise(char32_t ch) {
    Glyph g;
    g.advance = Advance(ch);
    if (ch == ' ' || ch == 0x3000) return g;
    // Room for glyphs that reach outside their advance (italics, accents).
    const int pad = pixelSize_ / 4 + 2;
    const int w = g.advance + pixelSize_ / 2 + 2 * pad;
    const int h = lineHeight_ + 2 * pad;
    std::vector<uint8_t> cov(static_cast<size_t>(w) * h);
    tw_font_raster(font_->css.c_str(), Utf8(ch).c_str(), w, h, pad, ascent_, cov.data());
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (cov[static_cast<size_t>(y) * w + x]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return g;
    const int gw = x1 - x0 + 1, gh = y1 - y0 + 1;
    g.slot = atlas_.Add(cov.data() + static_cast<size_t>(y0) * w + x0, gw, gh, w);
    g.offsetX = x0 - pad;
    g.offsetY = y0 - pad;
    return g;
}

}  // namespace eng
