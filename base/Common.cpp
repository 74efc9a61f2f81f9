/*
 * Backs the game's shared helper object: number and text formatting, hashing, random picks,
 * angles, file work and device queries. Amounts pass through DecimalDigits, where digits are
 * extracted, rounded and then printed, so rounding works on decimal text instead of binary floats.
 * File contents move through ReadWhole and WriteWhole, which hand back a failure as text for the
 * calling method to log or throw. Hashing uses OpenSSL, or the page's own library in a browser
 * build, behind one Digest signature. Device facts are mostly read from small kernel and system
 * text files, and a missing file turns into a default value such as "n/a", "0" or -1.
 */
#include "base/Common.h"

#include "engine/core/Base64.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/web/WebCrypto.h"
#else
#include <SDL.h>
#include <openssl/evp.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/InvariantNumber.h"
#include "engine/time/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- decimal digits and rounding

// A positive number as decimal digits: value = 0.d1d2… × 10^exponent (no leading zeros).
struct DecimalDigits {
    std::string digits;
    // A positive exponent counts the digits before the point: 1.05 is "105" with exponent 1, 1000
    // is "1" with exponent 4. A negative one counts zeros after the point: 0.01 is "1" with
    // exponent -1.
    int exponent = 0;
};

// From to_chars' scientific form "d.ddde±XX".
DecimalDigits FromScientific(std::string_view text) {
    DecimalDigits d;
    size_t e = text.find('e');
    // Only the point is skipped, so a minus sign would end up among the digits. Callers therefore
    // pass values that are not negative.
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    int exp = 0;
    // from_chars rejects a leading '+', so it is stepped over; a '-' is parsed as part of the
    // number.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exp);
    // The scientific form has one digit before the point and this struct has none, so the exponent
    // grows by one: "1.050000e+00" becomes digits "1050000" with exponent 1.
    d.exponent = exp + 1;
    return d;
}

DecimalDigits SignificantDigits(float value, int precision) {
    char buf[64];
    // Scientific form prints one digit before the point, so asking for precision - 1 decimals
    // yields exactly `precision` digits. With the 7 or 15 used here the text stays far below the
    // 64 bytes of the buffer.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    return FromScientific(std::string_view(buf, r.ptr - buf));
}

DecimalDigits SignificantDigits(double value, int precision) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    return FromScientific(std::string_view(buf, r.ptr - buf));
}

