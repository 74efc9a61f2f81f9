// Makes and shows hot-update asset packages (engine/platform/AssetPackage.h).
//
//   assetpack pack DIR OUT   every file under DIR (laid out like assets/: csv/0/Config.txt,
//                            Image/…, audio/…) into the package OUT, written atomically
//   assetpack list FILE      checks FILE and prints "SIZE PATH" per entry, then the totals
//
// Links and special files under DIR are refused (a package holds plain files only).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AssetPackage.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace {
int Usage() {
    std::fprintf(stderr, "usage: assetpack pack DIR OUT | assetpack list FILE\n");
    return 2;
}

int Pack(const std::string& dir, const std::string& out) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "assetpack: %s is not a folder\n", dir.c_str());
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::directory_entry& e = *it;
        std::string rel = fs::relative(e.path(), dir, ec).generic_string();
        if (e.is_symlink(ec)) {
            std::fprintf(stderr, "assetpack: %s is a link; a package holds plain files only\n", rel.c_str());
            return 1;
        }
        if (e.is_directory(ec)) continue;
        if (!e.is_regular_file(ec)) {
            std::fprintf(stderr, "assetpack: %s is not a plain file\n", rel.c_str());
            return 1;
        }
        if (!eng::AssetPackage::IsEntryPath(rel)) {
            std::fprintf(stderr, "assetpack: %s cannot be a resource path\n", rel.c_str());
            return 1;
        }
        auto bytes = eng::Files::ReadAll(e.path().string());
        if (!bytes) return 1;
        files.emplace_back(rel, std::move(*bytes));
    }
    if (ec) {
        std::fprintf(stderr, "assetpack: cannot walk %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    std::string package = eng::AssetPackage::Write(files);
    if (!eng::Files::ReplaceAtomically(out, package)) return 1;
    std::printf("%zu files, %zu bytes -> %s\n", files.size(), package.size(), out.c_str());
    return 0;
}

int List(const std::string& file) {
    auto bytes = eng::Files::ReadAll(file);
    if (!bytes) {
        std::fprintf(stderr, "assetpack: cannot read %s\n", file.c_str());
        return 1;
    }
    eng::AssetPackageLimits limits;
    limits.maxTotalBytes = limits.maxEntryBytes = SIZE_MAX;  // show what is there; the game applies its caps
    std::string error;
    auto pkg = eng::AssetPackage::Read(std::move(*bytes), limits, error);
    if (!pkg) {
        std::fprintf(stderr, "assetpack: %s refused: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    size_t total = 0;
    for (const auto& [path, data] : pkg->files()) {
        std::printf("%10zu %s\n", data.size(), path.c_str());
        total += data.size();
    }
    std::printf("%zu files, %zu bytes\n", pkg->files().size(), total);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "pack") return Pack(argv[2], argv[3]);
    if (argc == 3 && std::string(argv[1]) == "list") return List(argv[2]);
    return Usage();
}
