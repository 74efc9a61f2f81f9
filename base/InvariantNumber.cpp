#include "base/InvariantNumber.h"

#include <charconv>
#include <string>

namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// value = 0.digits × 10^scale, digits without leading or trailing zeros (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int64_t scale = 0;
};

// Exponents beyond this are clamped; every number that far out is out of range anyway.
constexpr int64_t kExponentLimit = 1'000'000'000;

class Scanner {
public:
    explicit Scanner(std::string_view t) : text_(t) {}
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void Next() { ++pos_; }
    size_t Pos() const { return pos_; }
    void Rewind(size_t p) { pos_ = p; }
    // Only NUL characters may follow a number.
    bool AtEnd() const {
        for (size_t i = pos_; i < text_.size(); ++i)
            if (text_[i] != '\0') return false;
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

struct SignState {
    bool sign = false;    // a sign or an opening parenthesis was seen
    bool parens = false;  // an opening parenthesis still waits for its closing one
};

// Leading white space, then at most one of "+", "-" or "(". No white space after the sign.
void ScanLeading(Scanner& s, SignState& st, Decimal& d) {
    while (true) {
        char c = s.Peek();
        if (IsWhite(c) && !st.sign) {
            s.Next();
        } else if ((c == '+' || c == '-') && !st.sign) {
            st.sign = true;
            d.negative = c == '-';
            s.Next();
        } else if (c == '(' && !st.sign) {
            st.sign = st.parens = true;
            d.negative = true;
            s.Next();
        } else {
            return;
        }
    }
}

// Digits with group separators and one decimal point. Returns whether any digit was seen.
bool ScanDigits(Scanner& s, Decimal& d) {
    bool anyDigit = false, decimalPoint = false;
    size_t significant = 0;  // digits kept up to the last non-zero one
    while (true) {
        char c = s.Peek();
        if (IsDigit(c)) {
            anyDigit = true;
            if (c != '0' || !d.digits.empty()) {
                d.digits.push_back(c);
                if (c != '0') significant = d.digits.size();
                if (!decimalPoint) ++d.scale;
            } else if (decimalPoint) {
                --d.scale;
            }
        } else if (c == '.' && !decimalPoint) {
            decimalPoint = true;
        } else if (c == ',' && anyDigit && !decimalPoint) {
            // group separator: skipped
        } else {
            break;
        }
        s.Next();
    }
    d.digits.resize(significant);
    return anyDigit;
}

// "e" or "E", an optional sign and digits; without digits the "e" is not part of the number.
void ScanExponent(Scanner& s, Decimal& d) {
    char c = s.Peek();
    if (c != 'e' && c != 'E') return;
    size_t start = s.Pos();
    s.Next();
    bool negative = false;
    if (s.Peek() == '+' || s.Peek() == '-') {
        negative = s.Peek() == '-';
        s.Next();
    }
    if (!IsDigit(s.Peek())) {
        s.Rewind(start);
        return;
    }
    int64_t exp = 0;
    while (IsDigit(s.Peek())) {
        if (exp < kExponentLimit) exp = exp * 10 + (s.Peek() - '0');
        s.Next();
    }
    d.scale += negative ? -exp : exp;
}

// Trailing white space, a trailing sign (when none led) and the closing parenthesis.
void ScanTrailing(Scanner& s, SignState& st, Decimal& d) {
    while (true) {
        char c = s.Peek();
        if (IsWhite(c)) {
            s.Next();
        } else if ((c == '+' || c == '-') && !st.sign) {
            st.sign = true;
            d.negative = c == '-';
            s.Next();
        } else if (c == ')' && st.parens) {
            st.parens = false;
            s.Next();
        } else {
            return;
        }
    }
}

std::optional<Decimal> Scan(std::string_view text) {
    Scanner s(text);
    SignState st;
    Decimal d;
    ScanLeading(s, st, d);
    if (!ScanDigits(s, d)) return std::nullopt;
    ScanExponent(s, d);
    ScanTrailing(s, st, d);
    if (st.parens || !s.AtEnd()) return std::nullopt;
    if (d.digits.empty()) d.scale = 0;
    return d;
}

}  // namespace

std::optional<int32_t> InvariantNumber::ParseInt(std::string_view text) {
    auto d = Scan(text);
    if (!d) return std::nullopt;
    int64_t digitCount = static_cast<int64_t>(d->digits.size());
    // A fractional digit left, or more than ten integer digits, does not make an integer.
    if (d->scale < digitCount || d->scale > 10) return std::nullopt;
    int64_t n = 0;
    for (int64_t i = 0; i < d->scale; ++i) n = n * 10 + (i < digitCount ? d->digits[i] - '0' : 0);
    if (d->negative) n = -n;
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(n);
}

std::optional<float> InvariantNumber::ParseFloat(std::string_view text) {
    auto d = Scan(text);
    if (!d) return std::nullopt;
    if (d->digits.empty()) return d->negative ? -0.0f : 0.0f;
    // 0.34e39 is the float maximum, 0.14e-44 the smallest subnormal.
    if (d->scale > 40) return std::nullopt;
    if (d->scale < -50) return d->negative ? -0.0f : 0.0f;
    std::string canonical = d->negative ? "-" : "";
    canonical += d->digits;
    canonical += 'e';
    canonical += std::to_string(d->scale - static_cast<int64_t>(d->digits.size()));
    float value = 0;
    auto [ptr, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is not a float.
        if (d->scale < 0) return d->negative ? -0.0f : 0.0f;
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != canonical.data() + canonical.size()) return std::nullopt;
    return value;
}