// Keep `decimals` digits after the point, a dropped 5 or more rounding away from zero; trailing
// zeros are removed. An empty digit list is zero.
void RoundToDecimals(DecimalDigits& d, int decimals) {
    // Index of the first digit to drop. It can be 0 or negative for small values: 0.006 to two
    // decimals has exponent -2, so keep is 0 and its only digit decides the rounding.
    int keep = d.exponent + decimals;
    if (keep < 0) {
        // The first digit lies at least one place below the one that decides the rounding, so the
        // value is less than half a unit and becomes zero: 0.0004 to two decimals gives keep -1.
        d.digits.clear();
    } else if (keep < static_cast<int>(d.digits.size())) {
        // Must be read before the resize, which cuts this digit off.
        bool up = d.digits[keep] >= '5';
        d.digits.resize(keep);
        if (up) {
            while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
            // Each kept digit was a 9, or none was kept, so the carry creates a new leading digit.
            // 9.96 to one decimal: "996" is cut to "99", both nines go, and "1" with exponent 2
            // reads as 10. Likewise 0.006 to two decimals becomes "1" with exponent -1, which is
            // 0.01.
            if (d.digits.empty()) {
                d.digits = "1";
                ++d.exponent;
            } else {
                ++d.digits.back();
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Gives zero a single form, so FixedText prints it as "0" plus any required decimals.
    if (d.digits.empty()) d.exponent = 0;
}

// Integer part and exactly `minDecimals`…`maxDecimals` fraction digits ("0.#" is 0…1).
std::string FixedText(const DecimalDigits& d, int minDecimals, int maxDecimals) {
    std::string intPart, frac;
    // Stored digits may end before the point because trailing zeros were stripped; they are put
    // back here, so "1" with exponent 4 prints as "1000".
    for (int i = 0; i < d.exponent; ++i)
        intPart.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0');
    if (intPart.empty()) intPart = "0";
    // Starts at the first digit after the point. With a negative exponent the index begins below
    // zero and those places print as '0': "1" with exponent -1 gives "01", hence "0.01".
    for (int i = d.exponent; i < d.exponent + maxDecimals; ++i)
        frac.push_back(i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0');
    while (static_cast<int>(frac.size()) > minDecimals && frac.back() == '0') frac.pop_back();
    return frac.empty() ? intPart : intPart + "." + frac;
}

// A scaled amount written as "0.#": the float is first cut to 7 significant digits (all a float
// holds reliably), which are then rounded to one decimal, so 1.05f shows as "1.1" on every machine.
std::string ShortAmount(float scaled) {
    // 1.05f is stored slightly below 1.05, but seven digits give "1050000"; the third digit is
    // then a 5 and rounds the amount up to 1.1.
    DecimalDigits d = SignificantDigits(scaled, 7);
    RoundToDecimals(d, 1);
    return FixedText(d, 0, 1);
}

// ---------------------------------------------------------------- UTF-8 and hex

void AppendReplacement(std::string& out) {
    out += "\xEF\xBF\xBD";
}

// Valid sequences are copied; each maximal invalid part becomes one U+FFFD.
std::string SanitiseUtf8(const uint8_t* b, size_t n) {
    std::string out;
    // Only a starting size: one bad byte turns into three bytes of U+FFFD, so damaged input can
    // grow past n.
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        uint8_t c = b[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // Stays 0 for a byte that cannot start a sequence: a stray continuation byte, 0xC0, 0xC1
        // or anything above 0xF4. Such a byte is replaced on its own.
        int need = 0;
        // Allowed range for the next byte. Some lead bytes narrow it for the second byte: 0xE0 and
        // 0xF0 to reject overlong forms, 0xED to reject surrogates, and 0xF4 to stay at or below
        // U+10FFFF.
        uint8_t lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            need = 1;
        else if (c == 0xE0)
            need = 2, lo = 0xA0;
        else if (c == 0xED)
            need = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF)
            need = 2;
        else if (c == 0xF0)
            need = 3, lo = 0x90;
        else if (c == 0xF4)
            need = 3, hi = 0x8F;
        else if (c >= 0xF1 && c <= 0xF3)
            need = 3;
        size_t j = i + 1;
        int got = 0;
        while (got < need && j < n && b[j] >= lo && b[j] <= hi) {
            ++got, ++j;
            // Only the second byte has a narrowed range; later ones take the full continuation
            // range again.
            lo = 0x80, hi = 0xBF;
        }
        if (need > 0 && got == need)
            out.append(reinterpret_cast<const char*>(b + i), j - i);
        else
            AppendReplacement(out);
        // Resumes at the byte that broke the sequence, which may itself be valid. E2 82 41 yields
        // one U+FFFD for the first two bytes and then 'A'. Since j is at least i + 1, the loop
        // moves forward on each pass.
        i = j;
    }
    return out;
}

std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // High half of the byte first, so 0x0F is written as "0f" and the result always has two
        // characters per byte.
        s.push_back(digits[bytes[i] >> 4]);
        s.push_back(digits[bytes[i] & 15]);
    }
    return s;
}

#ifdef __EMSCRIPTEN__
// The page's hash library in the browser build.
using DigestAlgorithm = eng::web::DigestKind;
DigestAlgorithm Md5Algorithm() { return eng::web::DigestKind::Md5; }
DigestAlgorithm Sha1Algorithm() { return eng::web::DigestKind::Sha1; }

// Returns lowercase hex, or an empty string after logging when the page's library cannot be
// reached. Callers pass that empty string on as their own result.
std::string Digest(DigestAlgorithm md, const void* data, size_t n) {
    auto out = eng::web::Digest(md, std::string_view(static_cast<const char*>(data), n));
    if (!out) {
        eng::Log::Error("Digest ERROR:the page's hash library is not loaded");
        return "";
    }
    return Hex(reinterpret_cast<const unsigned char*>(out->data()), out->size());
}
#else
using DigestAlgorithm = const EVP_MD*;
DigestAlgorithm Md5Algorithm() { return EVP_md5(); }
DigestAlgorithm Sha1Algorithm() { return EVP_sha1(); }

// Same contract as the browser variant: lowercase hex on success, a logged error and an empty
// string on failure. Both must keep matching signatures, as MD5, SHA1 and Md5file call whichever
// one was built.
std::string Digest(DigestAlgorithm md, const void* data, size_t n) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data, n, out, &len, md, nullptr) != 1) {
        eng::Log::Error("Digest ERROR:OpenSSL EVP_Digest failed");
        return "";
    }
    return Hex(out, len);
}
#endif

