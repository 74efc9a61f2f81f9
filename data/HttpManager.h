#pragma once
// The game's own request queue. Callers fill an `HttpBase` and hand it to `Request`; the runner
// object ("HttpManager", kept across scene changes) starts at most one queued request per frame,
// in queue order, on the engine's web client. Transfers then run side by side; each ends with
// exactly one of `onComplete` (a complete 2xx answer) or `onError` (the error text: time-out,
// connection failure, error status, answer over the cap), called on the main thread in the frame.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"

class HttpManager {
public:
    enum class HttpType { GET = 0, POST = 1 };

    class HttpBase {
    public:
        std::string url;
        std::string data;  // POST body, sent as its bytes unchanged
        // Seconds; 15 unless the setting "httpTimeoutSeconds" says otherwise.
        int timeout = DefaultTimeout();
        HttpType httpType = HttpType::GET;
        std::function<void(const std::string& body)> onComplete;  // the body as text and bytes
        std::function<void(const std::string& error)> onError;
        std::map<std::string, std::string> headers;
        // Cap of the answer in bytes; 0 takes the setting "httpMaxBytes" (default 4 MiB).
        size_t maxBytes = 0;
        // Frame count of the frame it was started in; -1 while queued.
        int64_t startedFrame = -1;

        // Each runs its callback at most once, then forgets it.
        void CallBack(const std::string& result);
        void OnError(const std::string& error);
    };

    static int DefaultTimeout();
    // A POST of `body` with "Content-Type: application/json", not yet queued.
    static std::shared_ptr<HttpBase> JsonPost(const std::string& url, std::string body);
    static void Request(std::shared_ptr<HttpBase> http);
    static void Init();

    static eng::Ref<eng::GameObject> httpObj;
    static std::deque<std::shared_ptr<HttpBase>>& httpList();

    // Starts the head of the queue, if any (the runner calls it once per frame).
    static void StartNext();
    // Empties the queue and drops the transfers in flight without calling back (tests).
    static void ResetForTests();
};

// The runner component on `HttpManager::httpObj`.
class HttpRunner : public eng::Component {
public:
    void Update() override { HttpManager::StartNext(); }
};
