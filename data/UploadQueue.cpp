/*
 * Uploads one text at a time, keeping the newest per key. Put stores it, SendNext puts it in
 * flight, and Finish starts the next or schedules a retry.
 */
#include "data/UploadQueue.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Routine.h"

void UploadQueue::Put(const std::string& key, const std::string& text) {
    waiting_[key] = text;
    // Each of these states already leads to a later SendNext.
    if (scheduled_ || inFlight_ || retryDue_) return;
    scheduled_ = true;
    eng::DelayedCall(
        0.0f,
        [this] {
            scheduled_ = false;
            SendNext();
        },
        true, owner_);
}

void UploadQueue::SendNext() {
    if (inFlight_ || waiting_.empty()) return;
    auto first = waiting_.begin();
    sentKey_ = first->first;
    sentText_ = std::move(first->second);
    waiting_.erase(first);
    inFlight_ = true;
    // Ties the time-out and the answer to this send; Finish raises the number again, so only the
    // first of them counts.
    uint64_t attempt = ++attempt_;
    eng::DelayedCall(
        answerSeconds, [this, attempt] { Finish(attempt, "超时"); }, true, owner_);
    std::weak_ptr<bool> alive = alive_;
    // An answer arriving after the queue is gone must not touch `this`.
    sender_(sentKey_, sentText_, [this, alive, attempt](const std::string& error) {
        if (auto a = alive.lock(); a && *a) Finish(attempt, error);
    });
}

void UploadQueue::Finish(uint64_t attempt, const std::string& error) {
    if (!inFlight_ || attempt != attempt_) return;  // a late answer of a send already given up
    inFlight_ = false;
    ++attempt_;
    if (error.empty()) {
        retrySeconds_ = 0;
        eng::Log::Infof("{0}: 上传成功 {1}", name_, sentKey_);
        SendNext();
        return;
    }
    // The failed text goes again unless a newer one of its key is waiting.
    waiting_.try_emplace(sentKey_, sentText_);
    // Doubles up to the cap: a first pause of 5 and a cap of 30 would give 5, 10, 20, 30, 30.
    retrySeconds_ = retrySeconds_ <= 0 ? firstRetrySeconds : std::min(retrySeconds_ * 2, maxRetrySeconds);
    eng::Log::Warningf("{0}: 上传失败：{1}，{2} 秒后重试", name_, error, retrySeconds_);
    retryDue_ = true;
    eng::DelayedCall(
        retrySeconds_,
        [this] {
            retryDue_ = false;
            SendNext();
        },
        true, owner_);
}