// ---------------------------------------------------------------- files

std::string ErrorText(const std::error_code& ec, const std::string& path) {
    return ec.message() + ": '" + path + "'";
}

// True for anything that exists and is not a directory. A path that cannot be examined counts as
// absent, because the error code is dropped.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

#ifdef _WIN32
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

// Writes through a temporary file and a rename, so a crash never leaves half a file.
bool WriteWhole(const std::string& path, const char* data, size_t n, std::string& error) {
    eng::Files::ReplaceOptions options;
    options.error = &error;
    options.makeFolders = false;  // the callers decide whether folders are made
    // `error` is filled through options.error, and the path is added to it below only when the
    // replacement fails.
    if (eng::Files::ReplaceAtomically(path, std::string(data, n), options)) return true;
    error += ": '" + path + "'";
    return false;
}

// Two kinds of nullopt: with `error` left empty the path was not found, with `error` set it exists
// but could not be read. Callers must pass in an empty string, since they tell the two apart by
// it.
std::optional<std::string> ReadWhole(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    if (fs::is_directory(path, ec)) {
        error = "is a directory: '" + path + "'";
        return std::nullopt;
    }
    // Binary mode keeps line endings and other bytes unchanged, which both the file hash and the
    // byte reader depend on.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open: '" + path + "'";
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies depth first, creating each target folder before its contents. A failure is logged and
// ends the current folder only: nothing is returned, so the level above carries on with its next
// entry. Files in the target that the source lacks are left in place.
void CopyTree(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) {
        eng::Log::Error("拷贝文件夹异常:" + ErrorText(ec, target.string()));
        return;
    }
    for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path to = target / it->path().filename();
        // Links to folders are not entered, so a link pointing back up the tree cannot make the
        // recursion endless; they go to the single-file copy instead.
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            CopyTree(it->path(), to);
        } else {
            std::string why;
            if (!eng::Files::Copy(it->path().string(), to.string(), &why)) {
                eng::Log::Error("拷贝文件夹异常:" + why + ": '" + it->path().string() + "'");
                return;
            }
        }
    }
    if (ec) eng::Log::Error("拷贝文件夹异常:" + ErrorText(ec, source.string()));
}

}  // namespace

Common& Common::single() {
    // Built on the first call, and the language guarantees that this happens once even when
    // several threads arrive together.
    static Common instance;
    return instance;
}

// ---------------------------------------------------------------- numbers and texts

int32_t Common::StringToInt(std::string_view str) const {
    if (str.empty()) return 0;
    // Text that does not parse also gives 0, so the result alone cannot distinguish a bad text
    // from a real zero.
    return InvariantNumber::ParseInt(str).value_or(0);
}

float Common::StringToFloat(std::string_view str) const {
    if (str.empty()) return 0;
    return InvariantNumber::ParseFloat(str).value_or(0.0f);
}

