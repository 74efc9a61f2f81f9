// The build settings file read at start-up: whatever it holds, the save pass phrase is a non-empty
// text (the file's when it names one properly, else the built-in value).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/BuildSettings.h"
#include "engine/platform/Files.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    // The environment wins over the file; the file is what is fuzzed.
    unsetenv("TARNWICK_SAVE_PASSPHRASE");
    unsetenv("TARNWICK_SETTINGS_FILE");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = FuzzSupport::DataFolder() + "/settings.json";
    FuzzSupport::Require(eng::Files::WriteAll(file, FuzzSupport::Text(data, size)), "the file is written");
    BuildSettings::UseSettingsFile(file);
    FuzzSupport::Require(!BuildSettings::SavePassPhrase().empty(), "the pass phrase is never empty");
    return 0;
}
