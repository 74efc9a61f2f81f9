/*
 * Sends SDK requests through the shared web client and sorts each response into success or
 * failure. The JSON overload only serializes its parameter and calls the text overload, so
 * counting, timeout and callbacks are handled in one place.
 */
#include "sdk/orva/HttpManager.h"

#include "engine/platform/WebRequest.h"
#include "sdk/orva/MPConfig.h"

namespace Korvex::Sdk {

HttpManager& HttpManager::Instance() {
    static HttpManager m;
    return m;
}

std::string HttpManager::RouteOf(const std::string& url) {
    std::string path = url;
    if (size_t scheme = path.find("://"); scheme != std::string::npos) {
        // The search starts after the three characters of "://", so their slashes are not taken
        // for the path. An address with a host but no path gives an empty route.
        size_t slash = path.find('/', scheme + 3);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    // Cut before splitting, so slashes inside a query do not count as path parts.
    if (size_t q = path.find_first_of("?#"); q != std::string::npos) path.resize(q);
    std::vector<std::string> parts;
    for (size_t at = 0; at <= path.size();) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        // Empty pieces are dropped: "/api//v1/login/?a=1" splits into api, v1 and login, giving
        // "v1/login".
        if (end > at) parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    if (parts.empty()) return {};
    if (parts.size() == 1) return parts[0];
    return parts[parts.size() - 2] + "/" + parts.back();
}

void HttpManager::Post(const std::string& url, const Json& param, const Headers& headers,
                       OnSuccess<const std::string&> success, OnFail fail, OnComplete complete) {
    // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
    // would throw.
    Post(url, param.dump(-1, ' ', false, Json::error_handler_t::replace), headers, std::move(success),
         std::move(fail), std::move(complete));
}

void HttpManager::Post(const std::string& url, const std::string& body, const Headers& headers,
                       OnSuccess<const std::string&> success, OnFail fail, OnComplete complete) {
    // Counted before sending, so requests that later fail are included.
    if (MPConfig::orvaTest) MPConfig::Count(RouteOf(url));
    eng::WebRequest req;
    req.method = "POST";
    req.url = url;
    req.headers = headers;
    req.body = body;
    req.timeoutSeconds = kTimeoutSeconds;
    // The callbacks move into the request because it finishes after this method has returned.
    req.onDone = [success = std::move(success), fail = std::move(fail),
                  complete = std::move(complete)](const eng::WebResponse& r) {
        if (r.ok()) {
            if (success) success(r.body);
        } else if (fail) {
            fail(-1, r.error);
        }
        if (complete) complete();
    };
    eng::WebClient::Shared().Start(std::move(req));
}

}  // namespace Korvex::Sdk
