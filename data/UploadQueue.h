#pragma once
// Saves on their way to a remote store, sent so that play never waits for them: each key (a
// record) holds only its newest text, one send is in flight at a time, and a send that fails or
// is not answered within `answerSeconds` goes again after a pause that doubles from
// `firstRetrySeconds` up to `maxRetrySeconds`, until it is through. Texts put while a send is in
// flight or waiting for its retry go next. Timers run on `owner`, real time, and stop with it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"

class UploadQueue {
public:
    // Sends one text; calls `done("")` on success or `done(error)` on failure, at most once.
    using Done = std::function<void(const std::string& error)>;
    using Sender = std::function<void(const std::string& key, const std::string& text, Done done)>;

    float answerSeconds = 15.0f;
    float firstRetrySeconds = 2.0f;
    float maxRetrySeconds = 60.0f;

    UploadQueue(std::string name, Sender sender) : name_(std::move(name)), sender_(std::move(sender)) {}
    ~UploadQueue() { *alive_ = false; }
    UploadQueue(const UploadQueue&) = delete;
    UploadQueue& operator=(const UploadQueue&) = delete;
    void SetOwner(eng::Component* owner) { owner_ = owner; }

    // Queues `text` for `key`, replacing a text of that key not sent yet. Sends in the next frame,
    // so the records saved in one frame go up together.
    void Put(const std::string& key, const std::string& text);
    bool Pending() const { return !waiting_.empty() || inFlight_ || retryDue_; }

private:
    void SendNext();
    void Finish(uint64_t attempt, const std::string& error);

    std::string name_;
    Sender sender_;
    eng::Component* owner_ = nullptr;
    std::map<std::string, std::string> waiting_;
    std::string sentKey_, sentText_;
    bool inFlight_ = false, retryDue_ = false, scheduled_ = false;
    uint64_t attempt_ = 0;
    float retrySeconds_ = 0;
    // A sender's answer may come after the queue is gone (its owner destroyed): it is dropped then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
