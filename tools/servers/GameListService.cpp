// Cross-promotion list server: "games.json" of its folder at /games.json, with "{base}" replaced
// by the server's own address so icon addresses can point back here, and the pictures of its
// "icons" folder at /icons/NAME.
#include "tools/servers/Service.h"

namespace servers {

void MountGames(httplib::Server& server, const ServiceOptions& o) {
    server.Get("/games.json", [&o](const httplib::Request& req, httplib::Response& res) {
        std::string text;
        if (!ReadFile(o.dir + "/games.json", text)) {
            res.status = 404;
            return;
        }
        for (size_t at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at))
            text.replace(at, 6, o.baseUrl);
        Answer(o, req, res, text, "application/json");
    });
    server.Get(R"(/icons/([^/]+))", [&o](const httplib::Request& req, httplib::Response& res) {
        ServiceOptions icons = o;
        icons.dir = o.dir + "/icons";
        std::string file = FileInDir(icons, req.matches[1]);
        std::string bytes;
        if (file.empty() || !ReadFile(file, bytes)) {
            res.status = 404;
            return;
        }
        Answer(o, req, res, std::move(bytes), "image/png");
    });
}

}  // namespace servers
