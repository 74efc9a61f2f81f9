#pragma once
// The game's LocalPlatform: the language preference in the engine's preference store, the device
// language from the process locale, and the table text from the asset folders.
#include "base/LocalPlatform.h"

class EngineLocalPlatform : public LocalPlatform {
public:
    static EngineLocalPlatform& Shared();

    std::string GetString(const std::string& key, const std::string& fallback) override;
    void SetString(const std::string& key, const std::string& value) override;
    SystemLanguage DeviceLanguage() override;
    // "<assets>/<path>.txt", the source assets winning over generated ones. Until the engine has
    // its asset loader this reads the folders directly.
    std::optional<std::string> LoadTextAsset(const std::string& path) override;
};
