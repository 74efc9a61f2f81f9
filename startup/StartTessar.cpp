/*
 * Logs in through the channel and, once an open id arrives, points the save hooks at the channel
 * and enters the area with the records it holds. LoginSuccess and LoginFailed are reached by two
 * routes, the callbacks given to LoginAndGetServerData and the named messages registered in Awake,
 * and do the same work for both.
 */
#include "startup/StartTessar.h"

#include "channel/TessarManager.h"
#include "core/AreaManager.h"
#include "data/ServerAsk.h"
#include "engine/platform/Bridge.h"
#include "engine/core/Log.h"

void StartTessar::Awake() {
    eng::RegisterMessageHandler(this, "LoginSuccess", [this](const std::string& id) { LoginSuccess(id); });
    eng::RegisterMessageHandler(this, "LoginFailed", [this](const std::string& err) { LoginFailed(err); });
    if (TessarManager* channel = TessarManager::Instance())
        channel->InitTSRSDK();
    else
        eng::Log::Error("TessarManager missing from the loading scene");
}

void StartTessar::OnDestroy() {
    // The handlers capture a plain this, so they must not outlive the component.
    eng::UnregisterMessageHandlers(this);
}

void StartTessar::StartLogin(StartLoading* /*start*/) {
    ServerAsk::single().SERVER_OPEN = true;
    // A provisional id, replaced in LoginSuccess by the one the channel reports.
    ServerAsk::single().SetOpenId("wechatLocal_tessar");
    Login();
}

void StartTessar::Login() {
    MoveBar(0.7f);
    SetStatus("开始登录...");
    TessarManager* channel = TessarManager::Instance();
    if (!channel) {
        // No channel counts as a failed login, so the retry button looks for it again.
        LoginFailed("TSR SDK 不可用");
        return;
    }
    eng::Ref<StartTessar> self = this;
    channel->LoginAndGetServerData(
        [self](const std::string& id) {
            if (self) self->LoginSuccess(id);
        },
        [self](const std::string& err) {
            if (self) self->LoginFailed(err);
        });
}

void StartTessar::LoginSuccess(const std::string& openId) {
    TessarManager* channel = TessarManager::Instance();
    if (!channel) return;
    ServerAsk::single().SetOpenId(openId);
    MoveBar(0.8f);
    SetStatus("获取游戏数据..");
    // The saves go up to the channel as they are made, so another device gets them back.
    AreaManager& areas = AreaManager::single();
    areas.onPostUnion = [](const std::string& json) {
        if (TessarManager* c = TessarManager::Instance()) c->UploadUnionData(json);
    };
    areas.onPostData = [](const std::string& json) {
        if (TessarManager* c = TessarManager::Instance())
            c->UploadData(json, AreaManager::single().CurrentArea);
    };
    // An area for which the channel returns no record is passed on as an empty string.
    LoadAndEnter(channel->GetUnionData(), channel->GetCrrentAreaData(areas.CurrentArea).value_or(""));
}

void StartTessar::LoginFailed(const std::string& err) {
    eng::Ref<StartTessar> self = this;
    ShowRetry(err, [self] {
        // Retrying enters at Login, so the settings made in StartLogin are not repeated.
        if (self) self->Login();
    });
}
