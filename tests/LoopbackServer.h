#pragma once
// Starts one service of the loopback servers program (tools/servers) for a test: 127.0.0.1, a
// port the system picks, stopped (SIGTERM) when the object goes. The program also stops when its
// stdin closes, so a crashed test leaves no server behind.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#ifndef TARNWICK_SERVERS_BIN
#error "TARNWICK_SERVERS_BIN names the servers program"
#endif

class LoopbackServer {
public:
    // `service` is "update", "cloud", "games" or "echo"; `args` are further options ("--fault", "slow"…).
    LoopbackServer(const std::string& service, const std::string& dir, std::vector<std::string> args = {}) {
        std::vector<std::string> argv = {TARNWICK_SERVERS_BIN, service, dir, "--parent-watch"};
        argv.insert(argv.end(), args.begin(), args.end());
        int out[2], in[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) return;  // other children must not hold them
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(in[0], 0);
            close(out[0]);
            close(in[1]);
            std::vector<char*> raw;
            for (auto& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
        close(out[1]);
        close(in[0]);
        stdin_ = in[1];
        // The program prints "port N" once bound; a guard, not a measurement.
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
            char buf[64];
            ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
        close(out[0]);
        if (line.rfind("port ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        if (stdin_ >= 0) close(stdin_);
        stdin_ = -1;
    }

    bool running() const { return port_ > 0 && pid_ > 0; }
    int port() const { return port_; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string SecureUrl(const std::string& path = "") const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
};
