/*
 * Helpers the services share: they turn a requested name into a path, read that file whole, and
 * send a body with or without the configured faults.
 */
#include "tools/servers/Service.h"

#include <fstream>
#include <sstream>

namespace servers {

void Answer(const ServiceOptions& o, const httplib::Request& req, httplib::Response& res, std::string body,
            const std::string& contentType) {
    // Searching from position 0 tests only the start of the path, so a faultPath of "/a" covers
    // "/abc" too.
    bool covered = o.faultPath.empty() || req.path.rfind(o.faultPath, 0) == 0;
    Reply(res, covered ? o.faults : Faults{}, std::move(body), contentType);
}

std::string FileInDir(const ServiceOptions& o, const std::string& name) {
    if (name.empty() || name[0] == '.' || name.find_first_of("/\\") != std::string::npos) return {};
    return o.dir + "/" + name;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace servers
