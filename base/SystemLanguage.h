#pragma once
// The platform's list of languages, in the platform's order and spelling. The stored language
// preference holds one of these names ("Chinese", "English").
#include <optional>
#include <string>
#include <string_view>

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

// The first value of the list (what an unreadable stored name turns into).
constexpr SystemLanguage kFirstSystemLanguage = SystemLanguage::Afrikaans;

std::string SystemLanguageName(SystemLanguage language);
// Exact, case-sensitive names only; surrounding spaces are ignored.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);
// A POSIX locale name such as "zh_CN.UTF-8" or "de_DE@euro"; "C", "POSIX" and unknown codes give
// Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);
// The user's language from LC_ALL, LC_MESSAGES or LANG (the first that is set).
SystemLanguage DeviceLanguage();
