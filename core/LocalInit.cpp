/*
 * Loads the language table through a platform object and then answers text lookups by key from
 * anywhere. Init must run before Get can find the loaded texts; the static Get goes through the
 * live instance and returns an empty text when there is none.
 */
#include "core/LocalInit.h"

#include <fmt/format.h>

#include "core/EngineLocalPlatform.h"
#include "engine/Log.h"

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
    if (!text) eng::Log::Error("没有找到资源：" + languagefile);
    table_.Init(text.value_or(""), std::move(action));
}

std::string LocalInit::FillIn(std::string format, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        // Doubled braces are literal in fmt, so i = 0 gives the mark {0}. The search resumes after
        // the inserted value, so a value that contains its own mark is not replaced again without
        // end.
        const std::string mark = fmt::format("{{{0}}}", i);
        for (size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + values[i].size()))
            format.replace(at, mark.size(), values[i]);
    }
    return format;
}

std::string LocalInit::Get(std::string_view key) {
    if (LocalInit* instance = Instance()) return instance->table_.Get(key);
    eng::Log::Warning("本地化未加载, key:" + std::string(key));
    return "";
}
