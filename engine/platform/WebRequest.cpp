/*
 * Runs HTTP transfers on libcurl's multi interface without a thread of its own. Start queues a
 * request, and Poll moves the data, collects what ended and runs the callbacks on the calling
 * thread. Each request lives in a heap-allocated Transfer that curl points into, owned by the
 * running map, by the refused list or, while Poll reports it, by a local list. Refused requests
 * are reported by Poll as well, so callers have one path for results. A handle must leave the
 * multi handle before its Transfer is destroyed.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "engine/platform/internal/WebRequestRules.h"

namespace eng {
namespace {

// Stays null until Shared() is first called, so PollShared never creates a client just to poll it.
WebClient* g_shared = nullptr;

// Every client passes through here before it makes its multi handle; the flag keeps the global
// setup to one run, also with several threads.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Loopback never goes through a proxy; whatever the environment lists stays excluded as well.
std::string NoProxyList() {
    // Setting CURLOPT_NOPROXY replaces curl's own reading of the environment, so the variable is
    // appended here. The first non-empty one wins, lower case before upper case.
    std::string list = "127.0.0.1,localhost,::1";
    for (const char* var : {"no_proxy", "NO_PROXY"})
        if (const char* v = std::getenv(var); v && v[0]) return list + "," + v;
    return list;
}

// The host name of a URL, to keep it out of error texts (addresses are settings, never logged).
std::string HostOf(const std::string& url) {
    // An unparsable URL gives an empty host, for which Scrub returns the text unchanged.
    CURLU* u = curl_url();
    std::string host;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* h = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h) host = h;
        curl_free(h);
    }
    curl_url_cleanup(u);
    return host;
}

std::string Scrub(std::string text, const std::string& host) {
    if (host.empty()) return text;
    // The step of 8 is the length of "(server)". Without it, a host called "server" would be found
    // again inside its own replacement and the loop would not end.
    for (size_t at = text.find(host); at != std::string::npos; at = text.find(host, at + 8))
        text.replace(at, host.size(), "(server)");
    return text;
}

}  // namespace

// Curl keeps raw pointers to this object, its error buffer, request body and header list, so it
// must stay at one address until the transfer is over. Moving the unique_ptr that owns it is fine.
struct Transfer {
    WebTransferId id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    WebRequest req;
    WebResponse resp;
    std::string statusLine;
    bool tooLarge = false;
    uint64_t reported = 0;  // bytes at the last progress callback
    char errbuf[CURL_ERROR_SIZE] = {};

    // The easy handle goes first, since it still refers to the header list.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    // Returning the error code makes curl end with CURLE_WRITE_ERROR; tooLarge lets Finish tell
    // this from other write failures. A body of exactly maxBytes still passes.
    static size_t OnBody(char* data, size_t size, size_t n, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t bytes = size * n;
        if (t->resp.body.size() + bytes > t->req.maxBytes) {
            t->tooLarge = true;
            return CURL_WRITEFUNC_ERROR;  // stops the transfer; nothing past the cap is kept
        }
        t->resp.body.append(data, bytes);
        return bytes;
    }

    // Called once per header line. "Content-Type: text/html" splits at the first colon, and the
    // blanks after it are skipped; a header without a value is stored with an empty one. Repeated
    // names stay separate entries, in order of arrival.
    static size_t OnHeader(char* data, size_t size, size_t n, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::string line(data, size * n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // Dropping the earlier headers leaves only those of the last answer, matching the status
        // that Finish reads.
        if (detail::StartsWithNoCase(line, "http/")) {  // a new answer (after a redirect or 100 Continue)
            t->statusLine = line;
            t->resp.headers.clear();
        } else if (size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
            size_t v = line.find_first_not_of(" \t", colon + 1);
            t->resp.headers.emplace_back(line.substr(0, colon), v == std::string::npos ? "" : line.substr(v));
        }
        return size * n;
    }
};

struct WebClient::Impl {
    CURLM* multi = nullptr;
    std::unordered_map<WebTransferId, std::unique_ptr<Transfer>> running;
    std::vector<std::unique_ptr<Transfer>> refused;  // reported on the next Poll
    WebTransferId nextId = 1;
    std::string caFile;
    std::string noProxy = NoProxyList();

    // Needs t.req in its final place, because curl does not copy the body set through
    // CURLOPT_POSTFIELDS.
    void Configure(Transfer& t) {
        CURL* e = t.easy;
        const WebRequest& r = t.req;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        // Poll gets back from a finished easy handle to its Transfer through this pointer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        // Keeps curl from using signals for timeouts, which would disturb a program with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // The request's own CA file goes before the client's; with neither, curl's default stays
        // in force.
        const std::string& ca = r.caFile.empty() ? caFile : r.caFile;
        if (!ca.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        // Stops early when the server announces a size above the cap; OnBody catches answers that
        // give no size.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
        // Rounded up, because 0 would mean no limit to curl: 0.0004 seconds becomes 1 ms. Zero or
        // less sets no total limit.
        if (r.timeoutSeconds > 0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(r.timeoutSeconds * 1000)));
        // Ends a transfer that stays below one byte per second for this long, in whole seconds
        // (2.5 becomes 3). With no total timeout, the same span also limits connecting.
        if (r.stallSeconds > 0) {
            long stall = std::max(1L, static_cast<long>(std::ceil(r.stallSeconds)));
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, stall);
            if (r.timeoutSeconds <= 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, stall);
        }
        if (r.method == "GET") {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        } else if (r.method == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (r.method != "POST") {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        }
        // Setting the post fields turns the request into a POST, so another method with a body has
        // its name put back afterwards. A POST comes here even when its body is empty, with size
        // 0.
        if (r.method == "POST" || !r.body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        }
        // No "Expect: 100-continue" round trip for larger bodies; a default type only when none is given.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
        for (const auto& [name, value] : r.headers)
            t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    }

    // Fills in the result from curl's code and, when the exchange itself worked, from the HTTP
    // status. A 404 thus counts as HttpStatus and keeps its body for the caller, while transport
    // failures drop the partial body.
    void Finish(Transfer& t, CURLcode code) {
        WebResponse& resp = t.resp;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &resp.status);
        std::string host = HostOf(t.req.url);
        if (code == CURLE_OK) {
            if (resp.status >= 200 && resp.status < 300) {
                resp.result = WebResult::Ok;
            } else {
                resp.result = WebResult::HttpStatus;
                resp.error = t.statusLine.empty() ? "HTTP " + std::to_string(resp.status) : t.statusLine;
            }
            return;
        }
        switch (code) {
            case CURLE_OPERATION_TIMEDOUT: resp.result = WebResult::Timeout; break;
            case CURLE_FILESIZE_EXCEEDED: resp.result = WebResult::TooLarge; break;
            case CURLE_WRITE_ERROR:
                resp.result = t.tooLarge ? WebResult::TooLarge : WebResult::Transfer;
                break;
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_CONNECT: resp.result = WebResult::Connect; break;
            case CURLE_UNSUPPORTED_PROTOCOL:
            case CURLE_URL_MALFORMAT: resp.result = WebResult::Refused; break;
            default: resp.result = WebResult::Transfer; break;
        }
        if (resp.result == WebResult::TooLarge) {
            resp.error = "answer larger than " + std::to_string(t.req.maxBytes) + " bytes";
            resp.body.clear();
            resp.body.shrink_to_fit();
        } else {
            // Curl's detailed message is preferred and the generic text serves when the buffer is
            // empty. Either may name the host, so both pass through Scrub.
            resp.error = Scrub(t.errbuf[0] ? t.errbuf : curl_easy_strerror(code), host);
            resp.body.clear();
        }
    }
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
}

// Transfers still pending are dropped without onDone. The handles must leave the multi handle
// before it is cleaned up, and clearing g_shared stops a late PollShared from using a dead client.
WebClient::~WebClient() {
    CancelAll();
    curl_multi_cleanup(impl_->multi);
    if (g_shared == this) g_shared = nullptr;
}

WebClient& WebClient::Shared() {
    static WebClient client;
    g_shared = &client;
    return client;
}

void WebClient::PollShared() {
    if (g_shared && g_shared->inFlight() > 0) g_shared->Poll();
}

// Always returns a fresh id, also for a request that is turned down. That failure waits for the
// next Poll, so onDone never runs before the caller has the id.
WebTransferId WebClient::Start(WebRequest request) {
    auto t = std::make_unique<Transfer>();
    t->id = impl_->nextId++;
    t->req = std::move(request);
    WebTransferId id = t->id;
    if (std::string why = detail::RefusalOf(t->req); !why.empty()) {
        t->resp.result = WebResult::Refused;
        t->resp.error = why;
        impl_->refused.push_back(std::move(t));
        return id;
    }
    t->easy = curl_easy_init();
    impl_->Configure(*t);
    // Adding the handle only registers it; the transfer is driven by curl_multi_perform in Poll.
    if (CURLMcode mc = curl_multi_add_handle(impl_->multi, t->easy); mc != CURLM_OK) {
        t->resp.result = WebResult::Refused;
        t->resp.error = curl_multi_strerror(mc);
        impl_->refused.push_back(std::move(t));
        return id;
    }
    impl_->running.emplace(id, std::move(t));
    return id;
}

// Drops the transfer without calling onDone. Returns false for an unknown id and for a transfer
// Poll has already taken out to report.
bool WebClient::Cancel(WebTransferId id) {
    if (auto it = impl_->running.find(id); it != impl_->running.end()) {
        curl_multi_remove_handle(impl_->multi, it->second->easy);
        impl_->running.erase(it);
        return true;
    }
    auto& r = impl_->refused;
    auto it = std::find_if(r.begin(), r.end(), [id](const auto& t) { return t->id == id; });
    if (it == r.end()) return false;
    r.erase(it);
    return true;
}

void WebClient::CancelAll() {
    for (auto& [id, t] : impl_->running) curl_multi_remove_handle(impl_->multi, t->easy);
    impl_->running.clear();
    impl_->refused.clear();
}

// Works in three steps: drive curl and move finished transfers into a local list, report progress,
// then report the ends. Callbacks run only after the loops over curl's messages and the map, so
// they may start or cancel transfers.
void WebClient::Poll() {
    // Taking the list over means that a request refused during a callback below waits for the next
    // Poll.
    std::vector<std::unique_ptr<Transfer>> ended = std::move(impl_->refused);
    impl_->refused.clear();
    if (!impl_->running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(impl_->multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
            // Must be read before the handle is removed, as curl's message is no longer valid
            // after that.
            CURLcode code = msg->data.result;
            curl_multi_remove_handle(impl_->multi, msg->easy_handle);
            auto it = impl_->running.find(raw->id);
            impl_->Finish(*raw, code);
            ended.push_back(std::move(it->second));
            impl_->running.erase(it);
        }
    }
    // Progress first, from a snapshot of ids: a callback may cancel another transfer.
    std::vector<WebTransferId> watch;
    // Only new body bytes count, so an upload alone triggers no call, and a transfer that ended in
    // this Poll gets onDone without a last progress call.
    for (auto& [id, t] : impl_->running)
        if (t->req.onProgress && t->resp.body.size() != t->reported) watch.push_back(id);
    for (WebTransferId id : watch) {
        // Looked up again for each id, since an earlier callback may have removed it.
        auto it = impl_->running.find(id);
        if (it == impl_->running.end()) continue;
        it->second->reported = it->second->resp.body.size();
        auto cb = it->second->req.onProgress;  // the callback may cancel its own transfer
        cb(Progress(id));
    }
    for (auto& t : ended)
        if (t->req.onDone) t->req.onDone(t->resp);
}

// Sleeps until there is network activity or the time is up, but moves no data itself; Poll has to
// follow. It returns at once when nothing is running or a refusal is waiting to be reported.
// Negative times count as 0.
void WebClient::Wait(float maxSeconds) {
    int ms = static_cast<int>(std::max(0.0f, maxSeconds) * 1000);
    if (impl_->running.empty() || !impl_->refused.empty()) return;
    curl_multi_poll(impl_->multi, nullptr, 0, ms, nullptr);
}

size_t WebClient::inFlight() const {
    // Refused requests count too, otherwise PollShared would skip the Poll that reports them.
    return impl_->running.size() + impl_->refused.size();
}

// Gives default values for an id that is not running, which includes refused and finished ones.
WebProgress WebClient::Progress(WebTransferId id) const {
    WebProgress p;
    auto it = impl_->running.find(id);
    if (it == impl_->running.end()) return p;
    const Transfer& t = *it->second;
    p.received = t.resp.body.size();
    curl_off_t total = -1, sent = 0;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    curl_easy_getinfo(t.easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    // Curl gives -1 for an unknown length; this becomes 0 and fraction keeps its default. With 250
    // of 1000 bytes received, fraction is 0.25.
    p.total = total > 0 ? static_cast<uint64_t>(total) : 0;
    p.sent = sent > 0 ? static_cast<uint64_t>(sent) : 0;
    if (p.total > 0) p.fraction = std::min(1.0f, static_cast<float>(p.received) / static_cast<float>(p.total));
    return p;
}

// Read by Configure, so it applies to transfers started from now on, not to those already running.
void WebClient::SetCaFile(std::string path) {
    impl_->caFile = std::move(path);
}

}  // namespace eng
