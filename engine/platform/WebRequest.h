#pragma once
// Web requests on libcurl's multi interface, advanced from the frame loop: no thread of ours, no
// blocking call. A transfer is started from a `WebRequest` description and ends with exactly one
// call of its `onDone` (unless it is cancelled first or its client is destroyed), always on the
// thread that calls `Poll` — the main thread, inside the frame.
//
//   eng::WebRequest req;
//   req.method = "POST";
//   req.url = url;                                  // http:// or https:// only
//   req.headers = {{"Content-Type", "application/json"}};
//   req.body = json;                                // raw bytes, sent unchanged
//   req.timeoutSeconds = 15;
//   req.onDone = [](const eng::WebResponse& r) { if (r.ok()) Use(r.body); else Log(r.error); };
//   eng::WebClient::Shared().Start(std::move(req));
//
// `WebClient::Shared()` is polled by `World::Step` once per frame (before components start and
// update), so game code only starts transfers. Tests and tools may make their own client and call
// `Poll` themselves.
//
// Safety: TLS peer and host verification are always on (a CA file may be named, never switched
// off); only http and https are spoken, redirects included; loopback addresses never go through a
// proxy. The answer is counted in the write callback and the transfer is stopped once it passes
// `maxBytes`, so a hostile server cannot make us hold more than the cap.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// How a transfer ended. Everything but Ok carries an error text in `WebResponse::error`.
enum class WebResult {
    Ok,          // complete answer with a 2xx status
    HttpStatus,  // complete answer, status outside 2xx (the body is kept, within the cap)
    Timeout,     // `timeoutSeconds` passed, or no byte for `stallSeconds`
    TooLarge,    // the answer passed `maxBytes`
    Connect,     // could not resolve or connect
    Transfer,    // the connection broke or the answer was cut short or malformed
    Refused,     // the request itself was unusable (bad URL, unsupported scheme); never sent
};
const char* WebResultName(WebResult r);

struct WebProgress {
    uint64_t received = 0;  // body bytes so far
    uint64_t total = 0;     // announced length; 0 when the server did not say
    uint64_t sent = 0;      // request body bytes sent
    // received ÷ total, 0 while the length is unknown, 1 once the transfer is done.
    float fraction = 0;
};

struct WebResponse {
    WebResult result = WebResult::Refused;
    long status = 0;  // HTTP status, 0 when none arrived
    std::string body;  // bytes as received (never more than the request's cap)
    std::vector<std::pair<std::string, std::string>> headers;  // answer headers, names as sent
    std::string error;  // empty when ok; libcurl's text, or "HTTP/1.1 404 Not Found" for a status
    bool ok() const { return result == WebResult::Ok; }
};

struct WebRequest {
    static constexpr size_t kDefaultMaxBytes = 4u << 20;  // enough for any JSON answer of ours

    std::string method = "GET";  // any token: GET, POST, PUT, DELETE, HEAD…
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent for any method when not empty (and always for POST)
    // Whole transfer, seconds; 0 means no overall limit (then give `stallSeconds`).
    float timeoutSeconds = 15;
    // Abort when no byte arrives for this long, seconds; 0 switches it off. For large downloads
    // whose total time cannot be bounded.
    float stallSeconds = 0;
    size_t maxBytes = kDefaultMaxBytes;
    // Certificate bundle (PEM) trusted for this request instead of the system's; empty uses the
    // client's (see SetCaFile).
    std::string caFile;
    // Runs once when the transfer ends, on the polling thread. May start or cancel transfers.
    std::function<void(const WebResponse&)> onDone;
    // Runs from Poll when the received byte count changed since the last poll (downloads).
    std::function<void(const WebProgress&)> onProgress;
};

using WebTransferId = uint64_t;  // 0 is never a transfer

class WebClient {
public:
    WebClient();
    ~WebClient();  // aborts what is in flight without calling back
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The client the frame loop polls; created on first use, lives for the process.
    static WebClient& Shared();
    // Polls the shared client when it exists (World::Step).
    static void PollShared();

    // Starts the transfer at once (it connects and sends in the background of later polls).
    // A request that cannot be started (empty URL, not http/https) still ends through onDone,
    // with WebResult::Refused, on the next Poll. Returns the transfer's id.
    WebTransferId Start(WebRequest request);
    // Drops a transfer without calling back. False when it already ended or never existed.
    bool Cancel(WebTransferId id);
    void CancelAll();

    // Advances every transfer without waiting, then calls back the ended ones in the order they
    // ended. Cost grows with the transfers in flight, not with the bytes waiting.
    void Poll();
    // Blocks up to `maxSeconds` until a socket has something for us (tools and tests that have no
    // frame loop); Poll still does the work.
    void Wait(float maxSeconds);

    size_t inFlight() const;
    // Progress of a running transfer; zero values when it is unknown or ended.
    WebProgress Progress(WebTransferId id) const;

    // Certificate bundle (PEM) trusted instead of the system's for every transfer; empty: the system's.
    void SetCaFile(std::string path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
