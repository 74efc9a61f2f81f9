/*
 * Queues save texts per record and posts them to the cloud-save address. Post does nothing until
 * Begin has given an open id; the queue calls Send with a key and a text, and Send reports back
 * through done, where an empty text means success.
 */
#include "data/CloudSaveSync.h"

#include "data/HttpManager.h"
#include "data/ServerAsk.h"
#include "engine/core/Log.h"

CloudSaveSync& CloudSaveSync::Ensure() {
    if (CloudSaveSync* existing = Instance()) return *existing;
    return *eng::GameObject::Create("CloudSaveSync")->AddComponent<CloudSaveSync>();
}

void CloudSaveSync::Awake() {
    if (!ClaimSingleton()) return;
    uploads_.SetOwner(this);
}

void CloudSaveSync::Post(const std::string& json, int area, bool isUnion) {
    if (openId_.empty() || json.empty()) return;
    std::string key = ServerAsk::SaveNameFor(openId_, area, isUnion);
    // Send gets only the key and the text from the queue and fails without this entry, so it is
    // written before Put.
    records_[key] = {area, isUnion};
    uploads_.Put(key, json);
}

void CloudSaveSync::Send(const std::string& key, const std::string& text, UploadQueue::Done done) {
    const ServerAsk& ask = ServerAsk::single();
    auto record = records_.find(key);
    if (ask.ApiUrl.empty() || record == records_.end()) {
        done("UpdateData apiurl 未配置");
        return;
    }
    auto [area, isUnion] = record->second;
    auto http =
        HttpManager::JsonPost(ask.ApiUrl + "?cmd=TCset", ServerAsk::ReqJsonFor(openId_, text, area, isUnion));
    http->onComplete = [done](const std::string& body) {
        // A body that cannot be parsed is reported as code -1.
        auto rsp = RspUserData::Parse(body);
        done(rsp && rsp->ret == 0 ? "" : "错误代码: " + std::to_string(rsp ? rsp->ret : -1));
    };
    http->onError = [done](const std::string& error) { done(error); };
    HttpManager::Request(http);
}