// Negative amounts show as "0" and amounts below 1000 are printed exactly. Larger ones are scaled
// and shortened to at most one decimal: 1,500 gives "1.5K" and 2,000,000 gives "2M".
std::string Common::FormatMoney(int64_t num) const {
    if (num < 0) return "0";
    if (num < 1000) return std::to_string(num);
    float amount = static_cast<float>(num);
    if (num < 1'000'000) return ShortAmount(amount * 0.001f) + "K";
    if (num < 100'000'000) return ShortAmount(amount * 0.000001f) + "M";
    return ShortAmount(amount * 0.00000001f) + "B";
}

std::string Common::FormatTime(int64_t num) const {
    if (num <= 0) return "00:00:00";
    // Whole days drop out because the hours wrap at 24: 90061 seconds, a day and 3661 seconds,
    // gives "01:01:01".
    return fmt::format("{:02}:{:02}:{:02}", num / 3600 % 24, num / 60 % 60, num % 60);
}

std::string Common::DoubleToDecimal(double value) const {
    // The range of a 96-bit decimal.
    if (!std::isfinite(value) || std::fabs(value) >= 7.9228162514264337593543950335e28) {
        eng::Log::Warning(fmt::format("DoubleToDecimal ERROR:value out of range: {}", value));
        return "0.00";
    }
    if (value == 0) return "0.00";
    // The sign is removed first because the digit code handles only positive values. Fifteen
    // digits hide the binary error of a double: 1.005 is stored slightly lower, yet reads as
    // 1.00500000000000 here and rounds to "1.01".
    DecimalDigits d = SignificantDigits(std::fabs(value), 15);
    RoundToDecimals(d, 2);
    std::string text = FixedText(d, 2, 2);
    // The minus sign returns only if something is left after rounding, so -0.001 gives "0.00" and
    // not "-0.00".
    return (value < 0 && !d.digits.empty()) ? "-" + text : text;
}

std::string Common::EscapeURL(std::string_view text) const {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would index outside the hex table. Escaping goes
    // byte by byte, so a two-byte UTF-8 character such as C3 A9 becomes "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
            c == '-' || c == '.' || c == '_') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// ---------------------------------------------------------------- random

std::string Common::GetRandomCode(int min, int max) const {
    if (min <= 0) return "";
    auto& random = eng::Random::Shared();
    int length = random.Range(min, max);
    std::string code;
    code.reserve(length);
    for (int i = 0; i < length; ++i) code.push_back(strs[random.Range(0, static_cast<int>(strs.size()))]);
    return code;
}

// Draws distinct indices from 0 to sourceLen - 1 in random order. Each pick is erased from the
// pool, so none can repeat. Asking for more than exist returns all of them, and a zero or negative
// count returns an empty list.
std::vector<int> Common::RandomList(int sourceLen, int getLen) const {
    std::vector<int> pool;
    for (int i = 0; i < sourceLen; ++i) pool.push_back(i);
    std::vector<int> result;
    int count = std::min(sourceLen, getLen);
    for (int i = 0; i < count; ++i) {
        int at = eng::Random::Shared().Range(0, static_cast<int>(pool.size()));
        result.push_back(pool[at]);
        pool.erase(pool.begin() + at);
    }
    return result;
}

// ---------------------------------------------------------------- angles

