#pragma once
// The web player's storage: each entry is a text preference whose key is the file name. Writes stay
// in memory until the preference store is saved (the callers flush it after each record save).
#include "data/StorageBackend.h"
#include "engine/platform/Preferences.h"

class PreferenceStorageBackend : public StorageBackend {
public:
    using StorageBackend::Replace;
    explicit PreferenceStorageBackend(eng::Preferences& store) : store_(store) {}

    std::string Describe(const std::string& name) const override { return "preference " + name; }
    bool Exists(const std::string& name) const override { return store_.HasKey(name); }
    std::optional<std::string> Read(const std::string& name) const override;
    bool Replace(const std::string& name, const std::string& data, const std::string& backupName,
                 std::string* error) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& name) override;

private:
    eng::Preferences& store_;
};
