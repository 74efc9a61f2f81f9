/*
 * Turns a fault name into a mode and shapes an HTTP answer to match it, from a plain body to one
 * that stalls, breaks off or runs on. Modes that send their body piecewise install a content
 * provider, which httplib calls after Reply has returned. Waiting modes sleep on the one
 * process-wide stop signal, so raising it wakes them all. The reset mode also needs the socket
 * options made here, set on the server before it listens.
 */
#include "tools/servers/Faults.h"

#include <sys/socket.h>

#include <memory>

namespace servers {

// Matches the exact lower-case name; on an unknown one `out` keeps its value.
bool ParseFault(const std::string& name, Fault& out) {
    static const std::pair<const char*, Fault> table[] = {
        {"none", Fault::None},         {"slow", Fault::Slow},   {"hang", Fault::Hang},
        {"truncate", Fault::Truncate}, {"reset", Fault::Reset}, {"badjson", Fault::BadJson},
        {"huge", Fault::Huge},
    };
    for (const auto& [n, f] : table)
        if (name == n) {
            out = f;
            return true;
        }
    return false;
}

const char* FaultNames() { return "none|slow|hang|truncate|reset|badjson|huge"; }

void StopSignal::Raise() {
    {
        // Changing the flag under the mutex keeps a sleeper from missing the notification between
        // its check and its wait.
        std::lock_guard lock(mutex_);
        raised_ = true;
    }
    cv_.notify_all();
}

bool StopSignal::Sleep(int ms) {
    std::unique_lock lock(mutex_);
    // wait_for returns the flag's state, hence the negation: a full sleep gives true, and a signal
    // raised beforehand gives false at once.
    return !cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return raised_.load(); });
}

StopSignal& Stop() {
    static StopSignal s;
    return s;
}

void Reply(httplib::Response& res, const Faults& faults, std::string body, const std::string& type) {
    // Shared ownership keeps the body alive for providers that run after this function ends.
    auto shared = std::make_shared<std::string>(std::move(body));
    switch (faults.mode) {
        case Fault::None:
            res.set_content(*shared, type);
            return;
        case Fault::Slow: {
            int delay = faults.delayMs;
            // The added 1 avoids empty pieces for tiny bodies: 1600 bytes go out as 15 pieces of
            // 101 and a last one of 85.
            size_t piece = shared->size() / 16 + 1;
            auto trickle = [shared, delay, piece](size_t offset, httplib::DataSink& sink) {
                if (offset >= shared->size()) return true;
                if (!Stop().Sleep(delay)) return false;
                return sink.write(shared->data() + offset, std::min(piece, shared->size() - offset));
            };
            if (faults.chunked) {
                res.set_chunked_content_provider(type, [shared, trickle](size_t offset, httplib::DataSink& sink) {
                    // Without an announced length, the end has to be signalled with done().
                    if (offset >= shared->size()) {
                        sink.done();
                        return true;
                    }
                    return trickle(offset, sink);
                });
            } else {
                res.set_content_provider(shared->size(), type,
                                         [trickle](size_t offset, size_t, httplib::DataSink& sink) {
                                             return trickle(offset, sink);
                                         });
            }
            return;
        }
        case Fault::Hang:
            Stop().Sleep(24 * 3600 * 1000);
            return;  // never reached while running: the stop closes the connection unanswered
        case Fault::Truncate: {
            // A 10-byte body announces 26 bytes and sends 5.
            size_t full = shared->size() + 16;  // at least something is missing even for a tiny body
            res.set_content_provider(full, type, [shared](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) sink.write(shared->data(), shared->size() / 2);
                return false;  // httplib closes the connection mid-body
            });
            return;
        }
        case Fault::Reset:
            res.set_content_provider(1, type, [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        case Fault::BadJson:
            res.set_content("{\"ret\":0,\"msg\":\"tru\xff\xfe<html>", type);
            return;
        case Fault::Huge: {
            auto chunk = std::make_shared<std::string>(1 << 20, ' ');
            (*chunk)[0] = '[';
            res.set_chunked_content_provider(type, [chunk](size_t offset, httplib::DataSink& sink) {
                // Checked before each 1 MiB chunk, because this provider does not wait in Sleep;
                // it also ends past 4 GiB.
                if (Stop().raised() || offset > (size_t{4} << 30)) return false;
                return sink.write(chunk->data(), chunk->size());
            });
            return;
        }
    }
}

httplib::SocketOptions SocketOptionsFor(const Faults& faults) {
    if (faults.mode != Fault::Reset) return httplib::default_socket_options;
    return [](socket_t sock) {
        // A custom callback replaces httplib's own, so the defaults are applied first.
        httplib::default_socket_options(sock);
        linger l{1, 0};
        setsockopt(sock, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    };
}

}  // namespace servers
