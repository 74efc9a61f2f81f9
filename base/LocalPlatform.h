#pragma once
// What the localisation needs from the platform: the stored language preference, the device
// language and the table's text asset. The game plugs the engine's preference store and asset
// loader in here; tests hand in a fake.
#include <optional>
#include <string>

#include "base/SystemLanguage.h"

class LocalPlatform {
public:
    virtual ~LocalPlatform() = default;
    // The stored text preference, or `fallback` when none is stored.
    virtual std::string GetString(const std::string& key, const std::string& fallback) = 0;
    // Stores a text preference (written to disk with the next flush of the store).
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual SystemLanguage DeviceLanguage() = 0;
    // The text asset at a resource path (no extension), nullopt when there is none.
    virtual std::optional<std::string> LoadTextAsset(const std::string& path) = 0;
};
