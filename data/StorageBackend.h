#pragma once
// Where DataCenter keeps whole named texts: files in the persistent data folder on the desktop,
// preference entries on the web player. DataCenter adds encryption, backups and the handling of
// unreadable copies on top, the same way for every backend.
#include <optional>
#include <string>

#include "engine/platform/Files.h"

class StorageBackend {
public:
    virtual ~StorageBackend() = default;

    // How the entry is named in log lines (the full path of a file).
    virtual std::string Describe(const std::string& name) const = 0;
    virtual bool Exists(const std::string& name) const = 0;
    // nullopt when missing or unreadable.
    virtual std::optional<std::string> Read(const std::string& name) const = 0;
    // What reading the entry finds, at most `maxBytes` of it (0: no limit). This default serves
    // stores where an entry is either there and readable or missing.
    virtual eng::Files::ReadResult Fetch(const std::string& name, size_t maxBytes) const {
        using Status = eng::Files::ReadResult::Status;
        eng::Files::ReadResult r;
        if (!Exists(name)) return r;
        auto text = Read(name);
        if (!text) {
            r.status = Status::Failed;
            r.why = "cannot be read";
        } else if (maxBytes > 0 && text->size() > maxBytes) {
            r.status = Status::TooLarge;
            r.why = std::to_string(text->size()) + " bytes, more than " + std::to_string(maxBytes);
        } else {
            r.status = Status::Ok;
            r.text = std::move(*text);
        }
        return r;
    }
    // Replaces the entry so that a reader sees the old or the new text, never a mix. When
    // `backupName` is not empty and the entry exists, its current text moves to `backupName`.
    // On failure `error` (when given) gets the reason, and nothing is logged.
    virtual bool Replace(const std::string& name, const std::string& data, const std::string& backupName,
                         std::string* error) = 0;
    bool Replace(const std::string& name, const std::string& data, const std::string& backupName) {
        return Replace(name, data, backupName, nullptr);
    }
    // Renames without ever replacing an existing `to`.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // True when the entry is gone afterwards.
    virtual bool Remove(const std::string& name) = 0;
};
