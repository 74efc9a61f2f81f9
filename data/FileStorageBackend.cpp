/*
 * Maps entry names to paths in one folder and passes each operation on to eng::Files. Replace also
 * carries the sync setting, the optional backup and the caller's error string into a single atomic
 * replacement.
 */
#include "data/FileStorageBackend.h"

#include "engine/platform/Files.h"

FileStorageBackend::FileStorageBackend(std::string folder) : folder_(std::move(folder)) {}

// Resolved on every call, so with no fixed folder a changed persistent data path takes effect at
// once.
std::string FileStorageBackend::Folder() const {
    return folder_.empty() ? eng::Files::PersistentDataPath() : folder_;
}

bool FileStorageBackend::Exists(const std::string& name) const {
    return eng::Files::Exists(PathOf(name));
}

std::optional<std::string> FileStorageBackend::Read(const std::string& name) const {
    return eng::Files::ReadAll(PathOf(name));
}

eng::Files::ReadResult FileStorageBackend::Fetch(const std::string& name, size_t maxBytes) const {
    return eng::Files::Read(PathOf(name), maxBytes);
}

bool FileStorageBackend::Replace(const std::string& name, const std::string& data,
                                 const std::string& backupName, std::string* error) {
    eng::Files::ReplaceOptions options;
    options.error = error;
    options.sync = sync_;
    // An empty name must not reach PathOf, which would return the folder itself with a trailing
    // slash.
    if (!backupName.empty()) options.backupPath = PathOf(backupName);
    return eng::Files::ReplaceAtomically(PathOf(name), data, options);
}

bool FileStorageBackend::Rename(const std::string& from, const std::string& to) {
    return eng::Files::Rename(PathOf(from), PathOf(to), false);
}

bool FileStorageBackend::Remove(const std::string& name) {
    return eng::Files::Remove(PathOf(name));
}
