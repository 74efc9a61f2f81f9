// An answer of the cloud-save commands: parsing never throws, and an answer is only taken as
// read when it is a JSON object whose "ret" is a 32-bit integer.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "data/ServerAsk.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzSupport::Text(data, size);
    auto answer = RspUserData::Parse(text);
    if (!answer) return 0;
    auto j = nlohmann::json::parse(text, nullptr, false);
    FuzzSupport::Require(j.is_object() && j["ret"].is_number_integer(), "a read answer has an integer ret");
    FuzzSupport::Require(j["ret"].get<int64_t>() == answer->ret, "ret is read exactly");
    return 0;
}
