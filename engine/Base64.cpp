/*
 * Turns bytes into padded Base64 text and back. A table built at compile time sorts each possible
 * input byte into symbol, padding, blank or bad, so the decoder needs one lookup per character.
 * Decoding collects four symbols into a 24-bit group, passes over blanks and gives nullopt for
 * malformed text.
 */
#include "engine/Base64.h"

#include <array>
#include <cstdint>

namespace eng {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Negative, so they cannot be mistaken for the symbol values 0 to 63.
constexpr int8_t kSkip = -2, kBad = -1, kPad = -3;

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
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Without the cast to uint8_t a byte above 127 could sign-extend and overwrite its neighbours
    // in the group.
    auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. One byte left, "M" (77), gives symbols 19 and 16 and
        // so "TQ==".
        uint32_t n = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;    // symbols in the current group of four
    int padding = 0;  // "=" seen; only more "=" may follow
    for (char c : text) {
        int8_t v = kTable[static_cast<uint8_t>(c)];
        if (v == kSkip) continue;
        if (v == kBad) return std::nullopt;
        if (v == kPad) {
            // A single symbol holds 6 bits, less than a byte, so padding can start only in third
            // place.
            if (count < 2) return std::nullopt;
            ++padding;
            ++count;
        } else {
            if (padding > 0) return std::nullopt;
            group = group << 6 | static_cast<uint32_t>(v);
            ++count;
        }
        if (count == 4) {
            // Moves the symbols to where they would stand in a full group: "TQ==" has 1232,
            // shifted by 12, and its top byte is 77 again.
            group <<= 6 * padding;
            out += static_cast<char>(group >> 16);
            if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
            if (padding < 1) out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
            // After a padded group only padding would be accepted, and "=" at the start of a
            // group is refused above, so the text must end here.
        }
    }
    // Text that stops inside a group, such as "TQ" without padding, is refused; empty text decodes
    // to an empty string.
    if (count != 0) return std::nullopt;
    return out;
}

}  // namespace eng
