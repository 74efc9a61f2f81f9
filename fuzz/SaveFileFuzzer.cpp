// A save file as it lies on disk: Base64 of AES cipher text. The first byte picks where it lies
// (area record, shared record, only the area backup, both records); the rest is the file.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "fuzz/SaveHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SaveHarness harness;
    if (size == 0) return 0;
    harness.Run(SaveHarness::PlaceOf(data[0]), FuzzSupport::Text(data + 1, size - 1));
    return 0;
}