float Common::Angle360(eng::Vec2 axis, eng::Vec3 vector) const {
    // The product of both lengths, taken with one square root. The z of `vector` plays no part.
    float lengths =
        std::sqrt((axis.x * axis.x + axis.y * axis.y) * (vector.x * vector.x + vector.y * vector.y));
    float angle = 0;
    if (lengths >= 1e-15f) {
        // Rounding can push the ratio just past 1 or -1, where acos would return NaN.
        float cosine = std::clamp((axis.x * vector.x + axis.y * vector.y) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * 57.29578f;
    }
    float cross = axis.x * vector.y - axis.y * vector.x;
    // The sign of the cross product gives the turning direction, so results run from -180 to 180.
    // From axis (1,0), the vector (0,1) gives 90 and (0,-1) gives -90; the exact opposite (-1,0)
    // has a cross product of 0 and gives -180.
    return cross > 0 ? angle : -angle;
}

eng::Vec2 Common::RandomPointOnCircleUnit(eng::Vec2 center, float radius) const {
    float a = eng::Random::Shared().Range(0.0f, 6.2831855f);
    return {center.x + std::cos(a) * radius, center.y + std::sin(a) * radius};
}

// `angle` is in degrees, counted from the positive x axis, and the point is relative to the
// origin: radius 2 at 90 degrees gives about (0, 2).
eng::Vec2 Common::GetAnglePoint(float radius, float angle) const {
    float a = angle * 0.017453292f;
    return {std::cos(a) * radius, std::sin(a) * radius};
}

// ---------------------------------------------------------------- scene objects

void Common::LookUpForXY(eng::Transform* trans, eng::Vec3 target) const {
    if (!trans) return;
    eng::Vec3 from = trans->position();
    // Only the x and y offset towards the target is passed on, so a difference in depth does not
    // tilt the object.
    trans->SetUp({target.x - from.x, target.y - from.y});
}

void Common::LookUpForXY(eng::Transform* trans, const eng::Transform* target) const {
    if (!trans || !target) return;
    LookUpForXY(trans, target->position());
}

void Common::DestroyAllChild(eng::Transform* parent) const {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) eng::Destroy(&parent->GetChild(i)->gameObject());
}

// ---------------------------------------------------------------- hashes and encodings

std::string Common::MD5(std::string_view str) const {
    if (str.empty()) return "";
    return Digest(Md5Algorithm(), str.data(), str.size());
}

std::string Common::SHA1(std::string_view str) const {
    if (str.empty()) return "";
    return Digest(Sha1Algorithm(), str.data(), str.size());
}

std::string Common::ToBase64(std::string_view str) const {
    if (str.empty()) return "";
    return eng::Base64::Encode(str);
}

std::string Common::FromBase64(std::string_view str) const {
    if (str.empty()) return "";
    auto text = TryFromBase64(str);
    if (!text) {
        // Only the length is logged, so the text itself stays out of the log.
        eng::Log::Warning("FromBase64 ERROR:not a Base64 text (" + std::to_string(str.size()) +
                          " characters)");
        return "";
    }
    return *text;
}

// Unlike FromBase64, this lets the caller tell invalid input from an empty text. The decoded bytes
// are treated as UTF-8 and invalid parts are replaced, so binary data does not survive this call
// unchanged.
std::optional<std::string> Common::TryFromBase64(std::string_view str) const {
    auto bytes = eng::Base64::Decode(str);
    if (!bytes) return std::nullopt;
    return UTF8String(std::vector<uint8_t>(bytes->begin(), bytes->end()));
}

std::string Common::Md5file(const std::string& path) const {
    std::string error;
    auto data = ReadWhole(path, error);
    if (!data) {
        if (error.empty())
            eng::Log::Error("Md5file ERROR（no such file）：" + path);
        else
            eng::Log::Error("Md5file ERROR:" + error);
        return "";
    }
    // An empty file is still hashed and yields the digest of no data, whereas MD5 returns an empty
    // string for an empty text.
    return Digest(Md5Algorithm(), data->data(), data->size());
}

// Copies the bytes without checking them. UTF8String does check, so a round trip returns the same
// text only when it was valid UTF-8.
std::vector<uint8_t> Common::UTF8Bytes(std::string_view text) const {
    return {text.begin(), text.end()};
}

std::string Common::UTF8String(const std::vector<uint8_t>& bytes) const {
    return SanitiseUtf8(bytes.data(), bytes.size());
}

// ---------------------------------------------------------------- time

int64_t Common::GetNowTimeSeconds() const {
    return static_cast<int64_t>(eng::Clock::NowUnix());
}

int64_t Common::GetNowTimeMilliseconds() const {
    return eng::Clock::NowUnixMillis();
}

// ---------------------------------------------------------------- files and folders

bool Common::FileExists(const std::string& path) const {
    return IsFile(path);
}

