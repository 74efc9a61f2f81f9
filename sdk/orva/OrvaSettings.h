#pragma once
// Addresses of the publisher's servers are build settings (settings-file keys), never code:
//   "orvaBaseUrl"        production game API; routes go to it + "v2/"
//   "orvaTestBaseUrl"    test game API (chosen by the debug flag, which is never set)
//   "orvaCollectBaseUrl" analytics collection server; when absent, the game API's scheme, host
//                        and port (the collection path is absolute on that server)
// A missing address leaves the URL empty, and the request then fails through the web layer's
// refusal, logged, instead of going anywhere unplanned.
#include <string>

namespace Korvex::Sdk {

struct OrvaSettings {
    static std::string BaseUrl(bool debug);  // with "v2/"
    static std::string CollectUrl();         // + "/shushu/batchAdd"
};

}  // namespace Korvex::Sdk
