// The preference store's file: whatever it holds, the store opens without failing, keeps what it
// can read, and a save of that writes a file that opens to the very same values.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "base/SystemLanguage.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool SameFloat(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// A key holds one type; the getters tell which by answering two different defaults alike.
bool SameEntry(const eng::Preferences& a, const eng::Preferences& b, const std::string& key) {
    bool isInt = a.GetInt(key, 0) == a.GetInt(key, 1);
    bool isFloat = SameFloat(a.GetFloat(key, 0), a.GetFloat(key, 1));
    bool isText = a.GetString(key, "a") == a.GetString(key, "b");
    if (isInt != (b.GetInt(key, 0) == b.GetInt(key, 1))) return false;
    if (isFloat != SameFloat(b.GetFloat(key, 0), b.GetFloat(key, 1))) return false;
    if (isText != (b.GetString(key, "a") == b.GetString(key, "b"))) return false;
    return a.GetInt(key, 0) == b.GetInt(key, 0) && SameFloat(a.GetFloat(key, 0), b.GetFloat(key, 0)) &&
           a.GetString(key, "") == b.GetString(key, "");
}

void EmptyFolder(const std::string& folder) {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = FuzzSupport::DataFolder() + "/prefs";
    eng::Files::MakeDirs(folder);
    EmptyFolder(folder);  // set-aside copies of earlier inputs
    const std::string file = folder + "/" + eng::Preferences::kFileName;
    FuzzSupport::Require(eng::Files::WriteAll(file, FuzzSupport::Text(data, size)), "the file is written");

    eng::Preferences loaded(folder);
    (void)ParseSystemLanguage(loaded.GetString("LanguageName", "English"));

    // Touch the store so Save writes it, leaving the values as they were read.
    std::string probe = "\x01";
    while (loaded.HasKey(probe)) probe += '~';
    loaded.SetInt(probe, 0);
    loaded.DeleteKey(probe);
    loaded.SetSyncOnSave(false);
    FuzzSupport::Require(loaded.Save(), "the store saves");

    eng::Preferences reopened(folder);
    FuzzSupport::Require(reopened.Keys() == loaded.Keys(), "a saved store reopens with the same keys");
    for (const std::string& key : loaded.Keys())
        FuzzSupport::Require(SameEntry(loaded, reopened, key), "a saved store reopens with the same values");
    return 0;
}