void Common::FileDelet(const std::string& path) const {
    std::error_code ec;
#ifdef _WIN32
    // Moving first frees the name at once even while another handle keeps the old file open.
    if (IsFile(path)) {
        std::string why;
        if (eng::Files::Rename(path, path + ".del", true, &why))
            fs::remove(path + ".del", ec);
        else
            eng::Log::Error("FileDelet ERROR:" + why + ": '" + path + "'");
        if (ec) eng::Log::Error("FileDelet ERROR:" + ErrorText(ec, path));
    }
#endif
    // On Windows this is reached with the file still present when the move above failed, and then
    // it is deleted directly. Elsewhere it is the only deletion. A missing file is not an error.
    if (IsFile(path)) {
        fs::remove(path, ec);
        if (ec) eng::Log::Error("FileDelet ERROR:" + ErrorText(ec, path));
    }
}

bool Common::FileRename(const std::string& path, const std::string& newpath) const {
    // A missing source counts as success and leaves `newpath` untouched.
    if (!IsFile(path)) return true;
    FileDelet(newpath);
    std::string why;
    if (eng::Files::Rename(path, newpath, true, &why)) return true;
    eng::Log::Error("FileRename ERROR:" + why + ": '" + path + "'");
    return false;
}

// Takes the path of a file and creates the folder that holds it: "a/b/c.txt" creates "a/b". A bare
// file name, or a file directly under the root, needs no folder.
void Common::DirectoryCreate(const std::string& path) const {
    size_t cut = path.find_last_of(kSeparators);
    if (cut == std::string::npos || cut == 0) return;
    std::string folder = path.substr(0, cut);
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    fs::create_directories(folder, ec);
    if (ec) eng::Log::Error("DirectoryCreate ERROR:" + ErrorText(ec, folder));
}

void Common::FileWriteString(const std::string& path, std::string_view content) const {
    DirectoryCreate(path);
    std::string error;
    if (!WriteWhole(path, content.data(), content.size(), error))
        eng::Log::Error("FileWriteString ERROR:" + error);
}

void Common::FileWriteBytes(const std::string& path, const std::vector<uint8_t>& content) const {
    DirectoryCreate(path);
    std::string error;
    if (!WriteWhole(path, reinterpret_cast<const char*>(content.data()), content.size(), error))
        eng::Log::Error("FileWriteBytes ERROR:" + error);
}

// Differs from the other writers in two ways: the parent folder is not created, and a failure
// throws instead of being logged, so callers must be ready to catch it. Each line gets a line
// ending, the last one included, and an empty list writes an empty file.
void Common::FileWriteLines(const std::string& path, const std::vector<std::string>& lines) const {
#ifdef _WIN32
    const char* newline = "\r\n";
#else
    const char* newline = "\n";
#endif
    std::string text;
    for (const auto& line : lines) text += line + newline;
    std::string error;
    if (!WriteWhole(path, text.data(), text.size(), error))
        throw std::runtime_error("FileWriteLines ERROR:" + error);
}

std::string Common::FileReadString(const std::string& path) const {
    std::string error;
    auto data = ReadWhole(path, error);
    if (!data) {
        // A missing file silently reads as an empty text; only a path that exists but cannot be
        // read is logged.
        if (!error.empty()) eng::Log::Error("FileReadString ERROR:" + error);
        return "";
    }
    // A UTF-8 byte order mark is not part of the text.
    if (data->rfind("\xEF\xBB\xBF", 0) == 0) data->erase(0, 3);
    return *data;
}

// nullopt means missing or unreadable, while an empty vector means an empty file. A byte order
// mark is kept here, unlike in FileReadString.
std::optional<std::vector<uint8_t>> Common::FileReadBytes(const std::string& path) const {
    std::string error;
    auto data = ReadWhole(path, error);
    if (!data) {
        if (!error.empty()) eng::Log::Error("FileReadBytes ERROR:" + error);
        return std::nullopt;
    }
    return std::vector<uint8_t>(data->begin(), data->end());
}

void Common::DirectoryDelete(const std::string& path) const {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return;
    fs::remove_all(path, ec);
    if (ec) eng::Log::Error("DirectoryDelete ERROR:" + ErrorText(ec, path));
}

