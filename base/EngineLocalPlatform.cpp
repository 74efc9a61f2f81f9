/*
 * Connects the localisation's platform interface to the engine: one shared, stateless object
 * passes preferences, device language and table text through, turning a missing asset into
 * nullopt.
 */
#include "base/EngineLocalPlatform.h"

#include "engine/platform/Assets.h"

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

EngineLocalPlatform& EngineLocalPlatform::Shared() {
    static EngineLocalPlatform platform;
    return platform;
}

std::string EngineLocalPlatform::GetString(const std::string& key, const std::string& fallback) {
    return eng::Preferences::Shared().GetString(key, fallback);
}

void EngineLocalPlatform::SetString(const std::string& key, const std::string& value) {
    eng::Preferences::Shared().SetString(key, value);
}

SystemLanguage EngineLocalPlatform::DeviceLanguage() {
    // The leading :: selects the free function; without it this method would call itself forever.
    return ::DeviceLanguage();
}

std::optional<std::string> EngineLocalPlatform::LoadTextAsset(const std::string& path) {
    auto asset = eng::Assets::LoadText(path);
    if (!asset) return std::nullopt;
    return asset->bytes;
}
