#pragma once
// The downloadable asset package: one checked archive of asset files (pictures, sounds, tables,
// localisation) addressed by resource path with extension ("csv/0/Config.txt"). Once mounted
// (Assets::MountPackage) its files win over the asset folders.
//
// Layout, integers little-endian:
//   "TWPK", u32 version (1), u32 entry count,
//   per entry: u8 kind (0 = file; anything else, links included, is refused), u16 path length,
//              path bytes, u64 size,
//   the entries' bytes in index order,
//   SHA-256 of everything before it (32 bytes).
//
// Reading refuses, with a reason: a bad checksum or layout, paths that leave the package
// (absolute, "..", backslashes, drive letters, empty segments), duplicates, non-file entries, and
// sizes past the limits. The checksum is taken over several steps so a large package can be
// verified across frames with progress.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct AssetPackageLimits {
    size_t maxEntries = 20000;
    size_t maxEntryBytes = 32u << 20;
    size_t maxTotalBytes = 64u << 20;  // the whole package file
};

class AssetPackage {
public:
    using Files = std::map<std::string, std::string, std::less<>>;
    // Resource path with extension → bytes.
    const Files& files() const { return files_; }
    const std::string* Find(const std::string& pathWithExtension) const;

    // Whole-package read (tools, tests, fuzzing): nullopt and `error` when refused.
    static std::optional<AssetPackage> Read(std::string bytes, const AssetPackageLimits& limits, std::string& error);
    // A package of these files (paths must be safe; the caller checks them).
    static std::string Write(const std::vector<std::pair<std::string, std::string>>& files);
    // Is this a path an entry may have?
    static bool IsEntryPath(const std::string& path);

private:
    friend class AssetPackageLoader;
    Files files_;
};

// Verifies and reads a package a slice per Step. States: running → done (package()) or failed
// (error()).
class AssetPackageLoader {
public:
    AssetPackageLoader(std::string bytes, AssetPackageLimits limits);
    ~AssetPackageLoader();
    AssetPackageLoader(const AssetPackageLoader&) = delete;
    AssetPackageLoader& operator=(const AssetPackageLoader&) = delete;

    // Hashes up to `budgetBytes` more; true while there is more to do.
    bool Step(size_t budgetBytes = 4u << 20);
    bool done() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    float progress() const;
    // The read package once done and not failed (moved out).
    std::shared_ptr<const AssetPackage> TakePackage() { return std::move(package_); }

private:
    void Finish();
    std::string bytes_;
    AssetPackageLimits limits_;
    size_t hashed_ = 0;
    void* ctx_ = nullptr;  // the running SHA-256
    bool done_ = false;
    std::string error_;
    std::shared_ptr<const AssetPackage> package_;
};

}  // namespace eng
