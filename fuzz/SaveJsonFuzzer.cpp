// The plain JSON inside a save file: the fuzzed text is encrypted with the build's pass phrase
// first, so every input reaches the JSON parser and the load rules. The first byte picks where the
// record lies, as in the save-file fuzzer.
#include <cstddef>
#include <cstdint>

#include "data/BuildSettings.h"
#include "data/Encryption.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SaveHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SaveHarness harness;
    if (size == 0) return 0;
    const std::string json = FuzzSupport::Text(data + 1, size - 1);
    harness.Run(SaveHarness::PlaceOf(data[0]),
                Encryption::AESEncryption(json, BuildSettings::SavePassPhrase()));
    return 0;
}
