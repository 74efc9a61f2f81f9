/*
 * Looks up advert unit ids by key through three layers: overrides, the settings file, then the
 * built-in table. The file is read on the first lookup that no override answers, and its values
 * stay cached until Reload. The table also serves as the list of keys accepted from the file.
 */
#include "sdk/ads/AdSettings.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/Files.h"
#include "engine/core/Log.h"

namespace {
// The ids the game shipped with.
const std::map<std::string, std::string>& Shipped() {
    static const std::map<std::string, std::string> ids = {
        {"kuaiShouRewardAdId", "2300004817_01"},         {"kuaiShouInterstitialAdId", "2300004817_04"},
        {"tikTokInterstitialId0", "3b9kc2f1d7a0m4e8h6"}, {"tikTokVideoAdId0", "5e2jd9g3a1k7c0b4f8"},
        {"tikTokInterstitialId1", "8h1m4c7e0a2k9d3g5b"}, {"tikTokVideoAdId1", "1d6f0b3j8e5a2c9k4m"},
    };
    return ids;
}

std::map<std::string, std::string> g_overrides;
// Empty means not read yet; an empty map means read with nothing usable, so a missing file is not
// tried again on every lookup.
std::optional<std::map<std::string, std::string>> g_fromFile;

std::map<std::string, std::string> ReadSettingsFile() {
    std::map<std::string, std::string> out;
    const char* env = std::getenv("TARNWICK_SETTINGS_FILE");
    // A variable that is set but empty counts as unset and falls back to the path built in.
    std::string path = env && env[0] ? env : TARNWICK_SETTINGS_FILE;
    if (path.empty()) return out;
    auto text = eng::Files::ReadAll(path);
    if (!text) return out;  // the save settings reader reports a missing file
    // Parsing runs with exceptions off, so malformed text comes back as a discarded value and is
    // treated like a file without settings.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return out;
    // Walks the known keys rather than the file's, so other entries in the file are ignored. A
    // number or an empty string under a known key is logged and left out, which lets Get fall
    // through to the table.
    for (const auto& [key, shipped] : Shipped()) {
        auto it = doc.find(key);
        if (it == doc.end()) continue;
        if (it->is_string() && !it->get_ref<const std::string&>().empty())
            out[key] = it->get<std::string>();
        else
            eng::Log::Errorf("Setting {0} in {1} must be a non-empty text; the shipped id is used", key,
                             path);
    }
    return out;
}
}  // namespace

std::string AdSettings::Get(const std::string& key) {
    if (auto it = g_overrides.find(key); it != g_overrides.end()) return it->second;
    if (!g_fromFile) g_fromFile = ReadSettingsFile();
    if (auto it = g_fromFile->find(key); it != g_fromFile->end()) return it->second;
    if (auto it = Shipped().find(key); it != Shipped().end()) return it->second;
    eng::Log::Errorf("No advert setting named {0}", key);
    return {};
}

std::string AdSettings::KuaiShouRewardAdId() {
    return Get("kuaiShouRewardAdId");
}
std::string AdSettings::KuaiShouInterstitialAdId() {
    return Get("kuaiShouInterstitialAdId");
}

std::string AdSettings::TikTokInterstitialId(int gameName) {
    // Other titles return before the lookup, so they do not log an unknown setting.
    if (gameName != 0 && gameName != 1) return {};
    return Get("tikTokInterstitialId" + std::to_string(gameName));
}

std::string AdSettings::TikTokVideoAdId(int gameName) {
    if (gameName != 0 && gameName != 1) return {};
    return Get("tikTokVideoAdId" + std::to_string(gameName));
}

void AdSettings::Override(const std::string& key, const std::string& value) {
    g_overrides[key] = value;
}

// Clears both layers; the next lookup without an override reads the file again, including a
// changed path from the environment.
void AdSettings::Reload() {
    g_overrides.clear();
    g_fromFile.reset();
}
