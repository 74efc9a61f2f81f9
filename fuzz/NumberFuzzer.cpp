// The table number parser. Any text: never throws, a float result is finite, and a text that reads
// as an integer reads as that same value as a float. The first bytes also give an int and a float
// whose written forms must read back exactly.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/Common.h"
#include "base/InvariantNumber.h"
#include "fuzz/FuzzSupport.h"

namespace {

using FuzzSupport::Require;

// "1,234,567": the group separators a spreadsheet writes.
std::string Grouped(int32_t n) {
    // Widened before negating, because the magnitude of INT32_MIN does not fit in 32 bits.
    std::string digits = std::to_string(n < 0 ? -static_cast<int64_t>(n) : static_cast<int64_t>(n));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
        // and i = 4. The test i > 0 keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

void CheckAnyText(std::string_view text) {
    const Common& common = Common::single();
    const int32_t n = common.StringToInt(text);
    const float f = common.StringToFloat(text);
    Require(std::isfinite(f), "a parsed float is finite");
    // StringToInt gives a number for any text, so ParseInt decides whether n may be compared.
    if (InvariantNumber::ParseInt(text)) {
        Require(InvariantNumber::ParseFloat(text).has_value(), "an integer text is a float text");
        // Large integers round: 16777217 becomes 16777216 as a float, and both paths must agree on
        // that.
        Require(f == static_cast<float>(n), "an integer text reads as the same float");
    }
}

void CheckIntForms(int32_t n) {
    const Common& common = Common::single();
    const std::string plain = std::to_string(n);
    // Dropping the sign from the text avoids negating n, which would overflow for INT32_MIN.
    const std::string magnitude = n < 0 ? plain.substr(1) : plain;
    // For -1234 these include -1,234, 1234- and (1234); a positive number gets a leading plus
    // instead, and the last form ends in three NUL characters.
    const std::string forms[] = {plain,
                                 Grouped(n),
                                 " \t" + plain + "\r\n",
                                 plain + ".000",
                                 plain + "e0",
                                 n < 0 ? magnitude + "-" : "+" + plain,
                                 n < 0 ? "(" + magnitude + ")" : plain,
                                 plain + std::string(3, '\0')};
    for (const std::string& form : forms) Require(common.StringToInt(form) == n, "a written int reads back");
}

void CheckFloatForms(float f) {
    if (!std::isfinite(f)) return;
    for (auto format :
         {std::chars_format::general, std::chars_format::scientific, std::chars_format::fixed}) {
        char buf[128];
        // Without a precision, to_chars writes the shortest text that restores the exact value, so
        // equality can be demanded in each format.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f, format);
        Require(ec == std::errc(), "a float can be written");
        const float back =
            Common::single().StringToFloat(std::string_view(buf, static_cast<size_t>(end - buf)));
        // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
        Require(std::bit_cast<uint32_t>(back) == std::bit_cast<uint32_t>(f), "a written float reads back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckAnyText(FuzzSupport::Text(data, size));
    // Shorter inputs get only the text check; memcpy reads the values without needing aligned
    // data.
    if (size >= 8) {
        int32_t n;
        float f;
        std::memcpy(&n, data, 4);
        std::memcpy(&f, data + 4, 4);
        CheckIntForms(n);
        CheckFloatForms(f);
    }
    return 0;
}
