/*
 * Backs the platform interface with the engine: strings and language are passed through, and text
 * assets are read from two asset folders.
 */
#include "core/EngineLocalPlatform.h"

#include "engine/Files.h"
#include "engine/Preferences.h"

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
    // The leading :: picks the global function; without it the method would call itself endlessly.
    return ::DeviceLanguage();
}

std::optional<std::string> EngineLocalPlatform::LoadTextAsset(const std::string& path) {
    // Resource paths come from the game's own scene content; never let one climb out of the folder.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return std::nullopt;
    // The source folder is tried first and wins over the generated one. The extension is added
    // here, so "a/b" reads a/b.txt.
    for (const char* root : {TARNWICK_SOURCE_ASSETS, TARNWICK_GENERATED_ASSETS}) {
        std::string file = std::string(root) + "/" + path + ".txt";
        if (eng::Files::Exists(file)) return eng::Files::ReadAll(file);
    }
    return std::nullopt;
}
