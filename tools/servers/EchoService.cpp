// Echo: any request comes back as JSON, so clients can check what they really sent. Bytes of the
// body that are not UTF-8 are replaced in the echo; "bodyBytes" is the exact count.
#include <nlohmann/json.hpp>

#include "tools/servers/Service.h"

namespace servers {

void MountEcho(httplib::Server& server, const ServiceOptions& o) {
    auto echo = [&o](const httplib::Request& req, httplib::Response& res) {
        nlohmann::json headers = nlohmann::json::object();
        for (const auto& [name, value] : req.headers) headers[name] = value;
        nlohmann::json query = nlohmann::json::object();
        for (const auto& [name, value] : req.params) query[name] = value;
        nlohmann::json out = {{"method", req.method}, {"path", req.path},    {"query", query},
                              {"headers", headers},   {"body", req.body}, {"bodyBytes", req.body.size()}};
        if (req.path.rfind("/status/", 0) == 0) res.status = std::atoi(req.path.c_str() + 8);
        std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (res.status >= 200 && res.status < 300) {
            Answer(o, req, res, std::move(text), "application/json");
        } else {
            res.set_content(text, "application/json");
        }
    };
    server.Get(".*", echo);
    server.Post(".*", echo);
    server.Put(".*", echo);
    server.Delete(".*", echo);
    server.Patch(".*", echo);
}

}  // namespace servers
