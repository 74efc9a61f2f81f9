// The cloud-save routing configuration as a server sends it: whatever it holds, parsing never
// throws, and choosing the API server for any open id leaves ApiUrl either unchanged or one of
// the addresses of a group that serves the open id's routing number.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "data/ServerAsk.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the open id's last character; the rest is the answer.
    if (size == 0) return 0;
    auto config = RspConfigData::Parse(FuzzSupport::Text(data + 1, size - 1));
    if (!config) return 0;
    ServerAsk& s = ServerAsk::single();
    s.SetOpenId(std::string("player") + "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_"[data[0] % 64]);
    s.configData = config;
    s.ApiUrl = "unchanged";
    s.SetServerAPI();
    uint32_t route = ServerAsk::RoutingNumber(s.OpenId(), config->modnum);
    if (s.ApiUrl != "unchanged") {
        bool fromServingGroup = false;
        for (const auto& g : config->groupsInfo)
            if (std::find(g.allow_nums.begin(), g.allow_nums.end(), route) != g.allow_nums.end()) {
                fromServingGroup = std::find(g.groud_url.begin(), g.groud_url.end(), s.ApiUrl) != g.groud_url.end();
                break;
            }
        FuzzSupport::Require(fromServingGroup, "ApiUrl comes from the first group serving the routing number");
    }
    if (config->modnum > 0) FuzzSupport::Require(route < config->modnum, "the routing number is below modnum");
    return 0;
}
