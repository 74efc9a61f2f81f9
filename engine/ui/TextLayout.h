#pragma once
// Lays out styled text in a rectangle: line breaks, word wrapping (Latin at spaces, CJK between
// characters, no closing punctuation at a line start), alignment, truncation and best fit.
// Glyphs are rasterised at fontSize × rasterScale pixels so they stay sharp on a scaled canvas;
// positions come back in canvas units, y up, relative to the lower-left corner of the rectangle.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace eng {

class Font;
class FontFace;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextSettings {
    std::shared_ptr<Font> font;  // null: the default font
    int fontSize = 14;           // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    float rasterScale = 1;  // screen pixels per canvas unit
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    Vec2 size;  // the rectangle, canvas units
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
};

struct GlyphQuad {
    Rect rect;             // canvas units, y up, from the rectangle's lower-left corner
    float u0, v0, u1, v1;  // in the atlas page, v down
    FontFace* face = nullptr;
    int page = 0;
    Color color;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    float width = 0, height = 0;  // extent of the laid-out lines, canvas units
    int lineCount = 0;
    std::vector<std::string> lines;  // the text of each shown line, trailing spaces included
    int fontSize = 0;                // the size used (differs from the setting with best fit)
};

class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<TextRun>& runs, const TextSettings& settings);
    // Width of the widest line when nothing wraps, and the height when wrapped at settings.size.x.
    static Vec2 PreferredSize(const std::vector<TextRun>& runs, const TextSettings& settings);
};

}  // namespace eng
