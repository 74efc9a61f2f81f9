#pragma once
// One loopback service: its routes are mounted on a server already bound to 127.0.0.1, so a
// service can hand out addresses of itself (the cloud-save routing configuration does).
#include <httplib.h>

#include <string>

#include "tools/servers/Faults.h"

namespace servers {

struct ServiceOptions {
    std::string dir;           // the service's folder (files it serves or stores)
    std::string baseUrl;       // "http://127.0.0.1:PORT"
    std::string settingsFile;  // the game's settings file (JSON), for shared values
    Faults faults;
    std::string faultPath;     // faults only for paths starting with this; empty: every path
    int modnum = 10;           // cloud: routing modulus handed out
    std::string configFile;    // cloud: serve this routing configuration instead of the made one
};

// Sends `body` as a success under the fault mode when `path` is one the faults cover.
void Answer(const ServiceOptions& o, const httplib::Request& req, httplib::Response& res, std::string body,
            const std::string& contentType);

// A file name directly inside the service's folder (no folders, no leading dot), or empty.
std::string FileInDir(const ServiceOptions& o, const std::string& name);
bool ReadFile(const std::string& path, std::string& out);

void MountUpdate(httplib::Server& server, const ServiceOptions& o);
void MountCloud(httplib::Server& server, const ServiceOptions& o);
void MountGames(httplib::Server& server, const ServiceOptions& o);
void MountEcho(httplib::Server& server, const ServiceOptions& o);
void MountOrva(httplib::Server& server, const ServiceOptions& o);

}  // namespace servers
