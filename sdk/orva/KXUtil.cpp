/*
 * Turns the launch query handed over by the host into one set of attribution fields and keeps it
 * for the rest of the run. GetLaunchOptionsSync fetches the query and passes it to FromLaunch,
 * where the host code decides which query keys feed which field. The host code comes from
 * DataProxy::gameConfig, so the first call has to follow SdkManager::Init: a result built with a
 * blank host code holds only etag and scene, and outside test mode it is kept.
 */
#include "sdk/orva/KXUtil.h"

#include "sdk/orva/BridgeBase.h"
#include "sdk/orva/DataProxy.h"
#include "sdk/orva/MPConfig.h"

namespace Korvex {
namespace {
// A missing key and a key with an empty value give the same answer, so callers test only for
// emptiness.
std::string Get(const KXUtil::Query& q, const std::string& key) {
    auto it = q.find(key);
    return it == q.end() ? std::string() : it->second;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            // Both digits are joined into one byte: "%2B" gives 2 * 16 + 11 = 43, a "+". It goes
            // straight to the output, so it is not turned into a space.
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];  // a stray "%" stays as it is
        }
    }
    return out;
}
}  // namespace

std::string KXUtil::GetValueFromKey(const Query& q, const std::string& key, const std::string& key2,
                                    const std::string& key3, const std::string& key4) {
    // A key that is present but empty does not stop the search; the next key is tried.
    for (const std::string* k : {&key, &key2, &key3, &key4}) {
        if (k->empty()) break;
        std::string v = Get(q, *k);
        if (!v.empty()) return v;
    }
    return {};
}

std::optional<std::string> KXUtil::GetValueOrNULL(const Query& q, const std::string& key) {
    std::string v = Get(q, key);
    if (v.empty()) return std::nullopt;
    return v;
}

KXUtil::Query KXUtil::ParseQuery(const std::string& text) {
    Query out;
    size_t at = !text.empty() && text[0] == '?' ? 1 : 0;
    // The bound is inclusive, yet the loop ends: the last pair sets end to the text's size, which
    // moves at one past it.
    while (at <= text.size()) {
        size_t end = text.find('&', at);
        if (end == std::string::npos) end = text.size();
        std::string pair = text.substr(at, end - at);
        size_t eq = pair.find('=');
        // Splitting comes before decoding, so an encoded "&" or "=" inside a value cannot cut the
        // pair.
        std::string key = Decode(pair.substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : Decode(pair.substr(eq + 1));
        if (!key.empty()) out[key] = value;
        at = end + 1;
    }
    return out;
}

KXLaunchOptions KXUtil::FromLaunch(const std::string& pf, const Query& q, const std::string& scene) {
    KXLaunchOptions o;
    o.etag = GetValueFromKey(q, "etag", "channel");
    std::string gdt = Get(q, "gdt_vid");
    // This test must precede the general "wx" branch, which would otherwise take these launches
    // too.
    if (pf == "wx" && !gdt.empty()) {
        o.advertiser_id = gdt;
        o.request_id = GetValueFromKey(q, "request_id", "advertiser_id");
        o.ad_id = Get(q, "ad_id");
        if (o.ad_id.empty()) {
            std::string info = Get(q, "weixinadinfo");
            // Keeps the part before the first dot, "123.abc" giving "123"; without a dot the whole
            // text is used.
            o.ad_id = info.substr(0, info.find('.'));
        }
        o.tag_id = Get(q, "tag_id");
        o.channel_id = Get(q, "channel_id");
    } else if (pf == "wx" || pf == "tt") {
        o.advertiser_id = Get(q, "advertiser_id");
        o.request_id = GetValueFromKey(q, "request_id", "requestid");
        o.creative_id = Get(q, "creativeid");
        o.group_id = Get(q, "projectid");
        if (pf == "tt") {
            o.ad_id = GetValueFromKey(q, "adid", "promotionid");
            o.clue_token = Get(q, "clickid");
        } else {
            o.ad_id = GetValueFromKey(q, "adid", "ad_id", "promotionid");
            o.clue_token = GetValueFromKey(q, "clue_token", "clickid");
        }
    } else if (pf == "ks") {
        o.advertiser_id = Get(q, "advertiser_id");
        o.ad_id = Get(q, "ksCampaignId");
        o.creative_id = Get(q, "ksCreativeId");
        o.clue_token = Get(q, "callback");
        o.group_id = Get(q, "ksUnitId");
        // Replaces whatever etag the query supplied, while "ali" below only fills an empty one.
        o.etag = "kuaishou";
    } else if (pf == "ali" && o.etag.empty()) {
        o.etag = "other";
    }
    o.scene = scene;
    return o;
}

const KXLaunchOptions& KXUtil::GetLaunchOptionsSync() {
    bool again = Sdk::MPConfig::orvaTest && _launchOptions && _launchOptions->clue_token.empty();
    if (_launchOptions && !again) return *_launchOptions;
    Bridge::LaunchOptions launch;
    if (GF::kx) launch = GF::kx->GetLaunchOptionsSync();
    if (Sdk::MPConfig::orvaTest && launch.query.find("clickid") == launch.query.end())
        for (const char* k : {"advertiser_id", "clickid", "callback", "channel", "projectid"})
            launch.query[k] = "test";
    // Assigned in place, so references returned earlier show the new values after a repeated read.
    _launchOptions = FromLaunch(Sdk::DataProxy::gameConfig.pf, launch.query, launch.scene);
    return *_launchOptions;
}

void KXUtil::ResetForTests() {
    _launchOptions.reset();
}

}  // namespace Korvex
