#pragma once
// Where DataCenter keeps whole named texts: files in the persistent data folder on the desktop,
// preference entries on the web player. DataCenter adds encryption, backups and the handling of
// unreadable copies on top, the same way for every backend.
#include <optional>
#include <string>

class StorageBackend {
public:
    virtual ~StorageBackend() = default;

    // How the entry is named in log lines (the full path of a file).
    virtual std::string Describe(const std::string& name) const = 0;
    virtual bool Exists(const std::string& name) const = 0;
    // nullopt when missing or unreadable.
    virtual std::optional<std::string> Read(const std::string& name) const = 0;
    // Replaces the entry so that a reader sees the old or the new text, never a mix. When
    // `backupName` is not empty and the entry exists, its current text moves to `backupName`.
    virtual bool Replace(const std::string& name, const std::string& data, const std::string& backupName) = 0;
    // Renames without ever replacing an existing `to`.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // True when the entry is gone afterwards.
    virtual bool Remove(const std::string& name) = 0;
};
