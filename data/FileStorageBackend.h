#pragma once
// Entries are files directly inside a folder: the persistent data folder at the time of each call,
// or a fixed folder given at construction.
#include "data/StorageBackend.h"

class FileStorageBackend : public StorageBackend {
public:
    using StorageBackend::Replace;
    explicit FileStorageBackend(std::string folder = "");

    // fsync each replaced file and its folder (default on). Benchmarks turn it off.
    void SetSync(bool sync) { sync_ = sync; }
    std::string Folder() const;

    std::string Describe(const std::string& name) const override { return PathOf(name); }
    bool Exists(const std::string& name) const override;
    std::optional<std::string> Read(const std::string& name) const override;
    eng::Files::ReadResult Fetch(const std::string& name, size_t maxBytes) const override;
    bool Replace(const std::string& name, const std::string& data, const std::string& backupName,
                 std::string* error) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& name) override;

private:
    std::string PathOf(const std::string& name) const { return Folder() + "/" + name; }

    std::string folder_;
    bool sync_ = true;
};
