#pragma once
// Settings fixed for a build rather than chosen by the player. Each one is read, first found wins,
// from: the environment, the settings file, the CMake cache value, the value the game shipped with.
// The settings file is JSON ({"savePassPhrase": "…"}); its path is TARNWICK_SETTINGS_FILE in the
// environment, else UseSettingsFile, else the CMake cache value of the same name.
// Secret values are never logged; only where they came from.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Keys of the settings file besides the pass phrase (all optional):
//   "cfgUrls"          list of texts: cloud-save routing configuration addresses
//   "cloudSignSuffix"  text: the cloud-save signing suffix shared with the server
//   "useHotFix"        boolean, default false: run the asset hot update before loading
//   "hotUrl"           text: base address of the update server
//   "moreGameUrl"      text: address of the cross-promotion game list
//   "moreGameHideIds"  list of texts: game ids never shown in the cross-promotion panel
//   "webCaFile"        text: certificate bundle (PEM) trusted instead of the system's
//   "httpMaxBytes"     number, default 4 MiB: cap of one answer of the game's requests
//   "httpTimeoutSeconds" number, default 15: time-out of the game's requests
//   "hotFixMaxBytes"   number, default 64 MiB: cap of a downloaded asset package
class BuildSettings {
public:
    // Pass phrase of the encrypted save files. Saves written with one value read only with the
    // same value, so a build keeps the value its earlier saves were written with.
    static const std::string& SavePassPhrase();

    // A key of the settings file (or an override); nullopt when absent. Values are never logged.
    static std::optional<nlohmann::json> Value(const std::string& key);
    // Typed reads: a value of the wrong type is logged (by key) and the fallback is used.
    static std::string Text(const std::string& key, const std::string& fallback = "");
    static std::vector<std::string> TextList(const std::string& key);
    static bool Flag(const std::string& key, bool fallback);
    static int64_t Number(const std::string& key, int64_t fallback);
    // Tests and tools: a value that wins over the file until Reload.
    static void Override(const std::string& key, nlohmann::json value);

    static void UseSettingsFile(const std::string& path);
    // Forget cached values and overrides so the next read looks at the sources again (tests).
    static void Reload();
};
