#pragma once
// The publisher SDK against the loopback publisher API: a world stepped at 1/60 s, the server
// started on 127.0.0.1 (port 0) with its address in a settings file, the host stand-in as Douyin
// with a launch query, and the server's record of what it saw.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "TempDir.h"
#include "data/BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/core/World.h"
#include "sdk/ads/AdsBridge.h"
#include "sdk/bridge/HostStandIn.h"
#include "sdk/bridge/Orva.h"
#include "sdk/orva/BridgeBase.h"
#include "sdk/orva/OrvaBase.h"

class OrvaFixture : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        unsetenv("TARNWICK_SETTINGS_FILE");
    }
    static void Reset() {
        // Transfers of an earlier run must not answer into this one.
        eng::WebClient::Shared().CancelAll();
        Korvex::OrvaBase::ResetForTests();
        GF::kx.reset();
        HostStandIn::Instance().ResetForTests();
        AdsBridge::SetWatchedListener({});
    }

    // Starts the publisher API (options for DIR/orva.json, further server arguments) and points
    // the settings file at it.
    void StartServer(const Json& orvaJson = Json::object(), std::vector<std::string> args = {}) {
        if (!orvaJson.empty()) std::ofstream(serverDir / "orva.json") << orvaJson.dump();
        server = std::make_unique<LoopbackServer>("orva", serverDir.Path(), std::move(args));
        ASSERT_TRUE(server->running());
        // One answer first: the servers program ignores a stop that comes before it is serving
        // (its listener thread may not have started yet), so a short test must not stop it earlier.
        ASSERT_TRUE(State().contains("requests"));
        WriteSettings(Json{{"orvaBaseUrl", server->Url("/")}});
    }
    void WriteSettings(const Json& settings) {
        std::ofstream(dir / "settings.json") << settings.dump();
        setenv("TARNWICK_SETTINGS_FILE", (dir / "settings.json").c_str(), 1);
        BuildSettings::Reload();  // settings are read once and kept
    }

    // The host the game runs in; Douyin with an advertised launch by default.
    HostStandIn::Config& Host(HostStandIn::Kind kind = HostStandIn::Kind::Douyin) {
        host.kind = kind;
        return host;
    }
    // Starts the SDK the way the game does on a host.
    void StartSdk(const std::string& gid = "tt_sulvo2", bool shushu = true, int fixSdkVer = 0) {
        if (host.kind == HostStandIn::Kind::None) host.kind = HostStandIn::Kind::Douyin;
        HostStandIn::Instance().Configure(host);
        Orva::Init(gid, Korvex::LoggerLevel::ALL, "2.3.4", "", fixSdkVer, shushu);
    }
    // Logs in through the public call and waits for the answer.
    bool LoggedIn() {
        bool done = false, ok = false;
        Korvex::OrvaBase::OnLoginResult({[&](const Korvex::LoginData&) { done = ok = true; },
                                         [&](int32_t, const std::string&) { done = true; },
                                         {}});
        return Until([&] { return done; }) && ok;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kStep);
    }
    // Steps frames (waiting briefly on the sockets between them) until `done`.
    bool Until(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            eng::WebClient::Shared().Wait(0.005f);
            world.Step(kStep);
        }
        return done();
    }
    // Steps until the transfers in flight have ended (and the frame after).
    void Settle() {
        Until([] { return eng::WebClient::Shared().inFlight() == 0; });
        Step(2);
    }

    // What the server saw.
    Json State() {
        eng::WebClient client;
        std::string body;
        bool done = false;
        eng::WebRequest req;
        req.url = server->Url("/debug/state");
        req.onDone = [&](const eng::WebResponse& r) {
            body = r.body;
            done = true;
        };
        client.Start(std::move(req));
        for (int i = 0; i < 2000 && !done; ++i) {
            client.Wait(0.01f);
            client.Poll();
        }
        Json state = Json::parse(body, nullptr, false);
        return state.is_discarded() ? Json::object() : state;
    }
    // The requests of one path ("/v2/game/login", "/shushu/batchAdd"), in arrival order.
    std::vector<Json> Requests(const std::string& path) {
        std::vector<Json> out;
        Json state = State();
        for (const auto& r : state["requests"])
            if (r["path"] == path) out.push_back(r);
        return out;
    }
    static std::string V2(const std::string& route) { return "/v2/" + route; }

    TempDir dir, serverDir;
    std::unique_ptr<LoopbackServer> server;
    HostStandIn::Config host;
    eng::World world;
    eng::LogCapture log;
};
