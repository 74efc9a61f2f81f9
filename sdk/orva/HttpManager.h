#pragma once
// The SDK's own request runner: one POST per call on the engine's web client, answered in the
// frame loop. An HTTP or network error calls `fail(-1, error text)`, anything else
// `success(answer text)`; `complete` runs after either. No retry at this level.
#include <string>
#include <utility>
#include <vector>

#include "sdk/orva/OrvaTypes.h"

namespace Korvex::Sdk {

class HttpManager {
public:
    static constexpr float kTimeoutSeconds = 10;
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static HttpManager& Instance();

    // `param` serialized to JSON.
    void Post(const std::string& url, const Json& param, const Headers& headers,
              OnSuccess<const std::string&> success, OnFail fail, OnComplete complete = {});
    // The body text as is.
    void Post(const std::string& url, const std::string& body, const Headers& headers,
              OnSuccess<const std::string&> success, OnFail fail, OnComplete complete = {});

    // The route name counted in test mode: the last two parts of the URL's path joined by "/".
    static std::string RouteOf(const std::string& url);
};

}  // namespace Korvex::Sdk
