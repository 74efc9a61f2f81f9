/*
 * Breaks styled text into lines and places a textured quad for each drawable glyph. Build first
 * picks the font size, by search when best fit is on, then runs a Layouter: the constructor
 * decodes the runs into characters, BreakLines cuts them into lines, and Emit aligns these and
 * writes the quads. PreferredSize uses the same steps without Emit. Layouter works in raster
 * pixels, with y growing downwards, and divides by the scale for results in canvas units.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>
#include <string_view>

#include "engine/ui/Font.h"

namespace eng {
namespace {

// One decoded character with its run's face and colour already resolved, so a line can mix sizes
// and styles.
struct Char {
    char32_t cp;
    FontFace* face;
    Color color;
};

struct Line {
    size_t begin = 0, end = 0;  // [begin, end) into the characters
    float width = 0;            // pixels, trailing spaces excluded
    float ascent = 0, height = 0;
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters that allow a line break beside them without a space, including Hangul and the
// full-width forms.
bool IsCjk(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x2fa1f);
}

bool Among(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}
// Punctuation that must not begin a line, and punctuation that must not end one.
bool NoLineStart(char32_t c) {
    return Among(c, U"，。、；：？！）」』】〉》”’…—·,.;:?!)]}%");
}
bool NoLineEnd(char32_t c) {
    return Among(c, U"（「『【〈《“‘([{");
}

// Tells whether a line may start at i, which must be at least 1. In "你好，世" a break is allowed
// before 世 but not before the comma. Spaces stay at the end of the line they follow, and a word
// without CJK characters stays whole.
bool BreakBefore(const std::vector<Char>& s, size_t i) {
    char32_t prev = s[i - 1].cp, cur = s[i].cp;
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    if (!IsCjk(prev) && !IsCjk(cur)) return false;
    // A number keeps its unit ("80米"): no break between a digit and the character after it.
    if (prev >= '0' && prev <= '9') return false;
    return !NoLineStart(cur) && !NoLineEnd(prev);
}

// Call ok() first, then BreakLines, and only then the measuring methods or Emit, which read its
// lines. The settings are held by reference and must outlive the object.
class Layouter {
public:
    Layouter(const std::vector<TextRun>& runs, const TextSettings& st, int fontSize) : st_(st) {
        font_ = st.font ? st.font : Font::Default();
        scale_ = st.rasterScale > 0 ? st.rasterScale : 1;
        bool bold = st.fontStyle == FontStyle::Bold || st.fontStyle == FontStyle::BoldAndItalic;
        bool italic = st.fontStyle == FontStyle::Italic || st.fontStyle == FontStyle::BoldAndItalic;
        if (!font_) return;
        base_ = FaceFor(fontSize, bold, italic);
        for (auto& run : runs) {
            FontFace* face =
                FaceFor(run.size > 0 ? run.size : fontSize, bold || run.bold, italic || run.italic);
            Color c = st.color;
            // Markup replaces the colour but multiplies the alpha, so coloured parts fade along
            // with the label.
            if (run.color) c = {run.color->r, run.color->g, run.color->b, run.color->a * st.color.a};
            for (size_t pos = 0; pos < run.text.size();) {
                // DecodeUtf8 moves pos forward; the loop has no step of its own.
                char32_t cp = DecodeUtf8(run.text, pos);
                // Dropping it makes "\r\n" a single line break.
                if (cp == '\r') continue;
                chars_.push_back({cp, face, c});
            }
        }
    }

    bool ok() const { return base_ != nullptr; }

    void BreakLines(bool wrap) {
        lines_.clear();
        // Half a pixel of slack keeps rounding from wrapping text whose box is just as wide as the
        // text.
        float maxW = st_.size.x * scale_ + 0.5f;
        size_t n = chars_.size(), start = 0;
        while (true) {
            size_t i = start, lastBreak = 0;
            float w = 0;
            bool wrapped = false;
            for (; i < n && chars_[i].cp != '\n'; ++i) {
                if (i > start && BreakBefore(chars_, i)) lastBreak = i;
                float adv = Advance(i, i > start);
                // The first character is accepted however narrow the box, so each pass makes
                // progress, and a space never forces a wrap. With a limit of 30.5 and advances of
                // 10, "ab cd" overflows at c (40) and is cut before it, leaving "ab " with a
                // counted width of 20.
                if (wrap && i > start && w + adv > maxW && !IsSpace(chars_[i].cp)) {
                    // Without an allowed break in this line, the word itself is cut at the
                    // character that overflowed.
                    size_t cut = lastBreak > start ? lastBreak : i;
                    AddLine(start, cut);
                    start = cut;
                    while (start < n && IsSpace(chars_[start].cp)) ++start;
                    wrapped = start < n;
                    if (!wrapped) return;
                    break;
                }
                w += adv;
            }
            if (wrapped) continue;
            // Ends at a newline, which is left out, or at the end of the text. Empty text gives
            // one blank line, and "a\n" gives two lines.
            AddLine(start, i);
            if (i >= n) break;
            start = i + 1;
        }
    }

    float Widest() const {
        float w = 0;
        for (auto& l : lines_) w = std::max(w, l.width);
        return w / scale_;
    }
    float TotalHeight() const {
        float h = 0;
        for (auto& l : lines_) h += l.height;
        return h / scale_;
    }
    const std::vector<Line>& lines() const { return lines_; }

    void Emit(TextLayoutResult& out) {
        float boxW = st_.size.x * scale_, boxH = st_.size.y * scale_;
        size_t shown = lines_.size();
        if (st_.verticalOverflow == VerticalWrapMode::Truncate) {
            float h = 0;
            for (shown = 0; shown < lines_.size(); ++shown) {
                // Lines are dropped whole, but the first is kept even if it is too tall. In a box
                // of 50, lines of 20 stop after two, since 60 exceeds 50.5.
                if (shown > 0 && h + lines_[shown].height > boxH + 0.5f) break;
                h += lines_[shown].height;
            }
        }
        float total = 0;
        for (size_t k = 0; k < shown; ++k) total += lines_[k].height;
        // Relies on the alignment values running row by row from the top left: 5 gives column 2,
        // row 1, which is right and middle.
        int col = static_cast<int>(st_.alignment) % 3, row = static_cast<int>(st_.alignment) / 3;
        // Centring is rounded to whole pixels. Text taller than the box gets a negative top and
        // spills over both edges: a total of 50 in a box of 30 starts at -10.
        float top = row == 0 ? 0 : row == 1 ? std::round((boxH - total) / 2) : boxH - total;
        float widest = 0;
        for (size_t k = 0; k < shown; ++k) {
            const Line& l = lines_[k];
            widest = std::max(widest, l.width);
            float pen = col == 0 ? 0 : col == 1 ? std::round((boxW - l.width) / 2) : boxW - l.width;
            std::string& lineText = out.lines.emplace_back();
            for (size_t i = l.begin; i < l.end; ++i) AppendUtf8(lineText, chars_[i].cp);
            for (size_t i = l.begin; i < l.end; ++i) {
                pen += Kern(i, i > l.begin);
                const Char& c = chars_[i];
                const Glyph& g = c.face->GetGlyph(c.cp);
                // A glyph without an atlas page adds no quad but still moves the pen.
                if (g.slot.page >= 0) {
                    float gx = pen + static_cast<float>(g.offsetX);
                    // Puts all faces on one baseline: with a line ascent of 20, a face with ascent
                    // 12 starts 8 pixels lower.
                    float gy =
                        top + l.ascent - static_cast<float>(c.face->ascent()) + static_cast<float>(g.offsetY);
                    Quad(out, c, g, gx, gy, boxH);
                }
                pen += static_cast<float>(c.face->Advance(c.cp));
            }
            top += l.height;
        }
        out.lineCount = static_cast<int>(shown);
        out.width = widest / scale_;
        out.height = total / scale_;
    }

private:
    // Faces are requested at their final pixel size, so size 14 at scale 2 asks for 28; tiny sizes
    // are held at 1.
    FontFace* FaceFor(int size, bool bold, bool italic) {
        int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale_)));
        return font_->Face(px, bold, italic);
    }

    float Kern(size_t i, bool hasPrev) const {
        // Kerning applies only within one face and never at the start of a line.
        if (!hasPrev || chars_[i - 1].face != chars_[i].face) return 0;
        return static_cast<float>(chars_[i].face->Kerning(chars_[i - 1].cp, chars_[i].cp));
    }
    float Advance(size_t i, bool hasPrev) {
        return Kern(i, hasPrev) + static_cast<float>(chars_[i].face->Advance(chars_[i].cp));
    }

    void AddLine(size_t begin, size_t end) {
        Line l{begin, end, 0, 0, 0};
        size_t visibleEnd = end;
        while (visibleEnd > begin && IsSpace(chars_[visibleEnd - 1].cp)) --visibleEnd;
        // A blank line takes its height from the base face. Otherwise the first character resets
        // these values, so a line of small text can be lower than the base.
        float ascent = static_cast<float>(base_->ascent()), height = static_cast<float>(base_->lineHeight());
        bool first = true;
        for (size_t i = begin; i < end; ++i) {
            if (i < visibleEnd) l.width += Advance(i, i > begin);
            FontFace* f = chars_[i].face;
            if (first) ascent = 0, height = 0, first = false;
            ascent = std::max(ascent, static_cast<float>(f->ascent()));
            height = std::max(height, static_cast<float>(f->lineHeight()));
        }
        l.ascent = ascent;
        // Spacing changes the distance to the next line but not the ascent, so the first baseline
        // stays put under top alignment.
        l.height = std::round(height * st_.lineSpacing);
        lines_.push_back(l);
    }

    void Quad(TextLayoutResult& out, const Char& c, const Glyph& g, float x, float y, float boxH) {
        constexpr float kPage = GlyphAtlas::kPageSize;
        GlyphQuad q;
        float w = static_cast<float>(g.slot.w), h = static_cast<float>(g.slot.h);
        // Flips y to grow upwards from the bottom of the box: with boxH 100, y 10, h 20 and scale
        // 2, the quad's lower edge is at 35.
        q.rect = {x / scale_, (boxH - y - h) / scale_, w / scale_, h / scale_};
        q.u0 = static_cast<float>(g.slot.x) / kPage;
        q.v0 = static_cast<float>(g.slot.y) / kPage;
        q.u1 = (static_cast<float>(g.slot.x) + w) / kPage;
        q.v1 = (static_cast<float>(g.slot.y) + h) / kPage;
        q.face = c.face;
        q.page = g.slot.page;
        q.color = c.color;
        out.quads.push_back(q);
    }

    const TextSettings& st_;
    std::shared_ptr<Font> font_;
    float scale_ = 1;
    FontFace* base_ = nullptr;
    std::vector<Char> chars_;
    std::vector<Line> lines_;
};

// With wrapping on, only the height can fail. A missing face counts as fitting, which ends the
// size search at once.
bool Fits(const std::vector<TextRun>& runs, const TextSettings& st, int size) {
    Layouter l(runs, st, size);
    if (!l.ok()) return true;
    bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap;
    l.BreakLines(wrap);
    if (l.TotalHeight() > st.size.y + 0.01f) return false;
    return wrap || l.Widest() <= st.size.x + 0.01f;
}

// Binary search, which assumes that sizes below a fitting one fit too. Runs with a size of their
// own keep it and do not shrink.
int BestFitSize(const std::vector<TextRun>& runs, const TextSettings& st) {
    int lo = std::max(1, std::min(st.minSize, st.maxSize)), hi = std::max(st.minSize, st.maxSize);
    if (Fits(runs, st, hi)) return hi;
    while (lo < hi) {  // largest size that fits; the minimum when none does
        // Rounded up so that lo = mid always advances: for 10 and 11 it tries 11, where rounding
        // down would repeat 10 forever.
        int mid = (lo + hi + 1) / 2;
        if (Fits(runs, st, mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

}  // namespace

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs, const TextSettings& st) {
    TextLayoutResult out;
    out.fontSize = st.bestFit ? BestFitSize(runs, st) : st.fontSize;
    Layouter l(runs, st, out.fontSize);
    if (!l.ok()) return out;
    l.BreakLines(st.horizontalOverflow == HorizontalWrapMode::Wrap);
    l.Emit(out);
    return out;
}

// The width is that of the longest line before wrapping, while the height follows from wrapping at
// the current width. Best fit is ignored: fontSize is measured as set.
Vec2 TextLayout::PreferredSize(const std::vector<TextRun>& runs, const TextSettings& st) {
    Layouter unwrapped(runs, st, st.fontSize);
    if (!unwrapped.ok()) return {};
    unwrapped.BreakLines(false);
    Layouter wrapped(runs, st, st.fontSize);
    wrapped.BreakLines(st.horizontalOverflow == HorizontalWrapMode::Wrap);
    return {unwrapped.Widest(), wrapped.TotalHeight()};
}

}  // namespace eng
