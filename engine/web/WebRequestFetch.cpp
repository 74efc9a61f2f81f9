// Web requests in the browser build: the page's fetch, advanced by the browser and collected by
// Poll from the frame loop, with the same endings as the libcurl client (one onDone per transfer,
// on the main thread, the answer capped at maxBytes while it streams in, whole-transfer and
// stall time limits). The browser speaks TLS with its own trust store, so a request's CA file
// cannot be honoured; that is said once in the log.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/internal/WebRequestRules.h"

// Each transfer lives in tarnwickFetch.live until Poll takes its ending. Result codes are
// WebResult's values.
EM_JS(void, tw_fetch_start, (double id, const char* method, const char* url, const char* headers,
                             const uint8_t* body, int bodyLen, double maxBytes, double timeoutMs, double stallMs), {
    const f = globalThis.tarnwickFetch || (globalThis.tarnwickFetch = { live: new Map(), ended: [] });
    const t = { received: 0, total: 0, sent: bodyLen, status: 0, headers: "", chunks: [], result: -1, error: "" };
    f.live.set(id, t);
    const abort = new AbortController();
    t.abort = abort;
    const end = (result, error) => {
        if (t.result >= 0) return;
        t.result = result;
        t.error = error || "";
        clearTimeout(t.timer);
        clearTimeout(t.stall);
        f.ended.push(id);
    };
    t.end = end;
    const stalled = () => {
        if (stallMs <= 0) return;
        clearTimeout(t.stall);
        t.stall = setTimeout(() => { end(2, "no data for " + stallMs / 1000 + " s"); abort.abort(); }, stallMs);
    };
    if (timeoutMs > 0)
        t.timer = setTimeout(() => { end(2, "timed out after " + timeoutMs / 1000 + " s"); abort.abort(); }, timeoutMs);
    stalled();
    const h = new Headers();
    for (const line of UTF8ToString(headers).split("\n")) {
        // Start ends each header line with a newline, so the last piece is empty; indexOf gives -1
        // and it is skipped. Only the first colon splits: "a:b:c" is the name "a" with the value
        // "b:c".
        const at = line.indexOf(":");
        if (at > 0) h.append(line.slice(0, at), line.slice(at + 1));
    }
    const m = UTF8ToString(method);
    const init = { method: m, headers: h, signal: abort.signal, redirect: "follow", credentials: "omit" };
    if (bodyLen > 0 || m === "POST") init.body = HEAPU8.slice(body, body + bodyLen);
    // (Promise chains, not async functions: emscripten's JavaScript optimiser predates them.)
    fetch(UTF8ToString(url), init).then((res) => {
        t.status = res.status;
        const names = [];
        res.headers.forEach((value, name) => names.push(name + ":" + value));
        t.headers = names.join("\n");
        t.total = Number(res.headers.get("Content-Length")) || 0;
        stalled();
        const finish = () => end(res.ok ? 0 : 1, res.ok ? "" : ("HTTP " + res.status + " " + res.statusText).trim());
        if (!res.body) return finish();
        const reader = res.body.getReader();
        const pump = () => reader.read().then((part) => {
            if (t.result >= 0) return;
            if (part.done) return finish();
            t.received += part.value.length;
            if (t.received > maxBytes) {
                // The chunk that crosses the limit is counted but not kept. With maxBytes 1000,
                // chunks of 600 and 500 bring received to 1100 and leave 600 bytes in the answer.
                // Exactly 1000 would pass.
                end(3, "the answer is larger than " + maxBytes + " bytes");
                // After end, as in the timers: the first result stands, so an error raised by the
                // abort cannot replace it.
                abort.abort();
                return;
            }
            t.chunks.push(part.value);
            stalled();
            return pump();
        });
        return pump().catch((e) => end(5, "the transfer broke (" + (e && e.message ? e.message : e) + ")"));
    }, (e) => {
        // fetch says no more than this for refused connections, unknown names and CORS alike.
        end(4, "cannot connect (" + (e && e.message ? e.message : e) + ")");
    }).catch((e) => end(5, "the transfer broke (" + (e && e.message ? e.message : e) + ")"));
});

// The next ended transfer's id, or -1.
EM_JS(double, tw_fetch_next_ended, (), {
    const f = globalThis.tarnwickFetch;
    return f && f.ended.length ? f.ended.shift() : -1;
});

// Fills the ending of transfer `id`; body, headers and error are malloc'd (lengths given).
EM_JS(void, tw_fetch_take, (double id, int* result, int* status, uint8_t** body, int* bodyLen, char** headers,
                            char** error), {
    const f = globalThis.tarnwickFetch;
    const t = f.live.get(id);
    f.live.delete(id);
    HEAP32[result >> 2] = t.result;
    HEAP32[status >> 2] = t.status;
    let n = 0;
    for (const c of t.chunks) n += c.length;
    const p = _malloc(n || 1);
    let at = p;
    for (const c of t.chunks) { HEAPU8.set(c, at); at += c.length; }
    HEAP32[body >> 2] = p;
    HEAP32[bodyLen >> 2] = n;
    HEAP32[headers >> 2] = allocateUTF8(t.headers);
    HEAP32[error >> 2] = allocateUTF8(t.error);
});

