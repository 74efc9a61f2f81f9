/*
 * Converts between language values, their stored names and POSIX locale strings. Names and values
 * share one index, so the name table serves both directions: a value indexes it directly, and a
 * name is searched for and its position cast back. The device's language takes another path: an
 * environment variable is cut down to its language code, which is looked up in a code table,
 * except that Chinese is decided by territory or script. Nothing here keeps state between calls.
 */
#include "base/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace {

// The position of a name is its enum value, so the order must follow SystemLanguage exactly:
// "Chinese" is at index 6 and "English" at 10, as in the enum.
constexpr std::array<const char*, 43> kNames = {"Afrikaans",
                                                "Arabic",
                                                "Basque",
                                                "Belarusian",
                                                "Bulgarian",
                                                "Catalan",
                                                "Chinese",
                                                "Czech",
                                                "Danish",
                                                "Dutch",
                                                "English",
                                                "Estonian",
                                                "Faroese",
                                                "Finnish",
                                                "French",
                                                "German",
                                                "Greek",
                                                "Hebrew",
                                                "Hungarian",
                                                "Icelandic",
                                                "Indonesian",
                                                "Italian",
                                                "Japanese",
                                                "Korean",
                                                "Latvian",
                                                "Lithuanian",
                                                "Norwegian",
                                                "Polish",
                                                "Portuguese",
                                                "Romanian",
                                                "Russian",
                                                "SerboCroatian",
                                                "Slovak",
                                                "Slovenian",
                                                "Spanish",
                                                "Swedish",
                                                "Thai",
                                                "Turkish",
                                                "Ukrainian",
                                                "Vietnamese",
                                                "ChineseSimplified",
                                                "ChineseTraditional",
                                                "Unknown"};
// Compares the sizes only; two swapped names would still compile and turn into each other's
// languages.
static_assert(kNames.size() == static_cast<size_t>(SystemLanguage::Unknown) + 1);

using L = SystemLanguage;
// ISO 639 codes (and their old spellings) to the platform's languages.
constexpr std::pair<const char*, SystemLanguage> kCodes[] = {
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"cs", L::Czech},         {"da", L::Danish},
    {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},      {"fo", L::Faroese},
    {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},        {"el", L::Greek},
    {"he", L::Hebrew},        {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
    {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},       {"ja", L::Japanese},
    {"ko", L::Korean},        {"lv", L::Latvian},       {"lt", L::Lithuanian},    {"nb", L::Norwegian},
    {"nn", L::Norwegian},     {"no", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
    {"ro", L::Romanian},      {"ru", L::Russian},       {"sh", L::SerboCroatian}, {"sr", L::SerboCroatian},
    {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},        {"sl", L::Slovenian},
    {"es", L::Spanish},       {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},
    {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
};

// Strips spaces but not tabs or line ends, and returns a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Changes ASCII letters only, so the result does not depend on the C library's current locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "zh_TW", "zh_HK", "zh_MO" and the Hant script are traditional; other Chinese is simplified.
SystemLanguage ChineseVariant(std::string_view rest) {
    // Lower-cased first, so "TW" and "Hant" both match the list below. The search is for a
    // substring: "Hant_CN" counts as traditional because of its script, whatever its territory.
    std::string r = Lower(rest);
    for (const char* t : {"tw", "hk", "mo", "hant"})
        if (r.find(t) != std::string::npos) return L::ChineseTraditional;
    // Also reached with an empty `rest`, so a bare "zh" is simplified.
    return L::ChineseSimplified;
}

}  // namespace

std::string SystemLanguageName(SystemLanguage language) {
    // A negative value would wrap to a huge index here, so the one comparison below covers both
    // ends of the range.
    auto i = static_cast<size_t>(language);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    // After trimming, " Chinese " matches index 6 and gives Chinese, while "chinese" matches
    // nothing and gives nullopt.
    name = Trim(name);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

// "zh_TW.UTF-8" is cut to "zh_TW", then split into the code "zh" and the rest "TW", which gives
// ChineseTraditional. "de_DE@euro" is cut to "de_DE", and the code "de" gives German.
SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    size_t cut = locale.find_first_of("_-");
    std::string code = Lower(locale.substr(0, cut));
    // Without the test for npos, cut + 1 would wrap to 0 and the whole locale would be taken as
    // the rest.
    std::string_view rest = cut == std::string_view::npos ? std::string_view() : locale.substr(cut + 1);
    // Handled before the loop because kCodes has no entry for "zh".
    if (code == "zh") return ChineseVariant(rest);
    for (const auto& [c, language] : kCodes)
        if (code == c) return language;
    return L::Unknown;
}

SystemLanguage DeviceLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // An empty variable counts as unset. The first one with a value decides even if it names
        // no known language: LC_ALL=C with LANG=de_DE gives Unknown, not German.
        if (value && *value) return LanguageFromLocale(value);
    }
    return L::Unknown;
}
