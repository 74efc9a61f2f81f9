// The host's launch query, read into the attribution parameters of every host code: any text
// gives a dictionary with non-empty keys, and the parameters only ever hold values of the query
// (or the fixed channel texts).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "sdk/orva/KXUtil.h"

using Korvex::KXUtil;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzSupport::Text(data, size);
    KXUtil::Query q = KXUtil::ParseQuery(text);
    for (const auto& [k, v] : q) {
        FuzzSupport::Require(!k.empty(), "keys are never empty");
        FuzzSupport::Require(k.size() <= text.size() && v.size() <= text.size(),
                             "decoding never grows a text");
    }
    auto known = [&](const std::string& value) {
        if (value.empty() || value == "kuaishou" || value == "other") return true;
        for (const auto& [k, v] : q)
            if (v == value || v.rfind(value, 0) == 0) return true;  // wx ad ids are a prefix of a value
        return false;
    };
    for (const char* pf : {"wx", "tt", "ks", "ali", "bili", ""}) {
        Korvex::KXLaunchOptions o = KXUtil::FromLaunch(pf, q, "scene");
        for (const std::string* f : {&o.advertiser_id, &o.request_id, &o.etag, &o.ad_id, &o.creative_id,
                                     &o.clue_token, &o.group_id, &o.tag_id, &o.channel_id})
            FuzzSupport::Require(known(*f), "parameters come from the query");
        FuzzSupport::Require(o.scene == "scene", "the scene is the launch's");
    }
    return 0;
}
