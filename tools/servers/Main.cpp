// Loopback stand-ins for the game's servers, one sub-command per service:
//
//   servers update DIR [options]    files of DIR ("info.txt", "hotfix.dt")
//   servers cloud DIR [options]     cloud save: /config, /api?cmd=TCget|TCset, saves kept in DIR
//                                   (--modnum N for the made configuration, --config FILE to serve
//                                   a file instead, "{base}" in it replaced by the server's address)
//   servers games DIR [options]     DIR/games.json at /games.json ("{base}" replaced), DIR/icons/*
//   servers echo DIR [options]      any method on any path: the request back as JSON (method, path,
//                                   query, headers, body); /status/N answers with status N
//   servers orva DIR [options]      the publisher's game API (/v2/…) and analytics collection path
//                                   (see OrvaService.cpp)
//
// Options: --port N (default 0: any free port), --fault MODE, --delay-ms N (slow mode's pause),
// --chunked (slow mode without a length), --tls CERT KEY (https with this certificate, PEM),
// --fault-path PREFIX (faults only there), --request-log FILE (one line per request:
// "METHOD PATH STATUS"), --settings FILE (the game's settings file), --parent-watch (stop when
// stdin closes, so a test's server dies with the test).
//
// Listens on 127.0.0.1 only and prints "port N" once it is bound; SIGINT or SIGTERM stop it.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <chrono>
#include <thread>

#include "tools/servers/Service.h"

namespace {
using namespace servers;

int Usage() {
    std::fprintf(stderr,
                 "usage: servers update|cloud|games|echo|orva DIR [--port N] [--fault %s] [--delay-ms N]\n"
                 "       [--chunked] [--tls CERT KEY] [--fault-path PREFIX] [--request-log FILE] [--settings FILE] [--parent-watch]\n"
                 "       cloud only: [--modnum N] [--config FILE]\n",
                 FaultNames());
    return 2;
}

struct Args {
    std::string service;
    ServiceOptions options;
    int port = 0;
    std::string requestLog;
    std::string tlsCert, tlsKey;
    bool parentWatch = false;
};

bool Parse(int argc, char** argv, Args& a) {
    if (argc < 3) return false;
    a.service = argv[1];
    a.options.dir = argv[2];
    if (const char* env = std::getenv("TARNWICK_SETTINGS_FILE")) a.options.settingsFile = env;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--parent-watch") {
            a.parentWatch = true;
        } else if (arg == "--port" && value(v)) {
            a.port = std::atoi(v.c_str());
        } else if (arg == "--fault" && value(v)) {
            if (!ParseFault(v, a.options.faults.mode)) return false;
        } else if (arg == "--tls" && value(a.tlsCert) && value(a.tlsKey)) {
        } else if (arg == "--chunked") {
            a.options.faults.chunked = true;
        } else if (arg == "--delay-ms" && value(v)) {
            a.options.faults.delayMs = std::atoi(v.c_str());
        } else if (arg == "--fault-path" && value(v)) {
            a.options.faultPath = v;
        } else if (arg == "--request-log" && value(v)) {
            a.requestLog = v;
        } else if (arg == "--settings" && value(v)) {
            a.options.settingsFile = v;
        } else if (arg == "--modnum" && value(v)) {
            a.options.modnum = std::atoi(v.c_str());
        } else if (arg == "--config" && value(v)) {
            a.options.configFile = v;
        } else {
            return false;
        }
    }
    return a.service == "update" || a.service == "cloud" || a.service == "games" || a.service == "echo" ||
           a.service == "orva";
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) return Usage();

    // Signals are taken by one thread with sigwait; every other thread has them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<httplib::Server> owned;
    if (args.tlsCert.empty())
        owned = std::make_unique<httplib::Server>();
    else
        owned = std::make_unique<httplib::SSLServer>(args.tlsCert.c_str(), args.tlsKey.c_str());
    if (!owned->is_valid()) {
        std::fprintf(stderr, "servers: cannot use the certificate or key\n");
        return 1;
    }
    httplib::Server& server = *owned;
    server.new_task_queue = [] { return new httplib::ThreadPool(72); };  // 50+ held connections
    server.set_socket_options(SocketOptionsFor(args.options.faults));
    server.set_payload_max_length(size_t{16} << 20);
    server.set_keep_alive_timeout(1);  // a stop waits for idle connections no longer than this
    int port = args.port > 0 && server.bind_to_port("127.0.0.1", args.port) ? args.port
               : args.port > 0                                             ? -1
                                                                           : server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "servers: cannot bind 127.0.0.1 port %d\n", args.port);
        return 1;
    }
    args.options.baseUrl = (args.tlsCert.empty() ? "http://127.0.0.1:" : "https://127.0.0.1:") + std::to_string(port);

    std::mutex logMutex;
    std::ofstream requestLog;
    if (!args.requestLog.empty()) requestLog.open(args.requestLog, std::ios::app);
    // Logged as the response is about to go out, not after it went: a client that has read an answer
    // (or gave up on an endless one) must find its request in the log.
    server.set_post_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
        if (!requestLog.is_open()) return;
        std::lock_guard lock(logMutex);
        requestLog << req.method << ' ' << req.target << ' ' << res.status << '\n' << std::flush;
    });

    if (args.service == "update") MountUpdate(server, args.options);
    if (args.service == "cloud") MountCloud(server, args.options);
    if (args.service == "games") MountGames(server, args.options);
    if (args.service == "echo") MountEcho(server, args.options);
    if (args.service == "orva") MountOrva(server, args.options);

    std::thread listener([&] { server.listen_after_bind(); });
    // "port N" only once the listener runs: a stop that came earlier would be missed by httplib.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::printf("port %d\n", port);
    std::fflush(stdout);

    std::thread([stopSignals] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        Stop().Raise();
    }).detach();
    if (args.parentWatch)
        std::thread([] {
            std::string line;
            while (std::getline(std::cin, line)) {
            }
            Stop().Raise();
        }).detach();

    while (Stop().Sleep(1000)) {
    }
    server.stop();
    listener.join();
    return 0;
}
