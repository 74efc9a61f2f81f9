#pragma once
// Sends every save of a cloud-save start-up variant to the game's cloud-save service under the
// open id of the login (the game's own open id turns "local" on entering an area), without
// waiting play: an UploadQueue with one entry per record, "?cmd=TCset" on the chosen ApiUrl.
// One copy lives from the login on.
#include <map>
#include <string>
#include <utility>

#include "data/UploadQueue.h"
#include "engine/core/Singleton.h"

class CloudSaveSync : public eng::PersistentSingleton<CloudSaveSync> {
public:
    // The copy that exists, or a new persistent one.
    static CloudSaveSync& Ensure();

    void Awake() override;
    // The identity the saves go up under.
    void Begin(const std::string& openId) { openId_ = openId; }
    const std::string& openId() const { return openId_; }
    void Post(const std::string& json, int area, bool isUnion);
    bool Pending() const { return uploads_.Pending(); }
    UploadQueue& queue() { return uploads_; }

private:
    void Send(const std::string& key, const std::string& text, UploadQueue::Done done);

    std::string openId_;
    std::map<std::string, std::pair<int, bool>> records_;  // queue key → area, isUnion
    UploadQueue uploads_{"云存档", [this](const std::string& key, const std::string& text,
                                          UploadQueue::Done done) { Send(key, text, std::move(done)); }};
};