// Leaves an empty folder at `path`, creating it together with its parents when it did not exist
// before.
void Common::DirectoryClear(const std::string& path) const {
    DirectoryDelete(path);
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) eng::Log::Error("DirectoryClear ERROR:" + ErrorText(ec, path));
}

void Common::DirectoryCopy(const std::string& source, const std::string& target) const {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        eng::Log::Error("拷贝文件夹异常:" +
                        ErrorText(std::make_error_code(std::errc::not_a_directory), source));
        return;
    }
    // A target inside the source would copy itself forever.
    fs::path from = fs::weakly_canonical(source, ec), to = fs::weakly_canonical(target, ec);
    // The relative path begins with ".." exactly when the target must be reached by leaving the
    // source. From "/a", the target "/a/b" gives "b" and "/a" itself gives ".", so both are
    // refused; "/c" gives "../c" and is copied.
    auto rel = to.lexically_relative(from);
    if (!ec && !rel.empty() && *rel.begin() != "..") {
        eng::Log::Error("拷贝文件夹异常:target lies inside the source: '" + target + "'");
        return;
    }
    CopyTree(source, target);
}

// ---------------------------------------------------------------- platform and device

namespace {

std::optional<std::string> ReadFirstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    // An empty file fails at getline and gives nullopt, while a blank first line gives an empty
    // string. Callers for whom a blank is useless have to test for both.
    if (!in || !std::getline(in, line)) return std::nullopt;
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

std::vector<fs::path> SortedEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    // The order of a directory listing is unspecified, so sorting keeps "the first battery" or
    // "the first card" the same from one call to the next. A folder that cannot be opened gives an
    // empty list.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The first battery the kernel reports, if any.
std::optional<fs::path> FindBattery() {
    for (const auto& supply : SortedEntries("/sys/class/power_supply"))
        if (ReadFirstLine(supply / "type").value_or("") == "Battery") return supply;
    return std::nullopt;
}

// The kernel's status words in the names the game's platform uses.
std::string BatteryStatusName(const std::string& status) {
    if (status == "Charging") return "Charging";
    if (status == "Discharging") return "Discharging";
    if (status == "Not charging") return "NotCharging";
    if (status == "Full") return "Full";
    return "Unknown";
}

std::string HostName() {
    char name[256] = {};
    // The last byte is held back and stays zero, because a name that is cut short may arrive
    // without a terminator.
    if (gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

// Interfaces that carry traffic: up, or of unknown state with a carrier (tunnels).
std::vector<std::string> ActiveInterfaces() {
    std::vector<std::string> names;
    for (const auto& dev : SortedEntries("/sys/class/net")) {
        std::string name = dev.filename().string();
        // The loopback device exists without any network and usually reports an unknown state with
        // a carrier, so it would otherwise pass the test below and make the machine look online.
        if (name == "lo") continue;
        std::string state = ReadFirstLine(dev / "operstate").value_or("");
        if (state == "up" || (state == "unknown" && ReadFirstLine(dev / "carrier").value_or("") == "1"))
            names.push_back(name);
    }
    return names;
}

bool IsMobileDataInterface(const std::string& name) {
    return name.rfind("wwan", 0) == 0 || name.rfind("ppp", 0) == 0 || name.rfind("rmnet", 0) == 0;
}

// A stable id for this game on this machine. The machine id itself is never handed out: it is
// hashed together with the game's name, so it cannot be matched with other programs' ids.
std::string DeviceUniqueId() {
    auto id = ReadFirstLine("/etc/machine-id");
    if (!id || id->empty()) id = ReadFirstLine("/var/lib/dbus/machine-id");
    if (!id || id->empty()) return "n/a";
    // The prefix and the hash together define the id; changing either gives every machine a new
    // one.
    return Common::single().SHA1("Tarnwick device id:" + *id);
}

// The PCI device id of the first graphics card, in decimal.
std::string GraphicsDeviceId() {
    for (const auto& card : SortedEntries("/sys/class/drm")) {
        auto text = ReadFirstLine(card / "device" / "device");
        if (!text) continue;
        // Base 16 accepts the "0x" in front, so "0x00ff" becomes "255".
        unsigned long id = std::strtoul(text->c_str(), nullptr, 16);
        return std::to_string(id);
    }
    return "0";
}

}  // namespace

std::string Common::Platform() const {
#if defined(__EMSCRIPTEN__)
    return "web";
#elif defined(__ANDROID__)
    return "android";
#else
    // Every build that is neither browser nor Android reports this name, whatever desktop system
    // it runs on.
    return "win";
#endif
}

// A desktop has no vibration motor; there is nothing to do and nothing that can fail.
void Common::Vibrate() const {}

// Memory is freed when it is released; there is no collector to run.
void Common::GCClear() const {}

void Common::CopyString(std::string_view text) const {
#ifdef __EMSCRIPTEN__
    // The page's clipboard; browsers allow it from a tap, and say no (logged there) otherwise.
    EM_ASM({
        const t = UTF8ToString($0);
        if (navigator.clipboard) navigator.clipboard.writeText(t).catch((e) => console.warn("CopyString ERROR:" + e));
    }, std::string(text).c_str());
#else
    // SDL's clipboard belongs to its video system, so a run without video logs a note and copies
    // nothing.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        eng::Log::Info("CopyString: no clipboard without the video system; nothing copied");
        return;
    }
    // The copy supplies the terminating zero that SDL needs and a string_view does not promise.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
        eng::Log::Warning(std::string("CopyString ERROR:") + SDL_GetError());
#endif
}

bool Common::NetAvailable() const {
    return !ActiveInterfaces().empty();
}

// True when at least one active interface does not look like mobile data, judged by the start of
// its name. Wired connections therefore count as well.
bool Common::IsWIFI() const {
    for (const auto& name : ActiveInterfaces())
        if (!IsMobileDataInterface(name)) return true;
    return false;
}

// Returns the charge from 0 to 1, so a capacity of "85" gives 0.85, or -1 when there is no battery
// or its capacity cannot be read.
float Common::GetBattery() const {
    auto battery = FindBattery();
    if (!battery) return -1;
    auto capacity = ReadFirstLine(*battery / "capacity");
    if (!capacity) return -1;
    return std::clamp(StringToFloat(*capacity) / 100.0f, 0.0f, 1.0f);
}

std::string Common::GetIPAddress() const {
    std::string host = HostName();
    if (host.empty()) return "";
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver would list each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return "";
    std::string result;
    // Stops at the first address that can be written as text, in the resolver's order, and it may
    // be IPv4 or IPv6. The buffer has the IPv6 size, which also holds the shorter form.
    for (addrinfo* a = list; a && result.empty(); a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* addr = nullptr;
        if (a->ai_family == AF_INET) addr = &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
        if (a->ai_family == AF_INET6) addr = &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr;
        if (addr && inet_ntop(a->ai_family, addr, text, sizeof text)) result = text;
    }
    // The loop ends without returning early, so the list is released whether or not an address was
    // found.
    freeaddrinfo(list);
    return result;
}

Common::DeviceInfoClass Common::GetDeviceInfo() const {
    DeviceInfoClass info;
    info.batteryLevel = GetBattery();
    auto battery = FindBattery();
    // With no battery, or no readable status, the empty word maps to "Unknown", while batteryLevel
    // is -1 if there is no battery.
    info.batteryStatus = BatteryStatusName(battery ? ReadFirstLine(*battery / "status").value_or("") : "");
    info.deviceModel = ReadFirstLine("/sys/class/dmi/id/product_name").value_or("n/a");
    // The file can exist with a blank line, which value_or does not catch.
    if (info.deviceModel.empty()) info.deviceModel = "n/a";
    info.deviceName = HostName();
    info.deviceType = "Desktop";
    info.deviceUniqueIdentifier = DeviceUniqueId();
    info.graphicsDeviceID = GraphicsDeviceId();
    return info;
}
