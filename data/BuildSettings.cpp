#include "data/BuildSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"

namespace {
// The value the released game wrote its saves with.
constexpr const char* kShippedSavePassPhrase = "qmvb-58@tur";

std::string g_settingsFile;
std::optional<std::string> g_savePassPhrase;

std::string SettingsFilePath() {
    const char* env = std::getenv("TARNWICK_SETTINGS_FILE");
    if (env && env[0] != '\0') return env;
    if (!g_settingsFile.empty()) return g_settingsFile;
    return TARNWICK_SETTINGS_FILE;
}

std::optional<std::string> FromSettingsFile(const std::string& key) {
    std::string path = SettingsFilePath();
    if (path.empty()) return std::nullopt;
    auto text = eng::Files::ReadAll(path);
    if (!text) {
        eng::Log::Warningf("Settings file {0} is missing; built-in settings are used", path);
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        eng::Log::Errorf("Settings file {0} is not a JSON object; built-in settings are used", path);
        return std::nullopt;
    }
    auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        eng::Log::Errorf("Setting {0} in {1} must be a non-empty text; ignored", key, path);
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::string ReadSavePassPhrase() {
    const char* env = std::getenv("TARNWICK_SAVE_PASSPHRASE");
    if (env && env[0] != '\0') {
        eng::Log::Info("Save pass phrase taken from the environment");
        return env;
    }
    if (auto fromFile = FromSettingsFile("savePassPhrase")) {
        eng::Log::Info("Save pass phrase taken from the settings file");
        return *fromFile;
    }
    std::string built = TARNWICK_SAVE_PASSPHRASE;
    if (!built.empty()) return built;
    return kShippedSavePassPhrase;
}
}  // namespace

const std::string& BuildSettings::SavePassPhrase() {
    if (!g_savePassPhrase) g_savePassPhrase = ReadSavePassPhrase();
    return *g_savePassPhrase;
}

std::string BuildSettings::Text(const std::string& key) { return FromSettingsFile(key).value_or(""); }

void BuildSettings::UseSettingsFile(const std::string& path) {
    g_settingsFile = path;
    Reload();
}

void BuildSettings::Reload() {
    g_savePassPhrase.reset();
}
