/*
 * Checks a WebRequest before it is sent and gives the results their printable names. RefusalOf
 * tests the URL, the method and then the headers, and stops at the first problem.
 */
#include "engine/platform/internal/WebRequestRules.h"

#include <algorithm>
#include <cctype>

namespace eng {

const char* WebResultName(WebResult r) {
    switch (r) {
        case WebResult::Ok: return "ok";
        case WebResult::HttpStatus: return "http status";
        case WebResult::Timeout: return "timeout";
        case WebResult::TooLarge: return "too large";
        case WebResult::Connect: return "connect";
        case WebResult::Transfer: return "transfer";
        case WebResult::Refused: return "refused";
    }
    return "?";
}

namespace detail {
namespace {

bool IsToken(const std::string& s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// A line break in a header value would end that header and begin another one; a NUL would cut the
// text short wherever it is read as a C string.
bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos || s.find('\0') != std::string::npos;
}

}  // namespace

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

std::string RefusalOf(const WebRequest& r) {
    if (r.url.empty()) return "empty URL";
    if (!StartsWithNoCase(r.url, "http://") && !StartsWithNoCase(r.url, "https://"))
        return "unsupported URL scheme (http and https only)";
    if (HasLineBreak(r.url)) return "malformed URL";
    if (!IsToken(r.method)) return "malformed method";
    // An empty value passes, an empty name does not.
    for (const auto& [name, value] : r.headers)
        if (!IsToken(name) || HasLineBreak(value)) return "malformed header";
    return {};
}

}  // namespace detail
}  // namespace eng
