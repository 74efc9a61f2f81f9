/*
 * Builds the server URLs from build settings, evening out trailing slashes so that the fixed paths
 * join with a single one.
 */
#include "sdk/orva/OrvaSettings.h"

#include "data/BuildSettings.h"

namespace Korvex::Sdk {
namespace {
std::string WithSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}
// "http://host:port" of a URL; empty when it has no scheme.
std::string Origin(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    size_t path = url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}
}  // namespace

std::string OrvaSettings::BaseUrl(bool debug) {
    std::string base = BuildSettings::Text(debug ? "orvaTestBaseUrl" : "orvaBaseUrl");
    return base.empty() ? std::string() : WithSlash(base) + "v2/";
}

std::string OrvaSettings::CollectUrl() {
    std::string base = BuildSettings::Text("orvaCollectBaseUrl");
    // Only the origin is borrowed; a path in the game API address is dropped.
    if (base.empty()) base = Origin(BuildSettings::Text("orvaBaseUrl"));
    if (base.empty()) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/shushu/batchAdd";
}

}  // namespace Korvex::Sdk
