/*
 * Turns the label's fields into styled runs and a TextSettings, lets TextLayout do the work and
 * copies the resulting quads into the UI mesh. Two separate caches hold the drawn layout and the
 * preferred size. Each remembers the text, flags and settings it was made from and is rebuilt when
 * one of them differs, so the public fields can be changed without telling the label.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

std::vector<TextRun> Text::Runs() const {
    std::vector<TextRun> runs;
    if (supportRichText)
        runs = RichText::Parse(text_);
    else
        runs.push_back({text_, std::nullopt, 0, false, false});
    // Done after parsing, so the tags have already been read in their own case.
    if (uppercase)
        for (auto& r : runs) r.text = ToUpperUtf8(r.text);
    return runs;
}

std::string Text::VisibleText() const {
    std::string out;
    for (auto& r : Runs()) out += r.text;
    return out;
}

TextSettings Text::Settings(float rasterScale) const {
    TextSettings s;
    s.font = font;
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.rasterScale = rasterScale;
    // The colour ends up in every glyph quad, so a colour change also rebuilds the layout.
    s.color = DrawColor();
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.size = rectTransform().size();
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    return s;
}

// A setting added to Settings must be compared here too, or changing it leaves stale results in
// both caches.
bool Text::SameSettings(const TextSettings& c, const TextSettings& s) const {
    return c.font == s.font && c.fontSize == s.fontSize && c.fontStyle == s.fontStyle &&
           c.rasterScale == s.rasterScale && c.color == s.color && c.alignment == s.alignment &&
           c.horizontalOverflow == s.horizontalOverflow && c.verticalOverflow == s.verticalOverflow &&
           c.lineSpacing == s.lineSpacing && c.size == s.size && c.bestFit == s.bestFit &&
           c.minSize == s.minSize && c.maxSize == s.maxSize;
}

bool Text::SameAsCached(const TextSettings& s) const {
    return cacheValid_ && cachedText_ == text_ && cachedRich_ == supportRichText &&
           cachedUpper_ == uppercase && SameSettings(cachedSettings_, s);
}

Vec2 Text::PreferredSize() const {
    Canvas* c = canvas();
    // Without a canvas the text is measured at scale 1; the scale is part of the cache key, so
    // joining a canvas with another scale measures again.
    TextSettings s = Settings(c ? c->rasterScale() : 1);
    if (prefValid_ && prefText_ == text_ && prefRich_ == supportRichText && prefUpper_ == uppercase &&
        SameSettings(prefSettings_, s))
        return preferred_;
    preferred_ = TextLayout::PreferredSize(Runs(), s);
    prefText_ = text_;
    prefSettings_ = s;
    prefRich_ = supportRichText;
    prefUpper_ = uppercase;
    prefValid_ = true;
    return preferred_;
}

void Text::Populate(UIMesh& mesh, const Canvas& canvas) {
    TextSettings s = Settings(canvas.rasterScale());
    if (!SameAsCached(s)) {
        layout_ = TextLayout::Build(Runs(), s);
        cachedText_ = text_;
        cachedSettings_ = s;
        cachedRich_ = supportRichText;
        cachedUpper_ = uppercase;
        cacheValid_ = true;
    }
    // Quads are stored relative to the rectangle's lower left corner, so moving that corner
    // without resizing needs no new layout.
    Rect r = rectTransform().rect();
    for (const GlyphQuad& q : layout_.quads) {
        const Texture* page = q.face->atlas().PageTexture(q.page).get();
        Vec2 min{r.x + q.rect.x, r.y + q.rect.y};
        mesh.AddQuad(page, min, {min.x + q.rect.width, min.y + q.rect.height}, {q.u0, q.v0}, {q.u1, q.v1},
                     q.color);
    }
}

}  // namespace eng
