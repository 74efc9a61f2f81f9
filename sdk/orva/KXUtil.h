#pragma once
// Advertising attribution parameters, read once from the host's launch query. In test mode the
// parameters are read again on each call while no click id has been found.
#include <map>
#include <optional>
#include <string>

namespace Korvex {

struct KXLaunchOptions {
    std::string advertiser_id, request_id, etag, ad_id, creative_id, clue_token, group_id, tag_id, channel_id,
        scene;
};

class KXUtil {
public:
    using Query = std::map<std::string, std::string>;

    static const KXLaunchOptions& GetLaunchOptionsSync();
    // The parameters of one launch for host code `pf` (pure: no cache, no test-mode filling).
    static KXLaunchOptions FromLaunch(const std::string& pf, const Query& query, const std::string& scene);

    // The first non-empty value among up to four keys, in order; an empty key ends the list.
    static std::string GetValueFromKey(const Query& query, const std::string& key,
                                       const std::string& key2 = "", const std::string& key3 = "",
                                       const std::string& key4 = "");
    // The value, or nullopt when the key is missing or its value empty.
    static std::optional<std::string> GetValueOrNULL(const Query& query, const std::string& key);

    // "k=v&k2=v2" (a leading "?" allowed, "+" and %XX decoded; a later key wins; pairs without a
    // key are dropped) as a dictionary.
    static Query ParseQuery(const std::string& text);

    static void ResetForTests();

private:
    static inline std::optional<KXLaunchOptions> _launchOptions;
};

}  // namespace Korvex
