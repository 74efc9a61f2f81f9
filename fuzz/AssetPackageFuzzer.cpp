// A downloaded asset package: reading never crashes; a package that is read has only entry paths
// that stay inside it and entries within the limits, and writing its files back gives a package
// that reads to the same files.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/AssetPackage.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::AssetPackageLimits limits;
    limits.maxEntries = 64;
    limits.maxEntryBytes = 4096;
    limits.maxTotalBytes = 1 << 16;
    std::string error;
    auto pkg = eng::AssetPackage::Read(FuzzSupport::Text(data, size), limits, error);
    if (!pkg) {
        FuzzSupport::Require(!error.empty(), "a refusal says why");
        return 0;
    }
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [path, bytes] : pkg->files()) {
        FuzzSupport::Require(eng::AssetPackage::IsEntryPath(path), "entry paths stay inside the package");
        FuzzSupport::Require(bytes.size() <= limits.maxEntryBytes, "entries stay within the cap");
        files.emplace_back(path, bytes);
    }
    auto again = eng::AssetPackage::Read(eng::AssetPackage::Write(files), limits, error);
    FuzzSupport::Require(again && again->files() == pkg->files(), "a written package reads back the same");
    return 0;
}
