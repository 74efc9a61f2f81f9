// Update server: the files of its folder by name ("info.txt", "hotfix.dt", …), read afresh on
// every request so a test can publish a new package while the server runs.
#include "tools/servers/Service.h"

namespace servers {

void MountUpdate(httplib::Server& server, const ServiceOptions& o) {
    server.Get(R"(/([^/]+))", [&o](const httplib::Request& req, httplib::Response& res) {
        std::string file = FileInDir(o, req.matches[1]);
        std::string bytes;
        if (file.empty() || !ReadFile(file, bytes)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        bool text = file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0;
        Answer(o, req, res, std::move(bytes), text ? "text/plain" : "application/octet-stream");
    });
}

}  // namespace servers
