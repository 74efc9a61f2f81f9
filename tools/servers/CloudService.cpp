// Cloud-save service: the routing configuration at /config, and the save commands at
// /api?cmd=TCget and /api?cmd=TCset. Save texts are stored by `openid`, one file each in the
// service's folder; every command checks `sign` against the signing suffix of the settings file
// (key "cloudSignSuffix"). Answers are {"ret": code, "msg": text}; ret 0 is success.
// POST /oauth {"code": …} trades a host login code for the player's open id (in "msg"): the code
// without a trailing "-<n>" (hosts hand out a fresh code per login, so one player keeps one id);
// codes starting with "fail" are refused.
#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/servers/Service.h"

namespace servers {
namespace {
using nlohmann::json;

enum Ret {
    kOk = 0,
    kBadRequest = 1001,
    kBadSign = 1002,
    kUnknownCommand = 1003,
    kNoSuffix = 1004,
    kStorage = 1005,
    kBadCode = 1006
};

std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), digest, &n, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string SignSuffix(const ServiceOptions& o) {
    std::string text;
    if (o.settingsFile.empty() || !ReadFile(o.settingsFile, text)) return {};
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("cloudSignSuffix") || !doc["cloudSignSuffix"].is_string()) return {};
    return doc["cloudSignSuffix"].get<std::string>();
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string MadeConfig(const ServiceOptions& o) {
    json allow = json::array();
    int n = o.modnum > 0 ? o.modnum : 256;  // without a modulus the raw character value is routed
    for (int i = 0; i < n; ++i) allow.push_back(i);
    json group = {{"GroupID", 1}, {"allow_nums", allow}, {"groud_url", {o.baseUrl + "/api"}}};
    json cfg = {{"modnum", o.modnum}, {"groupsInfo", {group}}, {"OAuth", {o.baseUrl + "/oauth"}},
                {"ranking", {o.baseUrl + "/rank"}}};
    return cfg.dump();
}

// One file per save name; the name is hex-encoded so any text is a safe file name.
std::string SaveFile(const ServiceOptions& o, const std::string& openid) {
    static const char* hex = "0123456789abcdef";
    std::string name;
    for (unsigned char c : openid) {
        name += hex[c >> 4];
        name += hex[c & 15];
    }
    return o.dir + "/" + name + ".save";
}

bool Store(const std::string& file, const std::string& data) {
    std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!(out << data)) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

json Command(const ServiceOptions& o, const std::string& cmd, const std::string& body) {
    auto answer = [](int ret, std::string msg) { return json{{"ret", ret}, {"msg", std::move(msg)}}; };
    if (cmd != "TCget" && cmd != "TCset") return answer(kUnknownCommand, "unknown command");
    json req = json::parse(body, nullptr, false);
    if (!req.is_object() || !req.contains("openid") || !req["openid"].is_string() || req["openid"].empty() ||
        !req.contains("timestamp") || !req["timestamp"].is_number_integer() || !req.contains("sign") ||
        !req["sign"].is_string() || !req.contains("data") || !req["data"].is_string())
        return answer(kBadRequest, "malformed request");
    std::string suffix = SignSuffix(o);
    if (suffix.empty()) return answer(kNoSuffix, "no signing suffix configured");
    std::string openid = req["openid"];
    std::string ts = std::to_string(req["timestamp"].get<int64_t>());
    if (req["sign"].get<std::string>() != Md5Hex(openid + ts + Md5Hex(openid + suffix)))
        return answer(kBadSign, "bad sign");
    std::string file = SaveFile(o, openid);
    if (cmd == "TCset") {
        if (!Store(file, req["data"].get<std::string>())) return answer(kStorage, "cannot store");
        return answer(kOk, "");
    }
    std::string stored;
    ReadFile(file, stored);  // a save name never written reads as empty
    return answer(kOk, stored);
}

json OAuth(const std::string& body) {
    json req = json::parse(body, nullptr, false);
    if (!req.is_object() || !req.contains("code") || !req["code"].is_string() || req["code"].empty())
        return {{"ret", kBadRequest}, {"msg", "malformed request"}};
    std::string code = req["code"];
    if (code.rfind("fail", 0) == 0) return {{"ret", kBadCode}, {"msg", "invalid code"}};
    if (size_t dash = code.rfind('-'); dash != std::string::npos && dash > 0 && dash + 1 < code.size() &&
                                       code.find_first_not_of("0123456789", dash + 1) == std::string::npos)
        code.resize(dash);
    return {{"ret", kOk}, {"msg", code}};
}

}  // namespace

void MountCloud(httplib::Server& server, const ServiceOptions& o) {
    server.Get("/config", [&o](const httplib::Request& req, httplib::Response& res) {
        std::string cfg;
        if (!o.configFile.empty()) {
            if (!ReadFile(o.configFile, cfg)) {
                res.status = 404;
                return;
            }
            cfg = Replace(cfg, "{base}", o.baseUrl);
        } else {
            cfg = MadeConfig(o);
        }
        Answer(o, req, res, cfg, "application/json");
    });
    server.Post("/oauth", [&o](const httplib::Request& req, httplib::Response& res) {
        Answer(o, req, res, OAuth(req.body).dump(), "application/json");
    });
    server.Post("/api", [&o](const httplib::Request& req, httplib::Response& res) {
        json out = Command(o, req.get_param_value("cmd"), req.body);
        Answer(o, req, res, out.dump(), "application/json");
    });
}

}  // namespace servers
