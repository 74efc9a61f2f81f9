/*
 * Loads the language table through a replaceable platform and answers text lookups from it. Init
 * hands the platform and the text to the table; the static Get then reaches that table through the
 * singleton instance. FillIn is independent of both and only substitutes values into a format.
 */
#include "base/LocalInit.h"

#include <fmt/format.h>

#include <cctype>

#include "base/EngineLocalPlatform.h"
#include "engine/core/Log.h"

std::vector<LanguageItem> LocalInit::DefaultLanguages() {
    return {{SystemLanguage::English, "English"},
            {SystemLanguage::Chinese, "Chinese"},
            {SystemLanguage::ChineseSimplified, "Chinese"},
            {SystemLanguage::ChineseTraditional, "Chinese"}};
}

LocalInit::LocalInit() : platform(&EngineLocalPlatform::Shared()) {
    table_.cfgs = DefaultLanguages();
}

void LocalInit::Awake() {
    ClaimSingleton();
}

void LocalInit::Init(std::function<void()> action) {
    table_.SetPlatform(platform);
    std::optional<std::string> text;
    if (platform) text = platform->LoadTextAsset(languagefile);
    // A missing asset is only logged: the table is still initialised, with empty text, and still
    // receives the callback.
    if (!text) eng::Log::Error("没有找到资源：" + languagefile);
    table_.Init(text.value_or(""), std::move(action));
}

std::string LocalInit::FillIn(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        // A mark is "{" digits [":" zeros] "}"; anything else is copied as it stands.
        size_t end = format[i] == '{' ? format.find('}', i) : std::string::npos;
        // For "{0:00}" and the value "7", index is 0, digits 1 and zeros 2, which gives "07".
        size_t index = 0, digits = 0, zeros = 0;
        size_t at = i + 1;
        for (; at < end && std::isdigit(static_cast<unsigned char>(format[at])); ++at, ++digits)
            index = index * 10 + static_cast<size_t>(format[at] - '0');
        if (at < end && format[at] == ':')
            for (++at; at < end && format[at] == '0'; ++at) ++zeros;
        // The limit of three digits also discards an index that wrapped around in the loop above.
        if (end == std::string::npos || digits == 0 || digits > 3 || at != end || index >= values.size()) {
            out.push_back(format[i]);
            continue;
        }
        const std::string& value = values[index];
        if (value.size() < zeros) out.append(zeros - value.size(), '0');
        out += value;
        // Continues after the closing brace, so marks inside an inserted value stay literal.
        i = end;
    }
    return out;
}

std::string LocalInit::GetOr(std::string_view key, std::string_view fallback) {
    std::string text = Get(key);
    // A key whose text is empty gets the fallback too.
    return text.empty() ? std::string(fallback) : text;
}

std::string LocalInit::Get(std::string_view key) {
    if (LocalInit* instance = Instance()) return instance->table_.Get(key);
    eng::Log::Warning("本地化未加载, key:" + std::string(key));
    return "";
}
