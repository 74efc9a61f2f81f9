#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // nullopt for a character outside the alphabet, a wrong length or misplaced padding.
    // Spaces, tabs and line breaks are skipped (a hand-edited file often ends in a newline).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace eng
