/*
 * Maps the storage calls onto a key-value store, where a backup or rename is a copy under another
 * key.
 */
#include "data/PreferenceStorageBackend.h"

std::optional<std::string> PreferenceStorageBackend::Read(const std::string& name) const {
    if (!store_.HasKey(name)) return std::nullopt;
    return store_.GetString(name);
}

bool PreferenceStorageBackend::Replace(const std::string& name, const std::string& data,
                                       const std::string& backupName, std::string*) {
    // Copied before the overwrite, which would lose the old text; a first write leaves any older
    // backup alone.
    if (!backupName.empty() && store_.HasKey(name)) store_.SetString(backupName, store_.GetString(name));
    store_.SetString(name, data);
    return true;
}

bool PreferenceStorageBackend::Rename(const std::string& from, const std::string& to) {
    // An existing target is never overwritten.
    if (!store_.HasKey(from) || store_.HasKey(to)) return false;
    store_.SetString(to, store_.GetString(from));
    store_.DeleteKey(from);
    return true;
}

bool PreferenceStorageBackend::Remove(const std::string& name) {
    store_.DeleteKey(name);
    return true;
}
