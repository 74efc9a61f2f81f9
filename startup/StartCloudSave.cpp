/*
 * Runs the cloud-save start-up as a chain of callbacks: routing configuration, host login, service
 * login, then the two saved records. Each callback that returns to the component holds a reference
 * and tests it first, since the component may be destroyed while a request is pending. SERVER_OPEN
 * is the shared switch that decides whether later saves are also posted.
 */
#include "startup/StartCloudSave.h"

#include "core/AreaManager.h"
#include "data/CloudSaveSync.h"
#include "data/ServerAsk.h"
#include "engine/core/Log.h"
#include "sdk/bridge/TiktokUtility.h"

void StartCloudSave::StartLogin(StartLoading* start) {
    if (ChecksNewVersion()) TiktokUtility::CheckNewVersion();
    startLoading = start;
    // Set again on every attempt, because SDKLogin turns it off when there is no configuration.
    ServerAsk::single().SERVER_OPEN = true;
    eng::Ref<StartCloudSave> self = this;
    ServerAsk::single().GetConfigUrl(
        [self] {
            if (self) self->SDKLogin();
        },
        [self](const std::string& error) {
            ShowRetry(error, [self] {
                // Retrying passes through StartLogin from the top, so the version check runs again
                // as well.
                if (self) self->StartLogin(self->startLoading);
            });
        });
}

void StartCloudSave::SDKLogin() {
    MoveBar(0.7f);
    SetStatus("开始登录...");
    ServerAsk& ask = ServerAsk::single();
    if (!ask.configData) {
        // No routing configuration: the service is off for this run, the local files are used.
        ask.SERVER_OPEN = false;
        LoadDataUnion();
        return;
    }
    eng::Ref<StartCloudSave> self = this;
    // Shared by a missing host login, a failed host login and a failed service login; each
    // restarts at SDKLogin and so asks the host for a fresh code, keeping the configuration.
    auto retry = [self](const std::string& error) {
        ShowRetry(error, [self] {
            if (self) self->SDKLogin();
        });
    };
    if (!hostLogin) {
        eng::Log::Error("no host login in this build");
        retry("登录失败");
        return;
    }
    hostLogin(
        [self, retry](const std::string& code) {
            if (!self) return;
            ServerAsk::single().Login(
                code,
                [self](const std::string& openId) {
                    if (self) self->LoggedIn(openId);
                },
                retry);
        },
        [retry](const std::string& error) {
            eng::Log::Error("host login failed: " + error);
            retry("登录失败");
        });
}

void StartCloudSave::LoggedIn(const std::string& openId) {
    ServerAsk& ask = ServerAsk::single();
    ask.SetOpenId(openId);
    // SetOpenId reports no result, so reading the id back is how a refusal is noticed, before
    // Begin receives it.
    if (ask.OpenId() != openId) {  // refused: it would name files outside the data folder
        ShowRetry("登录失败", [self = eng::Ref<StartCloudSave>(this)] {
            if (self) self->SDKLogin();
        });
        return;
    }
    ask.SetServerAPI();
    CloudSaveSync::Ensure().Begin(openId);
    LoadDataUnion();
}

void StartCloudSave::LoadDataUnion() {
    MoveBar(0.8f);
    SetStatus("获取游戏数据..");
    ServerAsk& ask = ServerAsk::single();
    // Read once, so both requests name the same area even if CurrentArea changes between them.
    int area = AreaManager::single().CurrentArea;
    ask.GetData(
        area,
        [area](const std::string& unionText) {
            // The area's record is requested only after the shared one has arrived, and
            // `unionText` is carried along by copy.
            ServerAsk::single().GetData(
                area,
                [unionText](const std::string& areaText) {
                    // The hooks go in before LoadAndEnter so that saves made while entering are
                    // posted too. They read CurrentArea when a save happens, not the area captured
                    // above.
                    if (ServerAsk::single().SERVER_OPEN) {
                        AreaManager& areas = AreaManager::single();
                        areas.onPostUnion = [](const std::string& json) {
                            CloudSaveSync::Ensure().Post(json, AreaManager::single().CurrentArea, true);
                        };
                        areas.onPostData = [](const std::string& json) {
                            CloudSaveSync::Ensure().Post(json, AreaManager::single().CurrentArea, false);
                        };
                    }
                    LoadAndEnter(unionText, areaText);
                },
                false);
        },
        true);
}