// Gives zeros for an id the page does not hold, such as a refused request, and also before the
// first fetch has made the table. The shift by 3 turns a byte address into an index of 8-byte
// doubles: 1024 becomes 128.
EM_JS(void, tw_fetch_progress, (double id, double* received, double* total, double* sent), {
    const f = globalThis.tarnwickFetch;
    const t = f && f.live.get(id);
    HEAPF64[received >> 3] = t ? t.received : 0;
    HEAPF64[total >> 3] = t ? t.total : 0;
    HEAPF64[sent >> 3] = t ? t.sent : 0;
});

// Drops a transfer without an ending. Its id leaves both the table and the ended queue, so
// tw_fetch_take does not meet an id it cannot look up. Setting result before the abort matters:
// the abort rejects the fetch, whose handler calls end, and end would otherwise queue the id
// again. Unknown ids do nothing.
EM_JS(void, tw_fetch_cancel, (double id), {
    const f = globalThis.tarnwickFetch;
    const t = f && f.live.get(id);
    if (!t) return;
    f.live.delete(id);
    const at = f.ended.indexOf(id);
    if (at >= 0) f.ended.splice(at, 1);
    t.result = 6;
    clearTimeout(t.timer);
    clearTimeout(t.stall);
    t.abort.abort();
});

namespace eng {
namespace {

// Set by Shared on its first call, so PollShared can tell whether there is a client without making
// one.
WebClient* g_shared = nullptr;

// What the C++ side keeps of a transfer: the request, for its callbacks, and the byte count last
// reported, so onProgress runs only when that count has changed.
struct Pending {
    WebRequest request;
    uint64_t lastReceived = 0;
};

}  // namespace

struct WebClient::Impl {
    // Ids cross to JavaScript as doubles, which hold whole numbers exactly up to 2^53. They start
    // at 1, so the -1 of tw_fetch_next_ended cannot be mistaken for one.
    WebTransferId nextId = 1;
    // Holds refused requests as well until Poll ends them, so Cancel and inFlight treat them like
    // the others.
    std::unordered_map<WebTransferId, Pending> live;
    // Refused requests end on the next poll, as the libcurl client's do.
    std::deque<std::pair<WebTransferId, std::string>> refused;
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {}

WebClient::~WebClient() {
    // Stops the page's side as well, or the fetches would run on and queue endings for a client
    // that is gone. No onDone is called.
    for (auto& [id, p] : impl_->live) tw_fetch_cancel(static_cast<double>(id));
    if (g_shared == this) g_shared = nullptr;
}

WebClient& WebClient::Shared() {
    static WebClient* client = [] {
        auto* c = new WebClient();
        g_shared = c;
        return c;
    }();
    return *client;
}

void WebClient::PollShared() {
    if (g_shared) g_shared->Poll();
}

// Returns an id in either case and calls no callback itself; a refusal too reaches the caller
// through onDone in a later Poll.
WebTransferId WebClient::Start(WebRequest request) {
    const WebTransferId id = impl_->nextId++;
    if (std::string why = detail::RefusalOf(request); !why.empty()) {
        impl_->refused.emplace_back(id, why);
        impl_->live.emplace(id, Pending{std::move(request)});
        return id;
    }
    if (!request.caFile.empty()) {
        static bool told = false;
        if (!told) Log::Warning("web request: the browser checks certificates with its own trust store; a CA file is not used");
        told = true;
    }
    std::string headers;
    // One "name:value" line per header, the form tw_fetch_start splits again.
    for (const auto& [name, value] : request.headers) headers += name + ":" + value + "\n";
    // The pointers need to last only for this call, as the JavaScript side copies the strings and
    // the body before it returns. Limits go over in milliseconds, 2.5 s as 2500, and zero or less
    // sets no timer.
    tw_fetch_start(static_cast<double>(id), request.method.c_str(), request.url.c_str(), headers.c_str(),
                   reinterpret_cast<const uint8_t*>(request.body.data()), static_cast<int>(request.body.size()),
                   static_cast<double>(request.maxBytes), request.timeoutSeconds * 1000.0,
                   request.stallSeconds * 1000.0);
    // Only now may the request be moved, since the call above still points into it.
    impl_->live.emplace(id, Pending{std::move(request)});
    return id;
}

// False means the id is unknown or its ending has already been collected by Poll. After true,
// onDone will not be called for it.
bool WebClient::Cancel(WebTransferId id) {
    auto it = impl_->live.find(id);
    if (it == impl_->live.end()) return false;
    tw_fetch_cancel(static_cast<double>(id));
    for (auto r = impl_->refused.begin(); r != impl_->refused.end(); ++r)
        if (r->first == id) {
            impl_->refused.erase(r);
            break;
        }
    impl_->live.erase(it);
    return true;
}

// Drops everything without calling onDone. The id counter goes on, so old ids are not handed out
// again.
void WebClient::CancelAll() {
    for (auto& [id, p] : impl_->live) tw_fetch_cancel(static_cast<double>(id));
    impl_->live.clear();
    impl_->refused.clear();
}

void WebClient::Poll() {
    // Progress first, then endings in the order they came; callbacks may start or cancel.
    for (auto& [id, p] : impl_->live) {
        if (!p.request.onProgress) continue;
        const WebProgress pr = Progress(id);
        // The count starts at 0, so there is no progress call before the first byte has come.
        if (pr.received == p.lastReceived) continue;
        p.lastReceived = pr.received;
        p.request.onProgress(pr);
    }
    // Endings are gathered here and their requests moved out of the live map; onDone runs only
    // after both loops, so a callback that starts or cancels transfers does not disturb them.
    std::vector<std::pair<WebRequest, WebResponse>> done;
    while (!impl_->refused.empty()) {
        auto [id, why] = impl_->refused.front();
        impl_->refused.pop_front();
        auto it = impl_->live.find(id);
        if (it == impl_->live.end()) continue;
        WebResponse r;
        r.result = WebResult::Refused;
        r.error = why;
        done.emplace_back(std::move(it->second.request), std::move(r));
        impl_->live.erase(it);
    }
    // Empties the page's queue, so several transfers that ended since the last frame are finished
    // in one Poll.
    for (double next = tw_fetch_next_ended(); next >= 0; next = tw_fetch_next_ended()) {
        const auto id = static_cast<WebTransferId>(next);
        int result = 0, status = 0, bodyLen = 0;
        uint8_t* body = nullptr;
        char* headers = nullptr;
        char* error = nullptr;
        // The three buffers are malloc'd on the page's side and belong to this loop from here on;
        // they are freed below, once their contents are copied.
        tw_fetch_take(next, &result, &status, &body, &bodyLen, &headers, &error);
        WebResponse r;
        r.result = static_cast<WebResult>(result);
        r.status = status;
        // Copied by length, not as a C string, since an answer may contain zero bytes.
        r.body.assign(reinterpret_cast<const char*>(body), static_cast<size_t>(bodyLen));
        r.error = error;
        // Splits what tw_fetch_start joined: "etag:x\nage:5" gives (etag, x) and (age, 5). The
        // last line has no newline, so eol is npos, substr takes the remainder and rest becomes
        // empty. The views point into headers, which must not be freed before the loop ends.
        for (std::string_view rest = headers; !rest.empty();) {
            const size_t eol = rest.find('\n');
            const std::string_view line = rest.substr(0, eol);
            if (const size_t colon = line.find(':'); colon != std::string_view::npos)
                r.headers.emplace_back(std::string(line.substr(0, colon)), std::string(line.substr(colon + 1)));
            rest = eol == std::string_view::npos ? std::string_view{} : rest.substr(eol + 1);
        }
        std::free(body);
        std::free(headers);
        std::free(error);
        auto it = impl_->live.find(id);
        if (it == impl_->live.end()) continue;
        done.emplace_back(std::move(it->second.request), std::move(r));
        impl_->live.erase(it);
    }
    // By now these transfers are out of the live map: inside onDone, inFlight no longer counts
    // them and Cancel returns false for them.
    for (auto& [request, response] : done)
        if (request.onDone) request.onDone(response);
}

void WebClient::Wait(float /*maxSeconds*/) {
    // A page cannot block; the browser moves transfers on between frames.
}

// Counts refused requests too until the next Poll has ended them.
size_t WebClient::inFlight() const {
    return impl_->live.size();
}

WebProgress WebClient::Progress(WebTransferId id) const {
    if (!impl_->live.count(id)) return {};
    double received = 0, total = 0, sent = 0;
    tw_fetch_progress(static_cast<double>(id), &received, &total, &sent);
    WebProgress p;
    p.received = static_cast<uint64_t>(received);
    p.total = static_cast<uint64_t>(total);
    p.sent = static_cast<uint64_t>(sent);
    // The total is the Content-Length header, or 0 if there is none, and then the fraction stays
    // 0. For a compressed answer the header gives the packed size while received counts unpacked
    // bytes, so 3000 of 1000 is held at 1; 250 of 1000 gives 0.25.
    p.fraction = total > 0 ? static_cast<float>(std::min(1.0, received / total)) : 0.f;
    return p;
}

// The path is not stored. Unlike in Start, the warning comes with each call that names a file.
void WebClient::SetCaFile(std::string path) {
    if (!path.empty()) Log::Warning("web request: the browser checks certificates with its own trust store; a CA file is not used");
}

}  // namespace eng
