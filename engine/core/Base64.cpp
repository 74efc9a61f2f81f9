/*
 * Converts bytes to Base64 text and back, three bytes to four symbols at a time. Encoding splits
 * each 24-bit group into 6-bit indexes into the alphabet. Decoding looks characters up in a table
 * built at compile time from the same alphabet, so the two directions agree.
 */
#include "engine/core/Base64.h"

#include <array>
#include <cstdint>

namespace eng {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kSkip = -2, kBad = -1, kPad = -3;

// Symbols map to 0..63 and the special classes to negative values, so Decode can test v >= 0 for a
// real symbol.
constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = kBad;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    t['='] = kPad;
    t[' '] = t['\t'] = t['\r'] = t['\n'] = kSkip;
    return t;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    auto in = reinterpret_cast<const uint8_t*>(bytes.data());
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        uint32_t n = uint32_t{in[i]} << 16 | uint32_t{in[i + 1]} << 8 | in[i + 2];
        o[0] = kAlphabet[n >> 18];
        o[1] = kAlphabet[(n >> 12) & 63];
        o[2] = kAlphabet[(n >> 6) & 63];
        o[3] = kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = uint32_t{in[i]} << 16 | (rest == 2 ? uint32_t{in[i + 1]} << 8 : 0);
        o[0] = kAlphabet[n >> 18];
        o[1] = kAlphabet[(n >> 12) & 63];
        o[2] = rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        o[3] = '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // An upper bound, since skipped characters and padding yield no bytes; the final resize trims
    // it.
    std::string out(text.size() / 4 * 3, '\0');
    char* o = out.data();
    uint32_t group = 0;
    int count = 0;    // symbols in the current group of four
    int padding = 0;  // "=" seen; only more "=" may follow
    for (char c : text) {
        // The cast keeps characters above 127 from becoming negative indexes.
        int8_t v = kTable[static_cast<uint8_t>(c)];
        if (v >= 0 && padding == 0) {
            group = group << 6 | static_cast<uint32_t>(v);
            if (++count < 4) continue;
            o[0] = static_cast<char>(group >> 16);
            o[1] = static_cast<char>((group >> 8) & 0xFF);
            o[2] = static_cast<char>(group & 0xFF);
            o += 3;
            group = 0;
            count = 0;
            continue;
        }
        if (v == kSkip) continue;
        // "=" only after at least two symbols of a group, and nothing but "=" after it.
        if (v != kPad || count < 2) return std::nullopt;
        ++padding;
        if (++count < 4) continue;
        // Shifts in zeros for the missing symbols: "TQ==" gathers 1232, which shifted by 12 has
        // 77, "M", as its top byte.
        group <<= 6 * padding;
        *o++ = static_cast<char>(group >> 16);
        if (padding < 2) *o++ = static_cast<char>((group >> 8) & 0xFF);
        count = 0;
    }
    // A group left incomplete means the text was cut short; empty text passes and gives an empty
    // string.
    if (count != 0) return std::nullopt;
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

}  // namespace eng
