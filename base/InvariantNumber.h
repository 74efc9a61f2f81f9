#pragma once
// Number text in the invariant culture, independent of the process locale: surrounding white space,
// a leading or trailing sign, parentheses for a negative number, "," group separators (only before
// the decimal point, after a digit), "." decimal point and an exponent. This is how every table
// number is read, so a German or French desktop reads "0.75" the same as a phone does.
#include <cstdint>
#include <optional>
#include <string_view>

class InvariantNumber {
public:
    // A 32-bit integer; a fractional part is accepted only when it is zero ("3.0", "1.5e1").
    // nullopt when the text is not a number or does not fit.
    static std::optional<int32_t> ParseInt(std::string_view text);
    // A 32-bit float, correctly rounded. nullopt when the text is not a number or is beyond the
    // float range (values too small for a float give 0).
    static std::optional<float> ParseFloat(std::string_view text);
};
