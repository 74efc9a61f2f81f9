/*
 * Answers settings lookups from layered sources and caches what it read. Value looks at the
 * overrides, then at the parsed file, and the typed readers go through it with a check of the JSON
 * type. The pass phrase takes its own path: it is resolved once from the environment, the file,
 * the built-in value or the shipped value, and overrides do not reach it. This state is global to
 * the process, and Reload drops all of it but the chosen file path.
 */
#include "data/BuildSettings.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/Files.h"
#include "engine/core/Log.h"

namespace {
// The value the released game wrote its saves with.
constexpr const char* kShippedSavePassPhrase = "qmvb-58@tur";

std::string g_settingsFile;
std::optional<std::string> g_savePassPhrase;
std::optional<nlohmann::json> g_doc;  // the file's object, read once per Reload
nlohmann::json g_overrides = nlohmann::json::object();

std::string SettingsFilePath() {
    // A variable that is set but empty counts as unset.
    const char* env = std::getenv("TARNWICK_SETTINGS_FILE");
    if (env && env[0] != '\0') return env;
    if (!g_settingsFile.empty()) return g_settingsFile;
    return TARNWICK_SETTINGS_FILE;
}

const nlohmann::json& Doc() {
    if (g_doc) return *g_doc;
    // Stored before reading, so each early return below leaves an empty object. A missing or
    // broken file is thus read and logged once, not on each lookup, until Reload.
    g_doc = nlohmann::json::object();
    std::string path = SettingsFilePath();
    if (path.empty()) return *g_doc;
    auto text = eng::Files::ReadAll(path);
    if (!text) {
        eng::Log::Warningf("Settings file {0} is missing; built-in settings are used", path);
        return *g_doc;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        eng::Log::Errorf("Settings file {0} is not a JSON object; built-in settings are used", path);
        return *g_doc;
    }
    g_doc = std::move(doc);
    return *g_doc;
}

std::optional<std::string> FromSettingsFile(const std::string& key) {
    std::string path = SettingsFilePath();
    const nlohmann::json& doc = Doc();
    auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    // An unusable entry counts as absent, so the caller moves on to its next source.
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
    // The choice is fixed on the first call: a later change of the environment or the file has no
    // effect until Reload, and the returned reference is valid only until then.
    if (!g_savePassPhrase) g_savePassPhrase = ReadSavePassPhrase();
    return *g_savePassPhrase;
}

// The path outlives Reload but overrides do not, so call this before Override.
void BuildSettings::UseSettingsFile(const std::string& path) {
    g_settingsFile = path;
    Reload();
}

void BuildSettings::Reload() {
    g_savePassPhrase.reset();
    g_doc.reset();
    g_overrides = nlohmann::json::object();
}

std::optional<nlohmann::json> BuildSettings::Value(const std::string& key) {
    if (auto it = g_overrides.find(key); it != g_overrides.end()) return *it;
    const nlohmann::json& doc = Doc();
    if (auto it = doc.find(key); it != doc.end()) return *it;
    return std::nullopt;
}

void BuildSettings::Override(const std::string& key, nlohmann::json value) {
    g_overrides[key] = std::move(value);
}

namespace {
template <typename T, typename Check>
T Typed(const std::string& key, T fallback, Check isRight, const char* what) {
    // An absent key gives the fallback silently; a present one of the wrong type, JSON null
    // included, is logged first.
    auto v = BuildSettings::Value(key);
    if (!v) return fallback;
    if (!isRight(*v)) {
        eng::Log::Errorf("Setting {0} must be {1}; the default is used", key, what);
        return fallback;
    }
    return v->get<T>();
}
}  // namespace

std::string BuildSettings::Text(const std::string& key, const std::string& fallback) {
    return Typed<std::string>(key, fallback, [](const nlohmann::json& j) { return j.is_string(); }, "a text");
}

std::vector<std::string> BuildSettings::TextList(const std::string& key) {
    auto isList = [](const nlohmann::json& j) {
        // One wrong element rejects the whole list: ["a", 3] gives an empty list, not ["a"].
        return j.is_array() && std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_string(); });
    };
    return Typed<std::vector<std::string>>(key, {}, isList, "a list of texts");
}

bool BuildSettings::Flag(const std::string& key, bool fallback) {
    return Typed<bool>(key, fallback, [](const nlohmann::json& j) { return j.is_boolean(); }, "true or false");
}

int64_t BuildSettings::Number(const std::string& key, int64_t fallback) {
    // 15 is accepted, but 15.0 is a floating-point value to the JSON library and gives the
    // fallback.
    return Typed<int64_t>(key, fallback, [](const nlohmann::json& j) { return j.is_number_integer(); },
                          "a whole number");
}
