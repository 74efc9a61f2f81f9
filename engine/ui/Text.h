#pragma once
// A label: UTF-8 text with the <color=#RRGGBB> markup (see RichText.h), drawn with the built-in
// CJK + Latin font unless another font is set. Layout (wrapping, alignment, truncation, best fit)
// is redone only when the text, the settings, the rectangle or the canvas scale change.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Font;

class Text : public Graphic, public ILayoutSource {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;
    bool uppercase = false;  // shown in upper case (markup tags are left alone)

    // The text as shown: markup removed (when rich text is on), upper-cased when asked.
    std::string VisibleText() const;
    // Size the text wants at the current width (canvas units).
    Vec2 PreferredSize() const override;
    float preferredWidth() const { return PreferredSize().x; }
    float preferredHeight() const { return PreferredSize().y; }

    void Populate(UIMesh& mesh, const Canvas& canvas) override;
    // The last layout drawn (glyph quads, lines, the size best fit chose).
    const TextLayoutResult& layout() const { return layout_; }

private:
    std::vector<TextRun> Runs() const;
    TextSettings Settings(float rasterScale) const;
    bool SameAsCached(const TextSettings& s) const;
    bool SameSettings(const TextSettings& a, const TextSettings& b) const;

    std::string text_;
    TextLayoutResult layout_;
    // What layout_ was made from.
    std::string cachedText_;
    TextSettings cachedSettings_;
    bool cachedRich_ = false, cachedUpper_ = false, cacheValid_ = false;
    // The same for the preferred size, which layout passes ask for every frame.
    mutable std::string prefText_;
    mutable TextSettings prefSettings_;
    mutable bool prefRich_ = false, prefUpper_ = false, prefValid_ = false;
    mutable Vec2 preferred_;
};

}  // namespace eng
