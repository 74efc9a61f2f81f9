#pragma once
// The rich-text markup of labels: <color=#RRGGBB>…</color> (also #RRGGBBAA, #RGB and the usual colour
// names), <size=N>, <b>, <i>. Tag names are case-insensitive. A tag that is not understood, a value
// that does not parse and a closing tag without its opening tag are shown as written, so a typo in
// a message never eats text. A tag left open runs to the end of the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// A stretch of visible text with one style.
struct TextRun {
    std::string text;            // UTF-8, markup removed
    std::optional<Color> color;  // replaces the label's colour (alpha multiplies) when set
    int size = 0;                // pixel size in canvas units; 0 = the label's size
    bool bold = false;
    bool italic = false;

    bool SameStyle(const TextRun& o) const {
        return color == o.color && size == o.size && bold == o.bold && italic == o.italic;
    }
};

class RichText {
public:
    // Splits markup into runs; neighbouring runs of the same style are merged.
    static std::vector<TextRun> Parse(std::string_view markup);
    // The visible text only.
    static std::string Strip(std::string_view markup);
    // A colour value as tags write it: "#RRGGBB", "#RRGGBBAA", "#RGB" or a name ("red", "yellow"…).
    static bool ParseColor(std::string_view value, Color& out);
};

// Upper case of UTF-8 text: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters. Other
// characters (CJK included) are kept as they are.
std::string ToUpperUtf8(std::string_view text);

// UTF-8 helpers shared by the text code. Invalid bytes decode as U+FFFD, one byte at a time.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);
std::u32string ToUtf32(std::string_view text);

}  // namespace eng
