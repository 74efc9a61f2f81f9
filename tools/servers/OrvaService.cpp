// The publisher's game API and its analytics collection path, for tests and local runs:
//
//   POST /v2/<route>        every route of the game API; answers {"code", "data", "msg", "timestamp"}
//   POST /shushu/batchAdd   analytics batches, stored in order
//   GET  /debug/state       what the server saw: requests (path, headers, body), batches, reports,
//                           user archives
//   POST /v2/debug/answer   answers the request's "answer" text as it is (answer rules in tests)
//
// Login codes (the "code" of game/login): "fail…" is refused (code 1001), "expired…" answers the
// login-expired code 4007, any other code logs in. The account is the code without a trailing
// "-<n>" (hosts hand out a fresh code per login), so one player keeps one account. Codes starting
// "white" are white-listed test accounts; the configuration's "kxmp.dmpTest" lists their ids.
//
// Optional settings in DIR/orva.json: "clockOffsetSeconds" (added to every answer's timestamp),
// "tokenUses" (authorised requests a token serves before it answers 4006; 0 unlimited).
// Batches and reports are also appended to DIR/batches.jsonl and DIR/reports.jsonl.
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "tools/servers/Service.h"

namespace servers {
namespace {
using nlohmann::ordered_json;
using json = nlohmann::ordered_json;

// One player's data, kept in memory. `flat` and `archives` are separate stores: game/batchUpdate
// and game/download work on the first, game/saveArchive and game/loadArchive on the second, and
// nothing copies between them. `token` is the latest one issued.
struct Account {
    std::string userId, openId, token;
    bool white = false, isNew = true;
    int64_t added = 0;
    json flat = json::object();      // old storage format: "game_x", "reg", …
    json archives = json::object();  // new format: {"base": {…}, "game": {…}, "reg": …}
    json info = json::object();
};

// Everything the service remembers between requests. The route handlers lock `mutex` before they
// touch it, and the helpers they call rely on that; a helper must not lock it again, as std::mutex
// is not recursive.
struct State {
    std::mutex mutex;
    json requests = json::array();
    json batches = json::array();
    json reports = json::array();
    std::map<std::string, Account> accounts;     // by account key (code without "-<n>")
    std::map<std::string, std::string> byToken;  // token → account key
    std::map<std::string, int> tokenUses;
    std::map<std::string, int> provinces;
    std::map<std::string, std::map<std::string, int>> ranks;  // type → uid → num
    int nextUser = 1000, nextToken = 1;
    int64_t clockOffset = 0;
    int maxTokenUses = 0;
};

State& S() {
    static State s;
    return s;
}

// Real time without `clockOffset`, so an account's add_time is not shifted while the timestamp of
// an answer is.
int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Builds the envelope shared by the game API answers. Code 1 is success, and `msg` is left out
// when empty. With an offset of -60 a client sees a server clock one minute behind.
json Reply(int code, json data, const std::string& msg = "") {
    json out = {{"code", code}, {"data", std::move(data)}, {"timestamp", NowSeconds() + S().clockOffset}};
    if (!msg.empty()) out["msg"] = msg;
    return out;
}

// Opens and closes the file on each call, so a line is handed over by the time this returns.
// Invalid UTF-8 is replaced, since dump would otherwise throw on it.
void Append(const std::string& file, const json& line) {
    std::ofstream out(file, std::ios::app);
    out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

// A missing key and a value that is not a string both read as empty, so callers need a single
// check.
std::string Str(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Splits "game.Test" into archives["game"]["Test"]; a key without "." is stored at the top.
void StoreArchive(json& archives, const json& data) {
    for (const auto& [key, value] : data.items()) {
        // Splits at the first dot only: "game.a.b" ends up as "a.b" inside "game".
        size_t dot = key.find('.');
        if (dot == std::string::npos) {
            archives[key] = value;
        } else {
            json& part = archives[key.substr(0, dot)];
            // A plain value already stored under that name gives way to an object: saving "reg" as
            // 5 and then "reg.x" as 1 leaves {"x": 1}.
            if (!part.is_object()) part = json::object();
            part[key.substr(dot + 1)] = value;
        }
    }
}

// "data" travels as JSON text in the user-data saves, as an object in SetZWData.
json DataOf(const json& body) {
    auto it = body.find("data");
    if (it == body.end()) return json::object();
    if (it->is_string()) {
        // Text that is not a JSON object becomes an empty one, so a save made from it changes
        // nothing.
        json parsed = json::parse(it->get<std::string>(), nullptr, false);
        return parsed.is_object() ? parsed : json::object();
    }
    return it->is_object() ? *it : json::object();
}

// Refused codes return before the account lookup, so they create no account and leave existing
// tokens valid.
json Login(State& s, const json& body) {
    std::string code = Str(body, "code"), pf = Str(body, "pf");
    if (code.empty()) return Reply(1002, nullptr, "missing code");
    if (code.rfind("fail", 0) == 0) return Reply(1001, nullptr, "invalid code");
    if (code.rfind("expired", 0) == 0) return Reply(4007, nullptr, "code expired");
    std::string key = code;
    // Only digits after the last dash are cut: "anna-7" becomes "anna", "anna-1-2" becomes
    // "anna-1", and "anna-x" stays whole.
    if (size_t dash = key.rfind('-'); dash != std::string::npos && dash + 1 < key.size() &&
                                      key.find_first_not_of("0123456789", dash + 1) == std::string::npos)
        key.resize(dash);
    // The same code under two `pf` values gives two accounts: "a:anna" and "b:anna".
    key = pf + ":" + key;
    // try_emplace leaves an existing account as it is, so saves survive a repeated login, and
    // `created` tells the two cases apart.
    auto [it, created] = s.accounts.try_emplace(key);
    Account& a = it->second;
    if (created) {
        a.userId = std::to_string(s.nextUser++);
        a.openId = "o_" + a.userId;
        a.white = code.rfind("white", 0) == 0;
        a.added = NowSeconds();
    } else {
        a.isNew = false;
    }
    // Each login issues a new token; the first account's first is "tok1_1000". Earlier ones stay
    // in `byToken`, which lets Authorised tell a replaced token (4007) from an unknown one (4006).
    a.token = "tok" + std::to_string(s.nextToken++) + "_" + a.userId;
    s.byToken[a.token] = key;
    return Reply(1, {{"token", a.token},
                     {"user_id", std::stoll(a.userId)},
                     {"openid", a.openId},
                     {"version", "12.ab3"},
                     {"avatar", ""},
                     {"nickname", "玩家" + a.userId},
                     {"gender", 0},
                     {"add_time", a.added},
                     {"is_white_list", a.white ? 1 : 0},
                     {"is_new", a.isNew ? 1 : 0}});
}

// Needs no token. The white list is collected afresh on each call, so an account appears in it
// once it has logged in, by its open id rather than its user id.
json Config(State& s) {
    json white = json::array();
    for (const auto& [key, a] : s.accounts)
        if (a.white) white.push_back(a.openId);
    return Reply(1, {{"gameCfg", {{"level", 3}}},
                     {"productCfg", json::object()},
                     {"uiCfg", json::object()},
                     {"dyztCfg", json::object()},
                     {"abTest", "ab3"},
                     {"kxmp", {{"dmpTest", white}}},
                     {"shareTitle", "钓鱼刮鳞，解压神器在此！"},
                     {"adInterval", 30}});
}

// The answer of an authorised route, or a 4006 when the token is unknown or used up.
json Authorised(State& s, const httplib::Request& req, const std::function<json(Account&)>& run) {
    // The header value is compared whole, so it has to be the bare token without a scheme such as
    // "Bearer".
    std::string token = req.get_header_value("authorization");
    auto it = s.byToken.find(token);
    if (it == s.byToken.end()) return Reply(4006, nullptr, "not logged in");
    // Present for every known token: Login stores the account before the token, and accounts are
    // not removed.
    Account& a = s.accounts[it->second];
    if (a.token != token) return Reply(4007, nullptr, "logged in elsewhere");
    // Uses are counted only while a limit is set. With a limit of 3, requests one to three run and
    // the fourth gets 4006; logging in again brings a new token with its own count.
    if (s.maxTokenUses > 0 && ++s.tokenUses[token] > s.maxTokenUses)
        return Reply(4006, nullptr, "token expired");
    return run(a);
}

// Runs with the state lock held. Routes are compared in turn, and a name that matches none is
// answered with code 404 inside the JSON.
json Route(State& s, const ServiceOptions& o, const std::string& route, const httplib::Request& req,
           const json& body) {
    if (route == "game/login") return Login(s, body);
    if (route == "game/config") return Config(s);
    if (route == "rank/province/data") return Reply(1, {{"province", "浙江省"}, {"province_code", "330000"}});
    if (route == "rank/province/list") {
        json list = json::array();
        for (const auto& [p, n] : s.provinces)
            list.push_back({{"num", n}, {"province", p}, {"province_code", "330000"}});
        return Reply(1, {{"list", list}});
    }
    if (route == "rank/province/edit") {
        // Adds to the total instead of setting it: 3 and then 4 make 7, and a missing num counts
        // as 0.
        s.provinces["浙江省"] += body.value("num", 0);
        return Reply(1, nullptr);
    }
    if (route == "rank/generalList" || route == "rank/generalPeriodList") {
        // Both list routes read the same table; they differ only in that the period one needs a
        // valid token. Entries come out in the text order of their uid, and an unused type gives
        // an empty list.
        auto ranked = [&s, &body] {
            json list = json::array();
            for (const auto& [uid, n] : s.ranks[Str(body, "type")])
                list.push_back({{"uid", uid},
                                {"num", n},
                                {"nickname", "玩家" + uid},
                                {"avatar", ""},
                                {"rank_data", ""}});
            return Reply(1, {{"list", list}});
        };
        if (route == "rank/generalList") return ranked();
        return Authorised(s, req, [&](Account&) { return ranked(); });
    }
    if (route == "rank/generalEdit" || route == "rank/generalPeriodEdit") {
        // Shared by both edit routes, which differ in how they find the uid to credit.
        auto edit = [&](const std::string& uid) {
            s.ranks[Str(body, "type")][uid] += body.value("num", 0);
            return Reply(1, nullptr);
        };
        if (route == "rank/generalEdit") {
            // This route works without a login: an unknown or absent token is credited to "guest".
            // It goes around Authorised, so it does not use up a token's allowance.
            auto it = s.byToken.find(req.get_header_value("authorization"));
            return edit(it == s.byToken.end() ? "guest" : s.accounts[it->second].userId);
        }
        return Authorised(s, req, [&](Account& a) { return edit(a.userId); });
    }
    // Taken without a token. The route name is stored beside the body, because all these reports
    // share one list and one file.
    if (route.rfind("attribution/", 0) == 0 || route == "game/video") {
        json report = {{"route", route}, {"body", body}};
        s.reports.push_back(report);
        Append(o.dir + "/reports.jsonl", report);
        return Reply(1, {{"ok", true}});
    }
    if (route == "game/batchEdit")
        return Authorised(s, req, [&](Account& a) {
            // Replaces the whole of `info`, unlike game/batchUpdate, which merges; a request
            // without "data" empties it.
            a.info = body.value("data", json::object());
            return Reply(1, nullptr);
        });
    // A player with nothing saved gets null as data, not an empty object.
    if (route == "game/download")
        return Authorised(s, req,
                          [&](Account& a) { return Reply(1, a.flat.empty() ? json(nullptr) : a.flat); });
    if (route == "game/batchUpdate")
        return Authorised(s, req, [&](Account& a) {
            json data = DataOf(body);
            // Merges key by key, so saved keys the request does not mention keep their values.
            for (const auto& [k, v] : data.items()) a.flat[k] = v;
            return Reply(1, nullptr);
        });
    if (route == "game/loadArchive")
        return Authorised(s, req, [&](Account& a) {
            json out = json::object();
            // Keys name top-level parts: "game" returns everything stored under it, while
            // "game.Test" finds nothing, because StoreArchive split it on saving. Keys without a
            // match are left out of the answer.
            for (const auto& k : body.value("keys", json::array()))
                if (k.is_string() && a.archives.contains(k.get<std::string>()))
                    out[k.get<std::string>()] = a.archives[k.get<std::string>()];
            return Reply(1, {{"archives", out}});
        });
    if (route == "game/saveArchive")
        return Authorised(s, req, [&](Account& a) {
            StoreArchive(a.archives, DataOf(body));
            return Reply(1, nullptr);
        });
    return Reply(404, nullptr, "unknown route " + route);
}

// Headers go into an object, so of a header sent several times one value remains.
json Seen(const httplib::Request& req, const json& body) {
    json headers = json::object();
    for (const auto& [name, value] : req.headers) headers[name] = value;
    return {{"path", req.path}, {"headers", headers}, {"body", body}};
}

// A missing or unusable settings file is no error: the defaults stay, meaning no clock shift and
// unlimited token uses.
void LoadSettings(const ServiceOptions& o) {
    std::string text;
    if (!ReadFile(o.dir + "/orva.json", text)) return;
    json cfg = json::parse(text, nullptr, false);
    if (!cfg.is_object()) return;
    S().clockOffset = cfg.value("clockOffsetSeconds", int64_t{0});
    S().maxTokenUses = cfg.value("tokenUses", 0);
}

}  // namespace

// Settings are loaded before the routes exist, so no request can see half of them. The handlers
// hold `o` by reference, so it must outlive the server.
void MountOrva(httplib::Server& server, const ServiceOptions& o) {
    LoadSettings(o);
    server.Post(R"(/v2/(.+))", [&o](const httplib::Request& req, httplib::Response& res) {
        json body = json::parse(req.body, nullptr, false);
        // An unreadable body is treated as {}, which lets the routes look up keys without checking
        // the type first.
        if (!body.is_object()) body = json::object();
        std::string route = req.matches[1];
        State& s = S();
        // Held while the route runs, so requests change the state one at a time and `requests`
        // keeps the order in which they were handled.
        std::lock_guard lock(s.mutex);
        s.requests.push_back(Seen(req, body));
        // Recorded like any other request, but the text goes out without the usual envelope.
        if (route == "debug/answer") {
            Answer(o, req, res, Str(body, "answer"), "application/json");
            return;
        }
        Answer(o, req, res,
               Route(s, o, route, req, body).dump(-1, ' ', false, json::error_handler_t::replace),
               "application/json");
    });
    server.Post("/shushu/batchAdd", [&o](const httplib::Request& req, httplib::Response& res) {
        json body = json::parse(req.body, nullptr, false);
        State& s = S();
        std::lock_guard lock(s.mutex);
        // A body that is not JSON is kept as a raw string, so a test can still see what was sent.
        s.requests.push_back(Seen(req, body.is_discarded() ? json(req.body) : body));
        // Only an object with a "data" array counts as a batch. It is stored in memory and in the
        // file under the same lock, which keeps both in the same order.
        if (body.is_object() && body.contains("data") && body["data"].is_array()) {
            s.batches.push_back(body);
            Append(o.dir + "/batches.jsonl", body);
            Answer(o, req, res, json{{"code", 1}, {"msg", "ok"}}.dump(), "application/json");
        } else {
            // Written straight to the response instead of through Answer, as it is not a success.
            res.status = 400;
            res.set_content(R"({"code":400,"msg":"bad batch"})", "application/json");
        }
    });
    // Written without Answer as well, and the request itself is not recorded, so looking at the
    // state does not change it. Accounts are listed by user id rather than by their internal key.
    server.Get("/debug/state", [](const httplib::Request&, httplib::Response& res) {
        State& s = S();
        std::lock_guard lock(s.mutex);
        json accounts = json::object();
        for (const auto& [key, a] : s.accounts)
            accounts[a.userId] = {
                {"flat", a.flat}, {"archives", a.archives}, {"info", a.info}, {"white", a.white}};
        json out = {
            {"requests", s.requests}, {"batches", s.batches}, {"reports", s.reports}, {"accounts", accounts}};
        // Raw bodies kept from bad batches may hold invalid UTF-8, which is replaced here so that
        // dump does not throw.
        res.set_content(out.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
    });
}

}  // namespace servers
