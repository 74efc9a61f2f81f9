/*
 * Turns label markup into styled text runs, and holds the colour and UTF-8 helpers around it.
 * Parser walks the bytes: an understood opening tag saves the current style on a stack and changes
 * it, a closing tag restores a saved one, and other bytes join a run in the current style. Strip
 * concatenates those runs, so it follows the same tag rules. The UTF-8 functions work apart from
 * the parser, decoding to code points and encoding again.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace eng {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

struct Style {
    std::optional<Color> color;
    int size = 0;
    bool bold = false;
    bool italic = false;
};

struct Open {
    std::string name;
    Style before;
};

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Applies an opening tag to `style`; false when the tag or its value is not understood.
bool ApplyOpen(const std::string& name, std::string_view value, bool hasValue, Style& style) {
    if (name == "b" || name == "i") {
        if (hasValue) return false;
        (name == "b" ? style.bold : style.italic) = true;
        return true;
    }
    if (!hasValue) return false;
    if (name == "color") {
        Color c;
        if (!RichText::ParseColor(Unquote(value), c)) return false;
        style.color = c;
        return true;
    }
    if (name == "size") {
        value = Unquote(value);
        int n = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value must be a number from 1 to 1000: 12px stops before the end and is
        // refused, as is a number that overflows int.
        if (ec != std::errc() || p != value.data() + value.size() || n <= 0 || n > 1000) return false;
        style.size = n;
        return true;
    }
    return false;
}

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    std::vector<TextRun> Run() {
        size_t i = 0;
        while (i < s_.size()) {
            if (s_[i] == '<') {
                // The tag ends at the nearest '>'. When Tag refuses it, just the '<' is emitted
                // and scanning resumes at the next byte, so a valid tag further on in the same
                // stretch is still found.
                size_t end = s_.find('>', i + 1);
                if (end != std::string_view::npos && Tag(s_.substr(i + 1, end - i - 1))) {
                    i = end + 1;
                    continue;
                }
            }
            // Single bytes are enough: Emit joins neighbours of equal style, and '<' never occurs
            // inside a UTF-8 sequence, so characters are not split between runs.
            Emit(s_.substr(i, 1));
            ++i;
        }
        return std::move(runs_);
    }

private:
    bool Tag(std::string_view body) {
        if (body.empty()) return false;
        if (body.front() == '/') return Close(Lower(body.substr(1)));
        size_t eq = body.find('=');
        std::string name = Lower(body.substr(0, eq));
        if (name.empty() || name.find_first_of(" \t<") != std::string::npos) return false;
        Style next = style_;
        bool hasValue = eq != std::string_view::npos;
        if (!ApplyOpen(name, hasValue ? body.substr(eq + 1) : std::string_view{}, hasValue, next))
            return false;
        open_.push_back({name, style_});
        style_ = next;
        return true;
    }

    // Searches from the newest tag down and drops every tag opened after the match. With b then i
    // open, closing b ends both, and a later closing i finds nothing and is shown as written.
    bool Close(const std::string& name) {
        for (size_t k = open_.size(); k-- > 0;) {
            if (open_[k].name != name) continue;
            style_ = open_[k].before;
            open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(k), open_.end());
            return true;
        }
        return false;
    }

    void Emit(std::string_view text) {
        TextRun run{std::string(text), style_.color, style_.size, style_.bold, style_.italic};
        if (!runs_.empty() && runs_.back().SameStyle(run))
            runs_.back().text += text;
        else
            runs_.push_back(std::move(run));
    }

    std::string_view s_;
    Style style_;
    std::vector<Open> open_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    return Parser(markup).Run();
}

std::string RichText::Strip(std::string_view markup) {
    std::string out;
    for (auto& r : Parse(markup)) out += r.text;
    return out;
}

bool RichText::ParseColor(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        // Alpha stays 1 when the value has no fourth channel. A short digit times 17 repeats
        // itself: 8 gives 136, which is 0x88.
        float ch[4] = {1, 1, 1, 1};
        bool shortForm = hex.size() <= 4;
        size_t n = shortForm ? hex.size() : hex.size() / 2;
        for (size_t k = 0; k < n; ++k) {
            int value =
                shortForm ? HexDigit(hex[k]) * 17 : HexDigit(hex[2 * k]) * 16 + HexDigit(hex[2 * k + 1]);
            ch[k] = static_cast<float>(value) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    std::string name = Lower(v);
    for (auto& nc : kNamed) {
        if (name != nc.name) continue;
        out = {static_cast<float>((nc.rgb >> 16) & 0xff) / 255.0f,
               static_cast<float>((nc.rgb >> 8) & 0xff) / 255.0f, static_cast<float>(nc.rgb & 0xff) / 255.0f,
               1};
        return true;
    }
    return false;
}

// ---- UTF-8 ----

char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    // `pos` must lie inside the text. It moves forward by at least one byte on every path, so
    // loops over it end.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(pos);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    // Number of continuation bytes the lead byte asks for; 0 marks a byte that cannot start a
    // sequence. 0xc0 and 0xc1 could begin only overlong forms, and leads above 0xf4 would exceed
    // U+10FFFF.
    int extra = c >= 0xc2 && c <= 0xdf ? 1 : c >= 0xe0 && c <= 0xef ? 2 : c >= 0xf0 && c <= 0xf4 ? 3 : 0;
    if (extra == 0 || pos + static_cast<size_t>(extra) >= s.size()) {
        ++pos;
        return 0xfffd;
    }
    // The mask keeps the lead's payload bits: 0x1f, 0x0f or 0x07. The bytes e2 82 ac build up 0x2,
    // 0x82, then 0x20ac.
    char32_t cp = c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(pos + static_cast<size_t>(k));
        if ((cc & 0xc0) != 0x80) {
            // Stepping one byte, not past the bad one, lets the byte that broke the sequence be
            // decoded on its own.
            ++pos;
            return 0xfffd;
        }
        cp = (cp << 6) | (cc & 0x3f);
    }
    // Smallest code point that needs each length: e0 80 80 decodes to 0 and is refused as
    // overlong. Surrogates are refused too.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++pos;
        return 0xfffd;
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out += DecodeUtf8(text, pos);
    return out;
}

namespace {
char32_t UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // The division sign 0xf7 sits among the letters but has no case. 0xff is handled apart because
    // its upper case lies outside Latin-1.
    if ((c >= 0xe0 && c <= 0xfe && c != 0xf7)) return c - 32;  // Latin-1
    if (c == 0xff) return 0x178;
    if (c >= 0x100 && c <= 0x17f) {  // Latin Extended-A: mostly even upper, odd lower pairs
        // In these two ranges the odd code is the upper case: 0x13a becomes 0x139, while elsewhere
        // 0x101 becomes 0x100. The exceptions are tested before the pair rules, which would turn
        // 0x131 into 0x130.
        bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17e);
        if (c == 0x131) return 'I';
        if (c == 0x17f) return 'S';
        if (c == 0x138 || c == 0x149) return c;
        if (oddPairs) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    // Final sigma is left out because subtracting 32 would give 0x3a2, which is no letter; it
    // shares 0x3a3 with the ordinary sigma.
    if (c >= 0x3b1 && c <= 0x3c9 && c != 0x3c2) return c - 32;  // Greek
    if (c == 0x3c2) return 0x3a3;
    if (c >= 0x430 && c <= 0x44f) return c - 32;  // Cyrillic
    if (c >= 0x450 && c <= 0x45f) return c - 80;
    return c;
}
}  // namespace

std::string ToUpperUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Malformed bytes come out as U+FFFD, three bytes each, so the result can outgrow the reserve.
    for (size_t pos = 0; pos < text.size();) AppendUtf8(out, UpperOf(DecodeUtf8(text, pos)));
    return out;
}

}  // namespace eng
