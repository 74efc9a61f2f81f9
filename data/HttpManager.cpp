/*
 * Queues HTTP requests and passes them one at a time to the engine's web client. Request appends
 * to a shared list, StartNext takes the head, and WebAsk copies its fields into an engine request
 * whose completion handler calls either CallBack or OnError. The ids of running transfers sit in
 * one shared set, so a reset can cancel them.
 */
#include "data/HttpManager.h"

#include <unordered_set>

#include "data/BuildSettings.h"
#include "engine/platform/WebRequest.h"
#include "engine/core/World.h"

namespace {
// Transfers this queue started, so a test reset drops only ours.
std::unordered_set<eng::WebTransferId>& Started() {
    static std::unordered_set<eng::WebTransferId> ids;
    return ids;
}

void WebAsk(std::shared_ptr<HttpManager::HttpBase> http) {
    eng::WebRequest req;
    req.url = http->url;
    req.method = http->httpType == HttpManager::HttpType::GET ? "GET" : "POST";
    if (http->httpType == HttpManager::HttpType::POST) req.body = http->data;
    req.timeoutSeconds = static_cast<float>(http->timeout);
    for (const auto& [name, value] : http->headers) req.headers.emplace_back(name, value);
    // A cap of 0 on the request means the build setting decides, and without that the engine
    // default.
    req.maxBytes = http->maxBytes > 0 ? http->maxBytes
                                      : static_cast<size_t>(BuildSettings::Number(
                                            "httpMaxBytes", static_cast<int64_t>(eng::WebRequest::kDefaultMaxBytes)));
    // The handler is built before Start returns the id, so both share this cell, which is filled
    // in afterwards. The handler also holds the request itself, keeping it alive until the
    // transfer ends.
    auto id = std::make_shared<eng::WebTransferId>(0);
    req.onDone = [http, id](const eng::WebResponse& r) {
        Started().erase(*id);
        if (r.ok())
            http->CallBack(r.body);
        else
            http->OnError(r.error);
    };
    http->startedFrame = eng::World::HasCurrent() ? eng::Time::frameCount() : 0;
    *id = eng::WebClient::Shared().Start(std::move(req));
    Started().insert(*id);
}
}  // namespace

eng::Ref<eng::GameObject> HttpManager::httpObj;

int HttpManager::DefaultTimeout() {
    int64_t t = BuildSettings::Number("httpTimeoutSeconds", 15);
    // Settings outside 1 to 3600 seconds fall back to 15, so 0 or 7200 both give 15.
    return t > 0 && t <= 3600 ? static_cast<int>(t) : 15;
}

std::deque<std::shared_ptr<HttpManager::HttpBase>>& HttpManager::httpList() {
    static std::deque<std::shared_ptr<HttpBase>> list;
    return list;
}

void HttpManager::HttpBase::CallBack(const std::string& result) {
    if (!onComplete) return;
    // Moved out and cleared before the call, so a second call finds nothing to run, even one made
    // from inside the callback.
    auto cb = std::move(onComplete);
    onComplete = nullptr;
    cb(result);
}

void HttpManager::HttpBase::OnError(const std::string& error) {
    if (!onError) return;
    auto cb = std::move(onError);
    onError = nullptr;
    cb(error);
}

void HttpManager::Init() {
    if (httpObj) return;
    eng::GameObject* go = eng::GameObject::Create("HttpManager");
    go->AddComponent<HttpRunner>();
    eng::DontDestroyOnLoad(go);
    httpObj = go;
}

std::shared_ptr<HttpManager::HttpBase> HttpManager::JsonPost(const std::string& url, std::string body) {
    auto http = std::make_shared<HttpBase>();
    http->url = url;
    http->data = std::move(body);
    http->httpType = HttpType::POST;
    http->headers["Content-Type"] = "application/json";
    return http;
}

void HttpManager::Request(std::shared_ptr<HttpBase> http) {
    // Creates the runner on first use; without it nothing would drain the queue.
    Init();
    if (http) httpList().push_back(std::move(http));
}

void HttpManager::StartNext() {
    auto& list = httpList();
    if (list.empty()) return;
    auto http = std::move(list.front());
    list.pop_front();
    WebAsk(std::move(http));
}

void HttpManager::ResetForTests() {
    httpList().clear();
    for (eng::WebTransferId id : Started()) eng::WebClient::Shared().Cancel(id);
    Started().clear();
}
