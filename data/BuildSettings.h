#pragma once
// Settings fixed for a build rather than chosen by the player. Each one is read, first found wins,
// from: the environment, the settings file, the CMake cache value, the value the game shipped with.
// The settings file is JSON ({"savePassPhrase": "…"}); its path is TARNWICK_SETTINGS_FILE in the
// environment, else UseSettingsFile, else the CMake cache value of the same name.
// Secret values are never logged; only where they came from.
#include <string>

class BuildSettings {
public:
    // Pass phrase of the encrypted save files. Saves written with one value read only with the
    // same value, so a build keeps the value its earlier saves were written with.
    static const std::string& SavePassPhrase();

    // A text setting of the settings file (server addresses and the like); empty when absent.
    // Values are not logged.
    static std::string Text(const std::string& key);

    static void UseSettingsFile(const std::string& path);
    // Forget cached values so the next read looks at the sources again (tests).
    static void Reload();
};
